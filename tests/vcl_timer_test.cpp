// TTimer on a real event loop: first tick not before one interval, a
// plausible tick count over a stretch of time, stop at once, restart on an
// interval change. Bounds are generous: this checks behaviour, not speed.
// The animation clock's pace and grid of steps, on numbers alone.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/WindowClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// Runs the event loop for about ms milliseconds.
void RunLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(Timer, TicksOnTheEventLoopAfterOneInterval) {
    TTimer timer(nullptr);
    timer.SetEnabled(false);
    timer.SetInterval(20);
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    TObject* sender = nullptr;
    timer.SetOnTimer([&](TObject* s) {
        sender = s;
        ticks.push_back(clock.elapsed());
    });
    EXPECT_FALSE(timer.Active());
    clock.start();
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Active());
    EXPECT_TRUE(ticks.empty()) << "no tick before the loop runs";
    RunLoop(220);
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks.front(), 19) << "first tick one interval after enabling";
    EXPECT_EQ(sender, &timer);
    // About 11 ticks in 220 ms; allow for a loaded machine.
    EXPECT_GE(ticks.size(), 3u);
    EXPECT_LE(ticks.size(), 12u);
}

TEST(Timer, DisablingStopsAtOnce) {
    TTimer timer(nullptr);
    timer.SetInterval(5);
    int count = 0;
    timer.SetOnTimer([&](TObject*) { ++count; });
    RunLoop(40);
    EXPECT_GT(count, 0);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Active());
    const int stopped = count;
    RunLoop(40);
    EXPECT_EQ(count, stopped);
}

TEST(Timer, IntervalChangeRestartsAndZeroStops) {
    TTimer timer(nullptr);
    timer.SetInterval(1000);
    int count = 0;
    timer.SetOnTimer([&](TObject*) { ++count; });
    RunLoop(30);
    EXPECT_EQ(count, 0);
    timer.SetInterval(5);
    RunLoop(60);
    EXPECT_GT(count, 0) << "the shorter interval took effect while running";
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Active());
    EXPECT_TRUE(timer.Enabled()) << "state is kept";
}

TEST(Timer, DestroyedTimerNeverTicks) {
    int count = 0;
    {
        TComponent owner(nullptr);
        auto* timer = new TTimer(&owner);
        timer->SetInterval(1);
        timer->SetOnTimer([&](TObject*) { ++count; });
    }
    RunLoop(20);
    EXPECT_EQ(count, 0);
}

// The window clock's arithmetic, on a clock of our own. A tick comes at most
// once a whole frame (rounded up, so never faster than the screen), and at
// the interval itself above a frame; an unknown rate counts as 60 Hz.
TEST(WindowClockPace, TicksNoFasterThanTheScreenNorSlowerThanTheInterval) {
    struct Row {
        unsigned Interval;
        double Rate;
        unsigned Period;
    };
    const Row rows[] = {
        {10, 60, 17},
        {16, 60, 17},
        {17, 60, 17},
        {24, 60, 24},
        {200, 60, 200},
        {5, 144, 7},
        {10, 120, 10},
        {1, 1000, 1},
        {10, 0, 17},
        {10, -5, 17},
        {10, std::nan(""), 17},
        {10, 0.001, 17},
        {0, 60, 17},
        {4000000000u, 60, 4000000000u},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.Interval) + " ms at " + std::to_string(r.Rate) + " Hz");
        EXPECT_EQ(TWindowClock::TickPeriod(r.Interval, r.Rate), r.Period);
    }
}

// Steps fall due on the interval's own grid, whenever the ticks come: a tick
// on a grid point has that step (also up to a millisecond early, as the
// timer and the clock read the time apart), and a late tick has every step
// that fell due since.
TEST(WindowClockPace, StepsFallDueOnTheIntervalsGrid) {
    constexpr std::int64_t ms = 1000000;
    struct Row {
        std::int64_t Elapsed;
        unsigned Interval;
        std::uint64_t Due;
    };
    const Row rows[] = {
        {0, 10, 0},
        {8 * ms, 10, 0},
        {9 * ms, 10, 1},
        {10 * ms, 10, 1},
        {10 * ms - ms / 2, 10, 1},
        {17 * ms, 10, 1},
        {34 * ms, 10, 3},
        {2000 * ms, 24, 83},
        {2000 * ms, 40, 50},
        {2000 * ms, 200, 10},
        {199 * ms, 200, 1},
        {1 * ms, 1, 1},
        {-5 * ms, 10, 0},
        {5 * ms, 0, 0},
        {INT64_MAX, 1, static_cast<std::uint64_t>(INT64_MAX / ms) + 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.Elapsed) + " ns at " + std::to_string(r.Interval) + " ms");
        EXPECT_EQ(TWindowClock::StepsDue(r.Elapsed, r.Interval), r.Due);
    }
}

// A tick hands out what fell due since the last, but a loop that stalled
// for longer than a second is not answered with a burst of steps.
TEST(WindowClockPace, StepsToTakeAreThoseDueAtMostASecondsWorth) {
    struct Row {
        std::uint64_t Done, Due;
        unsigned Interval;
        unsigned Take;
    };
    const Row rows[] = {
        {5, 5, 10, 0},     {6, 5, 10, 0},   {5, 7, 10, 2},      {0, 100, 10, 100},
        {0, 500, 10, 100}, {0, 3, 2000, 1}, {0, 5000, 1, 1000}, {0, UINT64_MAX, 10, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.Done) + " done, " + std::to_string(r.Due) + " due");
        EXPECT_EQ(TWindowClock::StepsToTake(r.Done, r.Due, r.Interval), r.Take);
    }
}

} // namespace
