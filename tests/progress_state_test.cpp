// TKestroProgress state: construction, the setter rules (what each stores,
// when it returns at once, when it repaints, also while being read from a
// stream), the caption rebuilds, the pulse, the prototype link and the
// class's published properties and registration.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Manifest.h"
#include "tests/progress_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace progresstest;
using KP = TKestroProgress;

// Counts repaint requests.
class CountingProgress : public TKestroProgress {
public:
    using TKestroProgress::TKestroProgress;
    // The count goes up before the call is passed on, so the control still behaves as it would
    // without the counter. It counts requests, not paints: two requests before one paint count as
    // two.
    void Invalidate() override {
        ++Repaints;
        TKestroProgress::Invalidate();
    }
    int Repaints = 0;
};

// Each test gets its own bar without an owner, 350 wide, so a caption's percentage is position *
// 100 / 350. Tests that replace the manifest rely on TearDown to put it back, whichever way they
// end.
class ProgressState : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGui();
        bar = std::make_unique<CountingProgress>(nullptr);
        bar->SetBounds(0, 0, 350, 20);
        // Zeroed last, so that only what the test itself does is counted, not the set-up.
        bar->Repaints = 0;
    }
    void TearDown() override {
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
    }
    std::unique_ptr<CountingProgress> bar;
};

// What a new bar does before anything is set: it shows its parent's colour and
// nothing else (no picture, no caption until a position arrives), it stays
// still (no timer runs), and a first position gets a caption centred on the
// bar, since captions are shown and centred unless asked otherwise.
TEST_F(ProgressState, ANewBarShowsOnlyItsParentsColourStaysStillAndCentresItsCaption) {
    // A TColor holds blue in its high byte, so this is r 0x99, g 0x66, b 0x33. The three channels
    // differ, which makes a swapped red and blue fail the comparison.
    const vcl::TColor face = 0x336699;
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 400, 60);
    form.SetColor(face);
    // Owned by the form, which frees it with its other children.
    auto* fresh = new CountingProgress(&form);
    // The bar's own colour is never set here, so the form's colour can reach the picture only
    // through this parent link.
    fresh->SetParent(&form);
    fresh->SetBounds(0, 0, 350, 20);
    fresh->Repaints = 0;
    // The background is a plain fill, which leaves the alpha byte 0 as GDI's does.
    Px background = Opaque(static_cast<win::COLORREF>(face));
    background.a = 0;

    // Each call paints onto a newly filled surface. The filler differs from the expected
    // background in colour and alpha, so a pixel the bar leaves untouched fails the comparison,
    // and nothing of an earlier rendering remains.
    auto render = [&] {
        auto s = std::make_unique<PixelSurface>(350, -20);
        s->Fill(Px{9, 9, 9, 255});
        fresh->PaintTo(s->dc(), 0, 0);
        return s;
    };
    const auto first = render();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 350; ++x)
            ASSERT_EQ(first->Get(x, y), background) << x << "," << y;

    // Three default intervals pass: a running timer would have pulsed the fill.
    const int alpha = fresh->PulseAlpha();
    QElapsedTimer clock;
    clock.start();
    // Timer events arrive only while the event loop runs, so the wait has to pump it rather than
    // sleep. A tick would lower the alpha by 10 and request a repaint; three of them would leave
    // 225 instead of 255, so the two checks below would both notice.
    while (clock.elapsed() < 3 * fresh->AnimInterval())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(fresh->PulseAlpha(), alpha);
    EXPECT_EQ(fresh->Repaints, 0);

    // 70 of 350 columns gives the caption "20%". There is no picture, so any column that differs
    // from the background is text.
    fresh->SetPosition(70);
    const Extent ink = InkColumns(*render(), 0, 20, background);
    ASSERT_GE(ink.First, 0) << "no caption";
    // The middle of the inked columns is compared with the middle of the bar, 350 / 2 = 175. The
    // tolerance of 3 is there because the ink of the glyphs need not sit exactly in the middle of
    // the text's box.
    EXPECT_NEAR((ink.First + ink.Last) / 2.0, 175.0, 3.0) << ink.First << ".." << ink.Last;
}

// ---------------------------------------------------------------- setter table

struct SetterCase {
    std::string Name;
    // The second bar is there for the prototype rows, which need something to link to; the other
    // rows ignore it.
    std::function<void(CountingProgress&, CountingProgress& other)> Act;
    int Repaints;        // outside a stream
    int RepaintsReading; // while csReading is set
};

// GoogleTest prints the parameter through this operator when a case fails; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SetterCase& c) {
    return os << c.Name;
}

class SetterRepaints : public ::testing::TestWithParam<SetterCase> {
protected:
    void SetUp() override { EnsureGui(); }
};

// Every row runs twice, each time on a new bar, so neither the row before nor the other mode
// leaves state behind. The rows for an unchanged value therefore depend on the defaults of a new
// bar: caption shown and centred, position, margin and offset 0, style psBitToBit.
TEST_P(SetterRepaints, RepaintOnlyWhenWhatTheyChangeShows) {
    const SetterCase& c = GetParam();
    for (bool reading : {false, true}) {
        SCOPED_TRACE(reading ? "reading" : "not reading");
        // Declared before b and so destroyed after it: a row that links b to this bar never leaves
        // b with a prototype that has gone first.
        CountingProgress other(nullptr);
        CountingProgress b(nullptr);
        b.SetBounds(0, 0, 350, 20);
        if (reading) b.SetReading(true);
        // Cleared after the bounds and the reading state are set, so the count belongs to the
        // row's action alone.
        b.Repaints = 0;
        c.Act(b, other);
        EXPECT_EQ(b.Repaints, reading ? c.RepaintsReading : c.Repaints);
        b.SetReading(false);
    }
}

