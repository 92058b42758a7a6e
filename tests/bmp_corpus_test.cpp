// The BMP codec against the BMP test suite in tests/data/corpus/bmp: the good
// files read as Qt's own reader reads them, decodable files match the suite's
// reference renderings, and every other file reads or fails cleanly.
//
// Where this codec and Qt's reader differ on a good file, the codec follows
// its own rule and the comparison says so; kQtDifferences also fixes the
// alpha expected of every 32-bit file:
//   rgb16.bmp, rgb16bfdef.bmp, rgb16-565.bmp, rgb16-565pal.bmp: Qt widens a
//     5- or 6-bit field by shifting (full scale 248 or 252); the codec scales
//     it to 0..255 (full scale 255), which is what the suite's renderings show.
//   rgb32.bmp: plain 32 bits; Qt makes it opaque, the codec keeps the fourth
//     byte as stored (0 in this file).
//   rgb32bf.bmp, rgb32bfdef.bmp: bit fields without an alpha field; no
//     difference, both give opaque pixels (alpha 255).
#include "platform/vcl/BmpCodec.h"
#include "platform/vcl/SysUtils.h"
#include "tests/support/SourceRoot.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vcl::bmp::Decode;
using vcl::bmp::Image;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// $PD_CORPUS when set, else the corpus in the source tree, which the build
// passes in. The suite is part of the repository, so a missing one fails.
fs::path Suite() {
    return testsupport::CorpusRoot() / "bmp";
}

#define REQUIRE_CORPUS() ASSERT_TRUE(fs::is_directory(Suite() / "good")) << Suite()

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> BmpFiles(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Suite() / folder))
        if (entry.path().extension() == ".bmp") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

QImage LoadWithQt(const fs::path& path) {
    return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
}

const std::uint8_t* PixelAt(const Image& img, int x, int y) {
    return img.pixels.data() +
           (static_cast<std::size_t>(y) * img.width + x) * (img.bitsPerPixel / 8);
}

int Scale(int value, int bits) {
    const int max = (1 << bits) - 1;
    return (value * 255 + max / 2) / max;
}

// ---------------------------------------------------------------------------

struct QtDifference {
    const char* file;
    int redBits, greenBits, blueBits; // field widths Qt widened by shifting; 8 when exact
    int alpha;                        // expected alpha of every pixel, -1 to take Qt's
};

const QtDifference kQtDifferences[] = {
    {"rgb16.bmp", 5, 5, 5, -1},       {"rgb16bfdef.bmp", 5, 5, 5, -1},
    {"rgb16-565.bmp", 5, 6, 5, -1},   {"rgb16-565pal.bmp", 5, 6, 5, -1},
    {"rgb32.bmp", 8, 8, 8, 0},        {"rgb32bf.bmp", 8, 8, 8, 255},
    {"rgb32bfdef.bmp", 8, 8, 8, 255},
};

