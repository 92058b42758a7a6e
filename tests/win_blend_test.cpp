// GdiAlphaBlend: the two-step blend arithmetic, refusals, stretching,
// clipping and hostile inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/win/Windows.h"
#include "tests/win_reference.h"
#include "tests/win_util.h"

using namespace win;
using testsupport::PixelSurface;
using testsupport::Px;
using win::testing::SimdPath;
using wintest::Blend;
using wintest::kPaths;
using wintest::Name;
using wintest::PathScope;

namespace {

// The rule, written independently of the implementation: round() of the
// exact quotient, and a saturating add.
int Round255(int x) {
    return static_cast<int>(std::lround(x / 255.0));
}

Px Expected(Px s, Px d, int ca, bool perPixel = true, bool dstAlpha = true) {
    const int sa = perPixel ? s.a : 255;
    const int sb = Round255(s.b * ca), sg = Round255(s.g * ca), sr = Round255(s.r * ca);
    const int sA = Round255(sa * ca);
    const int inv = 255 - sA;
    auto ch = [&](int sc, int dc) {
        return static_cast<std::uint8_t>(std::min(255, sc + Round255(dc * inv)));
    };
    return Px{ch(sb, d.b), ch(sg, d.g), ch(sr, d.r), dstAlpha ? ch(sA, d.a) : d.a};
}

// Source index the platform's nearest-neighbour mapping gives destination
// index i of a span of d sampling a span of s, for any int sizes. It walks
// the longer span: stretching, the source pixel under the destination
// pixel's centre, a centre on a boundary taking the left one; squeezing, the
// last source pixel whose centre lands on i (found by bisection).
int SourceIndex(std::int64_t i, std::int64_t d, std::int64_t s) {
    const auto ui = static_cast<std::uint64_t>(i), ud = static_cast<std::uint64_t>(d),
               us = static_cast<std::uint64_t>(s);
    if (s <= d) { // ceil((2i + 1) s / 2d) - 1
        const std::uint64_t num = (2 * ui + 1) * us;
        return static_cast<int>((num + 2 * ud - 1) / (2 * ud)) - 1;
    }
    auto lands = [&](std::uint64_t c) { // destination index of source centre c
        return ((2 * c + 1) * ud + 2 * us - 1) / (2 * us) - 1;
    };
    std::uint64_t lo = 0, hi = us - 1; // lands(0) <= i always
    while (lo < hi) {
        const std::uint64_t mid = (lo + hi + 1) / 2;
        if (lands(mid) <= ui)
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<int>(lo);
}

} // namespace

// A row mixing transparent, opaque and partly covered source pixels, long
// enough for the wide path and its scalar tail.
TEST(BlendArithmetic, EveryPathRoundsBothStepsExactlyAtConstantAlphas) {
    const std::vector<std::pair<Px, Px>> pixels = {
        {{0, 0, 0, 0}, {10, 200, 30, 255}},  // transparent source
        {{40, 50, 60, 255}, {1, 2, 3, 255}}, // opaque source
        {{100, 50, 20, 128}, {200, 200, 200, 255}},
        {{0, 0, 128, 128}, {255, 255, 255, 255}},
        {{255, 255, 255, 255}, {0, 0, 0, 0}},
        {{1, 1, 1, 1}, {254, 254, 254, 254}},
        {{77, 0, 77, 77}, {128, 64, 32, 16}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{200, 100, 0, 200}, {90, 90, 90, 90}},
        {{0, 0, 0, 255}, {255, 255, 255, 255}}, // opaque black
        {{12, 34, 56, 200}, {255, 0, 255, 128}},
    };
    const int n = static_cast<int>(pixels.size());
    for (SimdPath path : kPaths)
        for (int ca : {255, 128, 55}) {
            PathScope scope(path);
            SCOPED_TRACE(::testing::Message() << Name(path) << " ca " << ca);
            PixelSurface src(n, 1, 32), dst(n, 1, 32);
            for (int i = 0; i < n; ++i) {
                src.Set(i, 0, pixels[i].first);
                dst.Set(i, 0, pixels[i].second);
            }
            ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, n, 1, src.dc(), 0, 0, n, 1, Blend(ca)));
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(dst.Get(i, 0), Expected(pixels[i].first, pixels[i].second, ca))
                    << "pixel " << i;
        }
}

TEST(BlendArithmetic, HandComputedValues) {
    struct Case {
        Px src, dst;
        int ca;
        Px want;
    };
    const Case cases[] = {
        // S' = (22, 11, 4, 28); D * 227 / 255 = 178 (and 227 for alpha 255).
        {{100, 50, 20, 128}, {200, 200, 200, 255}, 55, {200, 189, 182, 255}},
        // Half-covered red over white: 255 * 127 / 255 = 127.
        {{0, 0, 128, 128}, {255, 255, 255, 255}, 255, {127, 127, 255, 255}},
        // Constant alpha 128 on an opaque source: S' = 64, D * 127 / 255.
        {{128, 128, 128, 255}, {0, 100, 255, 255}, 128, {64, 114, 191, 255}},
        // Alpha-0 source leaves the destination, whatever the constant.
        {{0, 0, 0, 0}, {9, 8, 7, 6}, 55, {9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        PixelSurface src(1, 1, 32), dst(1, 1, 32);
        src.Set(0, 0, c.src);
        dst.Set(0, 0, c.dst);
        ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, Blend(c.ca)));
        EXPECT_EQ(dst.Get(0, 0), c.want) << "src " << c.src << " ca " << c.ca;
    }
}

