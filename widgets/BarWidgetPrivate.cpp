#include "widgets/BarWidgetPrivate.h"

#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

KestroBarWidgetPrivate::KestroBarWidgetPrivate(std::unique_ptr<kestro::BarFace> Face)
    : face(std::move(Face)), bar(&face->Bar()) {}

KestroBarWidgetPrivate::~KestroBarWidgetPrivate() {
    if (clock) clock->Remove(this);
}

void KestroBarWidgetPrivate::Orient(kestro::BarView& View, Qt::Orientation Orientation,
                                    Qt::LayoutDirection Direction, bool Inverted,
                                    bool TextBottomToTop) {
    View.Orientation = Orientation;
    if (Orientation == Qt::Horizontal) {
        // A right-to-left layout and an inverted bar each turn the fill
        // round; both together cancel out, as in Qt's styles.
        View.Mirrored = (Direction == Qt::RightToLeft) != Inverted;
        View.TextBottomToTop = false;
    } else {
        View.Mirrored = Inverted;
        View.TextBottomToTop = TextBottomToTop;
    }
}

qreal KestroBarWidgetPrivate::DeviceScale(const QPainter& Painter) const {
    // What the painter draws on: the window's backing store, or a pixmap or
    // image of its own density when the bar is grabbed or rendered.
    // The engine's device is the one drawn on: while QWidget::render
    // redirects a paint event, QPainter::device() names the widget.
    const QPaintEngine* engine = Painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device) device = Painter.device();
    return device ? device->devicePixelRatioF() : q->devicePixelRatioF();
}

kestro::BarView KestroBarWidgetPrivate::View() const {
    kestro::BarView v;
    v.Size = q->size();
    v.Scale = q->devicePixelRatioF();
    v.Minimum = q->minimum();
    v.Maximum = q->maximum();
    v.Value = q->value();
    Orient(v, q->orientation(), q->layoutDirection(), q->invertedAppearance(),
           q->textDirection() == QProgressBar::BottomToTop);
    v.Text = q->isTextVisible() ? q->text() : QString();
    v.Enabled = q->isEnabled();
    v.Font = q->font();
    v.Palette = q->palette();
    return v;
}

void KestroBarWidgetPrivate::Paint(QPainter& Painter) {
    kestro::BarView v = View();
    v.Scale = DeviceScale(Painter);
    Paint(Painter, QRectF(QPointF(0, 0), QSizeF(v.Size)), v, q->alignment(), q->layoutDirection());
}

void KestroBarWidgetPrivate::Paint(QPainter& Painter, const QRectF& Target,
                                   const kestro::BarView& v, Qt::Alignment Alignment,
                                   Qt::LayoutDirection Direction) {
    // The caption's place: Qt's alignment, seen in the layout's direction,
    // unless it follows the fill.
    TKestroBar::ETextAlignment align = TKestroBar::ptaCenter;
    if (textFollowsFill) {
        align = TKestroBar::ptaPosition;
    } else {
        const Qt::Alignment h =
            QStyle::visualAlignment(Direction, Alignment) & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignLeft)
            align = TKestroBar::ptaLeft;
        else if (h & Qt::AlignRight)
            align = TKestroBar::ptaRight;
    }
    bar->SetTextAlignment(align);
    face->Paint(Painter, Target, v, HasPictures());
}

void KestroBarWidgetPrivate::FollowBusy() {
    if (face->SetBusy(q->minimum() == 0 && q->maximum() == 0)) UpdateStepping();
}

bool KestroBarWidgetPrivate::OnScreen() const {
    if (!q->isVisible()) return false;
    const QWidget* top = q->window();
    if (top->isMinimized()) return false;
    // Embedded in a graphics scene, the bar's window is never on the screen
    // itself; it shows through the scene's views, and its proxy hides it
    // together with itself.
    if (top->graphicsProxyWidget()) return true;
    const QWindow* native = top->windowHandle();
    return native && native->isExposed();
}

void KestroBarWidgetPrivate::UpdateStepping() {
    const bool run = OnScreen() && (bar->Animated() || face->Busy());
    vcl::TNativeWidget* window = vcl::ToNative(q->window());
    const auto interval = static_cast<unsigned>(std::max(bar->AnimInterval(), 1));
    if (clock && (!run || clock->Window() != window || clock->Interval() != interval)) {
        vcl::TWindowClock* old = clock;
        clock = nullptr;
        old->Remove(this);
    }
    if (!run || clock) return;
    clock = vcl::TWindowClock::For(window, interval);
    clock->Add(this);
}

void KestroBarWidgetPrivate::Tick(unsigned Steps) {
    FollowBusy();
    if (!clock) return; // the busy state ended it
    // Every step that fell due since the last frame, in one picture.
    for (unsigned i = 0; i < Steps; ++i)
        bar->Step();
    q->update();
}

void KestroBarWidgetPrivate::ResetProperty(const char* Name) {
    const vcl::TPropInfo* prop = bar->ClassType()->FindProperty(Name);
    if (prop && prop->Default) prop->SetValue(bar, *prop->Default);
}
