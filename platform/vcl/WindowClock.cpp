#include "platform/vcl/WindowClock.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace vcl {

class TWindowClock::TTicker : public QTimer {};

namespace {
using TKey = std::pair<const void*, unsigned>;

std::map<TKey, TWindowClock*>& Clocks() {
    static std::map<TKey, TWindowClock*> clocks;
    return clocks;
}
} // namespace

TWindowClock* TWindowClock::For(const void* Window, unsigned Interval) {
    const TKey key{Window, Interval};
    auto it = Clocks().find(key);
    if (it != Clocks().end()) return it->second;
    auto* clock = new TWindowClock(Window, Interval);
    Clocks().emplace(key, clock);
    return clock;
}

TWindowClock::TWindowClock(const void* Window, unsigned Interval)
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

void TWindowClock::Add(TMember* Member) {
    FMembers.push_back(Member);
    if (!FTicker->isActive())
        FTicker->start(static_cast<int>(std::min<unsigned>(FInterval, INT_MAX)));
}

void TWindowClock::Remove(TMember* Member) {
    FMembers.erase(std::remove(FMembers.begin(), FMembers.end(), Member), FMembers.end());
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
    // A step may stop, restart or free other members: each is looked up
    // again before it steps.
    const std::vector<TMember*> members = FMembers;
    for (TMember* m : members) {
        if (FOrphaned) break;
        if (std::find(FMembers.begin(), FMembers.end(), m) == FMembers.end()) continue;
        m->ClockTick();
    }
    FTicking = false;
    if (FOrphaned) delete this;
}

} // namespace vcl