// Makes a new picture for each call. The temporary in SetImages(Pic().get()) lives to the end of
// that statement and is then freed, which works because the bar copies the picture.
std::unique_ptr<vcl::TBitmap> Pic() {
    return ColumnsBitmap(28, 40);
}

// The two numbers are the requests expected outside and during reading. Switching the pulse on
// requests none, as the ticks do that later, while switching it off requests one even when it was
// off already. TextShadowOn counts one whether or not the system offers shadows, since the setter
// repaints even when the request is refused. The names must be unique and made of letters and
// digits, because they become test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetterRepaints,
    ::testing::Values(
        SetterCase{"ImagesAlways", [](auto& b, auto&) { b.SetImages(Pic().get()); }, 1, 1},
        SetterCase{"ImagesNull", [](auto& b, auto&) { b.SetImages(nullptr); }, 1, 1},
        SetterCase{"ShowTextSameValue", [](auto& b, auto&) { b.SetShowText(true); }, 1, 0},
        SetterCase{"ShowTextOff", [](auto& b, auto&) { b.SetShowText(false); }, 1, 0},
        SetterCase{"AnimatedOn", [](auto& b, auto&) { b.SetAnimated(true); }, 0, 0},
        SetterCase{"AnimatedOffSameValue", [](auto& b, auto&) { b.SetAnimated(false); }, 1, 1},
        SetterCase{"TextShadowSameValue", [](auto& b, auto&) { b.SetTextShadow(false); }, 0, 0},
        SetterCase{"TextShadowOn", [](auto& b, auto&) { b.SetTextShadow(true); }, 1, 0},
        SetterCase{"PositionChanged", [](auto& b, auto&) { b.SetPosition(118); }, 1, 1},
        SetterCase{"PositionSameValue", [](auto& b, auto&) { b.SetPosition(0); }, 0, 0},
        SetterCase{"MarginSameValue", [](auto& b, auto&) { b.SetMargin(0); }, 1, 1},
        SetterCase{"MarginChanged", [](auto& b, auto&) { b.SetMargin(12); }, 1, 1},
        SetterCase{"TextXOffsetSameValue", [](auto& b, auto&) { b.SetTextXOffset(0); }, 0, 0},
        SetterCase{"TextXOffsetChanged", [](auto& b, auto&) { b.SetTextXOffset(4); }, 1, 0},
        SetterCase{"AnimIntervalNever", [](auto& b, auto&) { b.SetAnimInterval(50); }, 0, 0},
        SetterCase{"StyleSameValue", [](auto& b, auto&) { b.SetStyle(KP::psBitToBit); }, 0, 0},
        SetterCase{"StyleChanged", [](auto& b, auto&) { b.SetStyle(KP::psStretch); }, 1, 0},
        SetterCase{"AlignmentSameValue", [](auto& b, auto&) { b.SetTextAlignment(KP::ptaCenter); }, 0, 0},
        SetterCase{"AlignmentChanged", [](auto& b, auto&) { b.SetTextAlignment(KP::ptaLeft); }, 1, 0},
        SetterCase{"ShadowColourSameValue", [](auto& b, auto&) { b.SetTextShadowColor(0xFFFFFF); }, 0, 0},
        SetterCase{"ShadowColourChanged", [](auto& b, auto&) { b.SetTextShadowColor(vcl::clRed); }, 1, 0},
        SetterCase{"PrototypeNull", [](auto& b, auto&) { b.SetPrototype(nullptr); }, 0, 0},
        SetterCase{"PrototypeSet", [](auto& b, auto& o) { b.SetPrototype(&o); }, 1, 1},
        SetterCase{"PrototypeSameValue",
                   [](auto& b, auto& o) {
                       // Linking the same bar again is not cut short: each call copies and
                       // repaints, hence 2 in both columns.
                       b.SetPrototype(&o);
                       b.SetPrototype(&o);
                   },
                   2, 2},
        SetterCase{"Tick", [](auto& b, auto&) { b.OnMoveTimer(nullptr); }, 1, 1}),
    [](const ::testing::TestParamInfo<SetterCase>& i) { return i.param.Name; });

TEST_F(ProgressState, ValuesAreStoredUnchecked) {
    bar->SetMargin(-7);
    bar->SetTextXOffset(INT_MIN);
    // The caption is shown by default, so this also works out a percentage from INT_MAX. The
    // product with 100 does not fit in 32 bits and needs a wider type.
    bar->SetPosition(INT_MAX);
    bar->SetTextAlignment(static_cast<KP::ETextAlignment>(7));
    EXPECT_EQ(bar->Margin(), -7);
    EXPECT_EQ(bar->TextXOffset(), INT_MIN);
    EXPECT_EQ(bar->Position(), INT_MAX);
    EXPECT_EQ(bar->TextAlignment(), 7);
}

TEST_F(ProgressState, AnimIntervalIsAtLeastOneAndDrivesTheTimer) {
    // Values below 1 are raised to 1 before they reach the timer, whose interval is unsigned: -5
    // passed on unclamped would become 4294967291 there. INT_MAX goes through unchanged.
    const std::pair<int, int> cases[] = {{250, 250}, {1, 1},       {0, 1},
                                         {-5, 1},    {INT_MIN, 1}, {INT_MAX, INT_MAX}};
    for (auto [given, stored] : cases) {
        bar->SetAnimInterval(given);
        EXPECT_EQ(bar->AnimInterval(), stored) << given;
        EXPECT_EQ(bar->AnimTimer()->Interval(), static_cast<unsigned>(stored)) << given;
    }
}

