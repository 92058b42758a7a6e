// Device contexts that map logical units to device pixels: the mapping calls,
// and fills, pattern fills, blends and text drawn through a mapping.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Manifest.h"
#include "platform/win/Windows.h"
#include "tests/win_util.h"

using namespace win;
using testsupport::PixelSurface;
using testsupport::Px;
using wintest::ShadowRoutine;

namespace {

// A scale as the extents the framework gives: num / den.
struct Scale {
    int num, den;
    double value() const { return static_cast<double>(num) / den; }
};
std::ostream& operator<<(std::ostream& os, const Scale& s) {
    return os << s.num << "/" << s.den;
}
const Scale kScales[] = {{1, 1}, {5, 4}, {3, 2}, {2, 1}, {3, 1}};

void Map(HDC dc, Scale s) {
    ASSERT_NE(SetMapMode(dc, MM_ISOTROPIC), 0);
    ASSERT_TRUE(SetWindowExtEx(dc, s.den, s.den, nullptr));
    ASSERT_TRUE(SetViewportExtEx(dc, s.num, s.num, nullptr));
}

// round(v * s), halves up, computed independently of the code under test.
int Dev(int v, Scale s) {
    return static_cast<int>(std::floor(static_cast<double>(v) * s.num / s.den + 0.5));
}

TEST(Mapping, NewDcIsOneToOneAndExtentsOnlyCountWhenIsotropic) {
    PixelSurface d(4, 4, 32);
    EXPECT_EQ(GetMapMode(d.dc()), MM_TEXT);
    // Extents are ignored in MM_TEXT.
    EXPECT_TRUE(SetViewportExtEx(d.dc(), 3, 3, nullptr));
    POINT p{7, -5};
    ASSERT_TRUE(LPtoDP(d.dc(), &p, 1));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, -5);
    // Back to MM_TEXT after a mapping: one to one again.
    Map(d.dc(), {2, 1});
    EXPECT_EQ(SetMapMode(d.dc(), MM_TEXT), MM_ISOTROPIC);
    p = POINT{7, 7};
    ASSERT_TRUE(LPtoDP(d.dc(), &p, 1));
    EXPECT_EQ(p.x, 7);
}

TEST(Mapping, PointsRoundToTheNearestDevicePixelHalvesUp) {
    for (const Scale s : kScales) {
        PixelSurface d(4, 4, 32);
        Map(d.dc(), s);
        for (int v : {-7, -3, -2, -1, 0, 1, 2, 3, 5, 7, 326, 349, 350}) {
            POINT p{v, v + 1};
            ASSERT_TRUE(LPtoDP(d.dc(), &p, 1));
            EXPECT_EQ(p.x, Dev(v, s)) << "scale " << s << " v " << v;
            EXPECT_EQ(p.y, Dev(v + 1, s)) << "scale " << s << " v " << v + 1;
        }
    }
}

TEST(Mapping, IsotropicTakesTheSmallerRatioAndRefusesWhatItCannotMap) {
    PixelSurface d(4, 4, 32);
    ASSERT_NE(SetMapMode(d.dc(), MM_ISOTROPIC), 0);
    ASSERT_TRUE(SetWindowExtEx(d.dc(), 2, 2, nullptr));
    ASSERT_TRUE(SetViewportExtEx(d.dc(), 6, 3, nullptr)); // 3 across, 1.5 down
    POINT p{10, 10};
    ASSERT_TRUE(LPtoDP(d.dc(), &p, 1));
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 15);
    EXPECT_FALSE(SetViewportExtEx(d.dc(), 0, 3, nullptr));
    EXPECT_FALSE(SetViewportExtEx(d.dc(), -2, -2, nullptr)); // no mirrored axes
    EXPECT_FALSE(SetWindowExtEx(d.dc(), 2, 0, nullptr));
    EXPECT_EQ(SetMapMode(d.dc(), 8), 0); // MM_ANISOTROPIC is not offered
    SIZE ext{};
    ASSERT_TRUE(GetViewportExtEx(d.dc(), &ext));
    EXPECT_EQ(ext.cx, 6);
    EXPECT_EQ(ext.cy, 3);
    // A point whose device coordinate leaves the int range is refused.
    ASSERT_TRUE(SetViewportExtEx(d.dc(), 6, 6, nullptr));
    POINT far{INT_MAX, 0};
    EXPECT_FALSE(LPtoDP(d.dc(), &far, 1));
    EXPECT_FALSE(LPtoDP(nullptr, &p, 1));
}