TEST(BmpCorpus, GoodFilesReadAsQtReadsThem) {
    REQUIRE_CORPUS();
    const auto files = BmpFiles("good");
    ASSERT_FALSE(files.empty());
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const Bytes data = ReadFile(path);
        Image img;
        ASSERT_NO_THROW(img = Decode(data.data(), data.size()));
        const QImage qt = LoadWithQt(path);
        ASSERT_FALSE(qt.isNull());
        ASSERT_EQ(img.width, qt.width());
        ASSERT_EQ(img.height, qt.height());

        QtDifference rule{"", 8, 8, 8, -1};
        for (const auto& d : kQtDifferences)
            if (path.filename() == d.file) rule = d;
        if (img.sourceBitsPerPixel == 32) {
            EXPECT_NE(rule.alpha, -1) << "32-bit file without a rule";
        }

        int wrong = 0;
        for (int y = 0; y < img.height && wrong < 5; ++y) {
            for (int x = 0; x < img.width && wrong < 5; ++x) {
                const QRgb q = qt.pixel(x, y);
                const std::uint8_t* p = PixelAt(img, x, y);
                const int want[4] = {Scale(qBlue(q) >> (8 - rule.blueBits), rule.blueBits),
                                     Scale(qGreen(q) >> (8 - rule.greenBits), rule.greenBits),
                                     Scale(qRed(q) >> (8 - rule.redBits), rule.redBits),
                                     rule.alpha < 0 ? qAlpha(q) : rule.alpha};
                for (int c = 0; c < img.bitsPerPixel / 8; ++c) {
                    if (p[c] != want[c]) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": "
                                      << int(p[c]) << ", expected " << want[c];
                        ++wrong;
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------

struct Rendering {
    const char* bmp;
    const char* png;
    int tolerance;     // largest allowed difference per colour channel
    bool swapRedGreen; // the file relies on a colour profile the codec does not apply
};

// Colours are compared where the rendering is not fully transparent (there
// the suite shows undefined pixels); alpha where both images have it. Run-
// length files with skipped pixels compare with the renderings that show
// those pixels black.
const Rendering kRenderings[] = {
    {"questionable/pal1p1.bmp", "html/pal1p1.png", 0, false},
    {"questionable/pal2.bmp", "html/pal2.png", 0, false},
    {"questionable/pal2color.bmp", "html/pal2color.png", 0, false},
    {"questionable/pal4rletrns.bmp", "html/pal4rletrns-b.png", 0, false},
    {"questionable/pal4rlecut.bmp", "html/pal4rlecut-b.png", 0, false},
    {"questionable/pal8rletrns.bmp", "html/pal8rletrns-b.png", 0, false},
    {"questionable/pal8rlecut.bmp", "html/pal8rlecut-b.png", 0, false},
    {"questionable/pal8offs.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8oversizepal.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2-sz.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2-hs.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2sp.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2v2.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2v2-16.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2v2-sz.bmp", "html/pal8.png", 0, false},
    {"questionable/pal8os2v2-40sz.bmp", "html/pal8.png", 0, false},
    {"questionable/rgb16faketrns.bmp", "html/rgb16.png", 0, false},
    {"questionable/rgb16-231.bmp", "html/rgb16-231.png", 0, false},
    {"questionable/rgb16-3103.bmp", "html/rgb16-3103.png", 0, false},
    {"questionable/rgba16-4444.bmp", "html/rgba16-4444.png", 0, false},
    {"questionable/rgba16-5551.bmp", "html/rgba16-5551.png", 0, false},
    {"questionable/rgba16-1924.bmp", "html/rgba16-1924.png", 0, false},
    {"questionable/rgb24largepal.bmp", "html/rgb24.png", 0, false},
    {"questionable/rgb24prof.bmp", "html/rgb24.png", 0, false},
    {"questionable/rgb24prof2.bmp", "html/rgb24.png", 0, true},
    {"questionable/rgb24lprof.bmp", "html/rgb24.png", 0, false},
    {"questionable/rgb32h52.bmp", "html/rgb24.png", 0, false},
    {"questionable/rgb32-xbgr.bmp", "html/rgb24.png", 0, false},
    {"questionable/rgb32fakealpha.bmp", "html/rgb24.png", 0, false},
    // 11-bit red 1690 is 210.5 of 255: rounding gives 211, the rendering 210.
    {"questionable/rgb32-111110.bmp", "html/rgb24.png", 1, false},
    {"questionable/rgb32-7187.bmp", "html/rgb32-7187.png", 0, false},
    {"questionable/rgba32-1.bmp", "html/rgba32.png", 0, false},
    {"questionable/rgba32-2.bmp", "html/rgba32.png", 0, false},
    {"questionable/rgba32abf.bmp", "html/rgba32.png", 0, false},
    {"questionable/rgba32h56.bmp", "html/rgba32.png", 0, false},
    {"questionable/rgba32-1010102.bmp", "html/rgba32-1010102.png", 0, false},
    {"questionable/rgba32-81284.bmp", "html/rgba32-81284.png", 0, false},
    {"questionable/rgba32-61754.bmp", "html/rgba32-61754.png", 0, false},
    {"bad/rgb16-880.bmp", "html/rgb16-880.png", 0, false},
};

TEST(BmpCorpus, DecodableFilesMatchTheSuiteRenderings) {
    REQUIRE_CORPUS();
    for (const Rendering& r : kRenderings) {
        SCOPED_TRACE(r.bmp);
        const Bytes data = ReadFile(Suite() / r.bmp);
        Image img;
        ASSERT_NO_THROW(img = Decode(data.data(), data.size()));
        const QImage ref = LoadWithQt(Suite() / r.png);
        ASSERT_FALSE(ref.isNull()) << r.png;
        ASSERT_EQ(img.width, ref.width());
        ASSERT_EQ(img.height, ref.height());
        const bool alpha =
            img.bitsPerPixel == 32 &&
            QImage(QString::fromStdString((Suite() / r.png).string())).hasAlphaChannel();
        int wrong = 0;
        int compared = 0;
        for (int y = 0; y < img.height && wrong < 5; ++y) {
            for (int x = 0; x < img.width && wrong < 5; ++x) {
                const QRgb q = ref.pixel(x, y);
                const std::uint8_t* p = PixelAt(img, x, y);
                const int red = r.swapRedGreen ? qGreen(q) : qRed(q);
                const int green = r.swapRedGreen ? qRed(q) : qGreen(q);
                const int want[4] = {qBlue(q), green, red, qAlpha(q)};
                if (alpha && p[3] != want[3]) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " alpha " << int(p[3])
                                  << ", expected " << want[3];
                    ++wrong;
                }
                if (qAlpha(q) == 0) continue;
                ++compared;
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(p[c] - want[c]) > r.tolerance) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": "
                                      << int(p[c]) << ", expected " << want[c];
                        ++wrong;
                    }
                }
            }
        }
        EXPECT_GT(compared, img.width * img.height / 2);
    }
}

