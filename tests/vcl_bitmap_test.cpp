// TBitmap: loading and saving BMP files, the form stream's Data, Assign,
// resizing, pixel formats and the canvas as a blend source.
#include "platform/vcl/Graphics.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vcl;

// Stores v low byte first, the order BMP fields use on every host. Nothing checks the range, so at
// + 1 must lie inside b.
void Put16(TBytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Low byte first as in Put16: the value 54 at offset 10 becomes 54, 0, 0, 0. The tests also use it
// to overwrite the length prefix of stream data.
void Put32(TBytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file written by hand (bottom-up, BI_RGB): pixel (x, y) from the top
// is B = 10 * x + 1, G = 50 + y, R = 200 - x, A = 7 * x (32-bit only), so
// every column and every row can be told apart.
TBytes CraftBmp(int w, int h, int bpp) {
    // BMP rows are padded to a multiple of four bytes. Five 24-bit pixels take 120 bits, (120 +
    // 31) / 32 = 4 words, so the stride is 16 bytes for 15 bytes of pixels.
    const int stride = (w * bpp + 31) / 32 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. There is no palette, so the
    // pixels follow at once, and the zero fill supplies the row padding and the header fields not
    // set below, among them compression 0 (BI_RGB).
    const std::size_t size = 54 + static_cast<std::size_t>(stride) * h;
    TBytes b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(size));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(w));
    // A positive height marks the rows as stored bottom-up, which is why the loop below writes
    // them in reverse.
    Put32(b, 22, static_cast<std::uint32_t>(h));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint16_t>(bpp));
    Put32(b, 34, static_cast<std::uint32_t>(stride * h));
    for (int y = 0; y < h; ++y) {
        // Row y = 0 is the top one and goes last in the file: with h = 3 it lands at stored row 2.
        std::uint8_t* row = b.data() + 54 + static_cast<std::size_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = row + x * (bpp / 8);
            // Fits a byte up to x = 25 (251). The checks compare with the unwrapped int, so a
            // wider picture would fail there.
            p[0] = static_cast<std::uint8_t>(10 * x + 1);
            p[1] = static_cast<std::uint8_t>(50 + y);
            p[2] = static_cast<std::uint8_t>(200 - x);
            if (bpp == 32) p[3] = static_cast<std::uint8_t>(7 * x);
        }
    }
    return b;
}

// Checks size and format before any pixel, because a wrong size would send the loops past the
// picture. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectCraftedPixels(TBitmap& b, int w, int h, int bpp) {
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), h);
    ASSERT_EQ(b.PixelFormat(), bpp == 32 ? pf32bit : pf24bit);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + x * (bpp / 8);
            EXPECT_EQ(p[0], 10 * x + 1) << x << "," << y;
            EXPECT_EQ(p[1], 50 + y) << x << "," << y;
            EXPECT_EQ(p[2], 200 - x) << x << "," << y;
            if (bpp == 32) {
                EXPECT_EQ(p[3], 7 * x) << "alpha kept as stored at " << x << "," << y;
            }
        }
    }
}

TEST(BitmapLoad, CraftedFilesLoadTopRowFirst) {
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        TBitmap b;
        int changes = 0;
        b.OnChange = [&](TObject*) { ++changes; };
        b.LoadFromBytes(CraftBmp(5, 3, bpp));
        ExpectCraftedPixels(b, 5, 3, bpp);
        // One load must report one change, however many steps it takes inside.
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(b.Empty());
        EXPECT_NE(b.Handle(), nullptr);
    }
}

TEST(BitmapLoad, RoundTripsThroughBytesStreamsAndFiles) {
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        TBitmap a;
        a.LoadFromBytes(CraftBmp(6, 4, bpp));

        TBitmap viaBytes;
        viaBytes.LoadFromBytes(a.SaveToBytes());
        ExpectCraftedPixels(viaBytes, 6, 4, bpp);

        std::stringstream s;
        a.SaveToStream(s);
        TBitmap viaStream;
        viaStream.LoadFromStream(s);
        ExpectCraftedPixels(viaStream, 6, 4, bpp);

        // The depth and the process id in the name keep the two passes, and test runs going on at
        // the same time, from overwriting each other's file.
        auto path =
            std::filesystem::temp_directory_path() /
            ("vcl_bitmap_" + std::to_string(bpp) + "_" + std::to_string(::getpid()) + ".bmp");
        a.SaveToFile(path.string());
        TBitmap viaFile;
        viaFile.LoadFromFile(path.string());
        // Removed before the check, so the pixels compared must come from the bitmap's own memory.
        std::filesystem::remove(path);
        ExpectCraftedPixels(viaFile, 6, 4, bpp);
    }
    TBitmap none;
    EXPECT_THROW(none.LoadFromFile("/nonexistent/dir/x.bmp"), Exception);
}

