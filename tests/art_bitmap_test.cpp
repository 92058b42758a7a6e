// The five pictures, read back from the Data blocks of the generated form
// the way the form loader gets them: file layout, sizes, premultiplied
// alpha, the columns the bars stretch, the shapes and the colours.
#include "tools/artgen/Artwork.h"
#include "tools/artgen/FormStream.h"

#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Only the upper-case digits the form text uses count as hex. A space, a line break or a
// lower-case letter gives -1, which DataBlock skips.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of `object`'s `prop`.Data block in the form text.
std::vector<std::uint8_t> DataBlock(const std::string& form, const std::string& object,
                                    const std::string& prop) {
    // The colon and space after the name make the match exact, so a longer name that merely starts
    // the same is not taken. The property search then begins at this header, because two bars both
    // have an Images property and the first match in the whole text could belong to the other one.
    const std::size_t obj = form.find("object " + object + ": ");
    if (obj == std::string::npos) throw vcl::Exception("no object " + object);
    const std::size_t start = form.find(prop + ".Data = {", obj);
    if (start == std::string::npos) throw vcl::Exception("no " + prop + ".Data in " + object);
    std::vector<std::uint8_t> bytes;
    int high = -1;
    // Digits are taken two at a time across line breaks: high keeps the first of a pair, and -1
    // means that no pair is open.
    for (std::size_t i = form.find('{', start) + 1; i < form.size() && form[i] != '}'; ++i) {
        const int v = HexValue(form[i]);
        if (v < 0) continue; // line breaks and indentation
        if (high < 0) {
            high = v;
        } else {
            // For example, '4' then '2' gives 4 << 4 | 2 = 0x42, the 'B' that starts a BMP file.
            bytes.push_back(std::uint8_t(high << 4 | v));
            high = -1;
        }
    }
    // A digit left over means the block does not hold whole bytes, so it is rejected instead of
    // being cut short.
    if (high >= 0) throw vcl::Exception("odd hex digits");
    return bytes;
}

// Reads four bytes, lowest first: 36 00 00 00 gives 54. The top byte is cast before the shift
// because a value of 0x80 or more shifted by 24 does not fit a signed int. The at() calls throw if
// the field runs past the end of the block.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | std::uint32_t(b.at(at + 3)) << 24;
}

// Keeps the raw bytes beside the decoded image, so that the layout test can look at header fields
// while the other tests look at pixels.
struct Picture {
    std::vector<std::uint8_t> data; // the Data block: length, then the BMP file
    vcl::bmp::Image image;
};

// The form is generated and decoded once, on the first call, and later calls share the same map,
// so a reference returned by Img stays valid for the whole run. If a block is absent or malformed
// the exception leaves the initialiser, and the next call tries again.
const std::map<std::string, Picture>& Pictures() {
    static const std::map<std::string, Picture> pictures = [] {
        const std::string form = artgen::Unit1Form();
        std::map<std::string, Picture> m;
        // Only the first entry names std::pair. The element type is deduced from it, and the plain
        // braces after it convert to that type.
        for (auto [object, prop] : {std::pair{"KestroProgress1", "Images"},
                                    {"KestroProgress2", "Images"},
                                    {"KestroAniProgress1", "MainBitmap"},
                                    {"KestroAniProgress1", "BackBitmap"},
                                    {"KestroAniProgress1", "ForeBitmap"}}) {
            Picture p;
            p.data = DataBlock(form, object, prop);
            // The first four bytes are the length prefix that the form stores before the file, so
            // decoding starts after them.
            p.image = vcl::bmp::Decode(p.data.data() + 4, p.data.size() - 4);
            // The key is object and property joined by a dot, for example
            // "KestroProgress1.Images". The name constants below must be spelled the same way,
            // since Img looks them up with at(), which throws for an unknown key.
            m[std::string(object) + "." + prop] = p;
        }
        return m;
    }();
    return pictures;
}

const vcl::bmp::Image& Img(const std::string& name) {
    return Pictures().at(name).image;
}

// The fields follow the byte order of the pixels, blue first, because At fills them by position.
// They are int so that sums of channels do not wrap at 255.
struct Px {
    int b, g, r, a;
};

