#include "quick/BarItem.h"

#include "controls/KestroBar.h"
#include "platform/vcl/Graphics.h"
#include "widgets/BarRender.h"
#include "widgets/BarWidgetPrivate.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQmlInfo>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace kestro {

// Runs for as long as the bar animates. Qt's animation driver advances it
// once per frame of the window, so a bar costs nothing between frames and
// needs no timer of its own.
class BarStepClock : public QAbstractAnimation {
public:
    explicit BarStepClock(BarItem* item) : m_item(item) {}
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int msecs) override { m_item->frameAt(msecs); }

private:
    BarItem* m_item;
};

namespace {} // namespace

BarItem::BarItem(QQuickItem* parent, std::unique_ptr<TKestroBar> Bar)
    : QQuickItem(parent), m_bar(std::move(Bar)), m_clock(std::make_unique<BarStepClock>(this)) {
    setFlag(ItemHasContents);
    // The item decides when the component steps and what shape it shows:
    // the component's own timer and window stay unused.
    m_bar->SetDrawnByFace(true);
}

BarItem::~BarItem() {
    m_clock->stop();
}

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
    if (qFuzzyCompare(value + 1, m_position + 1)) return;
    const QString before = text();
    m_position = value;
    emit positionChanged();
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
    // Done being busy: the pulse goes back where the animated setting has it.
    if (!value) m_bar->SetAnimated(m_bar->Animated());
    emit indeterminateChanged();
    emit textChanged();
    updateRunning();
    changed();
}

void BarItem::setOrientation(int value) {
    if (value != Qt::Horizontal && value != Qt::Vertical) {
        qmlWarning(this) << "orientation: " << value << " is neither Qt.Horizontal nor Qt.Vertical";
        return;
    }
    if (value == m_orientation) return;
    m_orientation = static_cast<Qt::Orientation>(value);
    emit orientationChanged();
    updateImplicitSize();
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
    if (!isEnabled()) changed();
}

void BarItem::setDisabledTextColor(const QColor& value) {
    if (value == m_disabledTextColor) return;
    m_disabledTextColor = value;
    emit textColorChanged();
    if (!isEnabled()) changed();
}

bool BarItem::showText() const {
    return m_bar->ShowText();
}

void BarItem::setShowText(bool value) {
    if (value == showText()) return;
    m_bar->SetShowText(value);
    emit showTextChanged();
    changed();
}

bool BarItem::animated() const {
    return m_bar->Animated();
}

void BarItem::setAnimated(bool value) {
    if (value == animated()) return;
    m_bar->SetAnimated(value);
    emit animatedChanged();
    updateRunning();
    changed();
}

bool BarItem::textShadow() const {
    return m_bar->TextShadow();
}

void BarItem::setTextShadow(bool value) {
    const bool before = textShadow();
    m_bar->SetTextShadow(value);
    if (textShadow() == before) return;
    emit textShadowChanged();
    changed();
}

int BarItem::margin() const {
    return m_bar->Margin();
}

void BarItem::setMargin(int value) {
    if (value == margin()) return;
    m_bar->SetMargin(value);
    emit marginChanged();
    changed();
}

int BarItem::textXOffset() const {
    return m_bar->TextXOffset();
}

void BarItem::setTextXOffset(int value) {
    if (value == textXOffset()) return;
    m_bar->SetTextXOffset(value);
    emit textXOffsetChanged();
    changed();
}

int BarItem::animInterval() const {
    return m_bar->AnimInterval();
}

void BarItem::setAnimInterval(int value) {
    const int before = animInterval();
    m_bar->SetAnimInterval(value);
    if (animInterval() != before) emit animIntervalChanged();
}

int BarItem::textAlignment() const {
    return static_cast<int>(m_bar->TextAlignment());
}

void BarItem::setTextAlignment(int value) {
    if (value < TKestroBar::ptaLeft || value > TKestroBar::ptaPosition) {
        qmlWarning(this) << "textAlignment: " << value << " is none of the four alignments";
        return;
    }
    if (value == textAlignment()) return;
    m_bar->SetTextAlignment(static_cast<TKestroBar::ETextAlignment>(value));
    emit textAlignmentChanged();
    changed();
}

QColor BarItem::textShadowColor() const {
    return ToQColor(m_bar->TextShadowColor());
}

void BarItem::setTextShadowColor(const QColor& value) {
    const vcl::TColor c = ToTColor(value);
    if (c == m_bar->TextShadowColor()) return;
    m_bar->SetTextShadowColor(c);
    emit textShadowColorChanged();
    changed();
}

QString BarItem::text() const {
    if (m_indeterminate) return {};
    // As a Qt progress bar words its default "%p%".
    QLocale locale = m_locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(qRound(m_position * 100)) + QLatin1Char('%');
}

void BarItem::setLocale(const QLocale& value) {
    if (value == m_locale) return;
    const QString before = text();
    m_locale = value;
    emit localeChanged();
    if (text() != before) {
        emit textChanged();
        changed();
    }
}

void BarItem::changed() {
    m_dirty = true;
    polish();
    update();
}

void BarItem::updateImplicitSize() {
    const qreal w = m_bar->Width();
    const qreal h = m_bar->Height();
    if (m_orientation == Qt::Horizontal)
        setImplicitSize(w, h);
    else
        setImplicitSize(h, w);
}