// Every source value against every destination value for one channel, with
// the source alpha running down the rows: catches any rounding slip in the
// wide and the narrow paths alike.
TEST(BlendArithmetic, AllChannelValues) {
    PixelSurface src(256, -256, 32), dst(256, -256, 32);
    for (SimdPath path : kPaths)
        for (int ca : {255, 128, 55}) {
            PathScope scope(path);
            SCOPED_TRACE(::testing::Message() << Name(path) << " ca " << ca);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    // Premultiplied where possible, so no saturation hides a slip.
                    src.Set(x, y,
                            Px{static_cast<std::uint8_t>(std::min(x, y)),
                               static_cast<std::uint8_t>(y / 2), 0, static_cast<std::uint8_t>(y)});
                    dst.Set(x, y,
                            Px{static_cast<std::uint8_t>(255 - x), static_cast<std::uint8_t>(x),
                               static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)});
                }
            std::vector<Px> want;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    want.push_back(Expected(src.Get(x, y), dst.Get(x, y), ca));
            ASSERT_TRUE(
                GdiAlphaBlend(dst.dc(), 0, 0, 256, 256, src.dc(), 0, 0, 256, 256, Blend(ca)));
            int wrong = 0;
            for (int y = 0; y < 256 && wrong < 5; ++y)
                for (int x = 0; x < 256 && wrong < 5; ++x)
                    if (!(dst.Get(x, y) == want[y * 256 + x])) {
                        ++wrong;
                        ADD_FAILURE() << "at " << x << "," << y << " got " << dst.Get(x, y)
                                      << " want " << want[y * 256 + x];
                    }
        }
}

// Rows of every short length at every start column, 1:1 and stretched,
// with runs of opaque and of empty pixels: each destination pixel must be
// blended exactly once whatever grouping and alignment the wide paths use.
TEST(BlendArithmetic, EveryLengthAndStartBlendsEachPixelOnce) {
    auto sourcePixel = [](int i) {
        switch (i % 7) {
        case 0:
            return Px{0, 0, 0, 0};
        case 1:
        case 2:
        case 3:
            return Px{static_cast<std::uint8_t>(i), 90, 200, 255};
        default:
            return Px{static_cast<std::uint8_t>(i % 60), 20, 60, static_cast<std::uint8_t>(60 + i)};
        }
    };
    PixelSurface src(40, -1, 32), narrow(3, -1, 32);
    for (int i = 0; i < 40; ++i)
        src.Set(i, 0, sourcePixel(i % 7 == 0 ? i : i / 8 * 8 + 1));
    for (int i = 0; i < 3; ++i)
        narrow.Set(i, 0, sourcePixel(i + 4));
    for (SimdPath path : kPaths) {
        PathScope scope(path);
        for (int ca : {255, 55})
            for (int n = 1; n <= 40; ++n)
                for (int x = 0; x < 9; ++x)
                    for (bool stretch : {false, true}) {
                        PixelSurface dst(67, -3, 32);
                        for (int y = 0; y < 3; ++y)
                            for (int i = 0; i < 67; ++i)
                                dst.Set(i, y,
                                        Px{static_cast<std::uint8_t>(i * 3),
                                           static_cast<std::uint8_t>(y * 80), 100,
                                           static_cast<std::uint8_t>(200 + i % 50)});
                        std::vector<Px> want;
                        for (int y = 0; y < 3; ++y)
                            for (int i = 0; i < 67; ++i) {
                                const int k = i - x;
                                if (k < 0 || k >= n) {
                                    want.push_back(dst.Get(i, y));
                                    continue;
                                }
                                const Px s =
                                    stretch ? narrow.Get(SourceIndex(k, n, 3), 0) : src.Get(k, 0);
                                want.push_back(Expected(s, dst.Get(i, y), ca));
                            }
                        const PixelSurface& from = stretch ? narrow : src;
                        ASSERT_TRUE(GdiAlphaBlend(dst.dc(), x, 0, n, 3, from.dc(), 0, 0,
                                                  stretch ? 3 : n, 1, Blend(ca)));
                        for (int y = 0; y < 3; ++y)
                            for (int i = 0; i < 67; ++i)
                                ASSERT_EQ(dst.Get(i, y), want[y * 67 + i])
                                    << Name(path) << " ca " << ca << " n " << n << " at " << x
                                    << (stretch ? " stretched" : "") << ": pixel " << i << "," << y;
                    }
    }
}

TEST(BlendArithmetic, NotPremultipliedSourceSaturates) {
    PixelSurface src(1, 1, 32), dst(1, 1, 32);
    src.Set(0, 0, Px{255, 200, 10, 10});
    dst.Set(0, 0, Px{250, 250, 250, 250});
    ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, Blend(255)));
    // 245/255 of 250 is 240: blue and green overflow and stop at 255.
    EXPECT_EQ(dst.Get(0, 0), (Px{255, 255, 250, 250}));
}