// Rows are taken as packed, without the padding the file has, and row 0 is the top. In an 18 pixel
// wide, 24-bit tile, pixel (2, 1) starts at byte (1 * 18 + 2) * 3 = 60. A picture without an alpha
// byte reports 255, so the tests can treat both depths alike. Coordinates are not checked, so the
// caller must stay inside the image.
Px At(const vcl::bmp::Image& img, int x, int y) {
    const int bpp = img.bitsPerPixel / 8;
    const std::uint8_t* p =
        img.pixels.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * bpp;
    return {p[0], p[1], p[2], bpp == 4 ? p[3] : 255};
}

// A plain brightness measure from 0 to 765. It leaves alpha out, and in the premultiplied pictures
// a more transparent pixel gives a lower sum for the same colour.
int Sum(Px p) {
    return p.r + p.g + p.b;
}

const char* const kCapsules = "KestroProgress1.Images";
const char* const kSlim = "KestroProgress2.Images";
const char* const kMain = "KestroAniProgress1.MainBitmap";
const char* const kBack = "KestroAniProgress1.BackBitmap";
const char* const kFrame = "KestroAniProgress1.ForeBitmap";

// Offsets into the block are written as 4 plus the offset in the BMP file, because the length
// prefix comes first. The headers take 14 + 40 = 54 bytes.
TEST(Artwork, FileLayoutSizesAndDepths) {
    struct Case {
        const char* name;
        int width, height, bits;
    };
    const Case cases[] = {
        {kCapsules, 28, 40, 32}, {kSlim, 12, 40, 32},  {kMain, 18, 17, 24},
        {kBack, 18, 17, 24},     {kFrame, 17, 17, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture& p = Pictures().at(c.name);
        const std::vector<std::uint8_t>& d = p.data;
        // This must stop the test on failure, because the reads through d[...] below are not
        // bounds-checked.
        ASSERT_GE(d.size(), 4u + 54u);
        EXPECT_EQ(Le32(d, 0), d.size() - 4) << "length prefix";
        EXPECT_EQ(d[4], 'B');
        EXPECT_EQ(d[5], 'M');
        EXPECT_EQ(Le32(d, 4 + 2), d.size() - 4) << "file size field";
        EXPECT_EQ(Le32(d, 4 + 10), 54u) << "pixels right after the headers: no colour table";
        EXPECT_EQ(Le32(d, 4 + 14), 40u) << "info header size";
        EXPECT_EQ(int(Le32(d, 4 + 18)), c.width);
        EXPECT_EQ(int(Le32(d, 4 + 22)), c.height) << "positive height: rows stored bottom-up";
        EXPECT_EQ(d[4 + 28] | d[4 + 29] << 8, c.bits);
        EXPECT_EQ(Le32(d, 4 + 30), 0u) << "BI_RGB";
        EXPECT_EQ(Le32(d, 4 + 46), 0u) << "no colours used";
        // Each row in the file is padded to a multiple of four bytes. A tile row is 18 * 24 / 8 =
        // 54 bytes, rounded up to 56, so the file has 54 + 56 * 17 = 1006 bytes. The 32-bit rows
        // need no padding.
        const std::size_t stride = (std::size_t(c.width) * std::size_t(c.bits) / 8 + 3) / 4 * 4;
        EXPECT_EQ(d.size() - 4, 54 + stride * std::size_t(c.height));
        EXPECT_EQ(p.image.width, c.width);
        EXPECT_EQ(p.image.height, c.height);
        EXPECT_EQ(p.image.sourceBitsPerPixel, c.bits);
    }
}

// A premultiplied channel is the colour scaled by alpha / 255, so it cannot exceed the alpha. The
// two 24-bit tiles have no alpha and are left out.
TEST(Artwork, AlphaIsPremultiplied) {
    for (const char* name : {kCapsules, kSlim, kFrame}) {
        SCOPED_TRACE(name);
        const vcl::bmp::Image& img = Img(name);
        // With any other depth At would report alpha 255 and the comparison below would pass for
        // every pixel, so the depth is settled first.
        ASSERT_EQ(img.bitsPerPixel, 32);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const Px p = At(img, x, y);
                ASSERT_LE(std::max({p.r, p.g, p.b}), p.a) << x << "," << y;
            }
        }
    }
}

