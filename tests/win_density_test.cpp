// Bitmaps with denser pictures of themselves: which one a blend or a pattern
// fill reads at each device scale, that device pixels come from the dense
// picture's own pixels (not from the 1x picture enlarged), and that at 1x
// nothing changes. Every dense picture here has a colour per pixel, so a
// pixel read from the wrong place, or from the 1x picture, shows at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/win/Windows.h"
#include "tests/support/PixelSurface.h"

using namespace win;
using testsupport::PixelSurface;
using testsupport::Px;

namespace {

const BLENDFUNCTION kOpaque{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

void Map(HDC dc, int num, int den) {
    if (num == den) {
        SetMapMode(dc, MM_TEXT);
        return;
    }
    ASSERT_NE(SetMapMode(dc, MM_ISOTROPIC), 0);
    ASSERT_TRUE(SetWindowExtEx(dc, den, den, nullptr));
    ASSERT_TRUE(SetViewportExtEx(dc, num, num, nullptr));
}

// An opaque pixel that names its place (and its picture by Tag).
Px Coded(int x, int y, int tag) {
    return Px{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
              static_cast<std::uint8_t>(tag), 255};
}

// A picture W x H whose every pixel names itself.
std::unique_ptr<PixelSurface> CodedPicture(int w, int h, int tag) {
    auto p = std::make_unique<PixelSurface>(w, -h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->Set(x, y, Coded(x, y, tag));
    return p;
}

std::unique_ptr<PixelSurface> Solid(int w, int h, Px c) {
    auto p = std::make_unique<PixelSurface>(w, -h, 32);
    p->Fill(c);
    return p;
}

TEST(Densities, RefusedForWhatCannotBeADenserPicture) {
    auto base = Solid(4, 3, Px{1, 2, 3, 255});
    auto good = Solid(8, 6, Px{4, 5, 6, 255});
    auto smaller = Solid(3, 6, Px{});
    PixelSurface rgb(8, -6, 24);
    struct Case {
        const char* what;
        HBITMAP bitmap;
        HBITMAP dense;
        double ratio;
    };
    const Case cases[] = {
        {"an unknown bitmap", reinterpret_cast<HBITMAP>(std::uintptr_t{0x7ffff0}), good->bitmap(),
         2},
        {"itself", base->bitmap(), base->bitmap(), 2},
        {"an unknown denser one", base->bitmap(),
         reinterpret_cast<HBITMAP>(std::uintptr_t{0x7ffff0}), 2},
        {"a smaller one", base->bitmap(), smaller->bitmap(), 2},
        {"another pixel format", base->bitmap(), rgb.bitmap(), 2},
        {"ratio 1", base->bitmap(), good->bitmap(), 1.0},
        {"ratio below 1", base->bitmap(), good->bitmap(), 0.5},
        {"ratio NaN", base->bitmap(), good->bitmap(), std::nan("")},
        {"ratio infinite", base->bitmap(), good->bitmap(), INFINITY},
    };
    for (const Case& c : cases) {
        const BITMAPDENSITY d{c.dense, c.ratio};
        EXPECT_FALSE(SetBitmapDensities(c.bitmap, &d, 1)) << c.what;
    }
    const BITMAPDENSITY d{good->bitmap(), 2};
    EXPECT_FALSE(SetBitmapDensities(base->bitmap(), nullptr, 1));
    EXPECT_FALSE(SetBitmapDensities(base->bitmap(), &d, -1));
    EXPECT_TRUE(SetBitmapDensities(base->bitmap(), &d, 1));
    EXPECT_TRUE(SetBitmapDensities(base->bitmap(), nullptr, 0));
}

// The 1x picture blended at 1x is exactly what it was without denser
// pictures; at 2x a 2x picture lands pixel for pixel, each device pixel its
// own, where the 1x picture would give 2x2 blocks.
TEST(Densities, BlendReadsTheDensePictureInItsOwnPixels) {
    auto one = CodedPicture(6, 3, 1);
    auto two = CodedPicture(12, 6, 2);
    const BITMAPDENSITY d{two->bitmap(), 2};
    ASSERT_TRUE(SetBitmapDensities(one->bitmap(), &d, 1));

    PixelSurface at1(6, -3, 32), plain(6, -3, 32);
    auto alone = CodedPicture(6, 3, 1);
    ASSERT_TRUE(GdiAlphaBlend(at1.dc(), 0, 0, 6, 3, one->dc(), 0, 0, 6, 3, kOpaque));
    ASSERT_TRUE(GdiAlphaBlend(plain.dc(), 0, 0, 6, 3, alone->dc(), 0, 0, 6, 3, kOpaque));
    EXPECT_EQ(at1.Snapshot(), plain.Snapshot());

    PixelSurface at2(12, -6, 32);
    Map(at2.dc(), 2, 1);
    ASSERT_TRUE(GdiAlphaBlend(at2.dc(), 0, 0, 6, 3, one->dc(), 0, 0, 6, 3, kOpaque));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(at2.Get(x, y), Coded(x, y, 2)) << x << "," << y;
}

// A part of the source, at an offset in the destination: the rectangle is
// mapped into the dense picture by its ratio.
TEST(Densities, SourceRectangleIsMappedIntoTheDensePicture) {
    auto one = CodedPicture(8, 4, 1);
    auto two = CodedPicture(16, 8, 2);
    const BITMAPDENSITY d{two->bitmap(), 2};
    ASSERT_TRUE(SetBitmapDensities(one->bitmap(), &d, 1));
    PixelSurface at2(20, -10, 32);
    at2.Fill(Px{9, 9, 9, 255});
    Map(at2.dc(), 2, 1);
    // Logical source columns 3..5, rows 1..2, drawn at logical (4, 1).
    ASSERT_TRUE(GdiAlphaBlend(at2.dc(), 4, 1, 3, 2, one->dc(), 3, 1, 3, 2, kOpaque));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 8 && x < 14 && y >= 2 && y < 6;
            const Px want = inside ? Coded(6 + (x - 8), 2 + (y - 2), 2) : Px{9, 9, 9, 255};
            ASSERT_EQ(at2.Get(x, y), want) << x << "," << y;
        }
}

// At 1.5x a 2x picture is squeezed: each device pixel is a dense pixel
// under it (within one dense pixel of its centre), never a 1x one.
TEST(Densities, BetweenRatiosTheNextDenserIsSampledNearestNeighbour) {
    auto one = CodedPicture(8, 4, 1);
    auto two = CodedPicture(16, 8, 2);
    const BITMAPDENSITY d{two->bitmap(), 2};
    ASSERT_TRUE(SetBitmapDensities(one->bitmap(), &d, 1));
    PixelSurface at(12, -6, 32);
    Map(at.dc(), 3, 2);
    ASSERT_TRUE(GdiAlphaBlend(at.dc(), 0, 0, 8, 4, one->dc(), 0, 0, 8, 4, kOpaque));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            const Px p = at.Get(x, y);
            ASSERT_EQ(p.r, 2) << x << "," << y;
            // Device centre x + 0.5 lies at dense (x + 0.5) * 16 / 12.
            EXPECT_LE(std::abs((p.b + 0.5) - (x + 0.5) * 16.0 / 12.0), 1.0) << x;
            EXPECT_LE(std::abs((p.g + 0.5) - (y + 0.5) * 8.0 / 6.0), 1.0) << y;
        }
}

// The first ratio at or above the scale, else the largest; the 1x picture
// at 1 and below; a freed denser picture is passed over.
TEST(Densities, TheOneThatFitsTheScaleIsRead) {
    auto one = Solid(4, 2, Px{0, 0, 10, 255});
    auto p15 = Solid(6, 3, Px{0, 0, 15, 255});
    auto p2 = Solid(8, 4, Px{0, 0, 20, 255});
    auto p3 = Solid(12, 6, Px{0, 0, 30, 255});
    // Given out of order: the order does not matter.
    const BITMAPDENSITY list[] = {{p3->bitmap(), 3}, {p15->bitmap(), 1.5}, {p2->bitmap(), 2}};
    ASSERT_TRUE(SetBitmapDensities(one->bitmap(), list, 3));
    struct Case {
        int num, den;
        int want;
    };
    const Case cases[] = {{1, 2, 10}, {1, 1, 10}, {5, 4, 15}, {3, 2, 15}, {7, 4, 20},
                          {2, 1, 20}, {5, 2, 30}, {3, 1, 30}, {4, 1, 30}};
    for (const Case& c : cases) {
        PixelSurface dst(20, -10, 32);
        Map(dst.dc(), c.num, c.den);
        ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 4, 2, one->dc(), 0, 0, 4, 2, kOpaque));
        EXPECT_EQ(dst.Get(0, 0).r, c.want) << "scale " << c.num << "/" << c.den;
    }
    p2.reset();
    PixelSurface dst(20, -10, 32);
    Map(dst.dc(), 2, 1);
    ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 4, 2, one->dc(), 0, 0, 4, 2, kOpaque));
    EXPECT_EQ(dst.Get(0, 0).r, 30) << "the freed 2x one is passed over";
}

