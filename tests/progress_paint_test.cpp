// TKestroProgress painting: background, track, the fill in both styles at the
// positions that matter, the pulse alpha, the prototype's images and the
// caption call. The images are crafted so that every column of the track and
// of the fill has its own colour.
#include "controls/KestroProgress.h"
#include "drawing/ProgressCaption.h"
#include "platform/win/Manifest.h"
#include "tests/progress_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace progresstest;

const vcl::TColor kBackColour = 0x030201; // r 1, g 2, b 3

bool IsBackground(Px p) {
    return p.r == 1 && p.g == 2 && p.b == 3;
}

std::unique_ptr<PixelSurface> PaintBar(TKestroProgress& bar) {
    auto s = std::make_unique<PixelSurface>(bar.Width(), -bar.Height());
    s->Fill(Px{200, 200, 200, 255});
    bar.PaintTo(s->dc(), 0, 0);
    return s;
}

// A 350-wide bar over the 28 x 40 crafted picture, margin 12, no caption.
std::unique_ptr<TKestroProgress> MakeBar(TKestroProgress::EProgressStyle Style, int Position) {
    auto bar = std::make_unique<TKestroProgress>(nullptr);
    bar->SetBounds(0, 0, 350, 20);
    bar->SetColor(kBackColour);
    bar->SetShowText(false);
    auto pic = ColumnsBitmap(28, 40);
    bar->SetImages(pic.get());
    bar->SetMargin(12);
    bar->SetStyle(Style);
    bar->SetPosition(Position);
    return bar;
}

enum class From { Track, Fill };
struct Span {
    int To; // last destination column of this run, inclusive; runs follow each other from 0
    From Half;
    bool Stretched;     // false: 1:1 starting at SrcFrom
    int SrcFrom, SrcTo; // Stretched: the source range the run samples
};

struct FillCase {
    std::string Name;
    TKestroProgress::EProgressStyle Style;
    int Position;
    std::vector<Span> Spans; // covering 0..349
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) {
    return os << c.Name;
}

class FillLayout : public ::testing::TestWithParam<FillCase> {
protected:
    void SetUp() override { EnsureGui(); }
};

TEST_P(FillLayout, EveryColumnShowsTheExpectedSourceColumn) {
    const FillCase& c = GetParam();
    auto bar = MakeBar(c.Style, c.Position);
    ASSERT_EQ(bar->Height(), 20);
    auto s = PaintBar(*bar);
    int x = 0;
    for (const Span& r : c.Spans) {
        const int from = x;
        int previous = -1;
        for (; x <= r.To; ++x) {
            const bool lower = r.Half == From::Fill;
            for (int y : {0, 9, 19}) {
                const int got = SourceColumnOf(s->Get(x, y), lower);
                ASSERT_GE(got, 0) << "column " << x << " row " << y << " is not from the "
                                  << (lower ? "fill" : "track");
                if (!r.Stretched) {
                    ASSERT_EQ(got, r.SrcFrom + (x - from)) << "column " << x;
                } else {
                    ASSERT_GE(got, r.SrcFrom) << "column " << x;
                    ASSERT_LE(got, r.SrcTo) << "column " << x;
                    ASSERT_GE(got, previous) << "column " << x;
                    // A middle slice that starts here begins with its first source column.
                    if (x == from && from == 12) {
                        ASSERT_EQ(got, r.SrcFrom) << "column " << x;
                    }
                }
            }
            previous = SourceColumnOf(s->Get(x, 0), r.Half == From::Fill);
        }
    }
    ASSERT_EQ(x, 350) << "the case must cover the whole bar";
}

