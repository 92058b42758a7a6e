// TKestroAniProgress state: construction, the setters (what they store,
// whether they repaint, also while read from a stream), the caption rules,
// the message dispatch, the property table and the registration.
#include "tests/aniprogress_fixture.h"

#include "drawing/ProgressCaption.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "platform/vcl/TypInfo.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace anitest;

namespace {

using TAP = TKestroAniProgress;

// A new bar shows nothing but its background: its own three pictures are
// empty, no caption is drawn, and nothing moves.
TEST(AniProgressState, ANewBarPaintsOnlyItsBackgroundAndStaysStill) {
    auto form = MakeForm();
    // Declared after the form, so it is destroyed before the form that owns and parents it.
    Probe p(form.get());
    p.SetParent(form.get());
    p.SetBounds(0, 0, 60, 14);
    for (vcl::TBitmap* b : {p.MainBitmap(), p.BackBitmap(), p.ForeBitmap()})
        EXPECT_TRUE(b->Empty());
    const auto before = Render(p);
    const Rgb face{0xF0, 0xF0, 0xF0}; // the button face the parent form shows
    // Mismatches are counted and checked once, so a wrong background on this 60 by 14 bar gives
    // one failure with a total and not up to 840 separate ones.
    int other = 0;
    for (int y = 0; y < before->height(); ++y)
        for (int x = 0; x < before->width(); ++x)
            other += RgbOf(before->Get(x, y)) == face ? 0 : 1;
    EXPECT_EQ(other, 0) << "pixels that are not the background";

    // Sixty milliseconds of event processing give a timer that was wrongly left running a chance
    // to tick before the offset and the pixels are compared.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(p.PatternOffset(), 0);
    const auto after = Render(p);
    int changed = 0;
    for (int y = 0; y < after->height(); ++y)
        for (int x = 0; x < after->width(); ++x)
            changed += RgbOf(after->Get(x, y)) == RgbOf(before->Get(x, y)) ? 0 : 1;
    EXPECT_EQ(changed, 0);
}

// ---- repaints ----------------------------------------------------------------------

struct RepaintCase {
    const char* Name;
    std::function<void(Probe&)> Call;
    int Plain;   // repaint requests outside a stream
    int Reading; // ... and while read from one
};

// Each case names a setter call and the number of repaint requests it must cause, once outside a
// stream and once while reading. The picture, margin and position setters ask in both states,
// while the caption setters ask only outside a stream.
TEST(AniProgressState, SettersRepaintOnlyWhenWhatTheyChangeShows) {
    auto tile = MakeTile(3, 2, 0x50);
    // The "same value" rows pass what a new bar already holds: margin 0, position 0, centred text,
    // offset 0. SetMargin(0) still counts 1 because that setter repaints without comparing,
    // whereas SetPosition(0) counts 0. SetShowText likewise repaints for both values, although a
    // new bar already shows its text.
    const std::vector<RepaintCase> cases = {
        {"SetMainBitmap", [&](Probe& p) { p.SetMainBitmap(tile.get()); }, 1, 1},
        {"SetBackBitmap", [&](Probe& p) { p.SetBackBitmap(tile.get()); }, 1, 1},
        {"SetForeBitmap", [&](Probe& p) { p.SetForeBitmap(nullptr); }, 1, 1},
        {"SetMargin same value", [](Probe& p) { p.SetMargin(0); }, 1, 1},
        {"SetMargin", [](Probe& p) { p.SetMargin(-4); }, 1, 1},
        {"SetPosition", [](Probe& p) { p.SetPosition(5); }, 1, 1},
        {"SetPosition same value", [](Probe& p) { p.SetPosition(0); }, 0, 0},
        {"SetAnimInterval", [](Probe& p) { p.SetAnimInterval(40); }, 0, 0},
        {"SetRoundValue negative", [](Probe& p) { p.SetRoundValue(-2); }, 0, 0},
        {"SetShowText true", [](Probe& p) { p.SetShowText(true); }, 1, 0},
        {"SetShowText false", [](Probe& p) { p.SetShowText(false); }, 1, 0},
        {"SetTextAlignment", [](Probe& p) { p.SetTextAlignment(TAP::ptaRight); }, 1, 0},
        {"SetTextAlignment same", [](Probe& p) { p.SetTextAlignment(TAP::ptaCenter); }, 0, 0},
        {"SetTextXOffset", [](Probe& p) { p.SetTextXOffset(3); }, 1, 0},
        {"SetTextXOffset same", [](Probe& p) { p.SetTextXOffset(0); }, 0, 0},
        {"SetTextShadowColor", [](Probe& p) { p.SetTextShadowColor(0x123456); }, 1, 0},
        {"SetTextShadowColor same", [](Probe& p) { p.SetTextShadowColor(0xFFFFFF); }, 0, 0},
        {"SetTextShadow same", [](Probe& p) { p.SetTextShadow(false); }, 0, 0},
        {"SetPrototype none", [](Probe& p) { p.SetPrototype(nullptr); }, 0, 0},
        {"SetPrototype self", [](Probe& p) { p.SetPrototype(&p); }, 1, 1},
    };
    for (const RepaintCase& c : cases) {
        for (bool reading : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (reading ? " while reading" : ""));
            // A new bar for each run keeps the starting values at their defaults; reusing one
            // would turn a later "same value" row into a real change.
            Probe p(nullptr);
            p.SetBounds(0, 0, 50, 10);
            p.SetReading(reading);
            // SetBounds and SetReading may ask for repaints themselves, so the counts are cleared
            // just before the call under test.
            p.ResetCounts();
            c.Call(p);
            EXPECT_EQ(p.Invalidates, reading ? c.Reading : c.Plain);
        }
    }
}

