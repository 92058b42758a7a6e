// TTimer on a real event loop: first tick not before one interval, a
// plausible tick count over a stretch of time, stop at once, restart on an
// interval change. Bounds are generous: this checks behaviour, not speed.
#include "platform/vcl/ExtCtrls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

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

} // namespace
