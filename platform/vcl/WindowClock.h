// TWindowClock: one clock per top-level window and interval. Everything that
// animates in one window at one interval steps from the same tick, so all of
// its repaints are asked for before the event loop paints, and the window is
// painted once for all of them. The framework's animation timers and the
// library's widgets both step from it.
//
// A clock ticks at most once per frame of the window's screen: an interval
// shorter than a frame would only paint pictures nobody sees. The steps keep
// to the interval's own grid of wall time (step n falls due n intervals after
// the clock started), so a tick hands out every step that fell due since the
// last one and the motion keeps its speed whatever the frame rate.
#pragma once

#include <cstdint>
#include <vector>

namespace vcl {

class TNativeWidget;

class TWindowClock {
public:
    // Something that steps on a clock.
    class TMember {
    public:
        // Steps (at least 1) fell due since the member's last tick.
        virtual void ClockTick(unsigned Steps) = 0;

    protected:
        ~TMember() = default;
    };

    // The clock of Window (a top-level window) and Interval milliseconds,
    // made on first use; it goes when its last member leaves. Window must
    // stay while the clock has members.
    static TWindowClock* For(TNativeWidget* Window, unsigned Interval);

    TNativeWidget* Window() const { return FWindow; }
    unsigned Interval() const { return FInterval; }
    bool Running() const;

    // Member steps at every tick from now on, from the next step due; it
    // leaves before it goes.
    void Add(TMember* Member);
    // May free the clock (after the tick, when called from inside one).
    void Remove(TMember* Member);

    // Milliseconds between ticks at Interval on a screen of RefreshRate
    // frames a second (0 or less: unknown, taken as 60): the interval, but
    // never less than a whole frame.
    static unsigned TickPeriod(unsigned Interval, double RefreshRate);
    // The steps of Interval on its grid that fell due ElapsedNs after the
    // grid started. A tick a hair early (the timer and this clock read the
    // time apart) still counts its step.
    static std::uint64_t StepsDue(std::int64_t ElapsedNs, unsigned Interval);
    // The steps to hand out at a tick where Due steps are due and Done were
    // handed out before: all of them, except that a loop stalled for more
    // than a second is not answered with a burst; it goes on from there.
    static unsigned StepsToTake(std::uint64_t Done, std::uint64_t Due, unsigned Interval);

    TWindowClock(const TWindowClock&) = delete;
    TWindowClock& operator=(const TWindowClock&) = delete;

private:
    class TTicker;
    struct TEntry {
        TMember* Member;
        std::uint64_t Done; // the grid's steps already handed out
    };
    TWindowClock(TNativeWidget* Window, unsigned Interval);
    ~TWindowClock();
    void Start();
    void Tick();
    unsigned CurrentPeriod() const;
    std::uint64_t Due() const;

    TNativeWidget* FWindow;
    unsigned FInterval;
    unsigned FPeriod = 0;
    TTicker* FTicker;
    std::vector<TEntry> FMembers;
    bool FTicking = false;
    bool FOrphaned = false;
};

} // namespace vcl
