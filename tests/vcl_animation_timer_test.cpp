// An animated bar that nobody can see runs no timer and asks for no paint:
// hidden itself, in a hidden group box or tab page, or in a minimised window.
// Shown again, its first step starts from the phase it stopped at. The bars
// of one window with one interval step together, in one repaint. A program's
// own TTimer keeps firing through all of it.
#include "platform/vcl/AnimationTimer.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/QtBridge.h"
#include "tests/support/DemoFormStandIn.h"
#include "tests/support/EventLoop.h"
#include "tests/support/SourceRoot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pdtest::RunFor;
using pdtest::TimerSources;
using pdtest::WaitFor;

using namespace vcl;

// Every timer event Qt delivers to a QTimer, and every paint event, by
// receiver.
class EventCount : public QObject {
public:
    EventCount() { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    int Timers = 0;
    std::map<const QObject*, int> Paints;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Timer && qobject_cast<QTimer*>(Watched)) ++Timers;
        if (Event->type() == QEvent::Paint) ++Paints[Watched];
        return false;
    }
};

int Phase(const TKestroProgress& Bar) {
    return Bar.PulseAlpha();
}
int Phase(const TKestroAniProgress& Bar) {
    return Bar.PatternOffset();
}

// A bar that notes each step and the phase the step started from.
template <class TBar> class Counted : public TBar {
public:
    using TBar::TBar;
    int Ticks = 0;
    int Paints = 0;
    std::vector<int> StartPhases;
    void OnMoveTimer(TObject* Sender) override {
        ++Ticks;
        StartPhases.push_back(Phase(*this));
        TBar::OnMoveTimer(Sender);
    }

protected:
    void Paint() override {
        ++Paints;
        TBar::Paint();
    }
};

// A tab widget of two pages; the first hosts a group box with the bar, as a
// framework control lives in a window the framework did not make.
template <class TBar> struct TabScene {
    QTabWidget Tabs;
    QWidget* Page = new QWidget;
    TGroupBox* Group;
    Counted<TBar>* Bar;
    TabScene() {
        Tabs.addTab(Page, "bar");
        Tabs.addTab(new QWidget, "other");
        Tabs.resize(300, 120);
        Group = CreateParented<TGroupBox>(ToNative(Page));
        Group->SetBounds(4, 4, 200, 60);
        Bar = new Counted<TBar>(nullptr);
        Bar->SetParent(Group);
        Bar->SetBounds(8, 20, 150, 16);
        Bar->SetAnimInterval(10);
        Bar->SetAnimated(true);
        Group->Handle();
        Tabs.show();
    }
    ~TabScene() {
        delete Bar;
        delete Group;
    }
};

struct HideCase {
    const char* Name;
    std::function<void(QTabWidget&, TGroupBox&, TControl&)> Hide, Show;
};

const HideCase kHideCases[] = {
    {"bar hidden", [](auto&, auto&, TControl& B) { B.SetVisible(false); },
     [](auto&, auto&, TControl& B) { B.SetVisible(true); }},
    {"group box hidden", [](auto&, TGroupBox& G, auto&) { G.SetVisible(false); },
     [](auto&, TGroupBox& G, auto&) { G.SetVisible(true); }},
    {"other tab current", [](QTabWidget& T, auto&, auto&) { T.setCurrentIndex(1); },
     [](QTabWidget& T, auto&, auto&) { T.setCurrentIndex(0); }},
    {"window minimised", [](QTabWidget& T, auto&, auto&) { T.setWindowState(Qt::WindowMinimized); },
     [](QTabWidget& T, auto&, auto&) { T.setWindowState(Qt::WindowNoState); }},
};

template <class TBar> class HiddenBar : public ::testing::Test {};
using BarTypes = ::testing::Types<TKestroProgress, TKestroAniProgress>;
TYPED_TEST_SUITE(HiddenBar, BarTypes);