// The bars stretch the columns between their end caps; these must all be
// the same or the stretched middle would smear a gradient.
TEST(Artwork, StretchedColumnsAreIdentical) {
    struct Case {
        const char* name;
        int first, last;
    };
    // Both ends of a range are included. In the 28 pixel wide capsules, columns 12 to 15 are the
    // middle four, with 12 columns left on either side for the ends.
    for (const Case& c : {Case{kCapsules, 12, 15}, Case{kSlim, 4, 7}, Case{kFrame, 5, 11}}) {
        SCOPED_TRACE(c.name);
        const vcl::bmp::Image& img = Img(c.name);
        for (int y = 0; y < img.height; ++y) {
            // The reference is taken anew for each row: colours may change from top to bottom, but
            // not from left to right within the range.
            const Px ref = At(img, c.first, y);
            for (int x = c.first + 1; x <= c.last; ++x) {
                const Px p = At(img, x, y);
                ASSERT_TRUE(p.r == ref.r && p.g == ref.g && p.b == ref.b && p.a == ref.a)
                    << "column " << x << " row " << y;
            }
        }
    }
}

TEST(Artwork, CapsuleCornersAreClearAndEndsAreAntiAliased) {
    const vcl::bmp::Image& img = Img(kCapsules);
    // The picture stacks two capsules of 20 rows each, the track from row 0 and the fill from row
    // 20, and both must have the same outline.
    for (int top : {0, 20}) {
        SCOPED_TRACE(top);
        for (auto [x, y] : {std::pair{0, 0},
                            {1, 0},
                            {0, 1},
                            {1, 1},
                            {27, 0},
                            {26, 0},
                            {27, 1},
                            {0, 19},
                            {1, 19},
                            {0, 18},
                            {27, 19},
                            {26, 19},
                            {27, 18}}) {
            const Px p = At(img, x, top + y);
            // None of the four values can be negative, so a sum of 0 means that each is 0. A clear
            // pixel must carry no colour either, as premultiplied alpha requires.
            EXPECT_EQ(p.a + p.r + p.g + p.b, 0) << x << "," << y;
        }
        // The round ends have partly covered pixels, and the body is opaque.
        int partial = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 28; ++x) {
                const int a = At(img, x, top + y).a;
                // The comparison counts as 1 or 0. A capsule with hard edges would have no partly
                // covered pixels and would fail the minimum below.
                partial += a > 0 && a < 255;
            }
        EXPECT_GE(partial, 12);
        // Column 14 lies in the stretched range 12 to 15, whose columns are identical, so checking
        // this one shows that the whole stretched middle is opaque.
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(At(img, 14, top + y).a, 255) << y;
        // The two ends mirror each other.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(At(img, x, top + y).a, At(img, 27 - x, top + y).a);
    }
}

TEST(Artwork, CapsuleFillIsLighterInsideTheRoundEnds) {
    const vcl::bmp::Image& img = Img(kCapsules);
    // Rows 7, 10 and 13 of the fill. Column 25 is the mirror of column 2, since 27 - 2 = 25. The
    // margin of 20 is on the 0 to 765 scale of Sum, so a rounding difference is not enough to
    // pass.
    for (int y : {27, 30, 33}) {
        EXPECT_GT(Sum(At(img, 2, y)), Sum(At(img, 14, y)) + 20) << y;
        EXPECT_GT(Sum(At(img, 25, y)), Sum(At(img, 14, y)) + 20) << y;
    }
}

TEST(Artwork, SlimFillLeavesATwoPixelClearMargin) {
    const vcl::bmp::Image& img = Img(kSlim);
    for (int y = 20; y < 40; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The lower cell covers columns 0 to 11 and rows 20 to 39. Taking two pixels off each
            // side leaves columns 2 to 9 and rows 22 to 37. Inside, only some coverage is
            // required, because the corners of the fill are translucent.
            const bool margin = x < 2 || x > 9 || y < 22 || y > 37;
            const Px p = At(img, x, y);
            if (margin)
                EXPECT_EQ(p.a + p.r + p.g + p.b, 0) << x << "," << y;
            else
                EXPECT_GT(p.a, 0) << x << "," << y;
        }
    }
}

