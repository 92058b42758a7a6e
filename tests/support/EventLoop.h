// Running the event loop from a test: until a condition holds, for a while,
// and which of Qt's timers delivered events, and how many, meanwhile.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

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

// Timer events Qt delivers to any QTimer, and paints of Widget or anything
// inside it.
class EventCount : public QObject {
public:
    explicit EventCount(QWidget* Widget) : FWidget(Widget) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Timers = 0;
    int Paints = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Timer && qobject_cast<QTimer*>(Watched)) ++Timers;
        if (Event->type() == QEvent::Paint && Watched->isWidgetType() &&
            (Watched == FWidget || FWidget->isAncestorOf(static_cast<QWidget*>(Watched))))
            ++Paints;
        return false;
    }

private:
    QWidget* FWidget;
};

} // namespace pdtest
