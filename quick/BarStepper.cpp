#include "quick/BarStepper.h"

#include <QEvent>
#include <QQuickWindow>

#include <utility>

namespace kestro {

BarStepper::BarStepper(std::function<int()> Interval, std::function<void()> Step)
    : m_interval(std::move(Interval)), m_step(std::move(Step)) {}

BarStepper::~BarStepper() {
    stop();
    setWindow(nullptr);
}

void BarStepper::setWanted(bool wanted) {
    m_wanted = wanted;
    update();
}

void BarStepper::setWindow(QQuickWindow* window) {
    if (m_window != window) {
        if (m_window) {
            m_window->removeEventFilter(this);
            disconnect(m_window, nullptr, this, nullptr);
        }
        m_window = window;
        if (window) {
            window->installEventFilter(this);
            connect(window, &QWindow::visibilityChanged, this, [this] { update(); });
            connect(window, &QObject::destroyed, this, [this] { setWindow(nullptr); });
        }
    }
    update();
}

void BarStepper::update() {
    QQuickWindow* w = m_window;
    const bool shown = w && w->isExposed() && w->visibility() != QWindow::Hidden &&
                       w->visibility() != QWindow::Minimized;
    const bool run = m_wanted && shown;
    if (run && state() != QAbstractAnimation::Running) {
        m_lastStep = 0;
        m_since.start();
        start();
    } else if (!run && state() != QAbstractAnimation::Stopped) {
        stop();
    }
}

void BarStepper::updateCurrentTime(int) {
    // The animation clock runs by frames (a fixed step per frame where there
    // is no vertical sync); the steps keep to the wall clock, as the
    // widget's timer does.
    const int msecs = static_cast<int>(m_since.elapsed());
    const int interval = m_interval();
    if (msecs - m_lastStep < interval) return;
    // A late frame takes one step, as a late timer tick does.
    m_lastStep = msecs - (msecs - m_lastStep) % interval;
    m_step();
}

bool BarStepper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Expose) update();
    return QAbstractAnimation::eventFilter(watched, event);
}

} // namespace kestro
