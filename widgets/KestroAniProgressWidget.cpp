// KestroAniProgressWidget: one TKestroAniProgress hosted in the widget; every
// property goes straight to the bar's own setter, so the widget behaves as the
// component does in a form.
#include <KestroProgress/KestroAniProgressWidget.h>

#include "controls/KestroAniProgress.h"
#include "platform/vcl/QtBridge.h"
#include "widgets/BarHost.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

// Hosts one TKestroAniProgress as a native child of a Qt widget and puts a Qt property interface
// over it. Setters convert Qt values and pass them to the bar, and getters read back from the bar,
// so apart from the prototype pointer no property value is kept on the Qt side. Scalar properties
// are reset through BarHost by name, while pictures are reset by setting a null pixmap. Size, font
// and palette events are handed to BarHost, which carries them to the bar.
class KestroAniProgressWidgetPrivate {
public:
    // Members are initialised in declaration order, so bar exists by the time host is given its
    // pointer. The widget's d is still unset while this runs, so nothing called from here may
    // reach a widget method that uses d.
    explicit KestroAniProgressWidgetPrivate(KestroAniProgressWidget* q)
        : bar(vcl::CreateParented<TKestroAniProgress>(vcl::ToNative(q))), host(q, bar.get()) {}

    // Pictures go into the bar's own bitmaps through its setters.
    void setBitmap(const QPixmap& value, void (TKestroAniProgress::*setter)(vcl::TBitmap*)) {
        // Lives only until this call returns, so the setter must not hold on to the pointer it is
        // given.
        vcl::TBitmap bitmap;
        kestro::ToBitmap(value, bitmap);
        (bar.get()->*setter)(&bitmap);
    }

    std::unique_ptr<TKestroAniProgress> bar;
    kestro::BarHost host;
    // The bar links only to another bar, so the widget around that bar is remembered here for
    // prototype() to return. It is not owned.
    QPointer<KestroAniProgressWidget> prototype;
};

KestroAniProgressWidget::KestroAniProgressWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<KestroAniProgressWidgetPrivate>(this)) {}

KestroAniProgressWidget::~KestroAniProgressWidget() {
    // The bar's window is a child of this widget: it goes first, while the
    // widget is whole.
    d->bar.reset();
}

QPixmap KestroAniProgressWidget::mainBitmap() const {
    return kestro::ToPixmap(*d->bar->MainBitmap());
}

void KestroAniProgressWidget::setMainBitmap(const QPixmap& value) {
    d->setBitmap(value, &TKestroAniProgress::SetMainBitmap);
}

void KestroAniProgressWidget::resetMainBitmap() {
    setMainBitmap(QPixmap());
}

QPixmap KestroAniProgressWidget::backBitmap() const {
    return kestro::ToPixmap(*d->bar->BackBitmap());
}

void KestroAniProgressWidget::setBackBitmap(const QPixmap& value) {
    d->setBitmap(value, &TKestroAniProgress::SetBackBitmap);
}

void KestroAniProgressWidget::resetBackBitmap() {
    setBackBitmap(QPixmap());
}

QPixmap KestroAniProgressWidget::foreBitmap() const {
    return kestro::ToPixmap(*d->bar->ForeBitmap());
}

void KestroAniProgressWidget::setForeBitmap(const QPixmap& value) {
    d->setBitmap(value, &TKestroAniProgress::SetForeBitmap);
    // sizeHint() takes its height from the frame first, so the layout has to ask again once the
    // frame changes.
    updateGeometry();
}

void KestroAniProgressWidget::resetForeBitmap() {
    setForeBitmap(QPixmap());
}

bool KestroAniProgressWidget::animated() const {
    return d->bar->Animated();
}

void KestroAniProgressWidget::setAnimated(bool value) {
    d->bar->SetAnimated(value);
}

// The text must match the property's name in the bar's own table, where the default lives; the
// compiler cannot check it. The other resets by name work the same way.
void KestroAniProgressWidget::resetAnimated() {
    d->host.ResetProperty("Animated");
}

bool KestroAniProgressWidget::showText() const {
    return d->bar->ShowText();
}

void KestroAniProgressWidget::setShowText(bool value) {
    d->bar->SetShowText(value);
}

void KestroAniProgressWidget::resetShowText() {
    d->host.ResetProperty("ShowText");
}

bool KestroAniProgressWidget::textShadow() const {
    return d->bar->TextShadow();
}

void KestroAniProgressWidget::setTextShadow(bool value) {
    d->bar->SetTextShadow(value);
}

void KestroAniProgressWidget::resetTextShadow() {
    d->host.ResetProperty("TextShadow");
}

int KestroAniProgressWidget::position() const {
    return d->bar->Position();
}

