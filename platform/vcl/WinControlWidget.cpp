// The Qt widget behind a windowed control: paint, size and mouse events go
// back to the control.
#include "platform/vcl/WinControlWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>

namespace vcl {

WinControlWidget::WinControlWidget(TWidgetEvents* Events, QWidget* Parent)
    : QWidget(Parent), FEvents(Events) {
    // The control paints every pixel itself (PaintHandler), so Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WinControlWidget::~WinControlWidget() {
    // The control detaches before it deletes us; still attached means a host
    // window is deleting its children.
    if (FEvents) FEvents->WidgetDestroyed();
}

void WinControlWidget::paintEvent(QPaintEvent* event) {
    if (!FEvents) return;
    const QRect r = event->rect();
    FEvents->WidgetPaint(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

void WinControlWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FEvents) FEvents->WidgetResized(event->size().width(), event->size().height());
}

void WinControlWidget::mousePressEvent(QMouseEvent* event) {
    if (FEvents && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        FEvents->WidgetMouseDown(p.x(), p.y());
    }
}

void WinControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (FEvents && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        FEvents->WidgetMouseUp(p.x(), p.y());
    }
}

} // namespace vcl