// Without AC_SRC_ALPHA every channel, the alpha byte too, is a mix of source
// and destination by the constant alpha, rounded once; the source's alpha
// byte means nothing more than its other channels.
TEST(BlendArithmetic, WithoutPerPixelAlphaEveryChannelIsMixedOnce) {
    const Px dsts[] = {{10, 20, 30, 40}, {255, 255, 255, 255}, {0, 0, 0, 0}, {3, 128, 250, 77}};
    const Px colours[] = {{200, 100, 50, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}, {1, 127, 254, 0}};
    for (SimdPath path : kPaths)
        for (int ca : {255, 128, 55})
            for (int sa : {0, 9, 255}) {
                PathScope scope(path);
                SCOPED_TRACE(::testing::Message()
                             << Name(path) << " ca " << ca << " source alpha " << sa);
                const int n = 4 * 4;
                PixelSurface src(n, 1, 32), dst(n, 1, 32);
                std::vector<Px> want;
                for (int i = 0; i < n; ++i) {
                    Px s = colours[i % 4];
                    s.a = static_cast<std::uint8_t>(sa);
                    const Px d = dsts[i / 4];
                    src.Set(i, 0, s);
                    dst.Set(i, 0, d);
                    auto mix = [&](int sc, int dc) {
                        return static_cast<std::uint8_t>(Round255(sc * ca + dc * (255 - ca)));
                    };
                    want.push_back(Px{mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), mix(s.a, d.a)});
                }
                ASSERT_TRUE(
                    GdiAlphaBlend(dst.dc(), 0, 0, n, 1, src.dc(), 0, 0, n, 1, Blend(ca, false)));
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(dst.Get(i, 0), want[i]) << "pixel " << i;
            }
}

// The same rule stretched and squeezed: the mapping picks the source pixel,
// the mix is the one above; at constant alpha 255 that is every byte of it,
// the alpha byte too.
TEST(BlendArithmetic, WithoutPerPixelAlphaStretchedAndSqueezed) {
    const int sw = 5;
    PixelSurface src(sw, 1, 32);
    for (int i = 0; i < sw; ++i)
        src.Set(i, 0,
                Px{static_cast<std::uint8_t>(40 * i + 1), static_cast<std::uint8_t>(200 - 30 * i),
                   static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(50 * i + 3)});
    for (SimdPath path : kPaths)
        for (int ca : {255, 55})
            for (int dw : {3, 5, 23}) {
                PathScope scope(path);
                SCOPED_TRACE(::testing::Message() << Name(path) << " ca " << ca << " into " << dw);
                PixelSurface dst(dw, 1, 32);
                std::vector<Px> want;
                for (int i = 0; i < dw; ++i) {
                    const Px d{static_cast<std::uint8_t>(i * 9), 77, 250,
                               static_cast<std::uint8_t>(255 - i)};
                    dst.Set(i, 0, d);
                    const Px s = src.Get(SourceIndex(i, dw, sw), 0);
                    auto mix = [&](int sc, int dc) {
                        return static_cast<std::uint8_t>(Round255(sc * ca + dc * (255 - ca)));
                    };
                    want.push_back(Px{mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), mix(s.a, d.a)});
                }
                ASSERT_TRUE(
                    GdiAlphaBlend(dst.dc(), 0, 0, dw, 1, src.dc(), 0, 0, sw, 1, Blend(ca, false)));
                for (int i = 0; i < dw; ++i)
                    EXPECT_EQ(dst.Get(i, 0), want[i]) << "pixel " << i;
            }
}

TEST(BlendArithmetic, WithoutPerPixelAlphaHandComputedValues) {
    struct Case {
        Px s, d;
        int ca;
        Px want;
    };
    const Case cases[] = {
        // (200*128 + 10*127) / 255 = 105.37; the alpha byte 0 pulls 40 down to 20.
        {{200, 100, 50, 0}, {10, 20, 30, 40}, 128, {105, 60, 40, 20}},
        // Scaling the source first and rounding twice would give 101 for blue.
        {{1, 0, 0, 9}, {200, 0, 0, 255}, 128, {100, 0, 0, 132}},
        {{0, 0, 0, 255}, {255, 255, 255, 0}, 55, {200, 200, 200, 55}},
        // Constant alpha 255 copies all four bytes, the alpha byte as it is.
        {{7, 8, 9, 9}, {200, 200, 200, 200}, 255, {7, 8, 9, 9}},
    };
    for (const Case& c : cases) {
        PixelSurface src(1, 1, 32), dst(1, 1, 32);
        src.Set(0, 0, c.s);
        dst.Set(0, 0, c.d);
        ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, Blend(c.ca, false)));
        EXPECT_EQ(dst.Get(0, 0), c.want) << c.s << " over " << c.d << " at " << c.ca;
    }
}

TEST(BlendArithmetic, WithoutPerPixelAlphaOtherDepths) {
    // A 24-bit source has no alpha byte: its pixels are opaque, 255. A 24-bit
    // destination has none to write.
    PixelSurface src24(1, 1, 24), dst32(1, 1, 32);
    src24.Set(0, 0, Px{200, 100, 50, 0});
    dst32.Set(0, 0, Px{10, 20, 30, 40});
    ASSERT_TRUE(GdiAlphaBlend(dst32.dc(), 0, 0, 1, 1, src24.dc(), 0, 0, 1, 1, Blend(128, false)));
    // (255*128 + 40*127) / 255 = 147.9.
    EXPECT_EQ(dst32.Get(0, 0), (Px{105, 60, 40, 148}));

    PixelSurface src32(1, 1, 32), dst24(1, 1, 24);
    src32.Set(0, 0, Px{200, 100, 50, 255});
    dst24.Set(0, 0, Px{10, 20, 30, 0});
    ASSERT_TRUE(GdiAlphaBlend(dst24.dc(), 0, 0, 1, 1, src32.dc(), 0, 0, 1, 1, Blend(128, false)));
    EXPECT_EQ(dst24.Get(0, 0), (Px{105, 60, 40, 255}));
}

