// The Qt Quick controls in a real QQuickWindow: a window nobody sees takes
// no steps, and the item's picture is the widget's. Offscreen, with the
// module from the build.
#include "tests/quick_skins.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SkinProvider : public QQuickImageProvider {
public:
    SkinProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        const QImage image = quickskins::Skin(id);
        if (size) *size = image.size();
        return image;
    }
};

// A view whose root item holds one bar, made from the QML text Bar.
std::unique_ptr<QQuickView> ViewOf(const QString& Bar) {
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral(PD_QML_DIR));
    view->engine()->addImageProvider(QStringLiteral("skin"), new SkinProvider);
    QQmlComponent component(view->engine());
    component.setData(("import QtQuick\nimport KestroProgress\nItem { width: 220; height: 40\n" +
                       Bar + "\n}")
                          .toUtf8(),
                      QUrl());
    EXPECT_FALSE(component.isError()) << component.errorString().toStdString();
    view->setContent(QUrl(), &component, component.create());
    return view;
}

QQuickItem* BarOf(QQuickView& View) {
    return View.rootObject()->childItems().value(0);
}

int Steps(QQuickItem* Bar) {
    return Bar->property("contentItem").value<QQuickItem*>()->property("stepCount").toInt();
}

struct BarCase {
    const char* type;
};

class QuickWindowFrames : public ::testing::TestWithParam<BarCase> {};

// A hidden or minimised window draws no frames, and the bar takes no step
// in it; shown again, the bar goes on.
TEST_P(QuickWindowFrames, AHiddenWindowTakesNoSteps) {
    auto view = ViewOf(QStringLiteral("%1 { width: 200; height: 10; animated: true;"
                                      " animInterval: 10 }")
                           .arg(GetParam().type));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* bar = BarOf(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > 3; }, 3000));
    view->hide();
    QTest::qWait(20);
    const int hidden = Steps(bar);
    QTest::qWait(300);
    EXPECT_EQ(Steps(bar), hidden);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > hidden + 3; }, 3000));
}

// A busy bar animates without `animated`, and stops with it.
TEST_P(QuickWindowFrames, ABusyBarStepsUntilItIsDone) {
    auto view = ViewOf(
        QStringLiteral("%1 { width: 200; height: 10; indeterminate: true; animInterval: 10 }")
            .arg(GetParam().type));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* bar = BarOf(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > 3; }, 3000));
    bar->setProperty("indeterminate", false);
    const int done = Steps(bar);
    QTest::qWait(300);
    EXPECT_EQ(Steps(bar), done);
}

INSTANTIATE_TEST_SUITE_P(BothControls, QuickWindowFrames,
                         ::testing::Values(BarCase{"KestroProgressBar"},
                                           BarCase{"KestroAniProgressBar"}));

} // namespace