// Rectangles side by side in alternating colours: every device column is
// painted by exactly the rectangle whose rounded device edges hold it.
TEST(MappedFill, SideBySideRectanglesMeetWithoutSeamOrOverlap) {
    const int edges[] = {0, 1, 3, 4, 7, 12, 13, 20};
    for (const Scale s : kScales) {
        PixelSurface d(Dev(20, s), 3, 32);
        d.Fill(Px{9, 9, 9, 77});
        Map(d.dc(), s);
        HBRUSH brushes[2] = {CreateSolidBrush(RGB(255, 0, 0)), CreateSolidBrush(RGB(0, 0, 255))};
        for (int i = 0; i + 1 < static_cast<int>(std::size(edges)); ++i) {
            const RECT r{edges[i], 0, edges[i + 1], 1};
            ASSERT_EQ(FillRect(d.dc(), &r, brushes[i % 2]), 1);
        }
        for (int i = 0; i + 1 < static_cast<int>(std::size(edges)); ++i)
            for (int x = Dev(edges[i], s); x < Dev(edges[i + 1], s); ++x) {
                const Px want = i % 2 == 0 ? Px{0, 0, 255, 77} : Px{255, 0, 0, 77};
                EXPECT_EQ(d.Get(x, 0), want) << "scale " << s << " column " << x;
            }
        // Logical row 1 covers the device rows up to round(1 * s) only.
        for (int y = Dev(1, s); y < d.height(); ++y)
            EXPECT_EQ(d.Get(0, y), (Px{9, 9, 9, 77})) << "scale " << s << " row " << y;
        DeleteObject(brushes[0]);
        DeleteObject(brushes[1]);
    }
}

// Edges far out map to device coordinates beyond the int range; the fill
// still covers only what lies inside the bitmap (here nothing), whatever the
// brush, and never writes outside it.
TEST(MappedFill, EdgesBeyondTheIntRangeInDevicePixelsFillNothingOutside) {
    const RECT rects[] = {{1500000000, 0, 1500000010, 1},
                          {0, 1500000000, 5, 1500000010},
                          {-1500000000, -1500000000, -1499999990, -1499999990},
                          {1500000000, 1500000000, INT_MAX, INT_MAX}};
    PixelSurface tile(3, 2, 24);
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(255, 0, 0)), CreatePatternBrush(tile.bitmap())};
    for (const Scale s : {Scale{3, 2}, Scale{2, 1}, Scale{8, 1}})
        for (HBRUSH brush : brushes)
            for (const RECT& r : rects) {
                SCOPED_TRACE(::testing::Message() << "scale " << s << " rect " << r.left << ","
                                                  << r.top << "," << r.right << "," << r.bottom);
                PixelSurface d(Dev(6, s), Dev(4, s), 32);
                d.Fill(Px{9, 9, 9, 77});
                Map(d.dc(), s);
                EXPECT_EQ(FillRect(d.dc(), &r, brush), 1);
                for (int y = 0; y < d.height(); ++y)
                    for (int x = 0; x < d.width(); ++x)
                        ASSERT_EQ(d.Get(x, y), (Px{9, 9, 9, 77})) << x << "," << y;
            }
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
}

// A 3 x 2 tile whose pixels all differ.
Px TilePx(int x, int y) {
    return Px{static_cast<std::uint8_t>(30 + 40 * x), static_cast<std::uint8_t>(60 + 90 * y),
              static_cast<std::uint8_t>(200 - 50 * x), 255};
}