QImage BarItem::loadImage(const QUrl& url, const char* property) {
    if (url.isEmpty()) return {};
    // A relative URL was written where the control was declared: the
    // control's context, not that of the control's own file.
    const QQmlContext* context = qmlContext(parentItem() ? parentItem() : this);
    const QUrl resolved = context ? context->resolvedUrl(url) : url;
    QImage image;
    QString why;
    if (resolved.scheme() == QLatin1String("image")) {
        QQmlEngine* engine = qmlEngine(this);
        auto* provider =
            engine ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(resolved.host()))
                   : nullptr;
        const QString id = resolved.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        QSize size;
        if (!provider)
            why = QStringLiteral("no image provider \"%1\"").arg(resolved.host());
        else if (provider->imageType() == QQmlImageProviderBase::Image)
            image = provider->requestImage(id, &size, QSize());
        else if (provider->imageType() == QQmlImageProviderBase::Pixmap)
            image = provider->requestPixmap(id, &size, QSize()).toImage();
        else
            why = QStringLiteral("the image provider gives neither images nor pixmaps");
    } else {
        const QString file = QQmlFile::urlToLocalFileOrQrc(resolved);
        if (file.isEmpty()) {
            why = QStringLiteral("only local files, qrc: and image providers are read");
        } else {
            QImageReader reader(file);
            image = reader.read();
            if (image.isNull()) why = reader.errorString();
        }
    }
    if (image.isNull()) {
        if (why.isEmpty()) why = QStringLiteral("no picture");
        qmlWarning(this) << property << ": cannot read " << resolved.toString() << ": " << why;
    }
    return image;
}

void BarItem::componentComplete() {
    QQuickItem::componentComplete();
    updateRunning();
    changed();
}

void BarItem::frameAt(int) {
    // The animation clock runs by frames (a fixed step per frame where there
    // is no vertical sync); the steps keep to the wall clock, as the
    // widget's timer does.
    const int msecs = static_cast<int>(m_since.elapsed());
    if (msecs - m_lastStep < animInterval()) return;
    // A late frame takes one step, as a late timer tick does.
    m_lastStep = msecs - (msecs - m_lastStep) % animInterval();
    step();
}

void BarItem::step() {
    m_bar->Step();
    ++m_stepCount;
    emit stepCountChanged();
    changed();
}

void BarItem::updateRunning() {
    QQuickWindow* w = window();
    const bool shown = w && w->isExposed() && w->visibility() != QWindow::Hidden &&
                       w->visibility() != QWindow::Minimized;
    const bool run =
        (animated() || m_indeterminate) && isComponentComplete() && isVisible() && shown;
    if (run && m_clock->state() != QAbstractAnimation::Running) {
        m_lastStep = 0;
        m_since.start();
        m_clock->start();
    } else if (!run && m_clock->state() != QAbstractAnimation::Stopped) {
        m_clock->stop();
    }
}

void BarItem::watchWindow(QQuickWindow* w) {
    if (m_watched == w) return;
    if (m_watched) {
        m_watched->removeEventFilter(this);
        disconnect(m_watched, nullptr, this, nullptr);
    }
    m_watched = w;
    if (w) {
        w->installEventFilter(this);
        connect(w, &QWindow::visibilityChanged, this, &BarItem::updateRunning);
        connect(w, &QObject::destroyed, this, [this] { watchWindow(nullptr); });
    }
}

bool BarItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Expose) updateRunning();
    return QQuickItem::eventFilter(watched, event);
}

void BarItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    switch (change) {
    case ItemSceneChange:
        watchWindow(data.window);
        updateRunning();
        if (data.window) changed();
        break;
    case ItemVisibleHasChanged:
        updateRunning();
        break;
    case ItemEnabledHasChanged:
    case ItemDevicePixelRatioHasChanged:
        changed();
        break;
    default:
        break;
    }
}

void BarItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) changed();
}

void BarItem::updatePolish() {
    if (!m_dirty || !window()) return;
    m_dirty = false;
    m_image = renderBar();
    m_imageChanged = true;
    ++m_renderCount;
    emit renderCountChanged();
}

QSGNode* BarItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    // The picture has the item's size in device pixels: no filtering.
    node->setFiltering(QSGTexture::Nearest);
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
    auto whole = [](qreal v) { return std::abs(v) < (1 << 30) && v == std::floor(v); };
    if (Busy) {
        View.Minimum = View.Maximum = View.Value = 0;
    } else if (From == To) {
        View.Minimum = 0;
        View.Maximum = 1;
        View.Value = 0;
    } else if (whole(From) && whole(To) && whole(Value)) {
        const qreal sign = From < To ? 1 : -1;
        View.Minimum = static_cast<int>(sign * From);
        View.Maximum = static_cast<int>(sign * To);
        View.Value = static_cast<int>(sign * Value);
    } else {
        View.Minimum = 0;
        View.Maximum = kFine;
        View.Value = static_cast<int>(std::lround(std::clamp<qreal>(Position, 0, 1) * kFine));
    }
}

} // namespace

QImage BarItem::renderBar() {
    BarView view;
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
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        view.Palette.setColor(group, QPalette::Window, m_color);
        view.Palette.setColor(group, QPalette::WindowText, m_textColor);
    }
    view.Palette.setColor(QPalette::Disabled, QPalette::Window, m_disabledColor);
    view.Palette.setColor(QPalette::Disabled, QPalette::WindowText, m_disabledTextColor);
    return RenderBar(*m_bar, view);
}

} // namespace kestro
