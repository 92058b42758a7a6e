// Painting of TKestroAniProgress: the two tiled patterns split at Position
// and scrolled by the animation offset, empty patterns, the overlay's slices
// and extent, and the caption lying under the overlay.
#include "drawing/ProgressCaption.h"
#include "platform/win/Manifest.h"
#include "tests/aniprogress_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace anitest;

namespace {

// Blue tells which pattern a pixel came from; red and green carry its column and row in the tile.
constexpr std::uint8_t kMainBlue = 0x60;
constexpr std::uint8_t kBackBlue = 0xE0;

// The % operator keeps the sign of A, so the second step is needed for columns left of the offset:
// FloorMod(-3, 5) is (-3 + 5) % 5 = 2. B must be positive.
int FloorMod(int A, int B) {
    return ((A % B) + B) % B;
}

// A probe control of a given size with its caption off, so that text cannot disturb pixel
// comparisons. Tick calls the timer handler directly, which makes the animation step independent
// of real time.
struct Bar {
    std::unique_ptr<Probe> P = std::make_unique<Probe>(nullptr);
    Bar(int W, int H) {
        P->SetBounds(0, 0, W, H);
        P->SetShowText(false);
    }
    void Tick(int Count) {
        for (int i = 0; i < Count; ++i)
            P->OnMoveTimer(nullptr);
    }
};

// ---- the split --------------------------------------------------------------

struct SplitCase {
    int MainW, MainH, BackW, BackH;
    // Counted in pixels from the left edge: the main pattern has the columns x < Position. On the
    // 37-pixel bar, 0 and -4 leave it nothing, and 37 and 60 give it everything.
    int Position;
    int Ticks;
};

// Predicts every pixel from the offset and the tile sizes, then compares it with the rendered bar.
// Both patterns are measured from the same origin, not from Position, so moving the split must not
// shift either of them.
TEST(AniProgressPaint, PatternsTileFromTheOffsetOnBothSidesOfTheSplit) {
    const int W = 37, H = 7;
    const std::vector<SplitCase> cases = {
        // equal tiles: one continuous tiling, no seam at Position
        {5, 3, 5, 3, 13, 0},
        {5, 3, 5, 3, 13, 1},
        {5, 3, 5, 3, 13, 3},
        {5, 3, 5, 3, 13, 5},
        {5, 3, 5, 3, 7, 2},
        {5, 3, 5, 3, 1, 4},
        {5, 3, 5, 3, 36, 1},
        // the whole bar on one side
        {5, 3, 5, 3, 0, 2},
        {5, 3, 5, 3, -4, 2},
        {5, 3, 5, 3, 37, 2},
        {5, 3, 5, 3, 60, 2},
        // tiles of different sizes still share the origin
        {5, 3, 4, 2, 13, 3},
        {7, 4, 3, 5, 20, 6},
        {1, 1, 2, 2, 10, 0},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("main " + std::to_string(c.MainW) + "x" + std::to_string(c.MainH) + " back " +
                     std::to_string(c.BackW) + "x" + std::to_string(c.BackH) + " position " +
                     std::to_string(c.Position) + " ticks " + std::to_string(c.Ticks));
        Bar bar(W, H);
        // The temporary tile is destroyed at the end of this statement, so the test relies on the
        // control not needing the caller's bitmap afterwards.
        bar.P->SetMainBitmap(MakeTile(c.MainW, c.MainH, kMainBlue).get());
        bar.P->SetBackBitmap(MakeTile(c.BackW, c.BackH, kBackBlue).get());
        bar.P->SetPosition(c.Position);
        bar.Tick(c.Ticks);
        // Read from the control instead of taken from Ticks, because the offset wraps with the
        // main tile's width. How it counts is checked by the offset tests below.
        const int off = bar.P->PatternOffset();
        auto s = Render(*bar.P);
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool main = x < c.Position;
                const int tw = main ? c.MainW : c.BackW;
                const int th = main ? c.MainH : c.BackH;
                // With offset 3 and width 5, bar column 0 shows tile column FloorMod(-3, 5) = 2
                // and bar column 3 shows tile column 0. Only columns scroll; rows start at the top
                // of the tile.
                const Rgb want =
                    TileColor(FloorMod(x - off, tw), y % th, main ? kMainBlue : kBackBlue);
                // Each mismatch is counted, but only the first three are printed, so a wholly
                // wrong picture does not flood the log.
                if (RgbOf(s->Get(x, y)) != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << RgbOf(s->Get(x, y))
                                  << ", want " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// With one pattern unset, its side of the split must show the control's colour, while the other
// side is still tiled with the offset.
TEST(AniProgressPaint, EmptyPatternLeavesItsPartErased) {
    const vcl::TColor background = 0x030201; // rgb(1, 2, 3)
    const Rgb erased{1, 2, 3};
    for (bool emptyMain : {true, false}) {
        SCOPED_TRACE(emptyMain ? "empty main" : "empty back");
        Bar bar(20, 4);
        bar.P->SetColor(background);
        auto tile = MakeTile(3, 2, emptyMain ? kBackBlue : kMainBlue);
        if (emptyMain)
            bar.P->SetBackBitmap(tile.get());
        else
            bar.P->SetMainBitmap(tile.get());
        bar.P->SetPosition(8);
        // The two cases end at different offsets: 2 with the main tile 3 wide, but 1 with no main
        // tile. The expected column is therefore computed from PatternOffset.
        bar.Tick(2);
        auto s = Render(*bar.P);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inMain = x < 8;
                // True when the pixel lies in the part whose pattern is missing, whichever of the
                // two that is.
                if (inMain == emptyMain)
                    EXPECT_EQ(RgbOf(s->Get(x, y)), erased) << x << "," << y;
                else
                    EXPECT_EQ(RgbOf(s->Get(x, y)),
                              TileColor(FloorMod(x - bar.P->PatternOffset(), 3), y % 2,
                                        emptyMain ? kBackBlue : kMainBlue))
                        << x << "," << y;
            }
        }
    }
}

// ---- animation offset --------------------------------------------------------

TEST(AniProgressPaint, OffsetRunsOneToTileWidthThenWraps) {
    struct Case {
        int TileW;
        std::vector<int> Offsets; // after each tick
    };
    // The offset counts from 1 to the width, not from 0 to width - 1. At width 4 the value 4 draws
    // the same phase as 0, and the next tick gives 1.
    const std::vector<Case> cases = {
        {1, {1, 1, 1}},
        {4, {1, 2, 3, 4, 1, 2}},
        {6, {1, 2, 3, 4, 5, 6, 1}},
        {0, {1, 1, 1}}, // empty main pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tile width " + std::to_string(c.TileW));
        Bar bar(12, 2);
        if (c.TileW > 0) bar.P->SetMainBitmap(MakeTile(c.TileW, 2, kMainBlue).get());
        // Zero occurs only before the first tick; no later value in the table is zero.
        EXPECT_EQ(bar.P->PatternOffset(), 0);
        for (int want : c.Offsets) {
            bar.Tick(1);
            EXPECT_EQ(bar.P->PatternOffset(), want);
        }
    }
}

TEST(AniProgressPaint, OffsetWrapsAfterTheMainPatternNarrows) {
    struct Case {
        // Next is the offset one tick after the main pattern is replaced. It is 1 if the old
        // offset has reached the new width, else the old offset plus one. The cases ending in 3
        // and 4 also prove that replacing the pattern does not restart the count, since a restart
        // would give 1.
        int StartW, Ticks, NewW, Next;
    };
    const std::vector<Case> cases = {
        {6, 5, 3, 1}, // beyond the new width
        {6, 3, 3, 1}, // at the new width
        {6, 2, 3, 3}, // still inside: keeps counting
        {6, 4, 0, 1}, // pattern emptied
        {3, 3, 8, 4}, // widened: the wrap follows the new width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.StartW) + " -> " + std::to_string(c.NewW) + " after " +
                     std::to_string(c.Ticks));
        Bar bar(12, 2);
        bar.P->SetMainBitmap(MakeTile(c.StartW, 2, kMainBlue).get());
        bar.Tick(c.Ticks);
        if (c.NewW > 0)
            bar.P->SetMainBitmap(MakeTile(c.NewW, 2, kMainBlue).get());
        else
            bar.P->SetMainBitmap(nullptr);
        bar.Tick(1);
        EXPECT_EQ(bar.P->PatternOffset(), c.Next);
    }
}

TEST(AniProgressPaint, TickAsksForOneRepaintAndShowsTheNextPhase) {
    Bar bar(10, 1);
    bar.P->SetBackBitmap(MakeTile(4, 1, kBackBlue).get());
    bar.P->SetMainBitmap(MakeTile(4, 1, kMainBlue).get());
    auto before = Render(*bar.P);
    // Clears the counts left by the setters and the first rendering, so that only the tick's own
    // request is counted.
    bar.P->ResetCounts();
    bar.Tick(1);
    EXPECT_EQ(bar.P->Invalidates, 1);
    auto after = Render(*bar.P);
    // One pixel to the right per tick.
    for (int x = 1; x < 10; ++x)
        EXPECT_EQ(RgbOf(after->Get(x, 0)), RgbOf(before->Get(x - 1, 0))) << x;
    // Column 0 has no left neighbour to compare with. The offset went from 0 to 1, so FloorMod(0 -
    // 1, 4) = 3 brings in the last column of the back tile.
    EXPECT_EQ(RgbOf(after->Get(0, 0)), TileColor(3, 0, kBackBlue));
}

// ---- overlay -----------------------------------------------------------------

TEST(AniProgressPaint, OverlayCoversOnlyItsOwnRowsAndIsCutAtTheBottom) {
    struct Case {
        int OverlayH;
        // The smaller of the overlay's height and the bar's: an overlay 3 high covers 3 rows, and
        // one 20 high is cut to 8. It is not stretched vertically.
        int CoveredRows;
    };
    const int W = 30, H = 8;
    for (Case c : {Case{3, 3}, Case{8, 8}, Case{20, 8}}) {
        SCOPED_TRACE("overlay height " + std::to_string(c.OverlayH));
        Bar bar(W, H);
        // A 1x1 tile makes the uncovered bar a single colour, whatever the offset. It differs in
        // red and blue from every overlay column, so the two cannot be confused.
        bar.P->SetBackBitmap(MakeTile(1, 1, kBackBlue).get());
        bar.P->SetForeBitmap(MakeOverlay(10, c.OverlayH).get());
        bar.P->SetMargin(2);
        auto s = Render(*bar.P);
        for (int y = 0; y < H; ++y) {
            if (y < c.CoveredRows) {
                // Only columns inside the 2-pixel caps are checked here, because they are copied
                // 1:1: bar column 29 shows overlay column 9. The stretched middle is left to the
                // margin test.
                EXPECT_EQ(RgbOf(s->Get(0, y)), OverlayColor(0)) << y;
                EXPECT_EQ(RgbOf(s->Get(1, y)), OverlayColor(1)) << y;
                EXPECT_EQ(RgbOf(s->Get(W - 1, y)), OverlayColor(9)) << y;
            } else {
                for (int x = 0; x < W; ++x)
                    EXPECT_EQ(RgbOf(s->Get(x, y)), TileColor(0, 0, kBackBlue)) << x << "," << y;
            }
        }
    }
}

// Maps each drawn pixel back to the overlay column it came from, then checks the order of those
// columns: a left cap, a stretched middle and a right cap, with Margin as the cap width.
TEST(AniProgressPaint, OverlaySlicesFollowMargin) {
    // Expected overlay column per bar column; nullopt: the pattern shows.
    struct Case {
        const char* Name;
        int BarW, OverlayW, Margin;
        std::vector<std::optional<int>> Columns; // empty: check ends and order only
    };
    const std::optional<int> none;
    // For the 10-pixel bar with a 14-wide overlay and margin 6, the left cap puts columns 0 to 5
    // at 0 to 5, then the right cap puts 8 to 13 at 4 to 9. That leaves 0, 1, 2, 3, 8 to 13. With
    // margin 9 and an 8-wide overlay, a cap would reach outside the image.
    const std::vector<Case> cases = {
        {"caps 1:1, middle stretched", 16, 10, 3, {}},
        {"no caps: whole image stretched", 16, 10, 0, {}},
        // 2m > bar width: caps overlap, the right one drawn last wins
        {"wider than half the bar", 10, 14, 6, {0, 1, 2, 3, 8, 9, 10, 11, 12, 13}},
        // caps wider than the image: every slice is refused
        {"wider than the image",
         10,
         8,
         9,
         {none, none, none, none, none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bar bar(c.BarW, 2);
        bar.P->SetBackBitmap(MakeTile(1, 1, kBackBlue).get());
        bar.P->SetForeBitmap(MakeOverlay(c.OverlayW, 2).get());
        bar.P->SetMargin(c.Margin);
        auto s = Render(*bar.P);
        // Finding the column by colour works because green rises by 7 per column and the overlay
        // is opaque. A colour blended from two columns would match neither the overlay nor the
        // pattern and fail. EXPECT is used because the fatal ASSERT macros cannot be used in a
        // function that returns a value.
        auto sourceColumn = [&](int x) -> std::optional<int> {
            const Rgb got = RgbOf(s->Get(x, 0));
            for (int i = 0; i < c.OverlayW; ++i)
                if (got == OverlayColor(i)) return i;
            EXPECT_EQ(got, TileColor(0, 0, kBackBlue)) << "column " << x << " is neither";
            return std::nullopt;
        };
        // Cases with listed columns end here; the formulas below hold only when the two caps do
        // not overlap.
        if (!c.Columns.empty()) {
            for (int x = 0; x < c.BarW; ++x)
                EXPECT_EQ(sourceColumn(x), c.Columns[x]) << "column " << x;
            continue;
        }
        const int m = c.Margin;
        for (int x = 0; x < m; ++x) {
            // With bar 16, overlay 10 and margin 3, bar columns 0 to 2 show 0 to 2, and 13 to 15
            // show 7 to 9. With margin 0 this loop does not run.
            EXPECT_EQ(sourceColumn(x), x);
            EXPECT_EQ(sourceColumn(c.BarW - m + x), c.OverlayW - m + x);
        }
        // The middle runs through the middle source columns in order.
        int last = -1;
        // At margin 3, ten bar columns share the four source columns 3 to 6. Repeats are allowed,
        // but going backwards or taking a cap column is not.
        for (int x = m; x < c.BarW - m; ++x) {
            std::optional<int> src = sourceColumn(x);
            // Must be fatal, since the lines below dereference the optional.
            ASSERT_TRUE(src.has_value()) << "column " << x;
            EXPECT_GE(*src, m);
            EXPECT_LT(*src, c.OverlayW - m);
            EXPECT_GE(*src, last);
            last = *src;
        }
        // Both ends of the middle must be reached too; otherwise a stretch that left out its first
        // or last source column would pass the loop.
        EXPECT_EQ(sourceColumn(m), m);
        EXPECT_EQ(sourceColumn(c.BarW - m - 1), c.OverlayW - m - 1);
    }
}

// TextShadow, its colour and the font colour reach the caption routine.
TEST(AniProgressPaint, CaptionGetsTheShadowSettingsAndFontColour) {
    // The observer and the overrides outlive a single test, so they are undone in a destructor,
    // which also runs when an ASSERT returns early. The observer refers to the local vector calls
    // and must not stay installed.
    struct Restore {
        ~Restore() {
            caption_testing::SetTextCallObserver(nullptr);
            win::testing::SetManifestOverride(std::nullopt);
            win::testing::ResetModules();
        }
    } restore;
    // On Windows, DrawShadowText is exported only by version 6 of comctl32, which a program
    // selects by naming it in its manifest.
    win::testing::SetManifestOverride(std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <dependency><dependentAssembly>
    <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
      processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
  </dependentAssembly></dependency>
</assembly>
)"));
    win::testing::ResetModules();
    std::vector<caption_testing::TTextCall> calls;
    caption_testing::SetTextCallObserver(
        [&](const caption_testing::TTextCall& c) { calls.push_back(c); });
    Bar bar(120, 24);
    bar.P->SetShowText(true);
    // Position 30 on a bar 120 wide gives the "25%" expected below.
    bar.P->SetPosition(30);
    bar.P->Font()->SetColor(0x123456);
    bar.P->SetTextShadowColor(0x0A0B0C);
    bar.P->SetTextShadow(true);
    ASSERT_TRUE(bar.P->TextShadow());
    Render(*bar.P);
    // Fatal because calls[0] is read next. It also requires one rendering to draw the caption
    // exactly once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Shadowed);
    EXPECT_EQ(calls[0].Text, "25%");
    EXPECT_EQ(calls[0].TextColor, 0x123456u);
    EXPECT_EQ(calls[0].ShadowColor, 0x0A0B0Cu);

    bar.P->SetTextShadow(false);
    Render(*bar.P);
    // The vector is not cleared between renderings, so the unshadowed call is the second entry.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].Shadowed);
}

// Draws white text on black, then adds a half-transparent black overlay. If the text lies beneath,
// it is darkened; if it were drawn last, it would stay at 255.
TEST(AniProgressPaint, CaptionLiesUnderTheOverlay) {
    const int W = 120, H = 24;
    Bar bar(W, H);
    auto black = std::make_unique<vcl::TBitmap>();
    black->SetPixelFormat(vcl::pf32bit);
    black->SetSize(1, 1);
    std::uint8_t* px = black->ScanLine(0);
    px[0] = px[1] = px[2] = 0;
    px[3] = 255;
    // Both patterns are black, so any light pixel must come from the caption, on either side of
    // the split at 60.
    bar.P->SetMainBitmap(black.get());
    bar.P->SetBackBitmap(black.get());
    bar.P->Font()->SetName("DejaVu Sans");
    bar.P->Font()->SetHeight(-16);
    bar.P->Font()->SetStyle({vcl::fsBold});
    bar.P->Font()->SetColor(vcl::clWhite);
    bar.P->SetShowText(true);
    bar.P->SetPosition(60);
    ASSERT_EQ(bar.P->CaptionText(), "50%");

    auto plain = Render(*bar.P);
    std::vector<std::pair<int, int>> text;
    // Keeps only fully white pixels, because the partly covered edges of the letters have no fixed
    // value to compare with.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (RgbOf(plain->Get(x, y)).r == 255) text.emplace_back(x, y);
    // Without this, a caption that drew nothing would leave the list empty and the loop over it
    // would pass unchecked.
    ASSERT_GT(text.size(), 20u) << "the caption drew no full-white pixels";

    // Black at half alpha, premultiplied: halves whatever lies beneath.
    auto shade = std::make_unique<vcl::TBitmap>();
    shade->SetPixelFormat(vcl::pf32bit);
    // All columns are alike, so slicing and stretching cannot affect the result, and the full
    // height H leaves no row uncovered.
    shade->SetSize(4, H);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* p = shade->ScanLine(y);
        for (int x = 0; x < 4; ++x, p += 4)
            p[0] = p[1] = p[2] = 0, p[3] = 128;
    }
    bar.P->SetForeBitmap(shade.get());
    auto shaded = Render(*bar.P);
    // White under alpha 128 becomes 255 * (255 - 128) / 255 = 127; the range 120 to 135 leaves
    // room for rounding.
    for (auto [x, y] : text) {
        EXPECT_GE(RgbOf(shaded->Get(x, y)).r, 120) << x << "," << y;
        EXPECT_LE(RgbOf(shaded->Get(x, y)).r, 135) << x << "," << y;
    }
    // Checks the whole bar, not just the listed pixels, so that bright text at any other place is
    // caught as well.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_LE(RgbOf(shaded->Get(x, y)).r, 135)
                << "text over the overlay at " << x << "," << y;
}

} // namespace