HBRUSH TileBrush() {
    PixelSurface tile(3, 2, 32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.Set(x, y, TilePx(x, y));
    return CreatePatternBrush(tile.bitmap());
}

// Fills a 17 x 5 logical area with the tile at brush origin (ox, 1).
std::unique_ptr<PixelSurface> PatternPicture(Scale s, HBRUSH brush, int ox) {
    auto d = std::make_unique<PixelSurface>(Dev(17, s), Dev(5, s), 32);
    Map(d->dc(), s);
    SetBrushOrgEx(d->dc(), ox, 1, nullptr);
    const RECT r{0, 0, 17, 5};
    FillRect(d->dc(), &r, brush);
    return d;
}

TEST(MappedFill, PatternAtWholeScalesIsTheOneToOnePatternEnlarged) {
    HBRUSH brush = TileBrush();
    const auto one = PatternPicture({1, 1}, brush, 2);
    for (const Scale s : {Scale{2, 1}, Scale{3, 1}}) {
        const auto big = PatternPicture(s, brush, 2);
        for (int y = 0; y < big->height(); ++y)
            for (int x = 0; x < big->width(); ++x)
                ASSERT_EQ(big->Get(x, y), one->Get(x / s.num, y / s.num))
                    << "scale " << s << " at " << x << "," << y;
    }
    DeleteObject(brush);
}

TEST(MappedFill, PatternScrollsByOneLogicalPixelPerOriginStep) {
    HBRUSH brush = TileBrush();
    for (const Scale s : kScales) {
        for (int ox = 0; ox < 4; ++ox) {
            const auto before = PatternPicture(s, brush, ox);
            const auto after = PatternPicture(s, brush, ox + 1);
            // The picture moves right by the device width of one logical
            // pixel at that place.
            const int step = Dev(ox + 1, s) - Dev(ox, s);
            for (int y = 0; y < before->height(); ++y)
                for (int x = step; x < before->width(); ++x)
                    ASSERT_EQ(after->Get(x, y), before->Get(x - step, y))
                        << "scale " << s << " origin " << ox << " at " << x << "," << y;
        }
        // The tile keeps its shape: each tile column spans round(3 s) device
        // columns in all, split by the nearest-neighbour rule.
        const auto p = PatternPicture(s, brush, 0);
        int changes = 0;
        for (int x = 1; x < Dev(3, s); ++x)
            changes += p->Get(x, Dev(1, s)) == p->Get(x - 1, Dev(1, s)) ? 0 : 1;
        EXPECT_EQ(changes, 2) << "scale " << s;
        EXPECT_EQ(p->Get(Dev(3, s), Dev(1, s)), p->Get(0, Dev(1, s))) << "scale " << s;
    }
    DeleteObject(brush);
}

// A 6 x 2 source whose columns differ, with alpha from opaque to clear.
std::unique_ptr<PixelSurface> BlendSource() {
    auto src = std::make_unique<PixelSurface>(6, -2, 32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) {
            const int a = 255 - 51 * x;
            src->Set(x, y,
                     Px{static_cast<std::uint8_t>(a * (10 + 20 * x) / 255),
                        static_cast<std::uint8_t>(a * (200 - 30 * y) / 255),
                        static_cast<std::uint8_t>(a / 2), static_cast<std::uint8_t>(a)});
        }
    return src;
}

// The destination before blending: every logical pixel its own colour.
void CraftDestination(PixelSurface& d, int per) {
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            d.Set(x, y,
                  Px{static_cast<std::uint8_t>(11 * (x / per)), static_cast<std::uint8_t>(90),
                     static_cast<std::uint8_t>(13 * (y / per)), 255});
}

TEST(MappedBlend, WholeScalesGiveTheOneToOneBlendEnlarged) {
    const auto src = BlendSource();
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 180, AC_SRC_ALPHA};
    PixelSurface one(16, -6, 32);
    CraftDestination(one, 1);
    // Stretched across, copied one to one down, and partly off the left.
    ASSERT_TRUE(GdiAlphaBlend(one.dc(), -1, 1, 13, 2, src->dc(), 0, 0, 6, 2, bf));
    ASSERT_TRUE(GdiAlphaBlend(one.dc(), 12, 3, 3, 2, src->dc(), 1, 0, 3, 2, bf));
    for (const Scale s : {Scale{2, 1}, Scale{3, 1}}) {
        PixelSurface big(16 * s.num, -6 * s.num, 32);
        CraftDestination(big, s.num);
        Map(big.dc(), s);
        ASSERT_TRUE(GdiAlphaBlend(big.dc(), -1, 1, 13, 2, src->dc(), 0, 0, 6, 2, bf));
        ASSERT_TRUE(GdiAlphaBlend(big.dc(), 12, 3, 3, 2, src->dc(), 1, 0, 3, 2, bf));
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                ASSERT_EQ(big.Get(x, y), one.Get(x / s.num, y / s.num))
                    << "scale " << s << " at " << x << "," << y;
    }
}