// Turning the shadow on depends on a look-up that may fail on the machine running the test, so the
// expectations adapt to the outcome and do not assume one.
TEST(AniProgressState, TextShadowRepaintsAlsoWhenItFallsBack) {
    for (bool reading : {false, true}) {
        Probe p(nullptr);
        p.SetReading(reading);
        p.ResetCounts();
        p.SetTextShadow(true);
        // Whatever the look-up found, the value changed or fell back: one
        // request outside a stream, none inside.
        EXPECT_EQ(p.Invalidates, reading ? 0 : 1);
        // TextShadow reads back true only if the first call took effect, which decides what the
        // repeated call must do.
        const bool found = p.TextShadow();
        p.ResetCounts();
        p.SetTextShadow(true);
        // With the shadow found, the second call passes the value already held and asks for
        // nothing. After a fallback the value is still false, so passing true counts as a change
        // again and gives one more request outside a stream.
        EXPECT_EQ(p.Invalidates, (found || reading) ? 0 : 1);
    }
}

// While the animation timer runs, a new position is stored and the caption rebuilt without a
// repaint request of its own. With the timer off the setter has to ask for it.
TEST(AniProgressState, PositionRepaintsOnlyWhileTheTimerIsOff) {
    Probe p(nullptr);
    p.SetBounds(0, 0, 100, 10);
    p.SetAnimInterval(100000); // no tick during the test
    p.SetAnimated(true);
    // Stops here if the timer did not start, since the zero repaints expected below would then
    // mean nothing.
    ASSERT_TRUE(p.AnimTimer()->Enabled());
    p.ResetCounts();
    p.SetPosition(30);
    EXPECT_EQ(p.Invalidates, 0);
    EXPECT_EQ(p.Position(), 30);
    EXPECT_EQ(p.CaptionText(), "30%"); // the caption is still rebuilt
    // The counts are not cleared again: switching the timer off asks for no repaint, so the single
    // request seen below belongs to SetPosition(40).
    p.SetAnimated(false);
    p.SetPosition(40);
    EXPECT_EQ(p.Invalidates, 1);
    EXPECT_EQ(p.CaptionText(), "40%");
}