// ---------------------------------------------------------------------------

struct Refusal {
    const char* bmp;
    const char* message;
};

const Refusal kRefusals[] = {
    {"bad/badbitcount.bmp", "unsupported bit count 30000"},
    {"bad/badheadersize.bmp", "unsupported info header size 66"},
    {"bad/badpalettesize.bmp", "colour table of 305402420 entries"},
    {"bad/badplanes.bmp", "plane count is 30000"},
    {"bad/badwidth.bmp", "width -127 is not positive"},
    {"bad/reallybig.bmp", "3000000 x 2000000 pixels exceeds the limit"},
    {"bad/rletopdown.bmp", "cannot be top-down"},
    {"bad/shortfile.bmp", "file is truncated: pixel data needs 1024 bytes, 211 present"},
    {"questionable/pal1huffmsb.bmp", "unsupported compression 3 (Huffman 1D)"},
    {"questionable/rgb24jpeg.bmp", "unsupported compression 4 (JPEG)"},
    {"questionable/rgb24png.bmp", "unsupported compression 5 (PNG)"},
    {"questionable/rgb24rle24.bmp", "unsupported compression 4 (RLE24)"},
    {"questionable/rgba64.bmp", "unsupported bit count 64"},
    {"related/ba-bm.bmp", "not a BMP file"},
};

TEST(BmpCorpus, UnreadableFilesRaiseWithTheReason) {
    REQUIRE_CORPUS();
    for (const Refusal& r : kRefusals) {
        const Bytes data = ReadFile(Suite() / r.bmp);
        ASSERT_FALSE(data.empty()) << r.bmp;
        try {
            Decode(data.data(), data.size());
            ADD_FAILURE() << r.bmp << ": decoded";
        } catch (const vcl::Exception& e) {
            EXPECT_NE(e.Message().find(r.message), std::string::npos)
                << r.bmp << ": " << e.Message();
        }
    }
}

// Whatever a file holds, reading it either fails with the framework's
// exception or gives a consistent image that survives writing and reading.
TEST(BmpCorpus, EveryFileDecodesOrFailsCleanly) {
    REQUIRE_CORPUS();
    for (const char* folder : {"good", "questionable", "bad", "related"}) {
        for (const fs::path& path : BmpFiles(folder)) {
            SCOPED_TRACE(path.string());
            const Bytes data = ReadFile(path);
            Image img;
            try {
                img = Decode(data.data(), data.size());
            } catch (const vcl::Exception&) {
                continue;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unexpected exception: " << e.what();
                continue;
            }
            ASSERT_GT(img.width, 0);
            ASSERT_GT(img.height, 0);
            ASSERT_TRUE(img.bitsPerPixel == 24 || img.bitsPerPixel == 32);
            ASSERT_EQ(img.pixels.size(),
                      static_cast<std::size_t>(img.width) * img.height * (img.bitsPerPixel / 8));
            const Bytes again = vcl::bmp::Encode(img);
            EXPECT_EQ(Decode(again.data(), again.size()).pixels, img.pixels);
        }
    }
}

} // namespace