using KP = TKestroProgress;
const Span kFullTrack[] = {{11, From::Track, false, 0, 0},
                           {337, From::Track, true, 12, 15},
                           {349, From::Track, false, 16, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, FillLayout,
    ::testing::Values(
        FillCase{"BitToBitZero", KP::psBitToBit, 0, {kFullTrack[0], kFullTrack[1], kFullTrack[2]}},
        FillCase{
            "BitToBitNegative", KP::psBitToBit, -5, {kFullTrack[0], kFullTrack[1], kFullTrack[2]}},
        // Left cap cut off at the position.
        FillCase{"BitToBit8",
                 KP::psBitToBit,
                 8,
                 {{7, From::Fill, false, 0, 0},
                  {11, From::Track, false, 8, 0},
                  kFullTrack[1],
                  kFullTrack[2]}},
        FillCase{"BitToBit100",
                 KP::psBitToBit,
                 100,
                 {{11, From::Fill, false, 0, 0},
                  {99, From::Fill, true, 12, 15},
                  {337, From::Track, true, 12, 15},
                  kFullTrack[2]}},
        // The right cap is revealed in place: source columns 16..22 at 338..344.
        FillCase{"BitToBit345",
                 KP::psBitToBit,
                 345,
                 {{11, From::Fill, false, 0, 0},
                  {337, From::Fill, true, 12, 15},
                  {344, From::Fill, false, 16, 0},
                  {349, From::Track, false, 23, 0}}},
        FillCase{"BitToBit350",
                 KP::psBitToBit,
                 350,
                 {{11, From::Fill, false, 0, 0},
                  {337, From::Fill, true, 12, 15},
                  {349, From::Fill, false, 16, 0}}},
        // Beyond the width the right-cap piece leaves the image and draws nothing.
        FillCase{"BitToBit400",
                 KP::psBitToBit,
                 400,
                 {{11, From::Fill, false, 0, 0}, {337, From::Fill, true, 12, 15}, kFullTrack[2]}},
        FillCase{
            "StretchNegative", KP::psStretch, -5, {kFullTrack[0], kFullTrack[1], kFullTrack[2]}},
        // Caps of one column each, the right one drawn over the left.
        FillCase{"Stretch1",
                 KP::psStretch,
                 1,
                 {{0, From::Fill, false, 27, 0},
                  {11, From::Track, false, 1, 0},
                  kFullTrack[1],
                  kFullTrack[2]}},
        // Caps of 3 overlapping at column 2, no middle.
        FillCase{"Stretch5",
                 KP::psStretch,
                 5,
                 {{1, From::Fill, false, 0, 0},
                  {4, From::Fill, false, 25, 0},
                  {11, From::Track, false, 5, 0},
                  kFullTrack[1],
                  kFullTrack[2]}},
        FillCase{"Stretch6",
                 KP::psStretch,
                 6,
                 {{2, From::Fill, false, 0, 0},
                  {5, From::Fill, false, 25, 0},
                  {11, From::Track, false, 6, 0},
                  kFullTrack[1],
                  kFullTrack[2]}},
        // Caps of 10 that just meet.
        FillCase{"Stretch20",
                 KP::psStretch,
                 20,
                 {{9, From::Fill, false, 0, 0},
                  {19, From::Fill, false, 18, 0},
                  {337, From::Track, true, 12, 15},
                  kFullTrack[2]}},
        FillCase{"Stretch30",
                 KP::psStretch,
                 30,
                 {{11, From::Fill, false, 0, 0},
                  {17, From::Fill, true, 12, 15},
                  {29, From::Fill, false, 16, 0},
                  {337, From::Track, true, 12, 15},
                  kFullTrack[2]}},
        FillCase{"Stretch350",
                 KP::psStretch,
                 350,
                 {{11, From::Fill, false, 0, 0},
                  {337, From::Fill, true, 12, 15},
                  {349, From::Fill, false, 16, 0}}},
        // Laid out over 400 columns; the right cap falls past the edge.
        FillCase{"Stretch400",
                 KP::psStretch,
                 400,
                 {{11, From::Fill, false, 0, 0}, {349, From::Fill, true, 12, 15}}}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return i.param.Name; });

// The four middle columns of the 28-column picture are stretched over the
// 326 middle columns of a 350-wide bar with margin 12: runs of 82, 81, 82 and
// 81 columns, in the track and in a full fill of either style.
TEST(ProgressStretch, FourMiddleColumnsOverThreeHundredTwentySix) {
    EnsureGui();
    struct Case {
        const char* Name;
        KP::EProgressStyle Style;
        int Position;
        bool Fill;
    };
    const Case cases[] = {{"track", KP::psBitToBit, 0, false},
                          {"bit-to-bit fill", KP::psBitToBit, 350, true},
                          {"stretched fill", KP::psStretch, 350, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bar = MakeBar(c.Style, c.Position);
        auto s = PaintBar(*bar);
        for (int y : {0, 10, 19}) {
            std::vector<int> runs;
            int last = -1;
            for (int x = 12; x < 338; ++x) {
                const int src = SourceColumnOf(s->Get(x, y), c.Fill);
                ASSERT_EQ(src, last < 0 ? 12 : (src == last ? last : last + 1))
                    << "column " << x << " row " << y;
                if (src != last) runs.push_back(0);
                ++runs.back();
                last = src;
            }
            EXPECT_EQ(runs, (std::vector<int>{82, 81, 82, 81})) << "row " << y;
        }
    }
}

class ProgressPaint : public ::testing::Test {
protected:
    void SetUp() override { EnsureGui(); }
    void TearDown() override {
        caption_testing::SetTextCallObserver(nullptr);
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
    }
};

TEST_F(ProgressPaint, RowsBelowTheImagesKeepTheBackground) {
    auto bar = MakeBar(KP::psStretch, 200);
    bar->SetHeight(26);
    auto s = PaintBar(*bar);
    for (int y = 20; y < 26; ++y)
        for (int x = 0; x < 350; ++x)
            ASSERT_TRUE(IsBackground(s->Get(x, y))) << x << "," << y;
    EXPECT_EQ(SourceColumnOf(s->Get(0, 19), true), 0);
}

TEST_F(ProgressPaint, TranslucentImagesShowTheBackgroundColour) {
    auto bar = MakeBar(KP::psBitToBit, 100);
    auto clear = std::make_unique<vcl::TBitmap>();
    clear->SetPixelFormat(vcl::pf32bit);
    clear->SetSize(28, 40); // all zero: fully transparent
    bar->SetImages(clear.get());
    auto s = PaintBar(*bar);
    for (int x : {0, 50, 200, 349})
        EXPECT_TRUE(IsBackground(s->Get(x, 10))) << x;
}

TEST_F(ProgressPaint, EmptyImagesPaintOnlyTheBackground) {
    auto bar = MakeBar(KP::psBitToBit, 100);
    bar->SetImages(nullptr);
    bar->SetHeight(20);
    auto s = PaintBar(*bar);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 350; ++x)
            ASSERT_TRUE(IsBackground(s->Get(x, y))) << x << "," << y;
}

TEST_F(ProgressPaint, FillIsBlendedWithThePulseAlpha) {
    for (auto style : {KP::psBitToBit, KP::psStretch}) {
        SCOPED_TRACE(style == KP::psBitToBit ? "bit to bit" : "stretch");
        auto bar = MakeBar(style, 350);
        bar->SetAnimated(true);
        for (int i = 0; i < 20; ++i)
            bar->OnMoveTimer(nullptr);
        ASSERT_EQ(bar->PulseAlpha(), 55);
        auto s = PaintBar(*bar);
        // Reference: the fill column blended at alpha 55 over the track column.
        PixelSurface ref(1, -1);
        ref.Set(0, 0, ColumnColour(3, false));
        PixelSurface fill(1, -1);
        fill.Set(0, 0, ColumnColour(3, true));
        win::BLENDFUNCTION f{win::AC_SRC_OVER, 0, 55, win::AC_SRC_ALPHA};
        win::GdiAlphaBlend(ref.dc(), 0, 0, 1, 1, fill.dc(), 0, 0, 1, 1, f);
        EXPECT_EQ(s->Get(3, 5), ref.Get(0, 0));
        EXPECT_EQ(SourceColumnOf(s->Get(3, 5), true), -1) << "fill drawn opaque";
    }
}

// The track column under x, then each listed fill column blended over it at
// Alpha, in order: what the platform's blend makes of those layers.
Px Layered(int TrackColumn, std::initializer_list<int> FillColumns, std::uint8_t Alpha) {
    PixelSurface ref(1, -1);
    ref.Set(0, 0, ColumnColour(TrackColumn, false));
    const win::BLENDFUNCTION f{win::AC_SRC_OVER, 0, Alpha, win::AC_SRC_ALPHA};
    for (int column : FillColumns) {
        PixelSurface fill(1, -1);
        fill.Set(0, 0, ColumnColour(column, true));
        win::GdiAlphaBlend(ref.dc(), 0, 0, 1, 1, fill.dc(), 0, 0, 1, 1, f);
    }
    return ref.Get(0, 0);
}

// psStretch below two margins at an odd position: caps of half the fill,
// rounded up, overlap in one column. A translucent fill shows there both the
// left cap's column and the right cap's over it; opaque fills would hide the
// lower layer.
TEST_F(ProgressPaint, StretchedCapsOverlapInOneColumnThatShowsBothLayers) {
    struct Case {
        int Position;
        int Overlap;           // the column both caps cover
        int LeftSrc, RightSrc; // the fill columns they bring there
    };
    // 28 source columns, margin 12: caps of 1, 3, 4 and 12 columns.
    for (const Case c :
         {Case{1, 0, 0, 27}, Case{5, 2, 2, 25}, Case{7, 3, 3, 24}, Case{23, 11, 11, 16}}) {
        SCOPED_TRACE("position " + std::to_string(c.Position));
        auto bar = MakeBar(KP::psStretch, c.Position);
        bar->SetAnimated(true);
        for (int i = 0; i < 20; ++i)
            bar->OnMoveTimer(nullptr);
        ASSERT_EQ(bar->PulseAlpha(), 55);
        auto s = PaintBar(*bar);
        const Px both = Layered(c.Overlap, {c.LeftSrc, c.RightSrc}, 55);
        ASSERT_NE(both, Layered(c.Overlap, {c.RightSrc}, 55)) << "the layers cannot be told apart";
        for (int y : {0, 10, 19})
            EXPECT_EQ(s->Get(c.Overlap, y), both) << "row " << y;
        // Either side of it, one layer each: the left cap's and the right cap's.
        if (c.Overlap > 0) {
            EXPECT_EQ(s->Get(c.Overlap - 1, 10), Layered(c.Overlap - 1, {c.LeftSrc - 1}, 55));
        }
        if (c.Overlap + 1 < c.Position) {
            EXPECT_EQ(s->Get(c.Overlap + 1, 10), Layered(c.Overlap + 1, {c.RightSrc + 1}, 55));
        }
    }
}

TEST_F(ProgressPaint, PrototypeImagesAreUsedWhileOwnHeightFollowsOwnBitmap) {
    auto proto = MakeBar(KP::psBitToBit, 0);
    auto bar = std::make_unique<TKestroProgress>(nullptr);
    bar->SetBounds(0, 0, 350, 5);
    bar->SetColor(kBackColour);
    bar->SetShowText(false);
    bar->SetPrototype(proto.get());
    ASSERT_EQ(bar->Height(), 20);
    ASSERT_EQ(bar->Margin(), 12);
    // Its own picture: 20 columns, 60 rows.
    auto own = ColumnsBitmap(20, 60);
    bar->SetImages(own.get());
    ASSERT_EQ(bar->Height(), 30);
    bar->SetPosition(350);
    auto s = PaintBar(*bar);
    EXPECT_EQ(SourceColumnOf(s->Get(349, 10), true), 27) << "the prototype's fill, not the own one";
    EXPECT_EQ(SourceColumnOf(s->Get(0, 19), true), 0);
    for (int y = 20; y < 30; ++y)
        EXPECT_TRUE(IsBackground(s->Get(100, y))) << "row " << y;

    // Unlinked: back to the own picture.
    bar->SetPrototype(nullptr);
    s = PaintBar(*bar);
    EXPECT_EQ(SourceColumnOf(s->Get(349, 10), true), 19);
}

// The control's own margin cuts the track, not the prototype's it copied.
TEST_F(ProgressPaint, TrackIsCutByTheOwnMarginAlsoWithAPrototype) {
    auto proto = MakeBar(KP::psBitToBit, 0); // margin 12
    auto bar = std::make_unique<TKestroProgress>(nullptr);
    bar->SetBounds(0, 0, 350, 20);
    bar->SetColor(kBackColour);
    bar->SetShowText(false);
    bar->SetPrototype(proto.get());
    ASSERT_EQ(bar->Margin(), 12);
    bar->SetMargin(5);
    ASSERT_EQ(proto->Margin(), 12);
    auto s = PaintBar(*bar);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(SourceColumnOf(s->Get(x, 3), false), x) << "left cap, column " << x;
        EXPECT_EQ(SourceColumnOf(s->Get(345 + x, 3), false), 23 + x) << "right cap, column " << x;
    }
    // The middle starts at source column 5 and is stretched: 18 columns over 340.
    for (int x = 5; x < 9; ++x)
        EXPECT_EQ(SourceColumnOf(s->Get(x, 3), false), 5) << "column " << x;
    EXPECT_EQ(SourceColumnOf(s->Get(344, 3), false), 22);
}

