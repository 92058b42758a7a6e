/*
 * Holds what the control hands over, draws it through the component's face and shows the result as
 * a texture. Most setters store a value, emit their signal and call changed(), which marks the
 * picture dirty and asks for a polish and an update. updatePolish() then renders m_image, and
 * updatePaintNode() turns it into a texture only if it is new. A stepper calls step() while the
 * bar is animated or busy, and that takes the same path. Pictures and skins come from the derived
 * item through virtual methods.
 */
#include "quick/BarItem.h"

#include "quick/BarStepper.h"
#include "quick/StyleBar.h"

#include "controls/KestroBar.h"
#include "platform/vcl/Graphics.h"
#include "render/BarFace.h"
#include "render/BarRender.h"
#include "render/BarSkins.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace kestro {

BarCounters::BarCounters(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("kestroBarCounters"));
}

void BarCounters::rendered() {
    ++m_renders;
    emit renderCountChanged();
}

void BarCounters::stepped() {
    ++m_steps;
    emit stepCountChanged();
}

// The stepper calls back into this item, and step() uses m_face. m_face is declared before
// m_stepper, so the stepper is destroyed first; keep that order.
BarItem::BarItem(QQuickItem* parent, std::unique_ptr<BarFace> Face)
    : QQuickItem(parent), m_face(std::move(Face)),
      m_stepper(
          std::make_unique<BarStepper>([this] { return animInterval(); }, [this] { step(); })),
      m_counters(new BarCounters(this)) {
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

TKestroBar& BarItem::bar() const {
    return m_face->Bar();
}

const QObject& BarItem::declared() const {
    // The content item is declared inside the control (its contentItem is
    // set only once the control completes, after this item).
    const QQuickItem* control = parentItem();
    // Matched by class name, as QQuickProgressBar is declared in Qt's private headers. inherits()
    // also accepts types derived from it.
    if (control && control->inherits("QQuickProgressBar")) return *control;
    return *this;
}

void BarItem::picturesGiven() {
    m_face->PicturesGiven();
}

qreal BarItem::scaleOf(const QQuickWindow* Window) const {
    return Window ? Window->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
}

qreal BarItem::pictureScale() {
    m_pictureScale = scaleOf(window());
    return m_pictureScale;
}

// Another @Nx file may fit the new scale better.
void BarItem::followScale(const QQuickWindow* Window) {
    // Before completion there is nothing to read again. Pictures read at scale 1 are reloaded when
    // the window reports 2; reading them through pictureScale() records the new scale, so the next
    // call does nothing.
    if (m_pictureScale > 0 && isComponentComplete() && scaleOf(Window) != m_pictureScale)
        reloadPictures();
}

// Defined here because BarFace and BarStepper are incomplete types in the header, and unique_ptr
// needs them complete to delete them.
BarItem::~BarItem() = default;

void BarItem::setFrom(qreal value) {
    if (value == m_from) return;
    m_from = value;
    emit rangeChanged();
    changed();
}

void BarItem::setTo(qreal value) {
    if (value == m_to) return;
    m_to = value;
    emit rangeChanged();
    changed();
}

void BarItem::setValue(qreal value) {
    if (value == m_value) return;
    m_value = value;
    emit rangeChanged();
    changed();
}

void BarItem::setPosition(qreal value) {
    // qFuzzyCompare() is relative and hardly ever matches against 0, so both sides are moved up by
    // 1. A step from 0 to 1e-13 then counts as no change.
    if (qFuzzyCompare(value + 1, m_position + 1)) return;
    const QString before = text();
    m_position = value;
    emit positionChanged();
    // The caption is rounded: going from 0.501 to 0.504 keeps "50%", so textChanged stays quiet
    // while the picture is still remade.
    if (text() != before) emit textChanged();
    changed();
}

void BarItem::setMirrored(bool value) {
    if (value == m_mirrored) return;
    m_mirrored = value;
    emit mirroredChanged();
    changed();
}

void BarItem::setIndeterminate(bool value) {
    if (value == m_indeterminate) return;
    m_indeterminate = value;
    // Done being busy: the bar shows itself as it was before.
    m_face->SetBusy(value);
    emit indeterminateChanged();
    // Needs no comparison: the caption is empty while busy and otherwise ends in a percent sign,
    // so it differs every time.
    emit textChanged();
    updateRunning();
    changed();
}

void BarItem::setOrientation(int value) {
    if (value != Qt::Horizontal && value != Qt::Vertical) {
        qmlWarning(&declared()) << "orientation: " << value
                                << " is neither Qt.Horizontal nor Qt.Vertical";
        return;
    }
    if (value == m_orientation) return;
    m_orientation = static_cast<Qt::Orientation>(value);
    emit orientationChanged();
    // Before completion the size is left to componentComplete().
    if (isComponentComplete()) updateImplicitSize();
    changed();
}

void BarItem::setFont(const QFont& value) {
    if (value == m_font) return;
    m_font = value;
    emit fontChanged();
    changed();
}

void BarItem::setColor(const QColor& value) {
    if (value == m_color) return;
    m_color = value;
    emit colorChanged();
    changed();
}

void BarItem::setTextColor(const QColor& value) {
    if (value == m_textColor) return;
    m_textColor = value;
    emit textColorChanged();
    changed();
}

void BarItem::setDisabledColor(const QColor& value) {
    if (value == m_disabledColor) return;
    m_disabledColor = value;
    emit colorChanged();
    // An enabled bar does not show this colour. The ItemEnabledHasChanged case repaints when that
    // changes, so skipping here loses nothing.
    if (!isEnabled()) changed();
}

void BarItem::setDisabledTextColor(const QColor& value) {
    if (value == m_disabledTextColor) return;
    m_disabledTextColor = value;
    emit textColorChanged();
    if (!isEnabled()) changed();
}

void BarItem::setBaseColor(const QColor& value) {
    if (value == m_baseColor) return;
    m_baseColor = value;
    emit skinColorsChanged();
    // With pictures or a skin on, the palette colours are not drawn, so no new picture is needed.
    if (!hasPictures()) changed();
}

void BarItem::setHighlightColor(const QColor& value) {
    if (value == m_highlightColor) return;
    m_highlightColor = value;
    emit skinColorsChanged();
    if (!hasPictures()) changed();
}

void BarItem::setMidColor(const QColor& value) {
    if (value == m_midColor) return;
    m_midColor = value;
    emit skinColorsChanged();
    if (!hasPictures()) changed();
}

bool BarItem::showText() const {
    return bar().ShowText();
}

void BarItem::setShowText(bool value) {
    if (value == showText()) return;
    bar().SetShowText(value);
    emit showTextChanged();
    changed();
}

bool BarItem::animated() const {
    return bar().Animated();
}

void BarItem::setAnimated(bool value) {
    if (value == animated()) return;
    bar().SetAnimated(value);
    emit animatedChanged();
    // After SetAnimated(), since updateRunning() reads the flag back from the component.
    updateRunning();
    changed();
}

bool BarItem::textShadow() const {
    return bar().TextShadow();
}

void BarItem::setTextShadow(bool value) {
    const bool before = textShadow();
    // Under the library's own manifest, which asks for the shadow routine.
    SetBarShadow(bar(), value);
    if (textShadow() == before) return;
    emit textShadowChanged();
    changed();
}

int BarItem::margin() const {
    return bar().Margin();
}

void BarItem::setSkin(const QString& value) {
    if (value == m_skin) return;
    // A refused name leaves the present skin on. The empty name skips the check, as it means no
    // skin.
    if (!value.isEmpty() && !SkinNames().contains(value)) {
        qmlWarning(&declared()) << UnknownSkinMessage(value);
        return;
    }
    m_skin = value;
    takeSkin(value);
    if (isComponentComplete()) updateImplicitSize();
    changed();
    // Emitted last, so a handler finds the skin on and the implicit size up to date.
    emit skinChanged();
}

QStringList BarItem::skinNames() const {
    return SkinNames();
}

// Clears only the name; the derived item drops its own skin data. With no skin on it returns at
// once, so repeated picture loads emit nothing.
void BarItem::skinOverridden() {
    if (m_skin.isEmpty()) return;
    m_skin.clear();
    emit skinChanged();
}

void BarItem::setMargin(int value) {
    if (value == margin()) return;
    bar().SetMargin(value);
    emit marginChanged();
    changed();
}

int BarItem::textXOffset() const {
    return bar().TextXOffset();
}

void BarItem::setTextXOffset(int value) {
    if (value == textXOffset()) return;
    bar().SetTextXOffset(value);
    emit textXOffsetChanged();
    changed();
}

int BarItem::animInterval() const {
    return bar().AnimInterval();
}

// The interval is not visible in the picture, so changed() is not called; the stepper gets it
// through the callback given in the constructor.
void BarItem::setAnimInterval(int value) {
    const int before = animInterval();
    bar().SetAnimInterval(value);
    if (animInterval() != before) emit animIntervalChanged();
}

int BarItem::textAlignment() const {
    return static_cast<int>(bar().TextAlignment());
}

void BarItem::setTextAlignment(int value) {
    // Checked before the cast below, so the component is never handed a number outside the enum.
    if (value < TKestroBar::ptaLeft || value > TKestroBar::ptaPosition) {
        qmlWarning(&declared()) << "textAlignment: " << value << " is none of the four alignments";
        return;
    }
    if (value == textAlignment()) return;
    bar().SetTextAlignment(static_cast<TKestroBar::ETextAlignment>(value));
    emit textAlignmentChanged();
    changed();
}

QColor BarItem::textShadowColor() const {
    return ToQColor(bar().TextShadowColor());
}

void BarItem::setTextShadowColor(const QColor& value) {
    // Compared in the component's own colour type, so two QColors that convert to the same TColor
    // count as no change.
    const vcl::TColor c = ToTColor(value);
    if (c == bar().TextShadowColor()) return;
    bar().SetTextShadowColor(c);
    emit textShadowColorChanged();
    changed();
}

QString BarItem::text() const {
    if (m_indeterminate) return {};
    // As a Qt progress bar words its default "%p%".
    QLocale locale = m_locale;
    // The position is not clamped here: 12.0 gives "1200%", not "1,200%".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(qRound(m_position * 100)) + QLatin1Char('%');
}

void BarItem::setLocale(const QLocale& value) {
    if (value == m_locale) return;
    const QString before = text();
    m_locale = value;
    emit localeChanged();
    // Many locales write the same digits, and then neither the signal nor a new picture is needed.
    if (text() != before) {
        emit textChanged();
        changed();
    }
}

// Both requests are needed: polish() leads to updatePolish(), which renders, and update() to
// updatePaintNode(), which shows the result. Several changes before one frame cost a single
// render, as they only set the same flag.
void BarItem::changed() {
    m_dirty = true;
    polish();
    update();
}

void BarItem::updateImplicitSize() {
    // As a Qt Quick Controls control is sized: by the style where nothing
    // else says, at least as long as the pictures and as thick as they are
    // (the pictures are not stretched across), as the widgets are.
    QSizeF flat = StyleBarSize(declared());
    const QSize pictures = pictureSize();
    // If the style gives 200x6 and the pictures 150x20, the bar is 200x20, and 20x200 when
    // vertical. The pictures' thickness counts even where it is less than the style's.
    if (!pictures.isEmpty())
        flat = QSizeF(std::max<qreal>(flat.width(), pictures.width()), pictures.height());
    if (m_orientation == Qt::Vertical) flat.transpose();
    setImplicitSize(flat.width(), flat.height());
}

void BarItem::componentComplete() {
    // The base call comes first: it makes isComponentComplete() true, and updateRunning() would
    // otherwise keep the stepper off.
    QQuickItem::componentComplete();
    updateImplicitSize();
    updateRunning();
    changed();
}

void BarItem::step() {
    bar().Step();
    m_counters->stepped();
    changed();
}

// Must be called after a change to any of these conditions, as the stepper is only told the
// outcome.
void BarItem::updateRunning() {
    m_stepper->setWanted((animated() || m_indeterminate) && isComponentComplete() && isVisible());
}

void BarItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    switch (change) {
    case ItemSceneChange:
        // The window is null when the item leaves its scene; the stepper has to hear of that too.
        m_stepper->setWindow(data.window);
        if (data.window) {
            followScale(data.window);
            changed();
        }
        break;
    case ItemVisibleHasChanged:
        updateRunning();
        break;
    case ItemDevicePixelRatioHasChanged:
        followScale(window());
        changed();
        break;
    case ItemEnabledHasChanged:
        changed();
        break;
    default:
        break;
    }
}

void BarItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture.
    if (newGeometry.size() != oldGeometry.size()) changed();
}

void BarItem::updatePolish() {
    // Without a window the flag stays set, and the changed() call on entering a scene brings the
    // render about. renderBar() relies on this check, as it uses window() directly.
    if (!m_dirty || !window()) return;
    m_dirty = false;
    m_image = renderBar();
    m_imageChanged = true;
    m_counters->rendered();
}

// Runs on the render thread where there is one, with the GUI thread blocked, which is why it may
// read m_image and clear m_imageChanged without a lock.
QSGNode* BarItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        // The old node belongs to this method, so it must be deleted when nothing is returned in
        // its place.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when it gets another or is destroyed; without this each new
        // picture would leak one.
        node->setOwnsTexture(true);
        // A new node has no texture, even if m_image was already uploaded for an earlier node.
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    // The picture has the item's size in device pixels: no filtering.
    node->setFiltering(QSGTexture::Nearest);
    // Back to logical units: an image 300 pixels wide at ratio 1.5 covers 200.
    node->setRect(QRectF(0, 0, m_image.width() / m_image.devicePixelRatio(),
                         m_image.height() / m_image.devicePixelRatio()));
    return node;
}

namespace {

// The control's range as the render call's whole-number range, with the
// same share done. Whole-number bounds and value pass as they are (turned
// round for an inverted range, whose share done is the same), so a bar from
// 0 to 3 at 1 fills exactly what the widget at 1 of 0..3 fills; other values
// pass as the position on a fine scale. An empty range (from == to) is
// nothing done, as its position says; the busy bar is 0..0.
void SetRange(BarView& View, qreal From, qreal To, qreal Value, qreal Position, bool Busy) {
    constexpr int kFine = 1 << 24;
    // The limit of 2^30 keeps the bounds, and the difference between them, within an int. Infinity
    // and NaN fail the test and go by the position.
    auto whole = [](qreal v) { return std::abs(v) < (1 << 30) && v == std::floor(v); };
    if (Busy) {
        View.Minimum = View.Maximum = View.Value = 0;
    } else if (From == To) {
        View.Minimum = 0;
        View.Maximum = 1;
        View.Value = 0;
    } else if (whole(From) && whole(To) && whole(Value)) {
        // From 10 to 0 at 3 becomes -10..0 at -3, which is 7 of 10 done in both.
        const qreal sign = From < To ? 1 : -1;
        View.Minimum = static_cast<int>(sign * From);
        View.Maximum = static_cast<int>(sign * To);
        View.Value = static_cast<int>(sign * Value);
    } else {
        View.Minimum = 0;
        View.Maximum = kFine;
        // From 0 to 1 at position 0.25 gives 4194304 of 16777216. Clamping keeps the value within
        // the range.
        View.Value = static_cast<int>(std::lround(std::clamp<qreal>(Position, 0, 1) * kFine));
    }
}

} // namespace