TEST_F(ProgressState, ImagesSizeTheControl) {
    auto pic = ColumnsBitmap(28, 40);
    bar->SetImages(pic.get());
    // The picture holds the track in its upper half and the fill in its lower half, so the bar
    // takes half the picture's rows: 40 / 2 = 20.
    EXPECT_EQ(bar->Height(), 20);
    EXPECT_EQ(bar->Images()->Width(), 28);
    EXPECT_NE(bar->Images(), pic.get()) << "the picture is copied";
    auto odd = ColumnsBitmap(10, 41);
    bar->SetImages(odd.get());
    // The halving drops the odd row: 41 / 2 is 20 as well.
    EXPECT_EQ(bar->Height(), 20);
    bar->SetImages(nullptr);
    EXPECT_TRUE(bar->Images()->Empty());
    // Null empties the bar's own bitmap instead of leaving the old picture, and the height follows
    // it down to 0.
    EXPECT_EQ(bar->Height(), 0);
}

TEST_F(ProgressState, TextShadowFollowsTheSystemsOffer) {
    win::testing::SetManifestOverride(Manifest(false));
    win::testing::ResetModules();
    bar->SetTextShadow(true);
    EXPECT_FALSE(bar->TextShadow());
    // The request is refused and false stays stored, yet it still costs a repaint, because the
    // asked value differed from the stored one. For the same reason the next call with true is not
    // taken for an unchanged value and asks the system again.
    EXPECT_EQ(bar->Repaints, 1);

    win::testing::SetManifestOverride(Manifest(true));
    win::testing::ResetModules();
    bar->SetTextShadow(true); // looked up again
    EXPECT_TRUE(bar->TextShadow());
    EXPECT_EQ(bar->Repaints, 2);
    bar->SetTextShadow(true);
    // Now true is stored, so the same request returns at once.
    EXPECT_EQ(bar->Repaints, 2);
    bar->SetTextShadow(false);
    EXPECT_FALSE(bar->TextShadow());
    EXPECT_EQ(bar->Repaints, 3);
}

// ---------------------------------------------------------------- caption rebuilds

TEST_F(ProgressState, CaptionIsRebuiltOnlyByPositionAndShowText) {
    struct Step {
        std::function<void(CountingProgress&)> Act;
        const char* Caption;
    };
    // The steps build on each other on one bar, so their order matters. Percentages are cut
    // towards zero: 118 * 100 / 350 = 33.7 gives 33, -500 / 350 = -1.4 gives -1 and -300 / 350 =
    // -0.86 gives 0. Setting ShowText to true rebuilds the text even if it was true already, which
    // is how a changed width reaches the caption. The last step, at width 10, is 2147483647 * 100
    // / 10.
    const Step steps[] = {
        {[](auto& b) { b.SetPosition(118); }, "33%"},
        {[](auto& b) { b.SetWidth(175); }, "33%"},    // a width change keeps the text
        {[](auto& b) { b.SetPosition(118); }, "33%"}, // unchanged position: no rebuild
        {[](auto& b) { b.SetShowText(true); }, "67%"},
        {[](auto& b) { b.SetWidth(350); }, "67%"},
        {[](auto& b) { b.SetShowText(false); }, "67%"},
        {[](auto& b) { b.SetPosition(200); }, "67%"}, // hidden: not rebuilt
        {[](auto& b) { b.SetShowText(true); }, "57%"},
        {[](auto& b) { b.SetPosition(-5); }, "-1%"},
        {[](auto& b) { b.SetPosition(-3); }, "0%"},
        {[](auto& b) { b.SetMargin(4); }, "0%"},
        {[](auto& b) { b.SetWidth(0); }, "0%"},
        {[](auto& b) { b.SetPosition(5); }, ""}, // no width, no percentage
        {[](auto& b) { b.SetWidth(10); }, ""},
        {[](auto& b) { b.SetShowText(true); }, "50%"},
        {[](auto& b) { b.SetPosition(INT_MAX); }, "21474836470%"},
    };
    int i = 0;
    for (const Step& s : steps) {
        s.Act(*bar);
        EXPECT_EQ(bar->CaptionText(), s.Caption) << "step " << i;
        ++i;
    }
}

// The position arrives while the caption is hidden, so no text is built for it, and the expected
// 35 * 100 / 350 = 10 can only come from SetShowText. During reading that setter leaves out the
// repaint but not the rebuild.
TEST_F(ProgressState, ShowTextRebuildsAlsoWhileReading) {
    bar->SetShowText(false);
    bar->SetPosition(35);
    bar->SetReading(true);
    bar->SetShowText(true);
    bar->SetReading(false);
    EXPECT_EQ(bar->CaptionText(), "10%");
}

// ---------------------------------------------------------------- pulse

TEST_F(ProgressState, PulseRunsDownToFiftyFiveAndBackInFortyTicks) {
    // The alpha starts at 255 with a step of -10. Twenty ticks bring it to 55 and twenty more back
    // to 255; the 41st expected value, 245, shows that it turns at the top too. The ticks are
    // called directly and no event loop runs in between, so the real timer cannot add any.
    bar->SetAnimated(true);
    EXPECT_TRUE(bar->AnimTimer()->Enabled());
    std::vector<int> want;
    for (int a = 245; a >= 55; a -= 10)
        want.push_back(a);
    for (int a = 65; a <= 255; a += 10)
        want.push_back(a);
    want.push_back(245);
    ASSERT_EQ(want.size(), 41u);
    ASSERT_EQ(want[19], 55);
    ASSERT_EQ(want[39], 255);
    bar->Repaints = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        bar->OnMoveTimer(nullptr);
        ASSERT_EQ(bar->PulseAlpha(), want[i]) << "tick " << i + 1;
    }
    EXPECT_EQ(bar->Repaints, 41);
    EXPECT_EQ(bar->PulseStep(), -10);
}

