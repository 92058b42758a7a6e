// The Qt widget behind a windowed control: paint, size and mouse events go
// back to the control.
#include "platform/vcl/WinControlWidget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWindow>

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

bool WinControlWidget::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // The top-level's native window exists once anything in it shows.
        WatchWindow();
        if (FEvents) FEvents->WidgetShowingChanged();
        break;
    case QEvent::Hide:
        if (FEvents) FEvents->WidgetShowingChanged();
        break;
    case QEvent::ParentChange:
        WatchWindow();
        if (FEvents) FEvents->WidgetShowingChanged();
        break;
    default:
        break;
    }
    return handled;
}

void WinControlWidget::WatchWindow() {
    // Installing twice keeps one filter; a window we left is ignored below.
    QWidget* top = window();
    top->installEventFilter(this);
    if (QWindow* native = top->windowHandle()) native->installEventFilter(this);
}

bool WinControlWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (FEvents && (type == QEvent::WindowStateChange || type == QEvent::Expose)) {
        QWidget* top = window();
        if (watched == top || watched == top->windowHandle()) FEvents->WidgetShowingChanged();
    }
    return QWidget::eventFilter(watched, event);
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
