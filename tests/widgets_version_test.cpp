// The version a program sees: the header's macros, the library's answer at
// run time, the CMake package's and pkg-config's versions all come from the
// project's one version.
#include <KestroProgress/KestroProgressGlobal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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

std::string Match(const std::string& text, const char* pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

TEST(LibraryVersion, EveryPlaceGivesTheProjectsVersion) {
    EXPECT_STREQ(KESTROPROGRESS_VERSION_STRING, PD_PROJECT_VERSION);
    EXPECT_STREQ(kestroProgressVersion(), PD_PROJECT_VERSION);
    const std::string parts = std::to_string(KESTROPROGRESS_VERSION_MAJOR) + "." +
                              std::to_string(KESTROPROGRESS_VERSION_MINOR) + "." +
                              std::to_string(KESTROPROGRESS_VERSION_PATCH);
    EXPECT_EQ(parts, PD_PROJECT_VERSION);
    EXPECT_EQ(Match(ReadFile(PD_CMAKE_VERSION_FILE), R"re(set\(PACKAGE_VERSION "([^"]+)"\))re"),
              PD_PROJECT_VERSION);
    EXPECT_EQ(Match(ReadFile(PD_PKGCONFIG_FILE), R"((?:^|\n)Version: (\S+))"), PD_PROJECT_VERSION);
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