TEST(BitmapLoad, MalformedPictureRaisesAndKeepsTheFormerOne) {
    const TBytes good = CraftBmp(4, 2, 32);
    struct Case {
        const char* what;
        TBytes bytes;
    };
    // The whole file is 54 + 2 * 16 = 86 bytes. Cutting at 60 leaves both headers intact and only
    // 6 of the 32 pixel bytes, so the fault shows up only when the pixels are measured.
    TBytes truncated(good.begin(), good.begin() + 60);
    TBytes badMagic = good;
    badMagic[0] = 'X';
    TBytes badDepth = good;
    // Offset 28 holds the bits per pixel, as written in CraftBmp.
    Put16(badDepth, 28, 7);
    const Case cases[] = {
        {"empty", {}},
        {"truncated", truncated},
        {"not a BMP", badMagic},
        {"bit depth 7", badDepth},
    };
    for (const Case& c : cases) {
        TBitmap b;
        // The former picture differs from the malformed ones in size and depth, so even a partly
        // applied load would show in the check after the catch.
        b.LoadFromBytes(CraftBmp(3, 3, 24));
        int changes = 0;
        b.OnChange = [&](TObject*) { ++changes; };
        try {
            b.LoadFromBytes(c.bytes);
            // ADD_FAILURE records the failure without leaving the test, so the remaining checks
            // and cases still run.
            ADD_FAILURE() << c.what << " loaded";
        } catch (const Exception& e) {
            EXPECT_FALSE(e.Message().empty()) << c.what;
        }
        ExpectCraftedPixels(b, 3, 3, 24);
        EXPECT_EQ(changes, 0) << c.what;
    }
}

TEST(BitmapLoad, CorpusFiles) {
    const std::string dir = (testsupport::CorpusRoot() / "bmp").string() + "/";
    struct Case {
        const char* file;
        int width, height;
        TPixelFormat format;
    };
    // Palette pictures of 8 and 1 bit are expected to come out as pf24bit, since loading expands
    // them; only the 32-bit files give pf32bit.
    const Case cases[] = {
        {"good/pal8.bmp", 127, 64, pf24bit},
        {"good/pal1.bmp", 127, 64, pf24bit},
        {"good/rgb24.bmp", 127, 64, pf24bit},
        {"good/rgb32.bmp", 127, 64, pf32bit},
        {"questionable/rgba32-1.bmp", 127, 64, pf32bit},
    };
    for (const Case& c : cases) {
        TBitmap b;
        b.LoadFromFile(dir + c.file);
        EXPECT_EQ(b.Width(), c.width) << c.file;
        EXPECT_EQ(b.Height(), c.height) << c.file;
        EXPECT_EQ(b.PixelFormat(), c.format) << c.file;
    }
    for (const char* bad : {"bad/shortfile.bmp", "bad/badbitcount.bmp", "bad/reallybig.bmp"}) {
        TBitmap b;
        // A known picture goes in first, to prove that a refused file leaves it untouched.
        b.LoadFromBytes(CraftBmp(2, 2, 32));
        EXPECT_THROW(b.LoadFromFile(dir + bad), Exception) << bad;
        ExpectCraftedPixels(b, 2, 2, 32);
    }
}

TEST(BitmapData, LengthPrefixedPictureRoundTrips) {
    TBitmap a;
    a.LoadFromBytes(CraftBmp(4, 3, 32));
    TBytes data = a.WriteData();
    ASSERT_GE(data.size(), 4u);
    // The top byte is widened to unsigned before the shift, because a value of 128 or more shifted
    // by 24 would not fit a signed int.
    const std::uint32_t n =
        data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    EXPECT_EQ(n, data.size() - 4);
    TBitmap b;
    b.ReadData(data);
    ExpectCraftedPixels(b, 4, 3, 32);

    TBitmap empty;
    // An empty bitmap is written as a zero length with no picture after it. Reading that back is
    // valid and empties a bitmap that held one.
    EXPECT_EQ(empty.WriteData(), TBytes(4, 0));
    b.ReadData(TBytes(4, 0));
    EXPECT_TRUE(b.Empty());
}

TEST(BitmapData, LengthBeyondTheBytesPresentIsRefused) {
    TBitmap a;
    a.LoadFromBytes(CraftBmp(4, 3, 32));
    TBytes data = a.WriteData();
    struct Case {
        const char* what;
        TBytes bytes;
    };
    TBytes tooLong = data;
    // The true length is size - 4, so size - 3 claims exactly one byte more than is there.
    Put32(tooLong, 0, static_cast<std::uint32_t>(data.size() - 3));
    TBytes huge = data;
    // Guards against a bounds check that wraps: 0xFFFFFFFF + 4 in 32 bits is 3, which would seem
    // to fit.
    Put32(huge, 0, 0xFFFFFFFFu);
    TBytes shortPicture = data;
    Put32(shortPicture, 0, 20); // in bounds, but only part of the file
    const Case cases[] = {
        {"no prefix", TBytes{1, 2}},
        {"one byte too long", tooLong},
        {"4 GiB", huge},
        {"cut picture", shortPicture},
    };
    for (const Case& c : cases) {
        TBitmap b;
        b.LoadFromBytes(CraftBmp(2, 2, 24));
        EXPECT_THROW(b.ReadData(c.bytes), Exception) << c.what;
        ExpectCraftedPixels(b, 2, 2, 24);
    }
}