// A prototype that has a prototype of its own still lends its own picture.
TEST_F(ProgressPaint, PrototypesOwnPrototypeIsNotFollowed) {
    auto third = MakeBar(KP::psBitToBit, 0); // 28 columns
    auto second = MakeBar(KP::psBitToBit, 0);
    auto narrow = ColumnsBitmap(20, 40);
    second->SetImages(narrow.get());
    second->SetPrototype(third.get());
    auto first = MakeBar(KP::psBitToBit, 350);
    first->SetPrototype(second.get());
    ASSERT_EQ(first->Prototype(), second.get());
    auto s = PaintBar(*first);
    EXPECT_EQ(SourceColumnOf(s->Get(349, 10), true), 19) << "the second bar's own 20 columns";
    EXPECT_EQ(SourceColumnOf(s->Get(349, 2), true), 19);
    EXPECT_EQ(SourceColumnOf(s->Get(0, 10), true), 0);
    // The second bar itself paints from the third.
    second->SetPosition(350);
    s = PaintBar(*second);
    EXPECT_EQ(SourceColumnOf(s->Get(349, 10), true), 27);
}

TEST_F(ProgressPaint, PrototypeWithEmptyImagesDrawsNoTrackOrFill) {
    auto proto = std::make_unique<TKestroProgress>(nullptr);
    proto->SetMargin(4);
    auto bar = MakeBar(KP::psStretch, 200);
    bar->SetPrototype(proto.get());
    EXPECT_EQ(bar->Margin(), 4);
    EXPECT_EQ(bar->Height(), 20);
    auto s = PaintBar(*bar);
    for (int x : {0, 100, 199, 300, 349})
        EXPECT_TRUE(IsBackground(s->Get(x, 10))) << x;
}