// A 24-bit source blended by constant alpha onto an opaque destination
// leaves it opaque, one to one, stretched and squeezed, at every constant
// alpha and on every path; the colours are the mix of the two.
TEST(BlendArithmetic, TwentyFourBitSourceCountsAsOpaque) {
    const int sw = 7;
    PixelSurface src(sw, 2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < sw; ++x)
            src.Set(x, y,
                    Px{static_cast<std::uint8_t>(30 * x + y),
                       static_cast<std::uint8_t>(250 - 9 * x), static_cast<std::uint8_t>(x * x),
                       0});
    for (SimdPath path : kPaths)
        for (int ca : {128, 1, 254, 255})
            for (int dw : {sw, 3, 40}) {
                PathScope scope(path);
                SCOPED_TRACE(::testing::Message() << Name(path) << " ca " << ca << " into " << dw);
                PixelSurface dst(dw, 2, 32);
                dst.Fill(Px{90, 160, 220, 255});
                ASSERT_TRUE(
                    GdiAlphaBlend(dst.dc(), 0, 0, dw, 2, src.dc(), 0, 0, sw, 2, Blend(ca, false)));
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < dw; ++x) {
                        const Px s = src.Get(SourceIndex(x, dw, sw), y);
                        auto mix = [&](int sc, int dc) {
                            return static_cast<std::uint8_t>(Round255(sc * ca + dc * (255 - ca)));
                        };
                        ASSERT_EQ(dst.Get(x, y),
                                  (Px{mix(s.b, 90), mix(s.g, 160), mix(s.r, 220), 255}))
                            << x << "," << y;
                    }
            }
}

TEST(BlendArithmetic, TwentyFourBitDestinationHasNoAlphaByte) {
    // Width 3 at 24 bits: 9 bytes of pixels and 3 of padding per row.
    PixelSurface src(3, 2, 32), dst(3, 2, 24);
    ASSERT_EQ(dst.stride(), 12);
    const Px s[3] = {{0, 0, 0, 0}, {100, 0, 50, 128}, {9, 9, 9, 255}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            src.Set(x, y, s[x]);
            dst.Set(x, y, Px{200, 150, 100, 0});
        }
        for (int p = 9; p < 12; ++p)
            dst.bits()[y * 12 + p] = 0xAB;
    }
    ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 3, 2, src.dc(), 0, 0, 3, 2, Blend(55)));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Px want = Expected(s[x], Px{200, 150, 100, 255}, 55, true, false);
            const Px got = dst.Get(x, y);
            EXPECT_EQ((std::array<int, 3>{got.b, got.g, got.r}),
                      (std::array<int, 3>{want.b, want.g, want.r}))
                << x << "," << y;
        }
        for (int p = 9; p < 12; ++p)
            EXPECT_EQ(dst.bits()[y * 12 + p], 0xAB) << "padding touched";
    }
}

TEST(BlendArithmetic, BottomUpAndTopDownRowsMeanTheSameImage) {
    for (int srcH : {3, -3})
        for (int dstH : {3, -3}) {
            PixelSurface src(2, srcH, 32), dst(2, dstH, 32);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 2; ++x)
                    src.Set(x, y, Px{static_cast<std::uint8_t>(10 * y + x), 0, 0, 255});
            ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 1, 2, 2, src.dc(), 0, 0, 2, 2, Blend(255)));
            EXPECT_EQ(dst.Get(0, 0).b, 0); // untouched
            EXPECT_EQ(dst.Get(1, 1).b, 1);
            EXPECT_EQ(dst.Get(0, 2).b, 10);
        }
}

// ----------------------------------------------------------------- refusals

namespace {

struct Refusal {
    const char* what;
    int xd, yd, wd, hd, xs, ys, ws, hs;
    BLENDFUNCTION bf;
};

} // namespace