TEST_F(ProgressState, SetAnimatedResetsTheAlphaButNotTheStep) {
    bar->SetAnimated(true);
    for (int i = 0; i < 5; ++i)
        bar->OnMoveTimer(nullptr);
    // Five ticks of 10 down from 255.
    ASSERT_EQ(bar->PulseAlpha(), 205);
    bar->Repaints = 0;
    bar->SetAnimated(true); // already pulsing: reset without a repaint
    EXPECT_EQ(bar->PulseAlpha(), 255);
    EXPECT_EQ(bar->PulseStep(), -10);
    EXPECT_EQ(bar->Repaints, 0);
    EXPECT_TRUE(bar->AnimTimer()->Enabled());

    // From 255 again, twenty ticks go down to 55 and five come back up, which leaves 105 with a
    // rising step. That is the state needed to show that switching off resets the alpha but keeps
    // the step.
    for (int i = 0; i < 25; ++i)
        bar->OnMoveTimer(nullptr);
    ASSERT_EQ(bar->PulseStep(), 10);
    ASSERT_EQ(bar->PulseAlpha(), 105);
    bar->Repaints = 0;
    bar->SetAnimated(false);
    EXPECT_EQ(bar->PulseAlpha(), 255);
    EXPECT_EQ(bar->PulseStep(), 10);
    EXPECT_FALSE(bar->AnimTimer()->Enabled());
    EXPECT_FALSE(bar->Animated());
    EXPECT_EQ(bar->Repaints, 1);

    // Either sign of the step: the first tick after a start gives 245.
    bar->SetAnimated(true);
    // The step is still +10 here while the alpha is 255. The tick has to turn the step round at
    // the upper end instead of adding to it, or the alpha would leave the range of a byte.
    bar->OnMoveTimer(nullptr);
    EXPECT_EQ(bar->PulseAlpha(), 245);
}

// ---------------------------------------------------------------- prototype

TEST_F(ProgressState, PrototypeMarginAndHeightAreCopiedOnce) {
    CountingProgress proto(nullptr);
    auto pic = ColumnsBitmap(28, 40);
    proto.SetImages(pic.get());
    proto.SetMargin(12);
    bar->SetPrototype(&proto);
    EXPECT_EQ(bar->Prototype(), &proto);
    EXPECT_EQ(bar->Margin(), 12);
    EXPECT_EQ(bar->Height(), 20);

    // Both values are changed after linking so that a live connection would show: the margin would
    // become 3 and the height 80 / 2 = 40.
    proto.SetMargin(3);
    auto tall = ColumnsBitmap(28, 80);
    proto.SetImages(tall.get());
    EXPECT_EQ(bar->Margin(), 12) << "later changes do not reach the linked control";
    EXPECT_EQ(bar->Height(), 20);

    bar->Repaints = 0;
    bar->SetPrototype(nullptr);
    EXPECT_EQ(bar->Prototype(), nullptr);
    EXPECT_EQ(bar->Margin(), 12);
    EXPECT_EQ(bar->Height(), 20);
    // Unlinking neither restores the earlier margin and height nor asks for a repaint; a caller
    // who wants the change seen at once has to request it.
    EXPECT_EQ(bar->Repaints, 0);
}

// The margin is taken from the prototype in any case, but the height only from a prototype that
// has a picture. Otherwise the bar keeps the 20 rows it had.
TEST_F(ProgressState, PrototypeWithEmptyImagesKeepsTheHeight) {
    CountingProgress proto(nullptr);
    proto.SetMargin(6);
    bar->SetPrototype(&proto);
    EXPECT_EQ(bar->Margin(), 6);
    EXPECT_EQ(bar->Height(), 20);
    EXPECT_EQ(bar->Repaints, 1);
}

TEST_F(ProgressState, DestroyedPrototypeClearsTheLinkWithoutARepaint) {
    auto proto = std::make_unique<CountingProgress>(nullptr);
    auto pic = ColumnsBitmap(28, 40);
    proto->SetImages(pic.get());
    bar->SetPrototype(proto.get());
    bar->Repaints = 0;
    // At position 350 the fill covers the whole bar. The margin is 0, so all 28 source columns are
    // stretched over 350, and column 349 shows source column 349 * 28 / 350 = 27.
    bar->SetPosition(350);
    PixelSurface linked(350, -20);
    bar->PaintTo(linked.dc(), 0, 0);
    ASSERT_EQ(SourceColumnOf(linked.Get(349, 10), true), 27) << "the prototype's picture";
    bar->Repaints = 0;
    proto.reset();
    EXPECT_EQ(bar->Prototype(), nullptr);
    // The link is cleared while the prototype is being destroyed, and the bar keeps its old look
    // on the screen until something else makes it paint.
    EXPECT_EQ(bar->Repaints, 0);
    // Painting afterwards reads only the own (empty) picture: the background
    // colour everywhere, no column of the prototype's.
    PixelSurface s(350, -20);
    s.Fill(Px{9, 9, 9, 255});
    bar->PaintTo(s.dc(), 0, 0);
    // Needed before the scan below: the filler matches no picture column either, so a paint that
    // did nothing would pass the scan.
    EXPECT_FALSE(s.Get(0, 0) == (Px{9, 9, 9, 255})) << "nothing painted";
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 350; ++x) {
            ASSERT_EQ(SourceColumnOf(s.Get(x, y), false), -1) << x << "," << y;
            ASSERT_EQ(SourceColumnOf(s.Get(x, y), true), -1) << x << "," << y;
        }
}

// Here the two bars also know each other through their common owner. Deleting the prototype takes
// it out of the owner, which frees only the linked bar at the end of the test.
TEST_F(ProgressState, DestroyedPrototypeOfTheSameOwnerClearsTheLink) {
    vcl::TComponent owner(nullptr);
    auto* proto = new CountingProgress(&owner);
    auto* linked = new CountingProgress(&owner);
    linked->SetPrototype(proto);
    delete proto;
    EXPECT_EQ(linked->Prototype(), nullptr);
}