void KestroAniProgressWidget::setPosition(int value) {
    // Setting the present value again stops here, so a screen reader is not told of a change that
    // did not happen.
    if (value == d->bar->Position()) return;
    d->bar->SetPosition(value);
    d->host.ValueChanged();
}

void KestroAniProgressWidget::resetPosition() {
    // The reset does not pass through setPosition(), so the old value is kept to tell whether the
    // position moved and needs announcing.
    const int old = position();
    d->host.ResetProperty("Position");
    if (position() != old) d->host.ValueChanged();
}

int KestroAniProgressWidget::animInterval() const {
    return d->bar->AnimInterval();
}

void KestroAniProgressWidget::setAnimInterval(int value) {
    d->bar->SetAnimInterval(value);
}

void KestroAniProgressWidget::resetAnimInterval() {
    d->host.ResetProperty("AnimInterval");
}

int KestroAniProgressWidget::margin() const {
    return d->bar->Margin();
}

void KestroAniProgressWidget::setMargin(int value) {
    d->bar->SetMargin(value);
}

void KestroAniProgressWidget::resetMargin() {
    d->host.ResetProperty("Margin");
}

int KestroAniProgressWidget::roundValue() const {
    return d->bar->RoundValue();
}

void KestroAniProgressWidget::setRoundValue(int value) {
    d->bar->SetRoundValue(value);
}

void KestroAniProgressWidget::resetRoundValue() {
    d->host.ResetProperty("RoundValue");
}

int KestroAniProgressWidget::textXOffset() const {
    return d->bar->TextXOffset();
}

void KestroAniProgressWidget::setTextXOffset(int value) {
    d->bar->SetTextXOffset(value);
}

void KestroAniProgressWidget::resetTextXOffset() {
    d->host.ResetProperty("TextXOffset");
}

// The cast goes by number, so this enum and the bar's ETextAlignment must keep matching values.
KestroAniProgressWidget::TextAlignment KestroAniProgressWidget::textAlignment() const {
    return static_cast<TextAlignment>(d->bar->TextAlignment());
}

void KestroAniProgressWidget::setTextAlignment(TextAlignment value) {
    // Guards the cast below against numbers outside 0 to 3. A refused value leaves the present
    // alignment as it was, with no error.
    if (value < ptaLeft || value > ptaPosition) return;
    d->bar->SetTextAlignment(static_cast<TKestroAniProgress::ETextAlignment>(value));
}

void KestroAniProgressWidget::resetTextAlignment() {
    d->host.ResetProperty("TextAlignment");
}

QColor KestroAniProgressWidget::textShadowColor() const {
    return kestro::ToQColor(d->bar->TextShadowColor());
}

void KestroAniProgressWidget::setTextShadowColor(const QColor& value) {
    d->bar->SetTextShadowColor(kestro::ToTColor(value));
}

void KestroAniProgressWidget::resetTextShadowColor() {
    d->host.ResetProperty("TextShadowColor");
}

KestroAniProgressWidget* KestroAniProgressWidget::prototype() const {
    // The bar drops its link when the prototype's bar goes; the pointer
    // clears itself at the same time.
    return d->bar->Prototype() ? d->prototype.data() : nullptr;
}

// Both links are set together: the bar gets the other widget's bar, and the pointer lets
// prototype() name the widget. Null clears both.
void KestroAniProgressWidget::setPrototype(KestroAniProgressWidget* value) {
    d->prototype = value;
    d->bar->SetPrototype(value ? value->d->bar.get() : nullptr);
}

QSize KestroAniProgressWidget::sizeHint() const {
    // As tall as the frame, or the patterns when there is no frame.
    int h = d->bar->ActiveFore()->Height();
    // With no frame and patterns 16 and 22 high, the hint is 200 by 22; with no pictures at all it
    // is 200 by 20.
    if (h <= 0) h = std::max(d->bar->ActiveMain()->Height(), d->bar->ActiveBack()->Height());
    return {200, h > 0 ? h : 20};
}

QSize KestroAniProgressWidget::minimumSizeHint() const {
    // Leaves room for a margin at both ends: a margin of 10 gives 20 columns, and a margin of 0
    // still gives 1.
    return {std::max(2 * d->bar->Margin(), 1), 1};
}

void KestroAniProgressWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar must have its new width before the caption is rebuilt below: position 50 is 50% of a
    // width of 100 but 25% of 200.
    d->host.Resized();
    // The caption is a percentage of the width, built when the position is
    // set; a layout sizes the widget after that, so build it again.
    if (d->bar->ShowText()) d->bar->SetShowText(true);
}

void KestroAniProgressWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        d->host.FontChanged();
    // A palette change therefore does both steps, font first and background second, while a font
    // change leaves the background alone.
    if (event->type() == QEvent::PaletteChange) d->host.PaletteChanged();
}
