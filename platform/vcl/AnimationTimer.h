// TAnimationTimer: the timer of a windowed control's animation. It keeps the
// settings of a TTimer, but ticks only while the control is on the screen
// (not while it, a page around it or its window is hidden, or the window is
// minimised or unmapped), and every animation timer of one window with the
// same interval ticks from one clock, so their repaints come together in one
// repaint of the window. The clock ticks at most once a frame of the screen
// and hands out every step that fell due since, one Timer() each. A paused
// animation goes on with the next tick after the control shows again; the
// control's own state is untouched.
#pragma once

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/WindowClock.h"

namespace vcl {

class TAnimationTimer : public TTimer, private TShowingWatch, private TWindowClock::TMember {
public:
    // Control owns the timer and outlives it.
    explicit TAnimationTimer(TWinControl* Control);
    ~TAnimationTimer() override;

    // Whether the timer is on a running clock now.
    bool Active() const override;

protected:
    void UpdateTimer() override;

private:
    void ShowingChanged() override { UpdateTimer(); }
    void ClockTick(unsigned Steps) override;
    void Join(TNativeWidget* Widget);
    void Leave();

    TWinControl* FControl;
    TWindowClock* FClock = nullptr;
    // While a tick's steps run: set when a step frees the timer.
    bool* FGone = nullptr;
};

} // namespace vcl