TEST(BlendRefusals, DrawNothingAndReturnFalse) {
    const BLENDFUNCTION ok = Blend(255);
    const Refusal cases[] = {
        {"negative destination width", 0, 0, -1, 4, 0, 0, 4, 4, ok},
        {"negative destination height", 0, 0, 4, -1, 0, 0, 4, 4, ok},
        {"negative source width", 0, 0, 4, 4, 0, 0, -1, 4, ok},
        {"negative source height", 0, 0, 4, 4, 0, 0, 4, -1, ok},
        {"source x left of the bitmap", 0, 0, 4, 4, -1, 0, 4, 4, ok},
        {"source y above the bitmap", 0, 0, 4, 4, 0, -1, 4, 4, ok},
        {"source past the right edge", 0, 0, 4, 4, 5, 0, 4, 4, ok},
        {"source past the bottom edge", 0, 0, 4, 4, 0, 3, 4, 4, ok},
        {"source wider than the bitmap", 0, 0, 4, 4, 0, 0, 9, 4, ok},
        {"zero-width source starting past the edge", 0, 0, 4, 4, 9, 0, 0, 4, ok},
        {"blend op", 0, 0, 4, 4, 0, 0, 4, 4, {1, 0, 255, AC_SRC_ALPHA}},
        {"blend flags", 0, 0, 4, 4, 0, 0, 4, 4, {AC_SRC_OVER, 1, 255, AC_SRC_ALPHA}},
        {"alpha format", 0, 0, 4, 4, 0, 0, 4, 4, {AC_SRC_OVER, 0, 255, 2}},
        {"INT_MIN destination width", 0, 0, INT_MIN, 4, 0, 0, 4, 4, ok},
        {"INT_MAX source width", 0, 0, 4, 4, 0, 0, INT_MAX, 4, ok},
        {"INT_MAX source x", 0, 0, 4, 4, INT_MAX, 0, 4, 4, ok},
        {"INT_MIN source y", 0, 0, 4, 4, 0, INT_MIN, 4, 4, ok},
    };
    PixelSurface src(8, 6, 32), dst(8, 8, 32);
    src.Fill(Px{1, 2, 3, 255});
    dst.Fill(Px{9, 9, 9, 9});
    const auto before = dst.Snapshot();
    for (const Refusal& c : cases) {
        EXPECT_EQ(
            GdiAlphaBlend(dst.dc(), c.xd, c.yd, c.wd, c.hd, src.dc(), c.xs, c.ys, c.ws, c.hs, c.bf),
            FALSE)
            << c.what;
        EXPECT_EQ(dst.Snapshot(), before) << c.what;
    }
}

TEST(BlendRefusals, PerPixelAlphaNeedsA32BitSource) {
    PixelSurface src(4, 4, 24), dst(4, 4, 32);
    src.Fill(Px{1, 2, 3, 255});
    const auto before = dst.Snapshot();
    EXPECT_EQ(GdiAlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, Blend(255)), FALSE);
    EXPECT_EQ(dst.Snapshot(), before);
}

TEST(BlendRefusals, BadHandles) {
    PixelSurface good(4, 4, 32);
    good.Fill(Px{5, 5, 5, 255});
    HDC freed = CreateCompatibleDC(nullptr);
    DeleteDC(freed);
    HDC empty = CreateCompatibleDC(nullptr); // holds no bitmap of its own
    HBRUSH brush = CreateSolidBrush(0);
    int local = 0;
    const HDC bad[] = {nullptr,
                       freed,
                       empty,
                       reinterpret_cast<HDC>(brush),
                       reinterpret_cast<HDC>(good.bitmap()),
                       reinterpret_cast<HDC>(&local),
                       reinterpret_cast<HDC>(std::uintptr_t{0x12345})};
    const auto before = good.Snapshot();
    for (HDC h : bad) {
        EXPECT_EQ(GdiAlphaBlend(h, 0, 0, 4, 4, good.dc(), 0, 0, 4, 4, Blend(255)), FALSE);
        EXPECT_EQ(GdiAlphaBlend(good.dc(), 0, 0, 4, 4, h, 0, 0, 4, 4, Blend(255)), FALSE);
    }
    EXPECT_EQ(good.Snapshot(), before);
    DeleteDC(empty);
    DeleteObject(brush);
}

TEST(BlendNoOps, ZeroSizesAndOutsideDestinationDrawNothing) {
    struct Case {
        const char* what;
        int xd, yd, wd, hd, ws, hs;
    };
    const Case cases[] = {
        {"zero destination width", 0, 0, 0, 4, 4, 4},
        {"zero destination height", 0, 0, 4, 0, 4, 4},
        {"zero source width", 0, 0, 4, 4, 0, 4},
        {"zero source height", 0, 0, 4, 4, 4, 0},
        {"right of the bitmap", 8, 0, 4, 4, 4, 4},
        {"left of the bitmap", -4, 0, 4, 4, 4, 4},
        {"below the bitmap", 0, 8, 4, 4, 4, 4},
        {"above the bitmap", 0, -4, 4, 4, 4, 4},
        {"far away", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 4, 4},
        {"from far left, ending before 0", INT_MIN, 0, INT_MAX, 4, 4, 4},
    };
    PixelSurface src(4, 4, 32), dst(8, 8, 32);
    src.Fill(Px{1, 2, 3, 255});
    const auto before = dst.Snapshot();
    for (const Case& c : cases) {
        EXPECT_EQ(
            GdiAlphaBlend(dst.dc(), c.xd, c.yd, c.wd, c.hd, src.dc(), 0, 0, c.ws, c.hs, Blend(255)),
            TRUE)
            << c.what;
        EXPECT_EQ(dst.Snapshot(), before) << c.what;
    }
}

TEST(BlendNoOps, ConstantAlphaZeroLeavesTheDestination) {
    PixelSurface src(4, 4, 32), dst(4, 4, 32);
    src.Fill(Px{200, 200, 200, 255});
    dst.Fill(Px{1, 2, 3, 4});
    const auto before = dst.Snapshot();
    EXPECT_EQ(GdiAlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, Blend(0)), TRUE);
    EXPECT_EQ(dst.Snapshot(), before);
}

// ----------------------------------------------------------------- stretching

namespace {

// A one-row source whose column k has blue = k + 1, opaque.
std::unique_ptr<PixelSurface> Columns(int n, int h = 1) {
    auto d = std::make_unique<PixelSurface>(n, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < n; ++x)
            d->Set(x, y,
                   Px{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y), 0, 255});
    return d;
}

