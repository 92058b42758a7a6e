// KestroProgressWidget: one TKestroProgress hosted in the widget; every
// property goes straight to the bar's own setter, so the widget behaves as the
// component does in a form.
#include <KestroProgress/KestroProgressWidget.h>

#include "controls/KestroProgress.h"
#include "platform/vcl/QtBridge.h"
#include "widgets/BarHost.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

// Hosts one TKestroProgress as a native child of a Qt widget, skinned from a single picture.
// Property calls are converted and passed to the bar, which holds the values; only the pointer to
// the prototype widget is kept beside it. Position changes are also announced to a listening
// screen reader through BarHost. The background either has its own colour or follows the widget's
// palette, and the two colour resets both return it to following. Resize and change events go to
// QWidget first and then on to the bar.
class KestroProgressWidgetPrivate {
public:
    // The bar needs the widget's native side as its parent, and host needs the finished bar, so
    // bar has to stay declared above host.
    explicit KestroProgressWidgetPrivate(KestroProgressWidget* q)
        : bar(vcl::CreateParented<TKestroProgress>(vcl::ToNative(q))), host(q, bar.get()) {}

    std::unique_ptr<TKestroProgress> bar;
    kestro::BarHost host;
    // Kept because the bar knows only the other bar, not its widget. It does not keep that widget
    // alive.
    QPointer<KestroProgressWidget> prototype;
};

// The QWidget base is already built when the private part is made, so this can be passed on as the
// bar's parent.
KestroProgressWidget::KestroProgressWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<KestroProgressWidgetPrivate>(this)) {}

KestroProgressWidget::~KestroProgressWidget() {
    // The bar's window is a child of this widget: it goes first, while the
    // widget is whole.
    d->bar.reset();
}

QPixmap KestroProgressWidget::images() const {
    return kestro::ToPixmap(*d->bar->Images());
}

void KestroProgressWidget::setImages(const QPixmap& value) {
    vcl::TBitmap bitmap;
    kestro::ToBitmap(value, bitmap);
    d->bar->SetImages(&bitmap);
    // The component sizes itself to one image; the widget's layout decides
    // instead.
    d->host.Resized();
    // sizeHint() is worked out from the picture's size, so the layout must ask for it again.
    updateGeometry();
}

// With the picture emptied, sizeHint() falls back to 200 by 20.
void KestroProgressWidget::resetImages() {
    setImages(QPixmap());
}

bool KestroProgressWidget::showText() const {
    return d->bar->ShowText();
}

void KestroProgressWidget::setShowText(bool value) {
    d->bar->SetShowText(value);
}

void KestroProgressWidget::resetShowText() {
    d->host.ResetProperty("ShowText");
}

bool KestroProgressWidget::animated() const {
    return d->bar->Animated();
}

void KestroProgressWidget::setAnimated(bool value) {
    d->bar->SetAnimated(value);
}

void KestroProgressWidget::resetAnimated() {
    d->host.ResetProperty("Animated");
}

bool KestroProgressWidget::textShadow() const {
    return d->bar->TextShadow();
}

void KestroProgressWidget::setTextShadow(bool value) {
    d->bar->SetTextShadow(value);
}

void KestroProgressWidget::resetTextShadow() {
    d->host.ResetProperty("TextShadow");
}

int KestroProgressWidget::position() const {
    return d->bar->Position();
}

void KestroProgressWidget::setPosition(int value) {
    // Keeps a repeated value from being announced to a screen reader as a change.
    if (value == d->bar->Position()) return;
    d->bar->SetPosition(value);
    d->host.ValueChanged();
}

void KestroProgressWidget::resetPosition() {
    const int old = position();
    d->host.ResetProperty("Position");
    // Announces only a real move: if the position was already at its default, nothing is sent.
    if (position() != old) d->host.ValueChanged();
}

int KestroProgressWidget::margin() const {
    return d->bar->Margin();
}

void KestroProgressWidget::setMargin(int value) {
    d->bar->SetMargin(value);
}

void KestroProgressWidget::resetMargin() {
    d->host.ResetProperty("Margin");
}

int KestroProgressWidget::textXOffset() const {
    return d->bar->TextXOffset();
}

void KestroProgressWidget::setTextXOffset(int value) {
    d->bar->SetTextXOffset(value);
}

void KestroProgressWidget::resetTextXOffset() {
    d->host.ResetProperty("TextXOffset");
}

int KestroProgressWidget::animInterval() const {
    return d->bar->AnimInterval();
}

void KestroProgressWidget::setAnimInterval(int value) {
    d->bar->SetAnimInterval(value);
}