// Records which components told it they go.
class WatchingProgress : public CountingProgress {
public:
    using CountingProgress::CountingProgress;
    // Noted before the call is passed on, so the record does not depend on what the base class
    // does with the message. Only removals are kept.
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
        if (Operation == vcl::opRemove)
            Gone.push_back(reinterpret_cast<std::uintptr_t>(AComponent));
        CountingProgress::Notification(AComponent, Operation);
    }
    std::vector<std::uintptr_t> Gone; // addresses only: the senders are freed
};

TEST_F(ProgressState, RelinkingLeavesNoStaleWatch) {
    // None of these bars has an owner, so a removal message can reach linked only through the
    // watch that SetPrototype sets up. An empty list therefore means that the watch was taken
    // down.
    auto linked = std::make_unique<WatchingProgress>(nullptr);
    auto first = std::make_unique<WatchingProgress>(nullptr);
    auto second = std::make_unique<WatchingProgress>(nullptr);
    linked->SetPrototype(first.get());
    linked->SetPrototype(second.get());
    first.reset();
    EXPECT_TRUE(linked->Gone.empty()) << "the old prototype still told the control it went";
    EXPECT_EQ(linked->Prototype(), second.get());
    // Unlinked, the prototype no longer calls back into it when it goes.
    linked->SetPrototype(nullptr);
    second.reset();
    EXPECT_TRUE(linked->Gone.empty()) << "the unlinked prototype still told the control it went";
    // The linked control goes first; its prototype must not call back into
    // it (the sanitizer build sees any such call).
    auto third = std::make_unique<WatchingProgress>(nullptr);
    linked->SetPrototype(third.get());
    // The control that goes must take itself off its prototype's list; otherwise destroying third
    // would call into freed memory.
    linked.reset();
    third.reset();
}

TEST_F(ProgressState, ControlCanBeItsOwnPrototype) {
    auto pic = ColumnsBitmap(28, 40);
    bar->SetImages(pic.get());
    bar->SetMargin(5);
    // A bar linked to itself copies its own margin, which must survive that. With a margin of 5
    // the right cap covers columns 345 to 349 and shows source columns 23 to 27.
    bar->SetPrototype(bar.get());
    EXPECT_EQ(bar->Prototype(), bar.get());
    EXPECT_EQ(bar->Margin(), 5);
    // It paints its own picture and can still go (no watch on itself).
    bar->SetPosition(350);
    PixelSurface s(350, -20);
    bar->PaintTo(s.dc(), 0, 0);
    EXPECT_EQ(SourceColumnOf(s.Get(349, 10), true), 27);
    EXPECT_EQ(SourceColumnOf(s.Get(0, 10), true), 0);
    // Destroyed here, inside the test, so that a failure belongs to this case. TearDown does not
    // touch the bar, so the empty pointer does no harm.
    bar.reset();
    EXPECT_EQ(bar, nullptr);
}

// ---------------------------------------------------------------- class table

TEST(ProgressClass, OwnPropertiesComeAfterTheInheritedOnes) {
    EnsureGui();
    const vcl::TClassInfo& info = TKestroProgress::ClassInfo();
    std::vector<std::string> names;
    for (const vcl::TPropInfo* p : info.Properties())
        names.push_back(p->Name);
    // The order is part of the contract: the form writer puts properties out in this order, so
    // moving one changes the text of stored forms.
    const std::vector<std::string> own = {
        "Images",          "ShowText",    "Animated",     "TextShadow", "Position",
        "Margin",          "TextXOffset", "AnimInterval", "Style",      "TextAlignment",
        "TextShadowColor", "Prototype",   "Font",         "Color",      "ParentColor"};
    // An assertion, not an expectation, because the subtraction below would start before the first
    // element if there were fewer names.
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(own.size()),
                                       names.end()),
              own);
    for (const char* base : {"Left", "Top", "Width", "Height"}) {
        auto it = std::find(names.begin(), names.end(), base);
        EXPECT_NE(it, names.end()) << base;
        EXPECT_LT(it - names.begin(),
                  names.end() - names.begin() - static_cast<std::ptrdiff_t>(own.size()))
            << base << " comes before the own properties";
    }

    EXPECT_EQ(info.FindProperty("Images")->Kind, vcl::tkClass);
    EXPECT_EQ(info.FindProperty("Images")->PropClass, &vcl::TBitmap::ClassInfo());
    // A component reference is stored as the name of another component, as in "Prototype = Bar1",
    // while the tkClass properties are objects that belong to the bar itself.
    EXPECT_EQ(info.FindProperty("Prototype")->Kind, vcl::tkComponentRef);
    EXPECT_EQ(info.FindProperty("Font")->Kind, vcl::tkClass);
}