TEST(MappedBlend, FractionalScalesCoverTheRoundedDeviceRectangle) {
    const auto src = BlendSource();
    const BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
    for (const Scale s : kScales) {
        PixelSurface d(Dev(20, s), -Dev(4, s), 32);
        d.Fill(Px{1, 2, 3, 4});
        Map(d.dc(), s);
        // Two blends side by side, edges on fractional device positions.
        ASSERT_TRUE(GdiAlphaBlend(d.dc(), 1, 1, 5, 2, src->dc(), 0, 0, 6, 2, opaque));
        ASSERT_TRUE(GdiAlphaBlend(d.dc(), 6, 1, 7, 2, src->dc(), 0, 0, 6, 2, opaque));
        for (int x = 0; x < d.width(); ++x) {
            const bool inside = x >= Dev(1, s) && x < Dev(13, s);
            const bool drawn = !(d.Get(x, Dev(1, s)) == Px{1, 2, 3, 4});
            EXPECT_EQ(drawn, inside) << "scale " << s << " column " << x;
            // Source column 0 starts each blend: the seam sits on round(6 s).
            if (x == Dev(1, s) || x == Dev(6, s)) {
                EXPECT_EQ(d.Get(x, Dev(1, s)), src->Get(0, 0)) << "scale " << s << " at " << x;
            }
        }
        for (int y = 0; y < d.height(); ++y) {
            const bool inside = y >= Dev(1, s) && y < Dev(3, s);
            EXPECT_EQ(!(d.Get(Dev(2, s), y) == Px{1, 2, 3, 4}), inside)
                << "scale " << s << " row " << y;
        }
    }
}

// Nearest neighbour from span n onto span m, as the platform samples:
// floor(((2i + 1) m - 1) / 2n) stretching, floor(((2i + 2) m - n) / 2n) squeezing.
int Nearest(long long i, long long n, long long m) {
    return static_cast<int>(m <= n ? ((2 * i + 1) * m - 1) / (2 * n)
                                   : ((2 * i + 2) * m - n) / (2 * n));
}

TEST(MappedBlend, EveryDeviceColumnShowsTheSourceColumnUnderItsLogicalPixel) {
    // Opaque, distinct columns: each device pixel shows exactly one source column.
    PixelSurface src(6, -1, 32);
    for (int x = 0; x < 6; ++x)
        src.Set(
            x, 0,
            Px{static_cast<std::uint8_t>(40 * x), 7, static_cast<std::uint8_t>(200 - 30 * x), 255});
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const Scale scales[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}, {5, 2}, {3, 1}};
    struct Case {
        int x, w; // logical; long spans are blended run by run, short ones column by column
    } const cases[] = {{-3, 53}, {2, 53}, {-2, 13}, {1, 13}, {0, 4}};
    for (const Scale s : scales)
        for (const Case c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "scale " << s << ", x " << c.x << ", width " << c.w);
            PixelSurface d(Dev(60, s), -Dev(2, s), 32);
            d.Fill(Px{1, 2, 3, 4});
            Map(d.dc(), s);
            ASSERT_TRUE(GdiAlphaBlend(d.dc(), c.x, 0, c.w, 1, src.dc(), 0, 0, 6, 1, bf));
            const int left = Dev(c.x, s), right = Dev(c.x + c.w, s);
            for (int x = 0; x < d.width(); ++x) {
                if (x < left || x >= right) {
                    ASSERT_EQ(d.Get(x, 0), (Px{1, 2, 3, 4})) << "column " << x;
                    continue;
                }
                const int logical = Nearest(x - left, right - left, c.w);
                ASSERT_EQ(d.Get(x, 0), src.Get(Nearest(logical, c.w, 6), 0)) << "column " << x;
            }
        }
}

TEST(MappedBlend, RefusesWhatDoesNotFitInDevicePixels) {
    const auto src = BlendSource();
    PixelSurface d(8, 8, 32);
    Map(d.dc(), {3, 1});
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_FALSE(GdiAlphaBlend(d.dc(), INT_MAX - 4, 0, 4, 2, src->dc(), 0, 0, 6, 2, bf));
    EXPECT_FALSE(GdiAlphaBlend(d.dc(), 0, 0, INT_MAX, 2, src->dc(), 0, 0, 6, 2, bf));
    EXPECT_FALSE(GdiAlphaBlend(d.dc(), 0, 0, -1, 2, src->dc(), 0, 0, 6, 2, bf));
    EXPECT_TRUE(GdiAlphaBlend(d.dc(), -INT_MAX / 4, 0, 4, 2, src->dc(), 0, 0, 6, 2, bf));
}

HFONT Font(LONG height) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Segoe UI");
    return CreateFontIndirectA(&lf);
}

bool IsInk(Px p) {
    return !(p.r == 250 && p.g == 250 && p.b == 250);
}

// The caption's ink: its bounding box in device pixels, and whether some
// s x s cell of it is not one colour (detail the enlarged 1x text lacks).
struct Ink {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool detail = false;
};

