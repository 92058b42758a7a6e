// Running the event loop from a test: until a condition holds, for a while,
// and which of Qt's timers delivered events meanwhile.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>
#include <set>

namespace pdtest {

// Runs the event loop until Done holds or Ms milliseconds have passed;
// whether Done holds.
inline bool WaitFor(const std::function<bool()>& Done, int Ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!Done() && clock.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return Done();
}

// Runs the event loop for Ms milliseconds.
inline void RunFor(int Ms) {
    WaitFor([] { return false; }, Ms);
}

// The QTimers that delivered a timer event while watched.
class TimerSources : public QObject {
public:
    TimerSources() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerSources() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::set<QObject*> Sources;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Timer && qobject_cast<QTimer*>(Watched))
            Sources.insert(Watched);
        return false;
    }
};

} // namespace pdtest