// The same rule seen from the other end: this counts real paints delivered by the event loop, not
// requests, so the form has to be shown first.
TEST(AniProgressState, PositionPaintsThroughTheEventLoopOnlyWhenTheTimerIsOff) {
    auto form = MakeForm();
    auto* p = new Probe(form.get());
    p->SetParent(form.get());
    p->SetBounds(0, 0, 100, 10);
    p->SetAnimInterval(100000);
    form->Show();
    QApplication::processEvents();
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "timer on" : "timer off");
        p->SetAnimated(animated);
        // Drains the paints left over from showing the form or switching the timer, so that the
        // count cleared next covers the position change alone.
        QApplication::processEvents();
        p->ResetCounts();
        // Adding 10 gives 10 in the first round and 20 in the second. The value must differ each
        // time, because setting an equal position asks for no repaint.
        p->SetPosition(p->Position() + 10);
        QApplication::processEvents();
        EXPECT_EQ(p->Paints, animated ? 0 : 1);
    }
    p->SetAnimated(false);
}

// Switching the animation on or off touches the timer only: the pattern keeps its offset, and no
// repaint is requested.
TEST(AniProgressState, AnimatedSwitchesTheTimerWithoutRepaintOrReset) {
    Probe p(nullptr);
    p.SetMainBitmap(MakeTile(5, 1, 0x40).get());
    // Ticks are made by calling the handler directly, so the offset is exactly 2 whatever the
    // clock does. The offsets reached here, up to 3, stay below the tile's 5 columns.
    p.OnMoveTimer(nullptr);
    p.OnMoveTimer(nullptr);
    p.SetAnimInterval(100000);
    p.ResetCounts();
    // The list repeats true and false as well as alternating them, so setting the state already
    // held is covered too, and it ends with the timer off.
    for (bool on : {true, true, false, false, true, false}) {
        p.SetAnimated(on);
        EXPECT_EQ(p.Animated(), on);
        EXPECT_EQ(p.AnimTimer()->Enabled(), on);
    }
    EXPECT_EQ(p.Invalidates, 0);
    EXPECT_EQ(p.PatternOffset(), 2);
    p.OnMoveTimer(nullptr);
    EXPECT_EQ(p.PatternOffset(), 3); // goes on from where it stopped
}

