// artgen --write <project root>   rewrites app/Unit1.dfm and app/MainIcon.ico
// artgen --bmp <directory>        writes the five pictures as .bmp files
#include "tools/artgen/Artwork.h"
#include "tools/artgen/FormStream.h"
#include "tools/artgen/Icon.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The stream is closed before it is tested, since buffered bytes may reach the disk only then; a
// test before close() could report success on a full disk. A failed open is caught by the same
// test, because write() on a failed stream does nothing.
void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), std::streamsize(size));
    f.close();
    if (!f) throw std::runtime_error("cannot write " + path.string());
    std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), size);
}

int Usage() {
    std::fprintf(stderr, "usage: artgen --write <project root>\n"
                         "       artgen --bmp <directory>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string mode = argv[1];
    const std::filesystem::path dir = argv[2];
    try {
        if (mode == "--write") {
            // app must already exist, so a mistyped root ends with status 1 instead of creating a
            // new tree.
            const std::filesystem::path app = dir / "app";
            if (!std::filesystem::is_directory(app)) {
                std::fprintf(stderr, "artgen: %s is not a directory\n", app.string().c_str());
                return 1;
            }
            const std::string form = artgen::Unit1Form();
            WriteFile(app / "Unit1.dfm", form.data(), form.size());
            const auto icon = artgen::MainIconFile();
            // The icon comes to 766 bytes: 6 + 16 for the directory and its entry, then the 744 of
            // the image.
            WriteFile(app / "MainIcon.ico", icon.data(), icon.size());
        } else if (mode == "--bmp") {
            std::filesystem::create_directories(dir);
            for (const artgen::NamedImage& n : artgen::AllImages()) {
                const auto bmp = vcl::bmp::Encode(n.image);
                WriteFile(dir / (n.name + ".bmp"), bmp.data(), bmp.size());
            }
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        // Files written before the exception stay on disk, so one of a pair can be new and the
        // other old.
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