TEST_F(ProgressPaint, CaptionIsDrawnLastFromTheControlsSettings) {
    std::vector<caption_testing::TTextCall> calls;
    caption_testing::SetTextCallObserver(
        [&](const caption_testing::TTextCall& c) { calls.push_back(c); });
    auto bar = MakeBar(KP::psBitToBit, 118);
    bar->SetHeight(20);
    bar->SetTextXOffset(4);
    bar->SetTextAlignment(KP::ptaRight);
    bar->Font()->SetColor(vcl::clWhite);
    bar->Font()->SetName("DejaVu Sans");
    bar->Font()->SetHeight(-12);

    // MakeBar turned the caption off: nothing reaches the text call.
    PaintBar(*bar);
    EXPECT_TRUE(calls.empty()) << "no caption while ShowText is off";

    bar->SetShowText(true);
    auto s = PaintBar(*bar);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "33%");
    EXPECT_EQ(calls[0].Flags, 0x26u);
    EXPECT_EQ(calls[0].Rect.left, 4);
    EXPECT_EQ(calls[0].Rect.right, 346);
    EXPECT_EQ(calls[0].Rect.bottom, 20);
    // White text over the track's right cap: drawn after the images.
    int white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 300; x < 346; ++x) {
            const Px p = s->Get(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    EXPECT_GT(white, 0);
}

// TextShadow, its colour and the font colour reach the caption routine.
TEST_F(ProgressPaint, CaptionGetsTheShadowSettingsAndFontColour) {
    win::testing::SetManifestOverride(Manifest(true));
    win::testing::ResetModules();
    std::vector<caption_testing::TTextCall> calls;
    caption_testing::SetTextCallObserver(
        [&](const caption_testing::TTextCall& c) { calls.push_back(c); });
    auto bar = MakeBar(KP::psBitToBit, 175);
    bar->SetShowText(true);
    bar->Font()->SetColor(0x123456);
    bar->SetTextShadowColor(0x0A0B0C);
    bar->SetTextShadow(true);
    ASSERT_TRUE(bar->TextShadow());
    PaintBar(*bar);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Shadowed);
    EXPECT_EQ(calls[0].Text, "50%");
    EXPECT_EQ(calls[0].TextColor, 0x123456u);
    EXPECT_EQ(calls[0].ShadowColor, 0x0A0B0Cu);

    bar->SetTextShadow(false);
    PaintBar(*bar);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].Shadowed);
}

TEST_F(ProgressPaint, NewControlDrawsAnEmptyCaption) {
    std::vector<caption_testing::TTextCall> calls;
    caption_testing::SetTextCallObserver(
        [&](const caption_testing::TTextCall& c) { calls.push_back(c); });
    TKestroProgress bar(nullptr);
    bar.SetBounds(0, 0, 350, 20);
    PaintBar(bar);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "");
    EXPECT_EQ(calls[0].Flags, 0x25u) << "centred by default";
}

} // namespace