// What a form file holds of a bar: nothing of its own while it is as new;
// once changed, each own property in the class's order, and the text read
// back gives the same bar.
TEST(ProgressClass, ANewBarStoresNothingOfItsOwnAndAChangedOneReadsBack) {
    EnsureGui();
    // The scalar properties only, in class order. Images, Prototype and Font are left out, and the
    // filter in stored drops the inherited ones such as the size.
    const std::vector<std::string> own = {
        "ShowText",     "Animated", "TextShadow",    "Position",        "Margin", "TextXOffset",
        "AnimInterval", "Style",    "TextAlignment", "TextShadowColor", "Color",  "ParentColor"};
    auto stored = [&](TKestroProgress& bar) {
        std::vector<std::string> names;
        for (const vcl::dfm::Property& p : vcl::WriteComponent(&bar).properties)
            if (std::find(own.begin(), own.end(), p.name) != own.end()) names.push_back(p.name);
        return names;
    };
    TKestroProgress fresh(nullptr);
    fresh.SetName("Bar1");
    EXPECT_EQ(stored(fresh), std::vector<std::string>{});

    // The shadow switches on only where the system offers it.
    win::testing::SetManifestOverride(Manifest(true));
    win::testing::ResetModules();
    TKestroProgress bar(nullptr);
    bar.SetName("Bar1");
    bar.SetShowText(false);
    bar.SetAnimated(true);
    bar.SetTextShadow(true);
    bar.SetPosition(118);
    bar.SetMargin(3);
    bar.SetTextXOffset(-2);
    bar.SetAnimInterval(40);
    bar.SetStyle(KP::psStretch);
    bar.SetTextAlignment(KP::ptaPosition);
    bar.SetTextShadowColor(vcl::clRed);
    // Setting a colour accounts for two entries of the list: Color itself and ParentColor, which
    // is not set directly here but no longer has its default.
    bar.SetColor(vcl::clYellow);
    EXPECT_EQ(stored(bar), own);

    TKestroProgress back(nullptr);
    // The manifest override must still be in force at this point, as reading the text runs
    // SetTextShadow, which asks the system again and would store false without the offer.
    vcl::ReadComponentText(&back, vcl::WriteComponentText(&bar));
    EXPECT_EQ(vcl::WriteComponentText(&back), vcl::WriteComponentText(&bar));
    EXPECT_EQ(back.Position(), 118);
    EXPECT_EQ(back.Style(), KP::psStretch);
    EXPECT_TRUE(back.Animated());
    EXPECT_EQ(back.AnimInterval(), 40);
    EXPECT_TRUE(back.TextShadow());
    // These tests have no fixture with a TearDown, so the override is cleared by hand; left in
    // place, it would reach the tests that run afterwards in the same process.
    win::testing::SetManifestOverride(std::nullopt);
    win::testing::ResetModules();
}

TEST(ProgressClass, StreamSettersRunThroughThePropertyTable) {
    EnsureGui();
    const vcl::TClassInfo& info = TKestroProgress::ClassInfo();
    CountingProgress bar(nullptr);
    bar.SetBounds(0, 0, 350, 20);
    bar.SetReading(true);
    // Values go in as a form reader would pass them, enumerations and colours by identifier, so
    // this checks the property table's conversions as well as the setters.
    info.FindProperty("Position")->SetValue(&bar, vcl::TValue(118));
    info.FindProperty("Style")->SetValue(&bar, vcl::TValue::Ident("psStretch"));
    info.FindProperty("TextAlignment")->SetValue(&bar, vcl::TValue::Ident("ptaPosition"));
    info.FindProperty("TextShadowColor")->SetValue(&bar, vcl::TValue::Ident("clRed"));
    info.FindProperty("AnimInterval")->SetValue(&bar, vcl::TValue(0));
    bar.SetReading(false);
    EXPECT_EQ(bar.Position(), 118);
    EXPECT_EQ(bar.CaptionText(), "33%");
    EXPECT_EQ(bar.Style(), KP::psStretch);
    EXPECT_EQ(bar.TextAlignment(), KP::ptaPosition);
    EXPECT_EQ(bar.TextShadowColor(), vcl::clRed);
    EXPECT_EQ(bar.AnimInterval(), 1);
    EXPECT_EQ(bar.Repaints, 1) << "only the position repaints while reading";

    CountingProgress other(nullptr);
    info.FindProperty("Prototype")
        ->SetValue(&bar, vcl::TValue(static_cast<vcl::TComponent*>(&other)));
    EXPECT_EQ(bar.Prototype(), &other);
    vcl::TComponent notABar(nullptr);
    // A reference travels as a plain TComponent, so the property has to check the real class. The
    // refusal comes before anything is changed, which is why the link to other is still there
    // afterwards.
    EXPECT_THROW(info.FindProperty("Prototype")->SetValue(&bar, vcl::TValue(&notABar)),
                 vcl::Exception);
    EXPECT_EQ(bar.Prototype(), &other);
}

TEST(ProgressClass, ImagesDataIsReadStraightIntoTheOwnBitmap) {
    EnsureGui();
    const vcl::TClassInfo& info = TKestroProgress::ClassInfo();
    CountingProgress bar(nullptr);
    bar.SetBounds(0, 0, 350, 17);
    auto pic = ColumnsBitmap(28, 40);
    const vcl::TBytes data = pic->WriteData();

    // The property hands out the bar's own bitmap, not a copy, so data read into it never passes
    // through SetImages. That is why the height stays 17 and is not set to 40 / 2 = 20.
    vcl::TPersistent* images = info.FindProperty("Images")->GetObject(&bar);
    ASSERT_EQ(images, bar.Images());
    const vcl::TPropInfo* dataProp = images->ClassType()->FindProperty("Data");
    ASSERT_NE(dataProp, nullptr);
    bar.SetReading(true);
    dataProp->SetValue(images, vcl::TValue(data));
    bar.SetReading(false);
    EXPECT_EQ(bar.Images()->Width(), 28);
    EXPECT_EQ(bar.Images()->Height(), 40);
    EXPECT_EQ(bar.Height(), 17) << "the stored height stays";
    // Row 30 lies in the fill half, rows 20 to 39. A pixel takes four bytes in the order blue,
    // green, red, alpha, so offset 4 * 3 + 1 is the green of column 3.
    EXPECT_EQ(bar.Images()->ScanLine(30)[4 * 3 + 1], 200) << "lower half, column 3";
}

