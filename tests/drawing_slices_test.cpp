// The three-slice alpha blit: which destination columns receive which source
// columns, what is left alone, and the columns blended twice when the caps
// overlap. The source columns all have different colours.
#include "drawing/DrawAlphaSlices.h"
#include "tests/progress_support.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace progresstest;

const Px kBackground{3, 2, 1, 255};

enum class Kind { Exact, Stretch };
struct Segment {
    int From, To; // destination columns, inclusive
    Kind Type;
    int SrcFrom, SrcTo; // Exact: SrcFrom maps to From, 1:1. Stretch: ends of the source range.
};

struct SliceCase {
    std::string Name;
    int DestWidth, SrcWidth, Height, Margin, SrcRows, SrcY;
    unsigned char Alpha;
    std::vector<Segment> Drawn; // every other destination column keeps the background
};

std::ostream& operator<<(std::ostream& os, const SliceCase& c) {
    return os << c.Name;
}

class SliceLayout : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceLayout, DestinationColumnsComeFromTheRightSourceColumns) {
    const SliceCase& c = GetParam();
    const int destY = 2;
    PixelSurface src(c.SrcWidth, -c.SrcRows);
    PaintColumns(src);
    PixelSurface dst(c.DestWidth + 12 > 0 ? c.DestWidth + 12 : 12, -(c.Height + 4));
    dst.Fill(kBackground);
    ASSERT_TRUE(src.valid() && dst.valid());

    DrawAlphaSlices(dst.dc(), 0, destY, c.DestWidth, src.dc(), 0, c.SrcY, c.SrcWidth, c.Height,
                    c.Margin, c.Alpha);

    const bool lower = c.SrcY >= c.SrcRows / 2;
    std::vector<int> expectKind(dst.width(), -1); // -1 background, else segment index
    for (std::size_t i = 0; i < c.Drawn.size(); ++i)
        for (int x = c.Drawn[i].From; x <= c.Drawn[i].To; ++x)
            expectKind[x] = static_cast<int>(i);