TEST(Artwork, SlimBarCornersAreSoftened) {
    const vcl::bmp::Image& img = Img(kSlim);
    // (left, top, width, height) of the track and of the fill's rectangle.
    for (auto [bl, bt, bw, bh] : {std::tuple{0, 0, 12, 20}, std::tuple{2, 22, 8, 16}}) {
        // Plain copies: a lambda may not capture structured bindings in C++20
        // as clang 14 reads it.
        const int l = bl, t = bt, w = bw, h = bh;
        SCOPED_TRACE(t);
        for (int cy = 0; cy < 2; ++cy) {
            for (int cx = 0; cx < 2; ++cx) {
                // Counts dx and dy inward from the corner that cx and cy select, so one set of
                // expectations serves all four. For the fill's bottom right corner, px(0, 0) is
                // column 2 + 8 - 1 = 9, row 22 + 16 - 1 = 37.
                auto px = [&](int dx, int dy) {
                    return At(img, cx ? l + w - 1 - dx : l + dx, cy ? t + h - 1 - dy : t + dy).a;
                };
                // The softening is not symmetric: the neighbour along the row has 200 and the one
                // along the column 230, so swapping the axes would fail here.
                EXPECT_EQ(px(0, 0), 65);
                EXPECT_EQ(px(1, 0), 200);
                EXPECT_EQ(px(0, 1), 230);
                EXPECT_EQ(px(1, 1), 255);
                EXPECT_EQ(px(2, 0), 255);
            }
        }
    }
}

TEST(Artwork, SlimTrackInnerRingIsDarkerThanTheBody) {
    const vcl::bmp::Image& img = Img(kSlim);
    // The ring is column 1, column 10, row 1 and row 18. Each ring pixel is compared with its
    // inner neighbour, and the loop stays between rows 2 and 17 so that the ring's own top and
    // bottom rows are not compared with themselves.
    for (int y = 2; y <= 17; ++y) {
        EXPECT_LT(Sum(At(img, 1, y)), Sum(At(img, 2, y))) << y;
        EXPECT_LT(Sum(At(img, 10, y)), Sum(At(img, 9, y))) << y;
    }
    EXPECT_LT(Sum(At(img, 5, 1)), Sum(At(img, 5, 2)));
    EXPECT_LT(Sum(At(img, 5, 18)), Sum(At(img, 5, 17)));
}

// Every pixel of both tiles is light or dark by the diagonal rule, so the
// tile repeats seamlessly in both directions of the stripes.
TEST(Artwork, TilesAreDiagonalStripesShiftedOnePixelPerRow) {
    // The pixels are held to the rule as written out here, and the last loop holds the generator's
    // IsLightStripe to the one-pixel shift. There, % 18 wraps the last column round to column 0.
    for (const char* name : {kMain, kBack}) {
        SCOPED_TRACE(name);
        const vcl::bmp::Image& img = Img(name);
        for (int y = 0; y < img.height; ++y) {
            // Start values at the opposite extremes let the first pixel of each kind replace them.
            // The darkest light pixel must still beat the brightest dark one in its row.
            int lightMin = 3 * 255, darkMax = 0;
            for (int x = 0; x < img.width; ++x) {
                const int s = Sum(At(img, x, y));
                // In row 0, x = 0 gives 9, which is dark, and x = 9 gives 18 % 18 = 0, which is
                // light. The tile is one period wide, so every row has nine pixels of each kind.
                if ((x + y + 9) % 18 < 9)
                    lightMin = std::min(lightMin, s);
                else
                    darkMax = std::max(darkMax, s);
            }
            EXPECT_GT(lightMin, darkMax) << "row " << y;
        }
        // Each row is the row above moved one pixel left.
        for (int y = 1; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                EXPECT_EQ(artgen::IsLightStripe(x, y), artgen::IsLightStripe((x + 1) % 18, y - 1));
    }
}

TEST(Artwork, GreyTileLightStripesHaveBrighterEdgesInTheUpperBand) {
    const vcl::bmp::Image& img = Img(kBack);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 18; ++x) {
            const int phase = (x + y + 9) % 18;
            // A light stripe has phases 0 to 8, so these two are its edge pixels.
            if (phase != 0 && phase != 8) continue;
            // Phase 4 is the centre. At x = 17, y = 0 the phase is 8 and the middle is (17 + 4 - 8
            // + 18) % 18 = 13, whose own phase is 22 % 18 = 4. Adding 18 keeps the left side of %
            // from going negative.
            const int middle = (x + 4 - phase + 18) % 18; // the same stripe's middle pixel
            EXPECT_GT(Sum(At(img, x, y)), Sum(At(img, middle, y))) << x << "," << y;
        }
    }
}