TYPED_TEST(HiddenBar, RunsNoTimerAndPaintsNothingThenGoesOnFromItsPhase) {
    for (const HideCase& c : kHideCases) {
        SCOPED_TRACE(c.Name);
        TabScene<TypeParam> scene;
        auto& bar = *scene.Bar;
        ASSERT_TRUE(WaitFor([&] { return bar.Ticks >= 3 && bar.Paints >= 3; }))
            << "the shown bar does not animate";
        // A program's own timer, which must not pause.
        int plainTicks = 0;
        TTimer plain(nullptr);
        plain.SetInterval(10);
        plain.SetOnTimer([&](TObject*) { ++plainTicks; });

        c.Hide(scene.Tabs, *scene.Group, bar);
        QCoreApplication::processEvents();
        const int ticks = bar.Ticks, paints = bar.Paints, phase = Phase(bar);
        EventCount events;
        plainTicks = 0;
        RunFor(1000);
        EXPECT_EQ(bar.Ticks, ticks);
        EXPECT_EQ(bar.Paints, paints);
        EXPECT_EQ(Phase(bar), phase);
        EXPECT_FALSE(bar.AnimTimer()->Active());
        EXPECT_TRUE(bar.AnimTimer()->Enabled()) << "pausing is no switching off";
        EXPECT_GT(plainTicks, 0) << "the program's own timer paused too";
        EXPECT_EQ(events.Timers, plainTicks) << "timer events beside the program's own";

        c.Show(scene.Tabs, *scene.Group, bar);
        ASSERT_TRUE(WaitFor([&] { return bar.Ticks > ticks && bar.Paints > paints; }))
            << "the bar did not resume";
        EXPECT_EQ(bar.StartPhases[static_cast<std::size_t>(ticks)], phase)
            << "the first step after showing did not start where the bar stopped";
    }
}