Ink DrawCaption(Scale s, int whole, UINT format, LONG fontHeight, bool shadow = false) {
    PixelSurface d(Dev(80, s), -Dev(24, s), 32);
    d.Fill(Px{250, 250, 250, 255});
    Map(d.dc(), s);
    HFONT f = Font(fontHeight);
    HGDIOBJ old = SelectObject(d.dc(), f);
    SetBkMode(d.dc(), TRANSPARENT);
    SetTextColor(d.dc(), RGB(0, 0, 0));
    RECT r{10, 4, 70, 20};
    int h = 0;
    if (!shadow) {
        h = DrawTextA(d.dc(), "42%", -1, &r, format);
    } else {
        const char16_t text[] = u"42%";
        h = ShadowRoutine()(d.dc(), text, 3, &r, format, RGB(0, 0, 0), RGB(120, 120, 120), 1, 1);
    }
    SelectObject(d.dc(), old);
    DeleteObject(f);
    EXPECT_GT(h, 0);
    Ink ink;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (IsInk(d.Get(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    if (whole > 1)
        for (int y = 0; y + whole <= d.height() && !ink.detail; y += whole)
            for (int x = 0; x + whole <= d.width() && !ink.detail; x += whole)
                for (int k = 1; k < whole * whole; ++k)
                    if (!(d.Get(x + k % whole, y + k / whole) == d.Get(x, y))) ink.detail = true;
    return ink;
}

TEST(MappedText, IsDrawnAtDeviceResolutionInsideTheDeviceRectangle) {
    const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    const Ink one = DrawCaption({1, 1}, 1, format, -11);
    ASSERT_LT(one.left, one.right);
    for (const Scale s : kScales) {
        const int whole = s.den == 1 ? s.num : 1;
        const Ink ink = DrawCaption(s, whole, format, -11);
        // Same place and size as at 1x, in device pixels (a pixel of slack
        // for anti-aliased edges, per side and per logical pixel).
        const double sv = s.value();
        EXPECT_NEAR(ink.left, one.left * sv, sv + 1) << "scale " << s;
        EXPECT_NEAR(ink.right, one.right * sv, sv + 1) << "scale " << s;
        EXPECT_NEAR(ink.top, one.top * sv, sv + 1) << "scale " << s;
        EXPECT_NEAR(ink.bottom, one.bottom * sv, sv + 1) << "scale " << s;
        if (whole > 1) {
            EXPECT_TRUE(ink.detail) << "scale " << s;
        }
        // Cut at the device rectangle.
        EXPECT_GE(ink.left, Dev(10, s));
        EXPECT_LE(ink.right, Dev(70, s));
        EXPECT_GE(ink.top, Dev(4, s));
        EXPECT_LE(ink.bottom, Dev(20, s));
    }
}

TEST(MappedText, ShadowOffsetAndCutFollowTheMapping) {
    const UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP;
    ASSERT_NE(ShadowRoutine(), nullptr);
    const Ink one = DrawCaption({1, 1}, 1, format, -14, true);
    ASSERT_LT(one.left, one.right);
    const Ink two = DrawCaption({2, 1}, 2, format, -14, true);
    EXPECT_NEAR(two.left, one.left * 2, 2);
    EXPECT_NEAR(two.right, one.right * 2, 3);
    EXPECT_TRUE(two.detail);
    // A huge font is cut at the rectangle, never past it.
    const Ink big = DrawCaption({3, 1}, 3, DT_SINGLELINE | DT_LEFT | DT_TOP, -40);
    EXPECT_GE(big.top, Dev(4, {3, 1}));
    EXPECT_LE(big.bottom, Dev(20, {3, 1}));
}

TEST(MappedText, ReturnsTheHeightInLogicalUnits) {
    PixelSurface one(40, -20, 32), two(80, -40, 32);
    Map(two.dc(), {2, 1});
    HFONT f = Font(-11);
    HGDIOBJ old[2];
    int heights[2];
    PixelSurface* dibs[2] = {&one, &two};
    for (int i = 0; i < 2; ++i) {
        old[i] = SelectObject(dibs[i]->dc(), f);
        RECT r{0, 0, 40, 20};
        heights[i] = DrawTextA(dibs[i]->dc(), "Ag", -1, &r, DT_SINGLELINE);
    }
    for (int i = 0; i < 2; ++i)
        SelectObject(dibs[i]->dc(), old[i]);
    DeleteObject(f);
    EXPECT_GT(heights[0], 0);
    EXPECT_NEAR(heights[1], heights[0], 1);
}

} // namespace