TEST(BitmapAssign, CopiesThePictureAndNullEmpties) {
    TBitmap source;
    source.LoadFromBytes(CraftBmp(3, 2, 32));
    TBitmap dest;
    EXPECT_TRUE(dest.Empty());
    dest.Assign(&source);
    ExpectCraftedPixels(dest, 3, 2, 32);
    // A copy, not a share.
    source.ScanLine(0)[0] = 0xEE;
    // Still 10 * 0 + 1, the blue byte of the crafted pixel, although the source now holds 0xEE
    // there.
    EXPECT_EQ(dest.ScanLine(0)[0], 1);

    int changes = 0;
    dest.OnChange = [&](TObject*) { ++changes; };
    // Assigning null is a valid way to empty a bitmap and counts as one change. A source of
    // another class, such as the font below, raises instead.
    dest.Assign(nullptr);
    EXPECT_TRUE(dest.Empty());
    EXPECT_EQ(dest.Width(), 0);
    EXPECT_EQ(dest.Height(), 0);
    EXPECT_EQ(dest.Handle(), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(dest.ScanLine(0), Exception);

    TFont font;
    EXPECT_THROW(dest.Assign(&font), Exception);
}

TEST(BitmapSize, ResizeKeepsTheOverlapAndClearsTheRest) {
    TBitmap b;
    b.LoadFromBytes(CraftBmp(3, 2, 32));
    // Grows 3x2 to 4x3: the six old pixels stay at their coordinates, while column 3 and row 2 are
    // new and must read zero. The row length changes too, so a plain block copy would misplace the
    // second row.
    b.SetSize(4, 3);
    ASSERT_EQ(b.Width(), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.ScanLine(y)[x * 4], 10 * x + 1);
    EXPECT_EQ(b.ScanLine(0)[3 * 4], 0);
    EXPECT_EQ(b.ScanLine(2)[0], 0);
    // A negative width counts as zero, and a bitmap without width is empty.
    b.SetWidth(-5);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
}

TEST(BitmapFormat, ConversionsKeepColoursAndRefuseTheUnsupported) {
    TBitmap b;
    b.LoadFromBytes(CraftBmp(3, 2, 24));
    b.SetPixelFormat(pf32bit);
    ASSERT_EQ(b.PixelFormat(), pf32bit);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(b.ScanLine(1)[x * 4 + 0], 10 * x + 1);
        EXPECT_EQ(b.ScanLine(1)[x * 4 + 2], 200 - x);
        EXPECT_EQ(b.ScanLine(1)[x * 4 + 3], 255) << "converted pixels are opaque";
    }
    // Going back drops only the alpha byte, so the picture must equal the crafted 24-bit one
    // again.
    b.SetPixelFormat(pf24bit);
    ExpectCraftedPixels(b, 3, 2, 24);
    EXPECT_THROW(b.SetPixelFormat(pf8bit), Exception);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
}

TEST(BitmapCanvas, IsAValidBlendSource) {
    TBitmap src;
    // The crafted alphas are 0, 7 and 14, below most of the colour bytes, which is not valid
    // premultiplied data; hence the opaque alpha set next.
    src.LoadFromBytes(CraftBmp(3, 1, 32));
    // Make it opaque premultiplied-safe: alpha 255 everywhere.
    for (int x = 0; x < 3; ++x)
        src.ScanLine(0)[x * 4 + 3] = 255;
    TBitmap dst;
    dst.SetPixelFormat(pf32bit);
    dst.SetSize(3, 1);
    ASSERT_TRUE(
        win::GdiAlphaBlend(dst.Canvas()->Handle(), 0, 0, 3, 1, src.Canvas()->Handle(), 0, 0, 3, 1,
                           win::BLENDFUNCTION{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA}));
    // At alpha 255 the source replaces the target completely, so the colour bytes must arrive
    // without any rounding.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(dst.ScanLine(0)[x * 4 + 0], 10 * x + 1);
        EXPECT_EQ(dst.ScanLine(0)[x * 4 + 2], 200 - x);
    }
    // The canvas keeps working after the picture is replaced or emptied.
    src.LoadFromBytes(CraftBmp(2, 1, 32));
    EXPECT_NE(src.Canvas()->Handle(), nullptr);
    // An emptied source must make the blend return false, not read the pixels that are gone.
    src.Assign(nullptr);
    EXPECT_FALSE(
        win::GdiAlphaBlend(dst.Canvas()->Handle(), 0, 0, 1, 1, src.Canvas()->Handle(), 0, 0, 1, 1,
                           win::BLENDFUNCTION{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA}));
}

} // namespace