// Source column each destination column shows (blue - 1), -1 where untouched.
std::vector<int> Shown(const PixelSurface& dst, int y = 0) {
    std::vector<int> v;
    for (int x = 0; x < dst.width(); ++x)
        v.push_back(dst.Get(x, y).a == 255 ? dst.Get(x, y).b - 1 : -1);
    return v;
}

// The platform's mapping, stated as it walks the longer span: stretching,
// a destination pixel shows the source pixel under its centre, a centre on
// a boundary taking the left one; squeezing, each source pixel's centre
// lands on a destination pixel the same way, and the last one to land wins.
std::vector<int> Walked(int sw, int dw) {
    std::vector<int> want(static_cast<std::size_t>(dw), -1);
    if (sw <= dw) {
        for (int i = 0; i < dw; ++i) {
            const double centre = (i + 0.5) * sw / dw;
            want[i] = static_cast<int>(std::ceil(centre)) - 1;
        }
    } else {
        for (int c = 0; c < sw; ++c) {
            const double centre = (c + 0.5) * dw / sw;
            want[static_cast<int>(std::ceil(centre)) - 1] = c;
        }
    }
    return want;
}

} // namespace

// Every line of the platform's own table, columns and rows, on every path.
TEST(BlendStretch, ReferenceTableColumnsAndRows) {
    const auto table = wintest::ReadTable("stretch-columns.tsv");
    ASSERT_EQ(table.size(), 16u * 64u) << wintest::ReferencePath("stretch-columns.tsv");
    for (SimdPath path : kPaths) {
        PathScope scope(path);
        for (const auto& row : table) {
            ASSERT_EQ(row.size(), 3u);
            const int sw = std::stoi(row[0]), dw = std::stoi(row[1]);
            const std::vector<int> want = wintest::SplitInts(row[2]);
            ASSERT_EQ(static_cast<int>(want.size()), dw);
            SCOPED_TRACE(::testing::Message() << Name(path) << " " << sw << " into " << dw);
            auto src = Columns(sw);
            PixelSurface dst(dw, 1, 32);
            ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, dw, 1, src->dc(), 0, 0, sw, 1, Blend(255)));
            EXPECT_EQ(Shown(dst), want);
            // The same mapping for rows: a one-column source of sw rows.
            auto tall = Columns(1, sw);
            PixelSurface col(1, dw, 32);
            ASSERT_TRUE(GdiAlphaBlend(col.dc(), 0, 0, 1, dw, tall->dc(), 0, 0, 1, sw, Blend(255)));
            std::vector<int> rows;
            for (int j = 0; j < dw; ++j)
                rows.push_back(col.Get(0, j).g);
            EXPECT_EQ(rows, want) << "rows";
        }
    }
}

TEST(BlendStretch, WalkingTheLongerSpanBeyondTheTable) {
    struct Case {
        int sw, dw;
    };
    const Case cases[] = {{4, 326}, {7, 340}, {28, 20}, {1, 5},   {3, 1},
                          {5, 5},   {250, 3}, {3, 250}, {17, 65}, {200, 199}};
    for (SimdPath path : kPaths)
        for (const Case& c : cases) {
            PathScope scope(path);
            SCOPED_TRACE(::testing::Message() << Name(path) << " " << c.sw << " into " << c.dw);
            auto src = Columns(c.sw);
            PixelSurface dst(c.dw, 1, 32);
            ASSERT_TRUE(
                GdiAlphaBlend(dst.dc(), 0, 0, c.dw, 1, src->dc(), 0, 0, c.sw, 1, Blend(255)));
            const std::vector<int> shown = Shown(dst);
            EXPECT_EQ(shown, Walked(c.sw, c.dw));
            // Stretching shows every source column, spread evenly; squeezing
            // never shows a source column twice and always shows the last.
            if (c.dw >= c.sw) {
                std::vector<int> runs(c.sw, 0);
                for (int s : shown)
                    ++runs[s];
                const auto [lo, hi] = std::minmax_element(runs.begin(), runs.end());
                EXPECT_GE(*lo, c.dw / c.sw);
                EXPECT_LE(*hi - *lo, 1);
            } else {
                for (int i = 1; i < c.dw; ++i)
                    EXPECT_LT(shown[i - 1], shown[i]) << i;
                EXPECT_EQ(shown.back(), c.sw - 1);
            }
        }
}

TEST(BlendStretch, FourColumnsInto326HaveTheseRuns) {
    auto src = Columns(4);
    PixelSurface dst(326, 1, 32);
    ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 326, 1, src->dc(), 0, 0, 4, 1, Blend(255)));
    std::vector<int> runs(4, 0);
    for (int s : Shown(dst))
        ++runs[s];
    // Boundaries at 81.5, 163 and 244.5: the centre of column 163 lies on
    // the second one and takes the left column.
    EXPECT_EQ(runs, (std::vector<int>{82, 81, 82, 81}));
}