// The demo's own form with its real bars, animated as its check box does.
std::string DemoStream() {
    std::ifstream in(testsupport::SourceRoot() / "app" / "Unit1.dfm", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return testsupport::ForStandIn(s.str());
}

TEST(HiddenDemoForm, MinimisedOrWithItsGroupsHiddenItsBarsRestAndResume) {
    using Action = std::function<void(testsupport::TDemoForm&)>;
    struct Case {
        const char* Name;
        Action Hide, Show;
    };
    const Case cases[] = {
        {"form minimised", [](auto& F) { QtWidget(&F)->setWindowState(Qt::WindowMinimized); },
         [](auto& F) { QtWidget(&F)->setWindowState(Qt::WindowNoState); }},
        {"group boxes hidden",
         [](auto& F) {
             F.GroupBox1->SetVisible(false);
             F.GroupBox2->SetVisible(false);
         },
         [](auto& F) {
             F.GroupBox1->SetVisible(true);
             F.GroupBox2->SetVisible(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TDemoForm form(nullptr);
        ReadComponentText(&form, DemoStream());
        TKestroBar* bars[] = {form.KestroProgress1, form.KestroProgress2, form.KestroAniProgress1};
        for (TKestroBar* b : bars)
            b->SetAnimated(true);
        form.Show();
        EventCount shown;
        ASSERT_TRUE(WaitFor([&] {
            for (TKestroBar* b : bars)
                if (shown.Paints[QtWidget(b)] < 3) return false;
            return true;
        })) << "the shown bars do not animate";

        c.Hide(form);
        QCoreApplication::processEvents();
        const int offset = form.KestroAniProgress1->PatternOffset();
        const int alpha1 = form.KestroProgress1->PulseAlpha();
        EventCount hidden;
        RunFor(1000);
        EXPECT_EQ(hidden.Timers, 0) << "a timer runs for bars nobody sees";
        for (TKestroBar* b : bars)
            EXPECT_EQ(hidden.Paints[QtWidget(b)], 0) << b->Name();
        EXPECT_EQ(form.KestroAniProgress1->PatternOffset(), offset);
        EXPECT_EQ(form.KestroProgress1->PulseAlpha(), alpha1);

        c.Show(form);
        EventCount again;
        EXPECT_TRUE(WaitFor([&] {
            return form.KestroAniProgress1->PatternOffset() != offset &&
                   form.KestroProgress1->PulseAlpha() != alpha1;
        })) << "the bars did not resume";
        EXPECT_GT(again.Paints[QtWidget(form.KestroAniProgress1)], 0);
        for (TKestroBar* b : bars)
            b->SetAnimated(false);
    }
}

// Two bars of one window with one interval, started at different moments:
// every repaint of the window that paints one of them paints the other too.
TEST(SharedInterval, BarsOfOneWindowStepInOneRepaint) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    Counted<TKestroAniProgress>* bars[2];
    for (int i = 0; i < 2; ++i) {
        bars[i] = new Counted<TKestroAniProgress>(&form);
        bars[i]->SetParent(&form);
        bars[i]->SetBounds(10, 10 + 30 * i, 200, 16);
        bars[i]->SetAnimInterval(30);
    }
    form.Show();
    ASSERT_TRUE(WaitFor([&] { return QtWidget(&form)->windowHandle()->isExposed(); }));
    bars[0]->SetAnimated(true);
    RunFor(15); // half an interval apart
    bars[1]->SetAnimated(true);

    // The number of the window's repaint each bar painted in.
    struct Repaints : QObject {
        QObject* Window;
        QObject* Bar[2];
        int Count = 0;
        std::vector<int> In[2];
        bool eventFilter(QObject* W, QEvent* E) override {
            if (W == Window && E->type() == QEvent::UpdateRequest) ++Count;
            for (int i = 0; i < 2; ++i)
                if (W == Bar[i] && E->type() == QEvent::Paint) In[i].push_back(Count);
            return false;
        }
    } seen;
    seen.Window = QtWidget(&form);
    seen.Bar[0] = QtWidget(bars[0]);
    seen.Bar[1] = QtWidget(bars[1]);
    RunFor(40);
    qApp->installEventFilter(&seen);
    const int ticks = bars[0]->Ticks;
    ASSERT_TRUE(WaitFor([&] { return bars[0]->Ticks >= ticks + 12; }));
    qApp->removeEventFilter(&seen);
    ASSERT_GE(seen.In[0].size(), 10u);
    EXPECT_EQ(seen.In[0], seen.In[1]) << "the bars were painted in different repaints";
    for (auto* b : bars)
        b->SetAnimated(false);
}

// One clock per window and interval: bars of one form with the same interval
// share one, and a bar whose interval changes while it steps moves to the
// clock of its new interval (FirstLater, when set, is that change).
TEST(SharedInterval, OneClockPerWindowAndIntervalAlsoAfterAChange) {
    struct Row {
        const char* What;
        unsigned First, Second, FirstLater;
        std::size_t Clocks;
    };
    const Row rows[] = {
        {"same interval", 10, 10, 0, 1},
        {"another interval", 10, 15, 0, 2},
        {"interval changed while stepping to the other's", 10, 15, 15, 1},
        {"interval changed while stepping away from the other's", 15, 15, 10, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        TForm form(nullptr);
        form.SetBounds(0, 0, 300, 100);
        Counted<TKestroAniProgress>* bars[2];
        const unsigned intervals[2] = {r.First, r.Second};
        for (int i = 0; i < 2; ++i) {
            bars[i] = new Counted<TKestroAniProgress>(&form);
            bars[i]->SetParent(&form);
            bars[i]->SetBounds(10, 10 + 30 * i, 200, 16);
            bars[i]->SetAnimInterval(static_cast<int>(intervals[i]));
            bars[i]->SetAnimated(true);
        }
        form.Show();
        ASSERT_TRUE(WaitFor([&] { return bars[0]->Ticks >= 2 && bars[1]->Ticks >= 2; }));
        if (r.FirstLater) {
            bars[0]->SetAnimInterval(static_cast<int>(r.FirstLater));
            RunFor(30);
        }
        const int ticks = bars[0]->Ticks;
        TimerSources sources;
        RunFor(200);
        EXPECT_EQ(sources.Sources.size(), r.Clocks);
        EXPECT_GT(bars[0]->Ticks, ticks) << "the bar whose interval changed stopped stepping";
        for (auto* b : bars)
            b->SetAnimated(false);
    }
}

// Counts the ticks of every QTimer, so that steps taken in one tick can be
// told from steps taken in the next.
class TickSerial : public QObject {
public:
    TickSerial() { qApp->installEventFilter(this); }
    ~TickSerial() override { qApp->removeEventFilter(this); }
    long Serial = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Timer && qobject_cast<QTimer*>(Watched)) ++Serial;
        return false;
    }
};

// A bar that notes the wall time (milliseconds on Wall) and the tick of
// each step.
class Timed : public Counted<TKestroAniProgress> {
public:
    using Counted::Counted;
    const QElapsedTimer* Wall = nullptr;
    const TickSerial* Ticks = nullptr;
    std::vector<double> StepTimes;
    std::vector<long> StepTicks;
    void OnMoveTimer(TObject* Sender) override {
        StepTimes.push_back(static_cast<double>(Wall->nsecsElapsed()) / 1e6);
        StepTicks.push_back(Ticks->Serial);
        Counted::OnMoveTimer(Sender);
    }
};

// The framework's bars paint at most once a frame of their screen, and their
// steps keep to each interval's own grid of wall time: at every tick a bar
// has taken exactly the steps that fell due since it started (give or take
// the one at the edge), however late the tick. Intervals below and above a
// 60 Hz frame run side by side in one form.
TEST(FramePacedBar, EveryTickHasTheStepsOfItsGridAndNoMorePaintsThanFrames) {
    const int intervals[] = {10, 16, 24, 40, 200};
    constexpr std::size_t kRows = std::size(intervals);
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 30 * static_cast<int>(kRows) + 20);
    QElapsedTimer wall;
    wall.start();
    TickSerial ticks;
    Timed* bars[kRows];
    for (std::size_t i = 0; i < kRows; ++i) {
        bars[i] = new Timed(&form);
        bars[i]->Wall = &wall;
        bars[i]->Ticks = &ticks;
        bars[i]->SetParent(&form);
        bars[i]->SetBounds(10, 10 + 30 * static_cast<int>(i), 200, 16);
        bars[i]->SetAnimInterval(intervals[i]);
    }
    form.Show();
    QWidget* window = QtWidget(&form);
    ASSERT_TRUE(WaitFor([&] { return window->windowHandle()->isExposed(); }));
    RunFor(50);
    const double rate = window->screen()->refreshRate() >= 1 ? window->screen()->refreshRate() : 60;
    double before[kRows], after[kRows];
    int paints[kRows];
    for (std::size_t i = 0; i < kRows; ++i) {
        paints[i] = bars[i]->Paints;
        before[i] = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        bars[i]->SetAnimated(true);
        after[i] = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    }
    const double start = before[0];
    RunFor(2000);
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e6 - start;
    for (std::size_t i = 0; i < kRows; ++i) {
        const double interval = intervals[i];
        SCOPED_TRACE(std::to_string(intervals[i]) + " ms");
        const std::vector<double>& t = bars[i]->StepTimes;
        const std::vector<long>& tick = bars[i]->StepTicks;
        ASSERT_GE(t.size(), 5u);
        double tickStart = 0;
        for (std::size_t k = 1; k <= t.size(); ++k) {
            const double at = t[k - 1];
            if (k == 1 || tick[k - 1] != tick[k - 2]) tickStart = at;
            // Never ahead of the grid (which may count a step up to a
            // millisecond early).
            ASSERT_LE(static_cast<double>(k), std::floor((at - before[i] + 1) / interval))
                << "step " << k << " at " << at - before[i] << " ms";
            // After the last step of a tick, all that fell due by the time
            // the tick began are taken: none are left for the next frame.
            // (A few milliseconds' allowance for the tick's own work.)
            const bool lastOfTick = k == t.size() || tick[k] != tick[k - 1];
            if (lastOfTick) {
                ASSERT_GE(static_cast<double>(k), std::floor((tickStart - after[i] - 3) / interval))
                    << "step " << k << " at " << at - before[i] << " ms";
            }
        }
        const double most = elapsed / std::max(interval, 1000 / rate) + 2;
        EXPECT_LE(bars[i]->Paints - paints[i], most) << "more pictures than frames";
        bars[i]->SetAnimated(false);
    }
}

} // namespace