TEST(Artwork, FrameAlphas) {
    const vcl::bmp::Image& img = Img(kFrame);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) {
            // Distances to the nearest vertical and horizontal edge, which fold the four corners
            // and sides onto one set of cases.
            const int dx = std::min(x, 16 - x), dy = std::min(y, 16 - y);
            const Px p = At(img, x, y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (dx == 0 || dy == 0) {
                // One distance is 0 here, so the sum is how far the pixel lies from the corner: 88
                // at the corner, 99 beside it and 104 along the rest. Pixel (15, 16) has distances
                // 1 and 0, hence 99. This branch must come first, or such a pixel would be taken
                // for the inner ring.
                EXPECT_EQ(p.a, dx + dy == 0 ? 88 : dx + dy == 1 ? 99 : 104);
            } else if (dx == 1 && dy == 1) {
                EXPECT_EQ(p.a, 34);
            } else if (dx == 1 || dy == 1) {
                EXPECT_TRUE(p.a == 23 || p.a == 24) << p.a;
            } else {
                EXPECT_EQ(p.a + p.r + p.g + p.b, 0);
            }
        }
    }
}

// Colour checkpoints. For a translucent pixel the expected value is the
// premultiplied one.
TEST(Artwork, ColourCheckpoints) {
    // The rgb value is the colour before premultiplying, as 0xRRGGBB. An alpha of -1 stands for a
    // pixel whose exact coverage is left open.
    struct Case {
        const char* name;
        int x, y;
        std::uint32_t rgb;
        int alpha;
    };
    const Case cases[] = {
        // grey capsule track: outline, then the gloss rows
        {kCapsules, 14, 0, 0x7B7B7B, 255},
        {kCapsules, 14, 1, 0xE9E9E9, 255},
        {kCapsules, 14, 3, 0xF9F9F9, 255},
        {kCapsules, 14, 9, 0xE2E2E2, 255},
        {kCapsules, 14, 10, 0xC6C6C6, 255},
        {kCapsules, 14, 12, 0xD3D3D3, 255},
        {kCapsules, 14, 15, 0xECECEC, 255},
        {kCapsules, 14, 17, 0xF7F7F7, 255},
        {kCapsules, 14, 18, 0xF5F5F5, 255},
        {kCapsules, 14, 19, 0x7B7B7B, 255},
        {kCapsules, 0, 10, 0x7B7B7B, 255}, // the tip of the left end touches the edge
        {kCapsules, 0, 7, 0x7B7B7B, -1},   // the outline where the end curves away: partly covered
        // blue capsule fill
        {kCapsules, 14, 20, 0x3C6B8A, 255},
        {kCapsules, 14, 21, 0xDFEDF8, 255},
        {kCapsules, 14, 23, 0xE3F1FA, 255},
        {kCapsules, 14, 29, 0xA0CAE8, 255},
        {kCapsules, 14, 30, 0x69A2BE, 255},
        {kCapsules, 14, 33, 0x8CBBD5, 255},
        {kCapsules, 14, 36, 0xC7E1F3, 255},
        {kCapsules, 14, 38, 0xECF5FD, 255},
        {kCapsules, 14, 39, 0x3C6B8A, 255},
        {kCapsules, 27, 30, 0x3C6B8A, 255},
        {kCapsules, 27, 27, 0x3C6B8A, -1},
        // slim grey track
        {kSlim, 5, 0, 0x5D6C74, 255},
        {kSlim, 0, 9, 0x5D6C74, 255},
        {kSlim, 0, 0, 0x5D6C74, 65},
        {kSlim, 5, 2, 0xF5F5F5, 255},
        {kSlim, 5, 10, 0xDEDEDE, 255},
        {kSlim, 5, 11, 0xDEDEDE, 255},
        {kSlim, 5, 17, 0xF0F0F0, 255},
        // slim blue fill (rectangle at 2..9 x 22..37)
        {kSlim, 5, 22, 0x6189A3, 255},
        {kSlim, 2, 25, 0x6189A3, 255},
        {kSlim, 2, 33, 0x517994, 255},
        {kSlim, 5, 37, 0x517994, 255},
        {kSlim, 5, 23, 0xFBFDFF, 255},
        {kSlim, 3, 26, 0xF2FAFF, 255},
        {kSlim, 8, 26, 0xF2FAFF, 255},
        {kSlim, 3, 33, 0xC9ECFF, 255},
        {kSlim, 5, 36, 0xC9ECFF, 255},
        {kSlim, 5, 24, 0xDAE5EF, 255},
        {kSlim, 5, 29, 0xB0DAF1, 255},
        {kSlim, 5, 30, 0x54A3D9, 255},
        {kSlim, 5, 34, 0x84D2F3, 255},
        {kSlim, 5, 35, 0x71C0EA, 255},
        // blue tile: dark / light of the first and last rows of both bands
        {kMain, 0, 0, 0xC5CFD8, 255},
        {kMain, 9, 0, 0xDFEAF3, 255},
        {kMain, 0, 6, 0x9AC4D9, 255},
        {kMain, 3, 6, 0xB7E2F9, 255},
        {kMain, 0, 7, 0x5095C4, 255},
        {kMain, 2, 7, 0x71B8EA, 255},
        {kMain, 9, 14, 0x7AC0DC, 255},
        {kMain, 0, 14, 0x97E0FD, 255},
        {kMain, 9, 16, 0x66ADD3, 255},
        {kMain, 0, 16, 0x84CFF6, 255},
        // grey tile
        {kBack, 0, 0, 0xE5E5E5, 255},
        {kBack, 12, 0, 0xF3F3F3, 255},
        {kBack, 9, 0, 0xF5F5F5, 255},
        {kBack, 17, 0, 0xF5F5F5, 255},
        {kBack, 0, 6, 0xEBEBEB, 255},
        {kBack, 3, 6, 0xF9F9F9, 255},
        {kBack, 0, 7, 0xD3D3D3, 255},
        {kBack, 4, 7, 0xE1E1E1, 255},
        {kBack, 9, 16, 0xE4E4E4, 255},
        {kBack, 0, 16, 0xEEEEEE, 255},
        // frame
        {kFrame, 8, 0, 0x2C3B4E, 104},
        {kFrame, 0, 8, 0x2C3B4E, 104},
        {kFrame, 16, 16, 0x2C3B4E, 88},
        {kFrame, 15, 16, 0x2C3B4E, 99},
        {kFrame, 8, 1, 0x202A35, 24},
        {kFrame, 15, 8, 0x202A35, 23},
        {kFrame, 1, 1, 0x263444, 34},
        {kFrame, 15, 15, 0x263444, 34},
    };
    constexpr int kTolerance = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const Px p = At(Img(c.name), c.x, c.y);
        // -1: any partial coverage; the colour is checked after unpremultiplying.
        const int a = c.alpha < 0 ? p.a : c.alpha;
        if (c.alpha < 0) {
            // Coverage above one half keeps the colour check meaningful, since at a low alpha
            // every expected channel would shrink towards 0 and fall within the tolerance.
            EXPECT_GT(p.a, 128);
            EXPECT_LT(p.a, 255);
        } else {
            EXPECT_EQ(p.a, c.alpha);
        }
        // The expected colour is scaled by the alpha, rounding down. For the frame's 0x2C3B4E at
        // alpha 104, red is 44 * 104 / 255 = 17, green 24 and blue 31. At alpha 255 the colour
        // stays as listed.
        const int er = int((c.rgb >> 16) & 0xFF) * a / 255, eg = int((c.rgb >> 8) & 0xFF) * a / 255,
                  eb = int(c.rgb & 0xFF) * a / 255;
        EXPECT_NEAR(p.r, er, kTolerance);
        EXPECT_NEAR(p.g, eg, kTolerance);
        EXPECT_NEAR(p.b, eb, kTolerance);
    }
}

TEST(Artwork, AllImagesListsTheFiveInFormOrder) {
    const std::vector<artgen::NamedImage> all = artgen::AllImages();
    // The loop indexes order by the size of the list, so a different count has to end the test
    // here.
    ASSERT_EQ(all.size(), 5u);
    const char* const order[] = {kSlim, kCapsules, kMain, kBack, kFrame};
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(all[i].name, order[i]);
        // The left side comes straight from the generator and the right side has been through the
        // form text and the decoder, so equality shows that the trip loses nothing.
        EXPECT_EQ(all[i].image.pixels, Img(order[i]).pixels);
    }
}

} // namespace