// A few source columns stretched far: every kind of source pixel (empty,
// opaque, partly covered, additive with alpha 0, not premultiplied) over a
// destination whose columns all differ, at widths and clipped starts that
// leave runs of every length modulo the wide paths' group sizes.
TEST(BlendStretch, LongRunsOfOneColumnBlendEachPixelExactly) {
    const std::vector<Px> columns = {
        {0, 0, 0, 0},       {30, 60, 90, 255},    {100, 50, 20, 128}, {40, 0, 10, 0},
        {250, 240, 10, 60}, {255, 255, 255, 255}, {1, 2, 3, 4},
    };
    const int sw = static_cast<int>(columns.size());
    PixelSurface src(sw, -1, 32);
    for (int i = 0; i < sw; ++i)
        src.Set(i, 0, columns[i]);
    for (SimdPath path : kPaths)
        for (int ca : {255, 128, 55})
            for (int dw : {56, 57, 63, 326, 333})
                for (int x : {0, -5, -41, 3}) {
                    PathScope scope(path);
                    SCOPED_TRACE(::testing::Message()
                                 << Name(path) << " ca " << ca << " width " << dw << " at " << x);
                    const int w = 340;
                    PixelSurface dst(w, -2, 32);
                    for (int y = 0; y < 2; ++y)
                        for (int i = 0; i < w; ++i)
                            dst.Set(i, y,
                                    Px{static_cast<std::uint8_t>(i),
                                       static_cast<std::uint8_t>(255 - i),
                                       static_cast<std::uint8_t>(y * 100 + i % 7),
                                       static_cast<std::uint8_t>(i * 3)});
                    std::vector<Px> want;
                    for (int y = 0; y < 2; ++y)
                        for (int i = 0; i < w; ++i) {
                            const int k = i - x;
                            want.push_back(
                                k < 0 || k >= dw
                                    ? dst.Get(i, y)
                                    : Expected(columns[SourceIndex(k, dw, sw)], dst.Get(i, y), ca));
                        }
                    ASSERT_TRUE(
                        GdiAlphaBlend(dst.dc(), x, 0, dw, 2, src.dc(), 0, 0, sw, 1, Blend(ca)));
                    for (int y = 0; y < 2; ++y)
                        for (int i = 0; i < w; ++i)
                            ASSERT_EQ(dst.Get(i, y), want[y * w + i]) << "pixel " << i << "," << y;
                }
}

TEST(BlendStretch, SliceOfAWiderSourceReadsOnlyItsColumns) {
    // The middle of a 17-column strip, columns 5..11, into 340 columns.
    auto src = Columns(17);
    PixelSurface dst(340, 1, 32);
    ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 340, 1, src->dc(), 5, 0, 7, 1, Blend(255)));
    const std::vector<int> shown = Shown(dst);
    const std::set<int> seen(shown.begin(), shown.end());
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10, 11}));
}

TEST(BlendStretch, RowsStretchAndSqueezeToo) {
    for (auto [sh, dh] : {std::pair{3, 7}, std::pair{7, 3}, std::pair{2, 20}, std::pair{16, 5}}) {
        auto src = Columns(1, sh);
        PixelSurface dst(1, dh, 32);
        ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, 1, dh, src->dc(), 0, 0, 1, sh, Blend(255)));
        const std::vector<int> want = Walked(sh, dh);
        for (int j = 0; j < dh; ++j)
            EXPECT_EQ(dst.Get(0, j).g, want[j]) << sh << "->" << dh << " row " << j;
    }
}

TEST(BlendStretch, ClippingDoesNotShiftTheSampling) {
    auto src = Columns(4);
    PixelSurface whole(326, 1, 32), clipped(200, 1, 32);
    ASSERT_TRUE(GdiAlphaBlend(whole.dc(), 0, 0, 326, 1, src->dc(), 0, 0, 4, 1, Blend(255)));
    ASSERT_TRUE(GdiAlphaBlend(clipped.dc(), -100, 0, 326, 1, src->dc(), 0, 0, 4, 1, Blend(255)));
    const auto all = Shown(whole), part = Shown(clipped);
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(part[x], all[x + 100]) << x;
}

TEST(BlendStretch, HugeSizesDoNotOverflowTheMapping) {
    // The destination is 8 wide, but the strip it is part of is INT_MAX wide:
    // the first columns must read column 0, the sampling being proportional.
    auto src = Columns(3);
    PixelSurface dst(8, 1, 32);
    ASSERT_TRUE(GdiAlphaBlend(dst.dc(), 0, 0, INT_MAX, 1, src->dc(), 0, 0, 3, 1, Blend(255)));
    for (int s : Shown(dst))
        EXPECT_EQ(s, 0);
    PixelSurface dst2(8, 1, 32);
    ASSERT_TRUE(
        GdiAlphaBlend(dst2.dc(), -(INT_MAX - 8), 0, INT_MAX, 1, src->dc(), 0, 0, 3, 1, Blend(255)));
    for (int s : Shown(dst2))
        EXPECT_EQ(s, 2);
}

// ----------------------------------------------------------------- clipping