// The one test here that lets real timer ticks move the pattern, so it waits on conditions with a
// time limit and does not expect an exact number of steps.
TEST(AniProgressState, TimerTicksStepTheAnimationUntilStopped) {
    auto form = MakeForm();
    Probe p(form.get());
    p.SetParent(form.get());
    p.SetBounds(0, 0, 60, 14);
    form->Show();
    // Fifty columns leave plenty of room for the offset to reach 3 and be seen there.
    p.SetMainBitmap(MakeTile(50, 1, 0x40).get());
    p.SetAnimInterval(1);
    p.SetAnimated(true);
    QElapsedTimer clock;
    clock.start();
    // The five second limit keeps a dead timer from hanging the test; the check after the loop
    // then reports the offset that was reached.
    while (p.PatternOffset() < 3 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(p.PatternOffset(), 3) << "the timer drives OnMoveTimer";
    p.SetAnimated(false);
    // Read after the timer is off, as ticks may have taken the offset past 3 by then.
    const int stopped = p.PatternOffset();
    clock.restart();
    // Fifty milliseconds is many times the 1 ms interval, so a timer still running would very
    // likely move the offset.
    while (clock.elapsed() < 50)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(p.PatternOffset(), stopped) << "no tick after the timer stopped";
}

// Intervals below 1 are stored as 1, and there is no upper limit: INT32_MAX is kept unchanged.
TEST(AniProgressState, AnimIntervalIsAtLeastOneAndDrivesTheTimer) {
    struct Case {
        int Given, Stored;
    };
    for (Case c : {Case{25, 25}, Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{INT32_MIN, 1},
                   Case{INT32_MAX, INT32_MAX}}) {
        Probe p(nullptr);
        p.SetAnimInterval(c.Given);
        EXPECT_EQ(p.AnimInterval(), c.Stored) << c.Given;
        // The timer must get the corrected value and not the one passed in: -5 converted to
        // unsigned would be 4294967291 with a 32-bit int, not 1.
        EXPECT_EQ(p.AnimTimer()->Interval(), static_cast<unsigned>(c.Stored)) << c.Given;
    }
}

// The comparison with the current value comes before negatives are turned into 0. Passing 0 to a
// bar at 0 does nothing, but -3 differs from 0, so the region pass runs once although the stored
// value ends up as 0 again.
TEST(AniProgressState, RoundValueComparesTheValueAsPassedAndStoresNoNegative) {
    struct Case {
        int Start, Given, Stored, RegionPasses;
    };
    // Unparented bars: any positive value would need a window, so only
    // zero and negatives here; the region cases have their own tests.
    for (Case c : {Case{0, 0, 0, 0}, Case{0, -3, 0, 1}, Case{0, INT32_MIN, 0, 1}}) {
        Probe p(nullptr);
        p.ResetCounts();
        p.SetRoundValue(c.Given);
        EXPECT_EQ(p.RoundValue(), c.Stored) << c.Given;
        EXPECT_EQ(p.RegionPasses, c.RegionPasses) << c.Given;
        // Even the case that runs a region pass must not create a window, as there is no rounding
        // to apply.
        EXPECT_FALSE(p.HandleAllocated());
    }
}

// ---- caption ----------------------------------------------------------------

TEST(AniProgressState, CaptionFollowsPositionAndShowTextOnly) {
    // The caption is position * 100 / width, cut toward zero. At width 350, 118 gives 33.7 and
    // shows 33%, and -5 gives -1.4 and shows -1%.
    Probe p(nullptr);
    p.SetBounds(0, 0, 350, 17);
    // A new bar is already at 0, so this call changes nothing and the caption stays empty.
    p.SetPosition(0);
    EXPECT_EQ(p.CaptionText(), "") << "a new bar never shows 0% on its own";
    struct Step {
        std::function<void()> Do;
        const char* Caption;
    };
    // The steps share one bar and build on each other, so their order matters. Hiding the text
    // keeps the old caption, and a position set while hidden does not rebuild it; showing it again
    // does. A new width alone leaves 57%, until SetShowText(true) recalculates 200 * 100 / 175 as
    // 114%. INT32_MAX * 100 does not fit in 32 bits, so the product needs a wider type. At width 0
    // a rebuild gives an empty caption and no division.
    const std::vector<Step> steps = {
        {[&] { p.SetPosition(118); }, "33%"},
        {[&] { p.SetPosition(-5); }, "-1%"},
        {[&] { p.SetPosition(400); }, "114%"},
        {[&] { p.SetShowText(false); }, "114%"},
        {[&] { p.SetPosition(200); }, "114%"},
        {[&] { p.SetShowText(true); }, "57%"},
        {[&] { p.SetWidth(175); }, "57%"},
        {[&] { p.SetShowText(true); }, "114%"},
        {[&] { p.SetPosition(INT32_MAX); }, "1227133512%"},
        {[&] { p.SetWidth(0); }, "1227133512%"},
        {[&] { p.SetShowText(true); }, ""},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].Do();
        EXPECT_EQ(p.CaptionText(), steps[i].Caption) << "step " << i;
    }
}

