#include "platform/vcl/WindowClock.h"

#include "platform/vcl/QtBridge.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>

namespace vcl {

// The timer, and the wall clock its grid of steps is counted on.
class TWindowClock::TTicker : public QTimer {
public:
    QElapsedTimer Since;
};

namespace {
using TKey = std::pair<TNativeWidget*, unsigned>;

std::map<TKey, TWindowClock*>& Clocks() {
    static std::map<TKey, TWindowClock*> clocks;
    return clocks;
}

constexpr std::int64_t kNsPerMs = 1000000;
} // namespace

unsigned TWindowClock::TickPeriod(unsigned Interval, double RefreshRate) {
    // Unknown, or a screen slower than a frame a second, which no screen
    // is: taken as the common 60 Hz.
    const double rate = RefreshRate >= 1 ? RefreshRate : 60.0;
    // Rounded up: two ticks never come within one frame.
    const auto frame = static_cast<unsigned>(std::ceil(1000.0 / rate));
    return std::max({Interval, frame, 1u});
}

std::uint64_t TWindowClock::StepsDue(std::int64_t ElapsedNs, unsigned Interval) {
    if (ElapsedNs < 0 || Interval == 0) return 0;
    const std::int64_t step = static_cast<std::int64_t>(Interval) * kNsPerMs;
    const std::int64_t slack = std::min<std::int64_t>(kNsPerMs, step / 2);
    // (ElapsedNs + slack) / step, without overflowing near the top.
    const std::int64_t whole = ElapsedNs / step;
    return static_cast<std::uint64_t>(whole) + (ElapsedNs % step >= step - slack ? 1 : 0);
}

unsigned TWindowClock::StepsToTake(std::uint64_t Done, std::uint64_t Due, unsigned Interval) {
    if (Due <= Done) return 0;
    const std::uint64_t perSecond = std::max(1u, 1000u / std::max(Interval, 1u));
    return static_cast<unsigned>(std::min(Due - Done, perSecond));
}

TWindowClock* TWindowClock::For(TNativeWidget* Window, unsigned Interval) {
    Interval = std::max(Interval, 1u);
    const TKey key{Window, Interval};
    auto it = Clocks().find(key);
    if (it != Clocks().end()) return it->second;
    auto* clock = new TWindowClock(Window, Interval);
    Clocks().emplace(key, clock);
    return clock;
}

TWindowClock::TWindowClock(TNativeWidget* Window, unsigned Interval)
    : FWindow(Window), FInterval(Interval), FTicker(new TTicker) {
    FTicker->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTicker, &QTimer::timeout, [this] { Tick(); });
}

TWindowClock::~TWindowClock() {
    delete FTicker;
}

bool TWindowClock::Running() const {
    return FTicker->isActive();
}

unsigned TWindowClock::CurrentPeriod() const {
    const QWidget* window = ToQWidget(FWindow);
    const QScreen* screen = window ? window->screen() : nullptr;
    return TickPeriod(FInterval, screen ? screen->refreshRate() : 0.0);
}

std::uint64_t TWindowClock::Due() const {
    return StepsDue(FTicker->Since.nsecsElapsed(), FInterval);
}

void TWindowClock::Start() {
    // The grid starts no later than the timer, so the timer's ticks never
    // come before the steps they stand for.
    FTicker->Since.start();
    FPeriod = CurrentPeriod();
    FTicker->start(static_cast<int>(std::min<unsigned>(FPeriod, INT_MAX)));
}

void TWindowClock::Add(TMember* Member) {
    if (!FTicker->isActive()) Start();
    FMembers.push_back(TEntry{Member, Due()});
}

void TWindowClock::Remove(TMember* Member) {
    FMembers.erase(std::remove_if(FMembers.begin(), FMembers.end(),
                                  [Member](const TEntry& e) { return e.Member == Member; }),
                   FMembers.end());
    if (!FMembers.empty()) return;
    // The last one gone: the clock goes too, but not from inside its own
    // tick.
    FTicker->stop();
    Clocks().erase(TKey{FWindow, FInterval});
    if (FTicking)
        FOrphaned = true;
    else
        delete this;
}

void TWindowClock::Tick() {
    FTicking = true;
    // The window may have moved to a screen of another rate; the grid of
    // steps stays where it is.
    if (const unsigned period = CurrentPeriod(); period != FPeriod) {
        FPeriod = period;
        FTicker->start(static_cast<int>(std::min<unsigned>(FPeriod, INT_MAX)));
    }
    const std::uint64_t due = Due();
    // A step may stop, restart or free other members: each is looked up
    // again before it steps.
    std::vector<TMember*> members;
    members.reserve(FMembers.size());
    for (const TEntry& e : FMembers)
        members.push_back(e.Member);
    for (TMember* m : members) {
        if (FOrphaned) break;
        auto it = std::find_if(FMembers.begin(), FMembers.end(),
                               [m](const TEntry& e) { return e.Member == m; });
        if (it == FMembers.end()) continue;
        const unsigned steps = StepsToTake(it->Done, due, FInterval);
        it->Done = std::max(it->Done, due);
        if (steps) m->ClockTick(steps);
    }
    FTicking = false;
    if (FOrphaned) delete this;
}

} // namespace vcl