TEST(ProgressClass, FormStreamCreatesLinksAndUnlinksBars) {
    EnsureGui();
    // The picture as a stream stores it: hex lines inside braces.
    auto pic = ColumnsBitmap(28, 40);
    const vcl::TBytes data = pic->WriteData();
    std::string hex;
    const char* digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < data.size(); ++i) {
        // A line break before every 32 bytes gives lines of 64 digits. The high half of a byte
        // comes first: 0x2A becomes "2A".
        if (i % 32 == 0) hex += "\n      ";
        hex += digits[data[i] >> 4];
        hex += digits[data[i] & 15];
    }
    // Width stands before Position because the caption is built when the position is set: 118 of
    // 350 gives 33%. A width that came later would not rebuild the text.
    const std::string text = "object Form1: TForm\n"
                             "  object Bar1: TKestroProgress\n"
                             "    Width = 350\n"
                             "    Height = 17\n"
                             "    Images.Data = {" +
                             hex +
                             "}\n"
                             "    Position = 118\n"
                             "    Margin = 12\n"
                             "    TextXOffset = 5\n"
                             "    Style = psStretch\n"
                             "    TextAlignment = ptaPosition\n"
                             "    TextShadowColor = 16118249\n"
                             "  end\n"
                             "  object Bar2: TKestroProgress\n"
                             "    Width = 175\n"
                             "    Height = 5\n"
                             "    Prototype = Bar1\n"
                             "  end\n"
                             "end\n";
    vcl::TForm form(nullptr);
    vcl::ReadComponentText(&form, text);
    auto* bar1 = dynamic_cast<TKestroProgress*>(form.FindComponent("Bar1"));
    auto* bar2 = dynamic_cast<TKestroProgress*>(form.FindComponent("Bar2"));
    ASSERT_NE(bar1, nullptr);
    ASSERT_NE(bar2, nullptr);
    EXPECT_EQ(bar1->Images()->Width(), 28);
    EXPECT_EQ(bar1->Images()->Height(), 40);
    EXPECT_EQ(bar1->Height(), 17) << "the picture is read in place, the stored height stays";
    EXPECT_EQ(bar1->Position(), 118);
    EXPECT_EQ(bar1->CaptionText(), "33%");
    EXPECT_EQ(bar1->Style(), KP::psStretch);
    EXPECT_EQ(bar1->TextAlignment(), KP::ptaPosition);
    EXPECT_EQ(bar1->TextShadowColor(), 16118249);
    EXPECT_FALSE(bar1->ComponentState().Contains(vcl::csReading));

    EXPECT_EQ(bar2->Prototype(), bar1);
    EXPECT_EQ(bar2->Margin(), 12);
    // Linking replaces the stored 5 with half the rows of the prototype's picture, 40 / 2 = 20. It
    // does not take the first bar's own height, which is 17.
    EXPECT_EQ(bar2->Height(), 20);
    EXPECT_EQ(bar2->CaptionText(), "") << "Position 0 is not stored, so never set";

    PixelSurface before(175, -20);
    bar2->PaintTo(before.dc(), 0, 0);
    EXPECT_EQ(SourceColumnOf(before.Get(0, 5), false), 0) << "the first bar's track";
    // Deleting the bar also takes it out of the form, so the form does not free it a second time.
    delete bar1;
    EXPECT_EQ(bar2->Prototype(), nullptr);
    PixelSurface s(175, -20);
    bar2->PaintTo(s.dc(), 0, 0);
    for (int x : {0, 12, 100, 174})
        EXPECT_EQ(SourceColumnOf(s.Get(x, 5), false), -1) << x;
}

TEST(ProgressClass, RegisteredByNameAndOnTheSamplesPage) {
    EnsureGui();
    ASSERT_EQ(vcl::GetClass("TKestroProgress"), &TKestroProgress::ClassInfo());
    vcl::TComponent owner(nullptr);
    // The lookup ignores case, and the class is found by name before Register is called below;
    // that call is made for the palette page.
    vcl::TComponent* made = vcl::FindClass("tkestroprogress").Create(&owner);
    ASSERT_NE(dynamic_cast<TKestroProgress*>(made), nullptr);
    EXPECT_EQ(made->Owner(), &owner);

    KestroProgress::Register();
    const auto page = vcl::PaletteClasses("Samples");
    EXPECT_NE(std::find(page.begin(), page.end(), &TKestroProgress::ClassInfo()), page.end());
}

} // namespace

namespace {

// A bar too large for a paint buffer says which bar it is, by its name or,
// unnamed, by its class.
TEST(ProgressPaintBuffer, RefusalNamesTheBar) {
    EnsureGui();
    for (const char* name : {"Huge", ""}) {
        TKestroProgress huge(nullptr);
        huge.SetName(name);
        // 40000 * 40000 pixels of four bytes are 6.4 billion bytes, more than 32 bits can count.
        // The target is only 4 by 4, so the refusal has to concern the bar's own buffer.
        huge.SetBounds(0, 0, 40000, 40000);
        auto target = std::make_unique<testsupport::PixelSurface>(4, -4);
        try {
            huge.PaintTo(target->dc(), 0, 0);
            ADD_FAILURE() << "a 6 GB paint buffer was made";
        } catch (const vcl::Exception& e) {
            const std::string expected = *name ? "of Huge" : "of a TKestroProgress";
            // The message must end with the name. The length is compared first because the
            // subtraction is unsigned: for a shorter message it would wrap round and compare would
            // throw.
            EXPECT_TRUE(e.Message().size() >= expected.size() &&
                        e.Message().compare(e.Message().size() - expected.size(), expected.size(),
                                            expected) == 0)
                << e.Message();
        }
    }
}

} // namespace

// ---------------------------------------------------------------- what both bars share

