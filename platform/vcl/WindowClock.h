// TWindowClock: one clock per top-level window and interval. Everything that
// animates in one window at one interval steps from the same tick, so all of
// its repaints are asked for before the event loop paints, and the window is
// painted once for all of them. The framework's animation timers and the
// library's widgets both step from it.
#pragma once

#include <vector>

namespace vcl {

class TWindowClock {
public:
    // Something that steps on a clock.
    class TMember {
    public:
        virtual void ClockTick() = 0;

    protected:
        ~TMember() = default;
    };

    // The clock of Window (a top-level window, compared by identity only)
    // and Interval milliseconds, made on first use; it goes when its last
    // member leaves.
    static TWindowClock* For(const void* Window, unsigned Interval);

    const void* Window() const { return FWindow; }
    unsigned Interval() const { return FInterval; }
    bool Running() const;

    // Member steps at every tick from now on; it leaves before it goes.
    void Add(TMember* Member);
    // May free the clock (after the tick, when called from inside one).
    void Remove(TMember* Member);

    TWindowClock(const TWindowClock&) = delete;
    TWindowClock& operator=(const TWindowClock&) = delete;

private:
    class TTicker;
    TWindowClock(const void* Window, unsigned Interval);
    ~TWindowClock();
    void Tick();

    const void* FWindow;
    unsigned FInterval;
    TTicker* FTicker;
    std::vector<TMember*> FMembers;
    bool FTicking = false;
    bool FOrphaned = false;
};

} // namespace vcl
