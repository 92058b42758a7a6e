// KestroBarWidget: the QProgressBar both skinned bars derive from. Qt's bar
// keeps the range, the value, the text and its signals; this class only
// paints (through the one render call) and holds the settings both bars
// share, each one a view of the component's own.
#include <KestroProgress/KestroBarWidget.h>

#include "render/BarSkins.h"
#include "widgets/BarStyleSheet.h"
#include "widgets/BarWidgetPrivate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QWindow>

#include <algorithm>

KestroBarWidget::KestroBarWidget(std::unique_ptr<KestroBarWidgetPrivate> d, QWidget* parent)
    : QProgressBar(parent), d_base(std::move(d)) {
    d_base->q = this;
    // The component's caption sits in the middle by default.
    setAlignment(Qt::AlignCenter);
    // The picture is opaque and covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

KestroBarWidget::~KestroBarWidget() = default;

KestroBarWidgetPrivate* KestroBarWidgetPrivate::Of(const KestroBarWidget* Widget) {
    return Widget ? Widget->d_base.get() : nullptr;
}

// Each setter stores through the component's own setter (which keeps its
// rules: clamping, the shadow's look-up) and tells only when the value read
// back changed.
#define KESTRO_SHARED_SETTER(Type, Getter, Setter, Signal, Component)                              \
    void KestroBarWidget::Setter(Type value) {                                                     \
        const auto before = Getter();                                                              \
        d_base->bar->Component(value);                                                             \
        if (Getter() == before) return;                                                            \
        update();                                                                                  \
        Q_EMIT Signal(Getter());                                                                   \
    }

bool KestroBarWidget::animated() const {
    return d_base->bar->Animated();
}

void KestroBarWidget::setAnimated(bool value) {
    if (value == animated()) return;
    d_base->bar->SetAnimated(value);
    d_base->UpdateStepping();
    update();
    Q_EMIT animatedChanged(value);
}

void KestroBarWidget::resetAnimated() {
    setAnimated(false);
}

bool KestroBarWidget::textShadow() const {
    return d_base->bar->TextShadow();
}

void KestroBarWidget::setTextShadow(bool value) {
    const bool before = textShadow();
    kestro::SetBarShadow(*d_base->bar, value);
    if (textShadow() == before) return;
    update();
    Q_EMIT textShadowChanged(textShadow());
}

void KestroBarWidget::resetTextShadow() {
    setTextShadow(false);
}

QColor KestroBarWidget::textShadowColor() const {
    return kestro::ToQColor(d_base->bar->TextShadowColor());
}

void KestroBarWidget::setTextShadowColor(const QColor& value) {
    const QColor before = textShadowColor();
    d_base->bar->SetTextShadowColor(kestro::ToTColor(value));
    if (textShadowColor() == before) return;
    update();
    Q_EMIT textShadowColorChanged(textShadowColor());
}

void KestroBarWidget::resetTextShadowColor() {
    setTextShadowColor(QColor(255, 255, 255));
}

bool KestroBarWidget::textFollowsFill() const {
    return d_base->textFollowsFill;
}

void KestroBarWidget::setTextFollowsFill(bool value) {
    if (value == d_base->textFollowsFill) return;
    d_base->textFollowsFill = value;
    update();
    Q_EMIT textFollowsFillChanged(value);
}

void KestroBarWidget::resetTextFollowsFill() {
    setTextFollowsFill(false);
}

int KestroBarWidget::textXOffset() const {
    return d_base->bar->TextXOffset();
}

KESTRO_SHARED_SETTER(int, textXOffset, setTextXOffset, textXOffsetChanged, SetTextXOffset)

void KestroBarWidget::resetTextXOffset() {
    setTextXOffset(0);
}

int KestroBarWidget::margin() const {
    return d_base->bar->Margin();
}

void KestroBarWidget::setMargin(int value) {
    // Negative margins are stored as 0, as roundValue is; the pictures'
    // width limits the margin only where it is drawn (pictures may come
    // later).
    value = std::max(value, 0);
    if (value == margin()) return;
    d_base->bar->SetMargin(value);
    updateGeometry();
    update();
    Q_EMIT marginChanged(value);
}

void KestroBarWidget::resetMargin() {
    setMargin(0);
}

int KestroBarWidget::animInterval() const {
    return d_base->bar->AnimInterval();
}

void KestroBarWidget::setAnimInterval(int value) {
    const int before = animInterval();
    d_base->bar->SetAnimInterval(value);
    if (animInterval() == before) return;
    d_base->UpdateStepping();
    Q_EMIT animIntervalChanged(animInterval());
}

void KestroBarWidget::resetAnimInterval() {
    const int before = animInterval();
    d_base->ResetProperty("AnimInterval");
    if (animInterval() == before) return;
    d_base->UpdateStepping();
    Q_EMIT animIntervalChanged(animInterval());
}

#undef KESTRO_SHARED_SETTER

QString KestroBarWidget::skin() const {
    return d_base->skin;
}

KestroBarWidget::BuiltInSkin KestroBarWidget::builtInSkin() const {
    return static_cast<BuiltInSkin>(skinNames().indexOf(d_base->skin) + 1);
}

QStringList KestroBarWidget::skinNames() {
    return kestro::SkinNames();
}

void KestroBarWidget::setSkin(const QString& value) {
    if (value == d_base->skin) return;
    if (!value.isEmpty() && !skinNames().contains(value)) {
        qWarning("%s: %s", metaObject()->className(),
                 qPrintable(kestro::UnknownSkinMessage(value)));
        return;
    }
    d_base->skin = value;
    d_base->TakeSkin(value);
    updateGeometry();
    update();
    Q_EMIT skinChanged(value);
    Q_EMIT builtInSkinChanged(builtInSkin());
}

void KestroBarWidget::resetSkin() {
    setSkin(QString());
}

void KestroBarWidget::setBuiltInSkin(BuiltInSkin value) {
    const QStringList names = skinNames();
    if (value < NoSkin || value > names.size()) return;
    setSkin(value == NoSkin ? QString() : names.at(value - 1));
}

void KestroBarWidget::resetBuiltInSkin() {
    setSkin(QString());
}

void KestroBarWidgetPrivate::SkinOverridden() {
    if (skin.isEmpty()) return;
    skin.clear();
    auto* w = static_cast<KestroBarWidget*>(q);
    Q_EMIT w->skinChanged(skin);
    Q_EMIT w->builtInSkinChanged(KestroBarWidget::NoSkin);
}

QSize KestroBarWidget::sizeHint() const {
    // Qt's bar sized by the font, at least as long as the pictures and as
    // thick as they are (the pictures are not stretched across), and as
    // thick as the caption's line in the bar's font.
    const bool horizontal = orientation() == Qt::Horizontal;
    QSize qt = QProgressBar::sizeHint();
    if (d_base->HasPictures() && kestro::UnderStyleSheet(*this)) {
        // A sheet's box (margin, border, padding) is the sheet's drawing,
        // which pictures do not take: off again.
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        qt -= style()->sizeFromContents(QStyle::CT_ProgressBar, &option, QSize(0, 0), this);
    }
    if (!horizontal) qt.transpose();
    const QSize pictures = d_base->PictureSize();
    if (pictures.isEmpty()) return horizontal ? qt : qt.transposed();
    const QSize flat(std::max(qt.width(), pictures.width()),
                     std::max(pictures.height(), fontMetrics().height()));
    return horizontal ? flat : flat.transposed();
}

QSize KestroBarWidget::minimumSizeHint() const {
    const bool horizontal = orientation() == Qt::Horizontal;
    QSize qt = QProgressBar::minimumSizeHint();
    if (!horizontal) qt.transpose();
    const QSize pictures = d_base->PictureSize();
    // Room for both caps at least, as wide as they are drawn.
    const int caps =
        2 * (pictures.isEmpty() ? kestro::BarFace::kSkinCap : kestro::SoundMargin(*d_base->bar));
    const QSize flat(std::max(qt.width(), caps),
                     pictures.isEmpty() ? qt.height()
                                        : std::max(pictures.height(), fontMetrics().height()));
    return horizontal ? flat : flat.transposed();
}

namespace {

// The bar's own picture is opaque and covers the whole widget; Qt's painting
// under a sheet need not (rounded corners, margins).
bool FollowPainter(QWidget& Widget, const KestroBarWidgetPrivate& D) {
    const bool opaque = !kestro::UnderStyleSheet(Widget) || D.HasPictures();
    if (Widget.testAttribute(Qt::WA_OpaquePaintEvent) == opaque) return false;
    Widget.setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return true;
}

} // namespace

void KestroBarWidget::paintEvent(QPaintEvent* event) {
    d_base->FollowBusy();
    if (kestro::UnderStyleSheet(*this)) {
        // Pictures given or taken under a sheet: this paint is as the last
        // one was told, the next as it should be.
        if (FollowPainter(*this, *d_base)) update();
        // Without pictures the bar is Qt's, as the sheet draws it; with
        // pictures it takes the caption's colour (and font) alone.
        if (!d_base->HasPictures()) {
            QProgressBar::paintEvent(event);
            return;
        }
        kestro::BarView view = d_base->View();
        view.Palette = kestro::PicturePalette(*this);
        QPainter painter(this);
        view.Scale = d_base->DeviceScale(painter);
        d_base->Paint(painter, QRectF(rect()), view, alignment(), layoutDirection());
        return;
    }
    QPainter painter(this);
    d_base->Paint(painter);
}

void KestroBarWidget::changeEvent(QEvent* event) {
    QProgressBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LayoutDirectionChange)
        update();
    // A bar that is a window of its own: minimised or restored.
    if (event->type() == QEvent::WindowStateChange) d_base->UpdateStepping();
}

void KestroBarWidget::showEvent(QShowEvent* event) {
    QProgressBar::showEvent(event);
    d_base->FollowBusy();
    d_base->UpdateStepping();
}

void KestroBarWidget::hideEvent(QHideEvent* event) {
    QProgressBar::hideEvent(event);
    d_base->UpdateStepping();
}

bool KestroBarWidget::event(QEvent* event) {
    const bool handled = QProgressBar::event(event);
    // A style sheet comes or goes.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        FollowPainter(*this, *d_base);
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        // The window's state and exposure decide too: watch the window the
        // bar is in now (a second install keeps one filter).
        QWidget* top = window();
        if (top != this) top->installEventFilter(this);
        if (QWindow* native = top->windowHandle()) native->installEventFilter(this);
        d_base->UpdateStepping();
    }
    return handled;
}

bool KestroBarWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange || type == QEvent::Expose) {
        QWidget* top = window();
        if (watched == top || watched == top->windowHandle()) d_base->UpdateStepping();
    }
    return QProgressBar::eventFilter(watched, event);
}
