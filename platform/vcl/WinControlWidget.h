// The Qt widget behind a windowed control: it hands paint, size and mouse
// events back to its control. Internal to the framework (Qt only here).
#pragma once

#include "platform/vcl/Controls.h"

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

} // namespace vcl
