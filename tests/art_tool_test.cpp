// The artgen command line: what --write and --bmp leave on disk, and how it
// refuses what it cannot do.
#include "tools/artgen/Artwork.h"
#include "tools/artgen/FormStream.h"
#include "tools/artgen/Icon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The command goes through the shell with its arguments unquoted, so callers must pass paths
// without spaces. Output is thrown away and only the exit status counts. A process that did not
// exit normally gives -1, a value no case here expects.
int RunArtgen(const std::string& args) {
    const std::string cmd = std::string(PD_ARTGEN_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ArtgenTool : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folder. The remove_all below clears what an earlier run with the same id may
        // have left.
        FDir = fs::temp_directory_path() /
               ("artgen_test_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FDir);
        fs::create_directories(FDir);
    }
    void TearDown() override { fs::remove_all(FDir); }
    fs::path FDir;
};

TEST_F(ArtgenTool, WriteRegeneratesTheFormAndTheIcon) {
    fs::create_directories(FDir / "app");
    // Old content shows that the tool replaces an existing form file instead of leaving it alone.
    std::ofstream(FDir / "app" / "Unit1.dfm") << "stale";
    ASSERT_EQ(RunArtgen("--write " + FDir.string()), 0);
    // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
    EXPECT_TRUE(ReadFile(FDir / "app" / "Unit1.dfm") == artgen::Unit1Form());
    const auto icon = artgen::MainIconFile();
    EXPECT_TRUE(ReadFile(FDir / "app" / "MainIcon.ico") == std::string(icon.begin(), icon.end()));
}

TEST_F(ArtgenTool, BmpWritesTheFivePictures) {
    const fs::path out = FDir / "preview"; // created by the tool
    ASSERT_EQ(RunArtgen("--bmp " + out.string()), 0);
    for (const artgen::NamedImage& n : artgen::AllImages()) {
        SCOPED_TRACE(n.name);
        const std::string bytes = ReadFile(out / (n.name + ".bmp"));
        // ReadFile gives an empty string for a file that is missing, so this also catches a
        // picture the tool never wrote.
        ASSERT_FALSE(bytes.empty());
        const vcl::bmp::Image img =
            vcl::bmp::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(img.width, n.image.width);
        EXPECT_EQ(img.height, n.image.height);
        EXPECT_EQ(img.pixels, n.image.pixels);
    }
}

TEST_F(ArtgenTool, RefusesBadUse) {
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"", 2},
        {"--write", 2},
        {"--frobnicate " + FDir.string(), 2},
        {"--write " + FDir.string() + " extra", 2},
        {"--write " + (FDir / "no-such-root").string(), 1}, // no app/ folder to write into
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunArtgen(c.args), c.status);
    }
    // A refused write must not create the missing root on its way to failing.
    EXPECT_FALSE(fs::exists(FDir / "no-such-root"));
}

} // namespace