void KestroProgressWidget::resetAnimInterval() {
    d->host.ResetProperty("AnimInterval");
}

// Converted by number, so ProgressStyle and the bar's EProgressStyle must keep equal values for
// each style.
KestroProgressWidget::ProgressStyle KestroProgressWidget::style() const {
    return static_cast<ProgressStyle>(d->bar->Style());
}

void KestroProgressWidget::setStyle(ProgressStyle value) {
    // Only the two listed styles reach the cast; another number is dropped and the present style
    // stays. A style added to the enum must be added here too, or it will be ignored.
    if (value != psBitToBit && value != psStretch) return;
    d->bar->SetStyle(static_cast<TKestroProgress::EProgressStyle>(value));
}

void KestroProgressWidget::resetStyle() {
    d->host.ResetProperty("Style");
}

KestroProgressWidget::TextAlignment KestroProgressWidget::textAlignment() const {
    return static_cast<TextAlignment>(d->bar->TextAlignment());
}

void KestroProgressWidget::setTextAlignment(TextAlignment value) {
    // This check relies on ptaLeft being the lowest value and ptaPosition the highest, so a new
    // alignment outside that range would be refused.
    if (value < ptaLeft || value > ptaPosition) return;
    d->bar->SetTextAlignment(static_cast<TKestroProgress::ETextAlignment>(value));
}

void KestroProgressWidget::resetTextAlignment() {
    d->host.ResetProperty("TextAlignment");
}

QColor KestroProgressWidget::textShadowColor() const {
    return kestro::ToQColor(d->bar->TextShadowColor());
}

void KestroProgressWidget::setTextShadowColor(const QColor& value) {
    d->bar->SetTextShadowColor(kestro::ToTColor(value));
}

void KestroProgressWidget::resetTextShadowColor() {
    d->host.ResetProperty("TextShadowColor");
}

QColor KestroProgressWidget::color() const {
    return kestro::ToQColor(d->bar->Color());
}

void KestroProgressWidget::setColor(const QColor& value) {
    d->bar->SetColor(kestro::ToTColor(value));
}

// The default background is the inherited one, not a fixed colour, so this turns following back on
// instead of resetting a colour by name.
void KestroProgressWidget::resetColor() {
    setParentColor(true);
}

bool KestroProgressWidget::parentColor() const {
    return d->bar->ParentColor();
}

void KestroProgressWidget::setParentColor(bool value) {
    d->bar->SetParentColor(value);
    // Comes after the flag is set, because the background is taken from the palette only under
    // ParentColor. Without this call the bar would wait for the next palette change to pick up the
    // window colour.
    d->host.PaletteChanged();
}

void KestroProgressWidget::resetParentColor() {
    setParentColor(true);
}

KestroProgressWidget* KestroProgressWidget::prototype() const {
    // The bar drops its link when the prototype's bar goes; the pointer
    // clears itself at the same time.
    return d->bar->Prototype() ? d->prototype.data() : nullptr;
}

// The bar is given the other widget's bar, while the widget itself is remembered for prototype().
// Passing null drops both links.
void KestroProgressWidget::setPrototype(KestroProgressWidget* value) {
    d->prototype = value;
    d->bar->SetPrototype(value ? value->d->bar.get() : nullptr);
}

QSize KestroProgressWidget::sizeHint() const {
    // One of the two stacked images, at least wide enough for a caption.
    const vcl::TBitmap* images = d->bar->Images();
    if (images->Empty()) return {200, 20};
    // The picture holds two images, so half its height is one bar: 300 by 40 gives 300 by 20. A
    // picture 60 by 1 gives 100 by 1, since half of 1 rounds down to 0.
    return {std::max(images->Width(), 100), std::max(images->Height() / 2, 1)};
}

QSize KestroProgressWidget::minimumSizeHint() const {
    // Both end caps must fit: a margin of 8 asks for 16 columns, and a margin of 0 for 1.
    return {std::max(2 * d->bar->Margin(), 1), 1};
}

void KestroProgressWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Goes before the caption is rebuilt, since the percentage depends on the bar's new width.
    d->host.Resized();
    // The caption is a percentage of the width, built when the position is
    // set; a layout sizes the widget after that, so build it again.
    if (d->bar->ShowText()) d->bar->SetShowText(true);
}

void KestroProgressWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) d->host.FontChanged();
    // A palette change hands on the background and then the font again; a font change alone leaves
    // the background untouched.
    if (event->type() == QEvent::PaletteChange) {
        d->host.PaletteChanged();
        d->host.FontChanged();
    }
}
