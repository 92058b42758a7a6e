// TTimer on a QTimer (precise timer type, so short intervals are honoured).
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace vcl {

// Drives a component's tick handler from a Qt timer made on first need. The setters store their
// value and leave starting and stopping to UpdateTimer; a timeout then reaches the handler through
// Timer.
const TClassInfo& TTimer::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TTimer>("TTimer", &TComponent::ClassInfo())
            .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
            .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
            .Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer)
            .Build();
    return info;
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TTimer::ClassInfo()};
} // namespace

class TTimer::TClock : public QTimer {};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    Destroying();
    if (FTimer) FTimer->stop();
}

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    UpdateTimer();
}

// Handlers cannot be compared, so setting even the same one again restarts the interval.
void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = std::move(Value);
    UpdateTimer();
}

bool TTimer::Active() const {
    return FTimer && FTimer->isActive();
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

void TTimer::UpdateTimer() {
    // Stopping first covers switching off as well as restarting, so a changed setting begins a
    // full interval.
    if (FTimer) FTimer->stop();
    if (!Wanted()) return;
    // Without an application object there is no event loop to tick in.
    if (!QCoreApplication::instance()) return;
    if (!FTimer) {
        FTimer = std::make_unique<TClock>();
        FTimer->setTimerType(Qt::PreciseTimer);
        // Connected once, when the clock is made, so restarts do not multiply the ticks.
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
            if (!ComponentState().Contains(csDestroying)) Timer();
        });
    }
    // QTimer takes a signed int: an Interval of 3000000000 is cut to 2147483647 instead of turning
    // negative.
    FTimer->start(static_cast<int>(std::min<unsigned>(FInterval, INT_MAX)));
}

} // namespace vcl