// Checks the rectangle and flags that reach the text drawing call, not pixels, so the result does
// not depend on the font.
TEST(AniProgressState, CaptionUsesTheBarsLayout) {
    Probe p(nullptr);
    p.SetBounds(0, 0, 200, 20);
    p.SetTextXOffset(7);
    p.SetTextAlignment(TAP::ptaRight);
    p.SetPosition(50);
    std::vector<caption_testing::TTextCall> calls;
    caption_testing::SetTextCallObserver(
        [&](const caption_testing::TTextCall& c) { calls.push_back(c); });
    Render(p);
    p.SetShowText(false);
    Render(p);
    // Removed before the assertions: the observer refers to the local vector, and a failing ASSERT
    // returns from the test at once.
    caption_testing::SetTextCallObserver(nullptr);
    ASSERT_EQ(calls.size(), 1u) << "drawn once while shown, not at all while hidden";
    EXPECT_EQ(calls[0].Text, "25%");
    EXPECT_EQ(calls[0].Rect.left, 7);
    // The offset narrows the rectangle from both sides: left is 7 and right is 200 - 7 = 193. The
    // caption is 50 * 100 / 200 = 25%.
    EXPECT_EQ(calls[0].Rect.right, 193);
    EXPECT_EQ(calls[0].Rect.bottom, 20);
    EXPECT_EQ(calls[0].Flags, win::DT_SINGLELINE | win::DT_VCENTER | win::DT_RIGHT);
}

// ---- messages ----------------------------------------------------------------

TEST(AniProgressState, CreationMessageIsHandledHereAndNotPassedOn) {
    // The probe records each message that reaches DefaultHandler, so an empty list after WM_CREATE
    // means the bar consumed it. The other messages must each arrive there exactly once.
    Probe p(nullptr);
    p.ResetCounts();
    p.Perform(vcl::WM_CREATE);
    EXPECT_TRUE(p.DefaultHandled.empty());
    for (vcl::Cardinal msg :
         {vcl::Cardinal{vcl::WM_SIZE}, vcl::Cardinal{vcl::WM_DESTROY}, vcl::Cardinal{0x0400}}) {
        p.ResetCounts();
        p.Perform(msg);
        EXPECT_EQ(p.DefaultHandled, std::vector<vcl::Cardinal>{msg});
    }
}

// ---- property table and registration ----------------------------------------------

TEST(AniProgressState, OwnPropertiesInStreamOrder) {
    const vcl::TClassInfo& info = TAP::ClassInfo();
    struct Want {
        const char* Name;
        vcl::TTypeKind Kind;
    };
    const std::vector<Want> own = {
        {"MainBitmap", vcl::tkClass},
        {"BackBitmap", vcl::tkClass},
        {"ForeBitmap", vcl::tkClass},
        {"Animated", vcl::tkEnumeration},
        {"ShowText", vcl::tkEnumeration},
        {"TextShadow", vcl::tkEnumeration},
        {"Position", vcl::tkInteger},
        {"AnimInterval", vcl::tkInteger},
        {"Margin", vcl::tkInteger},
        {"RoundValue", vcl::tkInteger},
        {"TextXOffset", vcl::tkInteger},
        {"TextAlignment", vcl::tkEnumeration},
        {"TextShadowColor", vcl::tkInteger},
        {"Prototype", vcl::tkComponentRef},
        {"Font", vcl::tkClass},
    };
    // This list holds inherited properties too. The bar's own are taken to start at MainBitmap and
    // must fill the rest of the list.
    const auto& props = info.Properties();
    auto first = std::find_if(props.begin(), props.end(),
                              [](const vcl::TPropInfo* p) { return p->Name == "MainBitmap"; });
    ASSERT_NE(first, props.end());
    // An ASSERT, because the loop below indexes by the expected count of 15 and would run past the
    // end of a shorter list.
    ASSERT_EQ(props.end() - first, static_cast<std::ptrdiff_t>(own.size()));
    for (std::size_t i = 0; i < own.size(); ++i) {
        const vcl::TPropInfo* p = first[static_cast<std::ptrdiff_t>(i)];
        SCOPED_TRACE(own[i].Name);
        EXPECT_EQ(p->Name, own[i].Name);
        EXPECT_EQ(p->Kind, own[i].Kind);
    }
    // The order of the names matters as well as their spelling, so the vectors are compared whole.
    EXPECT_EQ(info.FindProperty("TextAlignment")->Names,
              (std::vector<std::string>{"ptaLeft", "ptaRight", "ptaCenter", "ptaPosition"}));
    for (const char* hidden : {"Color", "ParentColor"})
        EXPECT_EQ(info.FindProperty(hidden), nullptr) << hidden;
    // The inherited ones stream before the bar's own.
    for (const char* base : {"Left", "Top", "Width", "Height"}) {
        auto it = std::find_if(props.begin(), props.end(),
                               [&](const vcl::TPropInfo* p) { return p->Name == base; });
        // A missing property gives props.end(), which is not before first, so absence fails here
        // as well as wrong order.
        EXPECT_LT(it, first) << base;
    }
}

