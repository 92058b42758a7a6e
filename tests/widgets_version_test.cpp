// The version a program sees: the header's macros, the library's answer at
// run time, the CMake package's and pkg-config's versions all come from the
// project's one version.
#include <KestroProgress/KestroProgressGlobal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What follows Key up to the end of its line (or up to Stop), or "" where
// Key is not there.
std::string After(const std::string& Text, const std::string& Key, char Stop = '\n') {
    const std::size_t at = Text.find(Key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + Key.size();
    return Text.substr(from, Text.find_first_of(std::string{Stop, '\n'}, from) - from);
}

TEST(LibraryVersion, EveryPlaceGivesTheProjectsVersion) {
    EXPECT_STREQ(KESTROPROGRESS_VERSION_STRING, PD_PROJECT_VERSION);
    EXPECT_STREQ(kestroProgressVersion(), PD_PROJECT_VERSION);
    const std::string parts = std::to_string(KESTROPROGRESS_VERSION_MAJOR) + "." +
                              std::to_string(KESTROPROGRESS_VERSION_MINOR) + "." +
                              std::to_string(KESTROPROGRESS_VERSION_PATCH);
    EXPECT_EQ(parts, PD_PROJECT_VERSION);
    EXPECT_EQ(After(ReadFile(PD_CMAKE_VERSION_FILE), "set(PACKAGE_VERSION \"", '"'),
              PD_PROJECT_VERSION);
    EXPECT_EQ(After(ReadFile(PD_PKGCONFIG_FILE), "\nVersion: "), PD_PROJECT_VERSION);
}

TEST(LibraryVersion, TheNumberOrdersAsQtsDoes) {
    static_assert(KESTROPROGRESS_VERSION ==
                  KESTROPROGRESS_VERSION_CHECK(KESTROPROGRESS_VERSION_MAJOR,
                                               KESTROPROGRESS_VERSION_MINOR,
                                               KESTROPROGRESS_VERSION_PATCH));
    static_assert(KESTROPROGRESS_VERSION_CHECK(2, 0, 0) == 0x020000);
    static_assert(KESTROPROGRESS_VERSION_CHECK(2, 1, 0) > KESTROPROGRESS_VERSION_CHECK(2, 0, 9));
    static_assert(KESTROPROGRESS_VERSION_CHECK(3, 0, 0) >
                  KESTROPROGRESS_VERSION_CHECK(2, 255, 255));
    EXPECT_GE(KESTROPROGRESS_VERSION, KESTROPROGRESS_VERSION_CHECK(2, 0, 0));
}

} // namespace