QImage BarItem::renderBar() {
    BarView view;
    // The size is in logical pixels; Scale carries the device pixel ratio separately.
    view.Size = QSize(qRound(width()), qRound(height()));
    view.Scale = window()->effectiveDevicePixelRatio();
    SetRange(view, m_from, m_to, m_value, m_position, m_indeterminate);
    view.Orientation = m_orientation;
    // Mirroring turns a bar lying flat; a standing bar fills from the bottom
    // in either direction, as the widget's and Qt's vertical controls do.
    view.Mirrored = m_mirrored && m_orientation == Qt::Horizontal;
    if (showText()) view.Text = text();
    view.Enabled = isEnabled();
    view.Font = m_font;
    // Both groups get the same colours, so the bar looks alike whether or not its window is
    // active.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        view.Palette.setColor(group, QPalette::Window, m_color);
        view.Palette.setColor(group, QPalette::WindowText, m_textColor);
        view.Palette.setColor(group, QPalette::Base, m_baseColor);
        view.Palette.setColor(group, QPalette::Highlight, m_highlightColor);
        view.Palette.setColor(group, QPalette::Mid, m_midColor);
    }
    view.Palette.setColor(QPalette::Disabled, QPalette::Window, m_disabledColor);
    view.Palette.setColor(QPalette::Disabled, QPalette::WindowText, m_disabledTextColor);
    // The item composes over its scene: no box where the pictures leave
    // pixels uncovered.
    view.Opaque = false;
    return m_face->Render(view, hasPictures());
}

} // namespace kestro
