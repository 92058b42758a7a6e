/*
 * Creates the QApplication on demand and ties its end to a googletest environment, which destroys
 * it after the last test.
 */
#include "tests/support/QtApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

namespace {

std::unique_ptr<QApplication>& Application() {
    static std::unique_ptr<QApplication> app;
    return app;
}

// Gone before the program's statics are, since Qt's own statics go with them.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureQtApplication(); }
    void TearDown() override { Application().reset(); }
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

void EnsureQtApplication() {
    // An application made elsewhere is left alone, and TearDown will not destroy it.
    if (QCoreApplication::instance()) return;
    // QApplication keeps referring to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "pd_test";
    static char* argv[] = {name, nullptr};
    Application() = std::make_unique<QApplication>(argc, argv);
}

} // namespace testsupport