// A pattern brush copies the denser tiles with the tile: at 2x a 2x tile
// lies in its own pixels, one logical origin step moves it two device
// pixels; at 1x the fill is what the 1x tile alone gives.
TEST(Densities, PatternBrushTilesFromTheDenseTile) {
    auto one = CodedPicture(3, 2, 1);
    auto two = CodedPicture(6, 4, 2);
    const BITMAPDENSITY d{two->bitmap(), 2};
    ASSERT_TRUE(SetBitmapDensities(one->bitmap(), &d, 1));
    HBRUSH brush = CreatePatternBrush(one->bitmap());
    auto alone = CodedPicture(3, 2, 1);
    HBRUSH plainBrush = CreatePatternBrush(alone->bitmap());
    // The brush keeps its copy: the bitmaps may go.
    two.reset();
    one.reset();
    const RECT r{0, 0, 9, 4};
    for (int origin : {0, 1, 2}) {
        PixelSurface at1(9, -4, 32), plain(9, -4, 32);
        SetBrushOrgEx(at1.dc(), origin, 0, nullptr);
        SetBrushOrgEx(plain.dc(), origin, 0, nullptr);
        ASSERT_TRUE(FillRect(at1.dc(), &r, brush));
        ASSERT_TRUE(FillRect(plain.dc(), &r, plainBrush));
        EXPECT_EQ(at1.Snapshot(), plain.Snapshot()) << "origin " << origin;

        PixelSurface at2(18, -8, 32);
        Map(at2.dc(), 2, 1);
        SetBrushOrgEx(at2.dc(), origin, 0, nullptr);
        ASSERT_TRUE(FillRect(at2.dc(), &r, brush));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 18; ++x) {
                const int tx = ((x - 2 * origin) % 6 + 6) % 6;
                Px want = Coded(tx, y % 4, 2);
                want.a = 0; // a pattern fill leaves alpha 0
                ASSERT_EQ(at2.Get(x, y), want) << "origin " << origin << " at " << x << "," << y;
            }
    }
    DeleteObject(brush);
    DeleteObject(plainBrush);
}

} // namespace
