// The Qt widget behind a windowed control: it hands paint, size and mouse
// events back to its control. Internal to the framework (Qt only here).
#pragma once

#include "platform/vcl/WinControl.h"

#include <QWidget>

namespace vcl {

class WinControlWidget : public QWidget {
public:
    WinControlWidget(TWinControl* Control, QWidget* Parent);
    ~WinControlWidget() override;
    // The control is going: stop routing events to it.
    void Detach() { FControl = nullptr; }
    TWinControl* Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TWinControl* FControl;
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