namespace {

template <class Bar> class SharedBar : public ::testing::Test {
protected:
    void SetUp() override { EnsureGui(); }
};

using BothBars = ::testing::Types<TKestroProgress, TKestroAniProgress>;
TYPED_TEST_SUITE(SharedBar, BothBars);

// The bitmaps a bar owns (not the ones it may borrow from a prototype).
std::vector<vcl::TBitmap*> OwnBitmaps(TKestroProgress& Bar) {
    // The overloads let one typed test handle both bars. The test expects exactly one release for
    // each bitmap listed, so a bitmap added to a bar has to be added here too.
    return {Bar.Images()};
}
std::vector<vcl::TBitmap*> OwnBitmaps(TKestroAniProgress& Bar) {
    return {Bar.MainBitmap(), Bar.BackBitmap(), Bar.ForeBitmap()};
}

// A prototype that only leaves its owner still exists: the link stays, and
// so does the watch that drops it once the prototype is destroyed.
TYPED_TEST(SharedBar, PrototypeThatLeavesItsOwnerStaysLinkedUntilDestroyed) {
    for (bool sameOwner : {true, false}) {
        SCOPED_TRACE(sameOwner ? "bar in the prototype's owner" : "bar without owner");
        auto owner = std::make_unique<vcl::TComponent>(nullptr);
        auto* proto = new TypeParam(owner.get());
        // Owns the bar only in the second round; in the first the owner frees it. Being declared
        // after owner, it goes first.
        std::unique_ptr<TypeParam> loose;
        TypeParam* bar = nullptr;
        if (sameOwner) {
            bar = new TypeParam(owner.get());
        } else {
            loose = std::make_unique<TypeParam>(nullptr);
            bar = loose.get();
        }
        bar->SetPrototype(proto);
        // From here on nobody owns the prototype, so the test deletes it itself further down.
        owner->RemoveComponent(proto);
        ASSERT_EQ(proto->Owner(), nullptr);
        EXPECT_EQ(bar->Prototype(), proto) << "the link dropped while the prototype lives";
        // For TKestroProgress this branch is discarded and not instantiated, so the members used
        // in it need to exist only in TKestroAniProgress.
        if constexpr (std::is_same_v<TypeParam, TKestroAniProgress>) {
            EXPECT_EQ(bar->ActiveMain(), proto->MainBitmap()) << "fell back to the own bitmaps";
        }
        delete proto;
        EXPECT_EQ(bar->Prototype(), nullptr) << "the destroyed prototype stays linked";
        if constexpr (std::is_same_v<TypeParam, TKestroAniProgress>) {
            EXPECT_EQ(bar->ActiveMain(), bar->MainBitmap());
        }
    }
}

// Runs Fn when the last copy of it goes. Held by a bitmap's OnChange, it
// tells the moment the bitmap is released.
struct OnRelease {
    std::function<void()> Fn;
    ~OnRelease() {
        if (Fn) Fn();
    }
};

// A tick after the bar began to release what it owns would step and paint
// from freed bitmaps: the timer is stopped before the first of them goes.
TYPED_TEST(SharedBar, DestroyedWhileAnimatingStopsTheTimerBeforeReleasingItsBitmaps) {
    // The animation runs only on the screen: the bar goes on a shown form.
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 120, 60);
    // Made without an owner, so that the test alone decides when the bar is destroyed; the form is
    // only its parent.
    auto* bar = new TypeParam(nullptr);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 40, 12);
    bar->SetAnimated(true);
    form.Show();
    const vcl::TTimer* timer = bar->AnimTimer();
    QElapsedTimer clock;
    clock.start();
    while (!timer->Active() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(timer->Active()) << "the timer must really run for this test to mean anything";
    const std::vector<vcl::TBitmap*> owned = OwnBitmaps(*bar);
    std::vector<bool> runningAtRelease;
    for (vcl::TBitmap* b : owned) {
        // Held through a shared pointer because a std::function copies what it captures. A guard
        // captured by value would fire whenever one of those copies went, not once with the
        // bitmap.
        auto guard = std::make_shared<OnRelease>();
        guard->Fn = [&runningAtRelease, timer] {
            // This runs in the middle of the bar's destruction and reads the bar's timer, so the
            // timer object itself has to outlive the bitmaps.
            runningAtRelease.push_back(timer->Enabled() || timer->Active());
        };
        // The handler does nothing when called; it is there to hold the guard. Once the local
        // pointer goes at the end of this round, the bitmap has the last reference.
        b->OnChange = [guard](vcl::TObject*) {};
    }
    delete bar;
    // The pointers in owned are dangling by now; only their number is used.
    ASSERT_EQ(runningAtRelease.size(), owned.size()) << "not every owned bitmap was released";
    for (std::size_t i = 0; i < owned.size(); ++i)
        EXPECT_FALSE(runningAtRelease[i]) << "bitmap " << i << " released while the timer runs";
}

// A bar without a Hint is named by the nearest group box around it.
TEST(BarGroupCaption, NearestGroupBoxAroundTheControl) {
    EnsureGui();
    vcl::TForm form(nullptr);
    form.SetCaption("Form");
    auto* outer = new vcl::TGroupBox(&form);
    outer->SetParent(&form);
    outer->SetCaption("Outer");
    // The form owns every control here, while the parents are nested. "Inner" can therefore be
    // found only by walking up the parents, not the owners.
    auto* inner = new vcl::TGroupBox(&form);
    inner->SetParent(outer);
    inner->SetCaption("Inner");
    auto* deep = new TKestroProgress(&form);
    deep->SetParent(inner);
    auto* loose = new TKestroAniProgress(&form);
    loose->SetParent(&form);
    EXPECT_EQ(GroupCaption(deep), "Inner");
    EXPECT_EQ(GroupCaption(inner), "Outer"); // its own caption is not its group's
    EXPECT_EQ(GroupCaption(loose), "");      // the form is no group box
    EXPECT_EQ(GroupCaption(nullptr), "");
    // Without a Hint the bar is announced by its group's caption; a Hint, once set, takes
    // precedence.
    EXPECT_EQ(deep->AccessibleName(), "Inner");
    deep->SetHint("Download");
    EXPECT_EQ(deep->AccessibleName(), "Download");
}

} // namespace
