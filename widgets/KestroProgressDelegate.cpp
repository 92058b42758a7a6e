// KestroProgressDelegate: each row's bar is the template bar's component
// painted through the one render call at the cell's size and the row's value;
// the caption is the template's format applied by a QProgressBar of its own,
// so Qt's text rules (%p, %v, %m, the locale's digits) are Qt's. Around the
// bar the cell is the view's, drawn by its style as for any other item.
#include <KestroProgress/KestroProgressDelegate.h>

#include "render/BarRender.h"
#include "widgets/BarStyleSheet.h"
#include "widgets/BarWidgetPrivate.h"

#include <KestroProgress/KestroBarWidget.h>

#include <QApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

class KestroProgressDelegatePrivate {
public:
    QPointer<QProgressBar> bar;
    int valueRole = Qt::DisplayRole;
    // Formats a row's caption: the template's range, format and locale with
    // the row's value. Never shown.
    mutable std::unique_ptr<QProgressBar> formatter;

    QString Text(int value) const {
        if (!formatter) formatter = std::make_unique<QProgressBar>();
        if (formatter->locale() != bar->locale()) formatter->setLocale(bar->locale());
        if (formatter->format() != bar->format()) formatter->setFormat(bar->format());
        if (formatter->minimum() != bar->minimum() || formatter->maximum() != bar->maximum())
            formatter->setRange(bar->minimum(), bar->maximum());
        formatter->setValue(value);
        return formatter->text();
    }
};

KestroProgressDelegate::KestroProgressDelegate(QProgressBar* bar, QObject* parent)
    : QStyledItemDelegate(parent), d(std::make_unique<KestroProgressDelegatePrivate>()) {
    d->bar = bar;
}

KestroProgressDelegate::KestroProgressDelegate(QObject* parent)
    : KestroProgressDelegate(nullptr, parent) {}

KestroProgressDelegate::~KestroProgressDelegate() = default;

QProgressBar* KestroProgressDelegate::bar() const {
    return d->bar;
}

void KestroProgressDelegate::setBar(QProgressBar* bar) {
    d->bar = bar;
}

int KestroProgressDelegate::valueRole() const {
    return d->valueRole;
}

void KestroProgressDelegate::setValueRole(int role) {
    if (role == d->valueRole) return;
    d->valueRole = role;
    emit valueRoleChanged(role);
}

void KestroProgressDelegate::paintBar(QPainter* painter,
                                      const QStyleOptionProgressBar& option) const {
    if (!painter) return;
    QProgressBar* look = d->bar;
    KestroBarWidgetPrivate* bar = KestroBarWidgetPrivate::Of(qobject_cast<KestroBarWidget*>(look));
    if (!bar || (!bar->HasPictures() && kestro::UnderStyleSheet(*look))) {
        // A plain QProgressBar, or none, or a bar without pictures under a
        // style sheet: its style draws the option.
        const QStyle* style = look ? look->style() : QApplication::style();
        style->drawControl(QStyle::CE_ProgressBar, &option, painter, look);
        return;
    }
    kestro::BarView view;
    // The engine's device is the one drawn on (QPainter::device() names the
    // view while QWidget::render redirects its paint).
    const QPaintDevice* device =
        painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    if (!device) device = painter->device();
    view.Scale = device ? device->devicePixelRatioF() : 1.0;
    view.Minimum = option.minimum;
    view.Maximum = option.maximum;
    view.Value = option.progress;
    KestroBarWidgetPrivate::Orient(
        view, option.state & QStyle::State_Horizontal ? Qt::Horizontal : Qt::Vertical,
        option.direction, option.invertedAppearance, option.bottomToTop);
    view.Text = option.textVisible ? option.text : QString();
    view.Enabled = option.state & QStyle::State_Enabled;
    view.Font = look->font();
    view.Palette = option.palette;
    // Pictures are drawn at their own thickness, centred across the cell.
    QRect target = option.rect;
    const int thickness = bar->PictureSize().height();
    if (thickness > 0) {
        if (view.Orientation == Qt::Horizontal && target.height() > thickness)
            target = QRect(target.left(), target.top() + (target.height() - thickness) / 2,
                           target.width(), thickness);
        else if (view.Orientation == Qt::Vertical && target.width() > thickness)
            target = QRect(target.left() + (target.width() - thickness) / 2, target.top(),
                           thickness, target.height());
    }
    view.Size = target.size();
    bar->Paint(*painter, QRectF(target), view, option.textAlignment, option.direction);
}

void KestroProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QVariant data = index.data(d->valueRole);
    bool isNumber = false;
    const int value = data.toInt(&isNumber);
    QProgressBar* look = d->bar;
    if (!look || !isNumber) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell is the view's: the style draws its panel (selection, alternate
    // rows, the item's own background, focus) as for any item, without the
    // text, icon and check box the bar stands in for.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    cell.icon = QIcon();
    cell.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                       QStyleOptionViewItem::HasCheckIndicator);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Without text, icon and focus the item is its panel alone, which is
    // much cheaper to ask for.
    if (cell.state & QStyle::State_HasFocus)
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    else
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    QStyleOptionProgressBar bar;
    bar.rect = option.rect;
    bar.direction = option.direction;
    // With pictures, a style sheet gives the caption's colour alone.
    const KestroBarWidgetPrivate* skinned =
        KestroBarWidgetPrivate::Of(qobject_cast<KestroBarWidget*>(look));
    bar.palette =
        skinned && skinned->HasPictures() ? kestro::PicturePalette(*look) : look->palette();
    bar.fontMetrics = look->fontMetrics();
    bar.state =
        (option.state & QStyle::State_Enabled) |
        (look->orientation() == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    bar.minimum = look->minimum();
    bar.maximum = look->maximum();
    // QProgressBar keeps no value outside its range; a row's is held to it.
    const bool busy = bar.minimum == 0 && bar.maximum == 0;
    bar.progress = busy ? 0 : std::clamp(value, bar.minimum, bar.maximum);
    bar.textVisible = look->isTextVisible();
    bar.text = bar.textVisible ? d->Text(bar.progress) : QString();
    bar.textAlignment = look->alignment();
    bar.invertedAppearance = look->invertedAppearance();
    bar.bottomToTop = look->textDirection() == QProgressBar::BottomToTop;
    paintBar(painter, bar);
}

QSize KestroProgressDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QProgressBar* look = d->bar;
    if (!look) return QStyledItemDelegate::sizeHint(option, index);
    return look->sizeHint();
}
