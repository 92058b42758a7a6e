// Every animation timer of one top-level window and interval ticks from the
// window's clock, so Qt paints the window once for all of them.
#include "platform/vcl/AnimationTimer.h"

#include "platform/vcl/QtBridge.h"

#include <QCoreApplication>
#include <QWidget>

namespace vcl {

TAnimationTimer::TAnimationTimer(TWinControl* Control) : TTimer(nullptr), FControl(Control) {
    FControl->AddShowingWatch(this);
}

TAnimationTimer::~TAnimationTimer() {
    if (FGone) *FGone = true;
    Destroying();
    Leave();
    FControl->RemoveShowingWatch(this);
}

bool TAnimationTimer::Active() const {
    return FClock && FClock->Running();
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
    TNativeWidget* window = ToNative(ToQWidget(Widget)->window());
    if (FClock && FClock->Window() == window && FClock->Interval() == Interval()) return;
    Leave();
    FClock = TWindowClock::For(window, Interval());
    FClock->Add(this);
}

void TAnimationTimer::ClockTick(unsigned Steps) {
    // A step may switch the timer off or move it to another clock (then the
    // rest of this tick's steps are not its any more), or even free it.
    bool gone = false;
    FGone = &gone;
    TWindowClock* const clock = FClock;
    for (unsigned i = 0; i < Steps; ++i) {
        if (ComponentState().Contains(csDestroying) || FClock != clock) break;
        Timer();
        if (gone) return;
    }
    FGone = nullptr;
}

void TAnimationTimer::Leave() {
    if (!FClock) return;
    TWindowClock* clock = FClock;
    FClock = nullptr;
    clock->Remove(this);
}

} // namespace vcl
