// TTimer: OnTimer every Interval milliseconds on the GUI thread while enabled.
#pragma once

#include "platform/vcl/Classes.h"

#include <memory>

namespace vcl {

class TTimer : public TComponent {
public:
    VCL_CLASSINFO()

    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    // The timer runs while Enabled, Interval > 0 and OnTimer is set; the
    // first tick comes one interval after it starts. Without a Qt
    // application object there is no event loop: the state is kept and the
    // timer starts when it is next updated with an application running.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Milliseconds; changing it while running restarts the interval.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

    // Whether a Qt timer is actually running now.
    virtual bool Active() const;

protected:
    virtual void Timer();
    // Starts or stops the native timer after a change of the settings.
    virtual void UpdateTimer();
    // Enabled, with an interval and a handler: the timer should run.
    bool Wanted() const { return FEnabled && FInterval > 0 && FOnTimer; }

private:
    class TClock; // the native timer behind it

    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    std::unique_ptr<TClock> FTimer;
};

} // namespace vcl