// What a form file holds of a bar: nothing of its own while it is as new;
// once changed, each own property in the class's order, and the text read
// back gives the same bar.
TEST(AniProgressState, ANewBarStoresNothingOfItsOwnAndAChangedOneReadsBack) {
    // Lists the simple values this test changes, in class order. Bitmaps, TextShadow, Prototype
    // and Font are left out, and the filter below ignores them if they are written.
    const std::vector<std::string> own = {"Animated",     "ShowText",      "Position",
                                          "AnimInterval", "Margin",        "RoundValue",
                                          "TextXOffset",  "TextAlignment", "TextShadowColor"};
    auto stored = [&](TAP& bar) {
        std::vector<std::string> names;
        for (const vcl::dfm::Property& p : vcl::WriteComponent(&bar).properties)
            if (std::find(own.begin(), own.end(), p.name) != own.end()) names.push_back(p.name);
        return names;
    };
    // The rounded window needs a window to round.
    auto form = MakeForm();
    TAP fresh(nullptr);
    fresh.SetName("Bar1");
    EXPECT_EQ(stored(fresh), std::vector<std::string>{});

    // Each value set here differs from the default, since a property equal to its default is not
    // written and would be missing from the list.
    TAP bar(nullptr);
    bar.SetParent(form.get());
    bar.SetName("Bar1");
    bar.SetAnimated(true);
    bar.SetShowText(false);
    bar.SetPosition(40);
    bar.SetAnimInterval(25);
    bar.SetMargin(2);
    bar.SetRoundValue(6);
    bar.SetTextXOffset(-3);
    bar.SetTextAlignment(TAP::ptaLeft);
    bar.SetTextShadowColor(vcl::clRed);
    EXPECT_EQ(stored(bar), own);

    TAP back(nullptr);
    // The parent has to be set before reading, because the stored RoundValue of 6 shapes the
    // window while the text is being read.
    back.SetParent(form.get());
    vcl::ReadComponentText(&back, vcl::WriteComponentText(&bar));
    EXPECT_EQ(vcl::WriteComponentText(&back), vcl::WriteComponentText(&bar));
    // Equal texts alone would not show a value that both leave out, so a few values are also read
    // directly.
    EXPECT_EQ(back.Position(), 40);
    EXPECT_EQ(back.RoundValue(), 6);
    EXPECT_TRUE(back.Animated());
}

