// The Qt widget behind a windowed control: it hands paint, size and mouse
// events back to its control. Internal to the framework (Qt only here).
#pragma once

#include "platform/vcl/WidgetEvents.h"

#include <QWidget>

namespace vcl {

class WinControlWidget : public QWidget {
public:
    WinControlWidget(TWidgetEvents* Events, QWidget* Parent);
    ~WinControlWidget() override;
    // The control is going: stop routing events to it.
    void Detach() { FEvents = nullptr; }
    // The control; null once detached.
    TWinControl* Control() const { return FEvents ? FEvents->EventControl() : nullptr; }

protected:
    bool event(QEvent* event) override;
    // The top-level window and its native window, for the changes that
    // take the whole window off the screen.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void WatchWindow();

    TWidgetEvents* FEvents;
};

// Focus cues stay hidden until the keyboard is used in the window, as on the
// classic desktop; Qt itself reveals them only on Tab. Controls that take
// keys call this on every key press.
inline void ShowFocusCues(QWidget* W) {
    QWidget* window = W->window();
    if (window->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    W->update();
}

} // namespace vcl
