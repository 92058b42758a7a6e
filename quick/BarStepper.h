// When a Qt Quick bar steps: on its window's frames, through Qt's animation
// driver, so a bar costs nothing between frames and needs no timer of its
// own; one step once an interval of the wall clock has gone; and only while
// the bar wants to step and its window is shown, not minimised and exposed.
#pragma once

#include <QAbstractAnimation>
#include <QElapsedTimer>

#include <functional>

class QQuickWindow;

namespace kestro {

class BarStepper : public QAbstractAnimation {
public:
    // Interval: the milliseconds between steps, read at each frame; Step:
    // one step of the bar.
    BarStepper(std::function<int()> Interval, std::function<void()> Step);
    ~BarStepper() override;

    int duration() const override { return -1; }

    // The bar is animated or busy, complete and visible.
    void setWanted(bool wanted);
    // The window the bar is in now (null: none), watched from here on.
    void setWindow(QQuickWindow* window);

protected:
    void updateCurrentTime(int msecs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    std::function<int()> m_interval;
    std::function<void()> m_step;
    QQuickWindow* m_window = nullptr;
    bool m_wanted = false;
    QElapsedTimer m_since;
    int m_lastStep = 0;
};

} // namespace kestro