    int previousStretch = -1;
    for (int x = 0; x < dst.width(); ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        // Rows outside the strip are never touched.
        EXPECT_EQ(dst.Get(x, 0), kBackground);
        EXPECT_EQ(dst.Get(x, 1), kBackground);
        EXPECT_EQ(dst.Get(x, destY + c.Height), kBackground);
        EXPECT_EQ(dst.Get(x, destY + c.Height + 1), kBackground);
        const int k = expectKind[x];
        for (int y = destY; y < destY + c.Height; ++y) {
            const Px p = dst.Get(x, y);
            if (k < 0) {
                ASSERT_EQ(p, kBackground) << "row " << y;
                continue;
            }
            const Segment& s = c.Drawn[k];
            const int got = SourceColumnOf(p, lower);
            ASSERT_GE(got, 0) << "row " << y << " holds no source column of the expected half";
            if (s.Type == Kind::Exact) {
                ASSERT_EQ(got, s.SrcFrom + (x - s.From)) << "row " << y;
            } else {
                ASSERT_GE(got, s.SrcFrom);
                ASSERT_LE(got, s.SrcTo);
                // Widening keeps both end columns of the source; squeezing
                // samples and may skip them.
                const bool widening = s.To - s.From >= s.SrcTo - s.SrcFrom;
                if (widening && x == s.From) {
                    EXPECT_EQ(got, s.SrcFrom) << "stretch starts at its first column";
                }
                if (widening && x == s.To) {
                    EXPECT_EQ(got, s.SrcTo) << "stretch ends at its last column";
                }
                if (y == destY) {
                    if (x > s.From) {
                        EXPECT_GE(got, previousStretch) << "stretch runs left to right";
                    }
                    previousStretch = got;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliceLayout,
    ::testing::Values(
        SliceCase{"Track350x28m12",
                  350,
                  28,
                  20,
                  12,
                  40,
                  0,
                  255,
                  {{0, 11, Kind::Exact, 0, 0},
                   {12, 337, Kind::Stretch, 12, 15},
                   {338, 349, Kind::Exact, 16, 0}}},
        SliceCase{"Overlay350x17m5",
                  350,
                  17,
                  17,
                  5,
                  34,
                  0,
                  255,
                  {{0, 4, Kind::Exact, 0, 0},
                   {5, 344, Kind::Stretch, 5, 11},
                   {345, 349, Kind::Exact, 12, 0}}},
        // The right cap is drawn last, so it covers the overlap.
        SliceCase{"Narrow20CapsOverlap",
                  20,
                  28,
                  20,
                  12,
                  40,
                  0,
                  255,
                  {{0, 7, Kind::Exact, 0, 0}, {8, 19, Kind::Exact, 16, 0}}},
        SliceCase{"Width5Margin3",
                  5,
                  28,
                  20,
                  3,
                  40,
                  0,
                  255,
                  {{0, 1, Kind::Exact, 0, 0}, {2, 4, Kind::Exact, 25, 0}}},
        SliceCase{"CapsJustMeet",
                  24,
                  28,
                  20,
                  12,
                  40,
                  0,
                  255,
                  {{0, 11, Kind::Exact, 0, 0}, {12, 23, Kind::Exact, 16, 0}}},
        SliceCase{"LowerHalfOf40Rows",
                  350,
                  28,
                  20,
                  12,
                  40,
                  20,
                  255,
                  {{0, 11, Kind::Exact, 0, 0},
                   {12, 337, Kind::Stretch, 12, 15},
                   {338, 349, Kind::Exact, 16, 0}}},
        SliceCase{
            "ZeroMarginStretchesAll", 100, 28, 20, 0, 40, 0, 255, {{0, 99, Kind::Stretch, 0, 27}}},
        // Squeezed middle: 16 source columns into 6.
        SliceCase{"SqueezedMiddle",
                  30,
                  40,
                  20,
                  12,
                  40,
                  0,
                  255,
                  {{0, 11, Kind::Exact, 0, 0},
                   {12, 17, Kind::Stretch, 12, 27},
                   {18, 29, Kind::Exact, 28, 0}}},
        // Source narrower than both caps: only the left cap is inside the image.
        SliceCase{"SourceBelowTwoMargins",
                  100,
                  20,
                  20,
                  12,
                  40,
                  0,
                  255,
                  {{0, 11, Kind::Exact, 0, 0}, {88, 99, Kind::Exact, 8, 0}}},
        // Source narrower than one cap: every slice leaves the image.
        SliceCase{"SourceBelowMargin", 100, 10, 20, 12, 40, 0, 255, {}},
        SliceCase{"NegativeMargin", 100, 28, 20, -3, 40, 0, 255, {}},
        SliceCase{"AlphaZero", 350, 28, 20, 12, 40, 0, 0, {}},
        SliceCase{"NegativeWidth", -10, 28, 20, 0, 40, 0, 255, {}},
        // Strip rows beyond the image: nothing.
        SliceCase{"RowsOutsideImage", 100, 28, 20, 12, 40, 30, 255, {}}),
    [](const ::testing::TestParamInfo<SliceCase>& i) { return i.param.Name; });

// Result of blending the given source columns, in order, over the background
// at one destination column: the platform's own blend is the reference, so
// the check is about which slices land where and in which order.
std::vector<Px> Reference(PixelSurface& src, const std::vector<int>& columns, int height) {
    PixelSurface one(1, -height);
    one.Fill(kBackground);
    win::BLENDFUNCTION f{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA};
    for (int c : columns)
        win::GdiAlphaBlend(one.dc(), 0, 0, 1, height, src.dc(), c, 0, 1, height, f);
    std::vector<Px> out;
    for (int y = 0; y < height; ++y)
        out.push_back(one.Get(0, y));
    return out;
}

struct OverlapCase {
    int DestWidth, SrcWidth, Margin;
};

class SliceOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SliceOverlap, OverlappingCapColumnsAreBlendedTwiceLeftCapFirst) {
    const OverlapCase c = GetParam();
    const int h = 6;
    PixelSurface src(c.SrcWidth, -h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < c.SrcWidth; ++x)
            src.Set(x, y, ColumnColour(x, false, 128));
    PixelSurface dst(c.DestWidth + 4, -h);
    dst.Fill(kBackground);

    DrawAlphaSlices(dst.dc(), 0, 0, c.DestWidth, src.dc(), 0, 0, c.SrcWidth, h, c.Margin, 255);

    const int rightStart = c.DestWidth - c.Margin;
    int doubled = 0;
    for (int x = 0; x < dst.width(); ++x) {
        std::vector<int> cols;
        if (x < c.Margin) cols.push_back(x);
        if (x >= rightStart && x < c.DestWidth)
            cols.push_back(c.SrcWidth - c.Margin + (x - rightStart));
        if (cols.size() == 2) {
            ++doubled;
            // A single blend would look different: the check can see a lost slice.
            ASSERT_NE(Reference(src, {cols[1]}, h)[0], Reference(src, cols, h)[0]);
        }
        const std::vector<Px> want = Reference(src, cols, h);
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(dst.Get(x, y), want[y]) << "column " << x << " row " << y;
    }
    EXPECT_EQ(doubled, 2 * c.Margin - c.DestWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliceOverlap,
                         ::testing::Values(OverlapCase{20, 28, 12}, OverlapCase{5, 28, 3},
                                           OverlapCase{1, 10, 1}),
                         [](const auto& i) {
                             return testsupport::ParamName(
                                 "dest " + std::to_string(i.param.DestWidth) + " src " +
                                 std::to_string(i.param.SrcWidth) + " margin " +
                                 std::to_string(i.param.Margin));
                         });

TEST(SliceBlend, ConstantAlphaScalesEverySlice) {
    // Half the constant alpha over black gives half of each opaque colour
    // (within rounding) in caps and middle alike.
    PixelSurface src(28, -40);
    PaintColumns(src);
    PixelSurface dst(350, -20);
    dst.Fill(Px{0, 0, 0, 255});
    DrawAlphaSlices(dst.dc(), 0, 0, 350, src.dc(), 0, 0, 28, 20, 12, 128);
    for (int x : {0, 11, 12, 200, 337, 338, 349}) {
        const Px p = dst.Get(x, 10);
        EXPECT_NEAR(p.g, 40 * 128 / 255, 1) << "column " << x;
    }
    EXPECT_NEAR(dst.Get(0, 10).r, 7 * 128 / 255, 1);
    EXPECT_NEAR(dst.Get(349, 10).r, (6 * 27 + 7) * 128 / 255, 1);
}

TEST(SliceBlend, TemplateIsSourceOverWithPerPixelAlpha) {
    EXPECT_EQ(BlendTemplate.BlendOp, win::AC_SRC_OVER);
    EXPECT_EQ(BlendTemplate.BlendFlags, 0);
    EXPECT_EQ(BlendTemplate.SourceConstantAlpha, 0);
    EXPECT_EQ(BlendTemplate.AlphaFormat, win::AC_SRC_ALPHA);
}

} // namespace

namespace {

// Inputs at the ends of the int range: no arithmetic overflow on the way to
// the blend calls (UBSan watches), and only rectangles inside the image draw.
struct ExtremeCase {
    const char* Name;
    int DestX, DestWidth, SrcX, SrcWidth, Margin;
    int LeftCapColumns; // destination columns 0.. that get the left cap 1:1
};

TEST(SliceExtremes, OutOfRangeSlicesDrawNothing) {
    const ExtremeCase cases[] = {
        {"huge margin", 0, 20, 0, 28, INT_MAX, 0},
        {"most negative margin", 0, 20, 0, 28, INT_MIN, 0},
        {"most negative source width", 0, 20, 0, INT_MIN, 12, 12},
        {"source x at the top", 0, 20, INT_MAX, 28, 12, 0},
        {"source x at the bottom", 0, 20, INT_MIN, 28, 12, 0},
        {"destination far right", INT_MAX, 350, 0, 28, 12, 0},
        {"destination far left", INT_MIN, 350, 0, 28, 12, 0},
        {"most negative width", 0, INT_MIN, 0, 28, 12, 12},
    };
    PixelSurface src(28, -40);
    PaintColumns(src);
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PixelSurface dst(20, -20);
        dst.Fill(kBackground);
        DrawAlphaSlices(dst.dc(), c.DestX, 0, c.DestWidth, src.dc(), c.SrcX, 0, c.SrcWidth, 20,
                        c.Margin, 255);
        for (int x = 0; x < 20; ++x) {
            if (x < c.LeftCapColumns) {
                EXPECT_EQ(SourceColumnOf(dst.Get(x, 5), false), x) << "column " << x;
            } else {
                EXPECT_EQ(dst.Get(x, 5), kBackground) << "column " << x;
            }
        }
    }
}

} // namespace