// Writes by property name, as a form reader does, and looks for effects that only the setters
// have: -7 becomes interval 1, -1 becomes round value 0, and position 50 at width 200 builds the
// caption 25%.
TEST(AniProgressState, PropertyTableWritesThroughTheSetters) {
    const vcl::TClassInfo& info = TAP::ClassInfo();
    Probe p(nullptr);
    p.SetBounds(0, 0, 200, 10);
    p.SetReading(true);
    info.FindProperty("Position")->SetValue(&p, vcl::TValue(50));
    info.FindProperty("AnimInterval")->SetValue(&p, vcl::TValue(-7));
    info.FindProperty("TextAlignment")->SetValue(&p, vcl::TValue::Ident("ptaPosition"));
    info.FindProperty("TextShadowColor")->SetValue(&p, vcl::TValue::Ident("clRed"));
    info.FindProperty("RoundValue")->SetValue(&p, vcl::TValue(-1));
    EXPECT_EQ(p.Position(), 50);
    EXPECT_EQ(p.CaptionText(), "25%");
    EXPECT_EQ(p.AnimInterval(), 1);
    EXPECT_EQ(p.TextAlignment(), TAP::ptaPosition);
    EXPECT_EQ(p.TextShadowColor(), vcl::clRed);
    EXPECT_EQ(p.RoundValue(), 0);
    EXPECT_EQ(info.FindProperty("Position")->GetValue(&p), vcl::TValue(50));
    // Position is now 50 and no longer its default, so it would be written. Margin was never
    // touched and would not be.
    EXPECT_TRUE(info.FindProperty("Position")->IsStored(&p));
    EXPECT_FALSE(info.FindProperty("Margin")->IsStored(&p));

    Probe other(nullptr);
    info.FindProperty("Prototype")
        ->SetValue(&p, vcl::TValue(static_cast<vcl::TComponent*>(&other)));
    EXPECT_EQ(p.Prototype(), &other);
    // A plain component is not a bar, so the property refuses it with an exception and the earlier
    // link must survive.
    vcl::TComponent stranger(nullptr);
    EXPECT_THROW(info.FindProperty("Prototype")->SetValue(&p, vcl::TValue(&stranger)),
                 vcl::Exception);
    EXPECT_EQ(p.Prototype(), &other);
    // The other bar is declared after p and so destroyed first; the link is dropped while both
    // still exist.
    p.SetPrototype(nullptr);
}

// A form stream fetches the bar's own bitmap object and fills its Data property, so the bar's
// bitmap setters take no part.
TEST(AniProgressState, StreamedBitmapDataGoesStraightIntoTheOwnBitmap) {
    const vcl::TClassInfo& info = TAP::ClassInfo();
    auto tile = MakeTile(4, 3, 0x33);
    const vcl::TBytes data = tile->WriteData();
    for (const char* name : {"MainBitmap", "BackBitmap", "ForeBitmap"}) {
        SCOPED_TRACE(name);
        Probe p(nullptr);
        const vcl::TPropInfo* prop = info.FindProperty(name);
        ASSERT_NE(prop, nullptr);
        vcl::TPersistent* sub = prop->GetObject(&p);
        ASSERT_NE(sub, nullptr);
        const vcl::TPropInfo* dataProp = vcl::TBitmap::ClassInfo().FindProperty("Data");
        ASSERT_NE(dataProp, nullptr);
        // Cleared after the look-ups so that only the Data write is measured.
        p.ResetCounts();
        dataProp->SetValue(sub, vcl::TValue(data));
        auto* own = dynamic_cast<vcl::TBitmap*>(sub);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->Width(), 4);
        EXPECT_EQ(own->Height(), 3);
        EXPECT_TRUE(own == p.MainBitmap() || own == p.BackBitmap() || own == p.ForeBitmap());
        // SetMainBitmap and the other two setters ask for a repaint even while reading, so a count
        // of zero shows they were bypassed.
        EXPECT_EQ(p.Invalidates, 0) << "the setter does not run";
    }
}

TEST(AniProgressState, RegisteredForStreamsAndOnTheSamplesPage) {
    // Looked up before Register is called: finding the class by name for streams does not depend
    // on this test putting it on the palette page.
    EXPECT_EQ(vcl::GetClass("TKestroAniProgress"), &TAP::ClassInfo());
    KestroAniProgress::Register();
    auto onPage = vcl::PaletteClasses("Samples");
    EXPECT_NE(std::find(onPage.begin(), onPage.end(), &TAP::ClassInfo()), onPage.end());
    // Created with no owner, so the unique_ptr is what deletes it. The cast then confirms that the
    // class information builds the real bar type and not just a base component.
    std::unique_ptr<vcl::TComponent> made(TAP::ClassInfo().Create(nullptr));
    EXPECT_NE(dynamic_cast<TAP*>(made.get()), nullptr);
}

} // namespace
