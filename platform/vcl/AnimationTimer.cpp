// One QTimer per top-level window and interval drives every animation timer
// on it: the steps of one tick all ask for their repaints before the event
// loop paints, so Qt paints the window once for all of them.
#include "platform/vcl/AnimationTimer.h"

#include "platform/vcl/QtBridge.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

namespace vcl {

class TAnimationTimer::TWindowClock : public QTimer {
public:
    using TKey = std::pair<const QWidget*, unsigned>;

    static TWindowClock* For(QWidget* Window, unsigned Interval) {
        const TKey key{Window, Interval};
        auto it = Clocks().find(key);
        if (it != Clocks().end()) return it->second;
        auto* clock = new TWindowClock(key);
        Clocks().emplace(key, clock);
        return clock;
    }

    const TKey& Key() const { return FKey; }

    void Add(TAnimationTimer* Timer) {
        FMembers.push_back(Timer);
        if (!isActive()) start(static_cast<int>(std::min<unsigned>(FKey.second, INT_MAX)));
    }

    void Remove(TAnimationTimer* Timer) {
        FMembers.erase(std::remove(FMembers.begin(), FMembers.end(), Timer), FMembers.end());
        if (!FMembers.empty()) return;
        // The last one gone: the clock goes too, but not from inside its
        // own tick.
        stop();
        Clocks().erase(FKey);
        if (FTicking)
            FOrphaned = true;
        else
            delete this;
    }

private:
    explicit TWindowClock(const TKey& Key) : FKey(Key) {
        setTimerType(Qt::PreciseTimer);
        QObject::connect(this, &QTimer::timeout, [this] { Tick(); });
    }

    static std::map<TKey, TWindowClock*>& Clocks() {
        static std::map<TKey, TWindowClock*> clocks;
        return clocks;
    }

    void Tick() {
        FTicking = true;
        // A step may stop, restart or free other timers: each is looked up
        // again before it steps.
        const std::vector<TAnimationTimer*> members = FMembers;
        for (TAnimationTimer* t : members) {
            if (FOrphaned) break;
            if (std::find(FMembers.begin(), FMembers.end(), t) == FMembers.end()) continue;
            if (t->ComponentState().Contains(csDestroying)) continue;
            t->Timer();
        }
        FTicking = false;
        if (FOrphaned) delete this;
    }

    TKey FKey;
    std::vector<TAnimationTimer*> FMembers;
    bool FTicking = false;
    bool FOrphaned = false;
};

TAnimationTimer::TAnimationTimer(TWinControl* Control) : TTimer(nullptr), FControl(Control) {
    FControl->AddShowingWatch(this);
}

TAnimationTimer::~TAnimationTimer() {
    Destroying();
    Leave();
    FControl->RemoveShowingWatch(this);
}

bool TAnimationTimer::Active() const {
    return FClock && FClock->isActive();
}

void TAnimationTimer::UpdateTimer() {
    if (ComponentState().Contains(csDestroying) || !Wanted() || !QCoreApplication::instance() ||
        !FControl->OnScreen()) {
        Leave();
        return;
    }
    Join(FControl->Widget());
}

void TAnimationTimer::Join(TNativeWidget* Widget) {
    QWidget* window = ToQWidget(Widget)->window();
    if (FClock && FClock->Key() == TWindowClock::TKey{window, Interval()}) return;
    Leave();
    FClock = TWindowClock::For(window, Interval());
    FClock->Add(this);
}

void TAnimationTimer::Leave() {
    if (!FClock) return;
    TWindowClock* clock = FClock;
    FClock = nullptr;
    clock->Remove(this);
}

} // namespace vcl