TEST(BlendClipping, AllFourEdges) {
    struct Case {
        const char* edge;
        int x, y;
    };
    const Case cases[] = {
        {"left", -2, 1}, {"right", 4, 1}, {"top", 1, -2}, {"bottom", 1, 4}, {"corner", -3, -3}};
    PixelSurface src(4, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.Set(x, y,
                    Px{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 7, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        PixelSurface dst(6, 6, 32);
        dst.Fill(Px{0, 0, 0, 0});
        ASSERT_TRUE(GdiAlphaBlend(dst.dc(), c.x, c.y, 4, 4, src.dc(), 0, 0, 4, 4, Blend(255)));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int sx = x - c.x, sy = y - c.y;
                const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                const Px want = inside ? Px{static_cast<std::uint8_t>(sx + 1),
                                            static_cast<std::uint8_t>(sy + 1), 7, 255}
                                       : Px{0, 0, 0, 0};
                EXPECT_EQ(dst.Get(x, y), want) << x << "," << y;
            }
    }
}

TEST(BlendClipping, ExtremeOriginsAndSizesNeverTouchOutside) {
    const int values[] = {INT_MIN, INT_MIN + 1, -5, 0, 3, INT_MAX - 1, INT_MAX};
    PixelSurface src(4, 4, 32), dst(6, 6, 32);
    src.Fill(Px{1, 1, 1, 255});
    for (int x : values)
        for (int w : values) {
            // Any result is acceptable; it must not crash or write outside
            // (the sanitizer build checks that) and must follow the rules.
            const BOOL r = GdiAlphaBlend(dst.dc(), x, x, w, w, src.dc(), 0, 0, 4, 4, Blend(255));
            EXPECT_EQ(r, w < 0 ? FALSE : TRUE) << x << " " << w;
            GdiAlphaBlend(dst.dc(), 0, 0, 6, 6, src.dc(), x, w, 1, 1, Blend(255));
        }
}

// Random rectangles drawn from ordinary and extreme values: the result
// follows the rules, and exactly the covered, clipped pixels change, each to
// the source pixel the nearest-neighbour mapping names.
TEST(BlendClipping, RandomRectanglesBlendExactlyTheOverlapOrFail) {
    const int pool[] = {INT_MIN, INT_MIN + 1, -1000000000, -7, -1,         0,           1,      2,
                        3,       5,           6,           9,  1000000000, INT_MAX - 1, INT_MAX};
    std::mt19937 rng(20261215);
    auto pick = [&] {
        std::uniform_int_distribution<int> which(0, 3);
        if (which(rng) == 0) return pool[std::uniform_int_distribution<int>(0, 14)(rng)];
        return std::uniform_int_distribution<int>(-8, 14)(rng);
    };
    PixelSurface src(6, -5, 32), dst(7, -6, 32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            src.Set(x, y,
                    Px{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 0, 255});
    std::bernoulli_distribution often(0.75);
    const Px background{0, 0, 99, 7};
    int drawn = 0; // calls that changed pixels: the loop must exercise drawing too
    for (int iteration = 0; iteration < 20000; ++iteration) {
        // Mostly sensible sizes and source rectangles, so that many calls
        // draw; a quarter of each value from the hostile pool.
        auto size = [&] {
            return often(rng) ? std::uniform_int_distribution<int>(0, 20)(rng) : pick();
        };
        auto start = [&](int limit) {
            return often(rng) ? std::uniform_int_distribution<int>(0, limit)(rng) : pick();
        };
        const int xd = pick(), yd = pick(), wd = size(), hd = size();
        const int xs = start(5), ys = start(4);
        const int ws = often(rng)
                           ? std::uniform_int_distribution<int>(0, 6 - std::clamp(xs, 0, 6))(rng)
                           : pick();
        const int hs = often(rng)
                           ? std::uniform_int_distribution<int>(0, 5 - std::clamp(ys, 0, 5))(rng)
                           : pick();
        dst.Fill(background);
        const BOOL got =
            GdiAlphaBlend(dst.dc(), xd, yd, wd, hd, src.dc(), xs, ys, ws, hs, Blend(255));
        const bool refused = wd < 0 || hd < 0 || ws < 0 || hs < 0 || xs < 0 || ys < 0 ||
                             std::int64_t{xs} + ws > 6 || std::int64_t{ys} + hs > 5;
        ASSERT_EQ(got, refused ? FALSE : TRUE) << xd << " " << yd << " " << wd << " " << hd << " / "
                                               << xs << " " << ys << " " << ws << " " << hs;
        const bool draws = !refused && wd > 0 && hd > 0 && ws > 0 && hs > 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                const std::int64_t i = std::int64_t{x} - xd, j = std::int64_t{y} - yd;
                Px want = background;
                if (draws && i >= 0 && i < wd && j >= 0 && j < hd) {
                    drawn +=
                        x == std::max<std::int64_t>(xd, 0) && y == std::max<std::int64_t>(yd, 0);
                    const int sx = SourceIndex(i, wd, ws);
                    const int sy = SourceIndex(j, hd, hs);
                    want = src.Get(xs + sx, ys + sy);
                }
                ASSERT_EQ(dst.Get(x, y), want)
                    << "pixel " << x << "," << y << " for " << xd << " " << yd << " " << wd << " "
                    << hd << " / " << xs << " " << ys << " " << ws << " " << hs;
            }
    }
    EXPECT_GT(drawn, 500);
}

TEST(BlendOverlap, BlendingABitmapOntoItselfReadsTheOriginal) {
    PixelSurface a(5, 1, 32), b(5, 1, 32), copy(5, 1, 32);
    for (int x = 0; x < 5; ++x) {
        const Px p{static_cast<std::uint8_t>(40 * x), 0, 0, static_cast<std::uint8_t>(40 * x + 50)};
        a.Set(x, 0, p);
        b.Set(x, 0, p);
        copy.Set(x, 0, p);
    }
    ASSERT_TRUE(GdiAlphaBlend(a.dc(), 1, 0, 4, 1, a.dc(), 0, 0, 4, 1, Blend(200)));
    ASSERT_TRUE(GdiAlphaBlend(b.dc(), 1, 0, 4, 1, copy.dc(), 0, 0, 4, 1, Blend(200)));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(a.Get(x, 0), b.Get(x, 0)) << x;
}
