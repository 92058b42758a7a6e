// KestroProgressDelegate: progress bars in the cells of an item view, one per
// row, painted with the settings of one bar widget (its pictures, margins,
// caption settings, font, range, format, orientation) and the value each row
// holds in the model. No widget is made per row: the rows give the same pixels
// as a grab of that bar at the cell's size, value and scale.
//
//     auto* look = new KestroProgressWidget(view);   // or KestroAniProgressWidget
//     look->setImages(skin);
//     look->setRange(0, 100);
//     look->hide();
//     view->setItemDelegateForColumn(2, new KestroProgressDelegate(look, view));
//
// The delegate reads the value from valueRole (Qt::DisplayRole unless set),
// as a number; a row whose data there is not a number is painted as a plain
// item. The caption is the bar's format applied to the row's value, as the
// bar's own text() would show it, and the view's layout direction and enabled
// state apply as they do to a bar widget. Any other QProgressBar given as the
// template is drawn by its style. The cell around the bar is the view's: its
// style paints the item's panel (selection, alternate rows, the item's own
// background, focus) as for any other item, and pictures thinner than the
// row are centred across it.
//
// paintBar() paints one bar of the template's look into any painter, for a
// delegate of one's own or a widget that draws several bars: the rectangle,
// range, value, text, orientation, direction and state come from a
// QStyleOptionProgressBar, as for QStyle::drawControl(QStyle::CE_ProgressBar).
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include <QStyledItemDelegate>

#include <memory>

class QProgressBar;
class QStyleOptionProgressBar;
class KestroProgressDelegatePrivate;

class KESTROPROGRESS_EXPORT KestroProgressDelegate : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(int valueRole READ valueRole WRITE setValueRole NOTIFY valueRoleChanged)

public:
    // Bar: the bar whose look every row takes; not owned (it is usually a
    // hidden child of the view). Once it is deleted the rows are plain items.
    explicit KestroProgressDelegate(QProgressBar* bar, QObject* parent = nullptr);
    explicit KestroProgressDelegate(QObject* parent = nullptr);
    ~KestroProgressDelegate() override;

    QProgressBar* bar() const;
    void setBar(QProgressBar* bar);

    // The model role holding each row's value; Qt::DisplayRole by default.
    int valueRole() const;
    void setValueRole(int role);

    // One bar with the template's look into option.rect: option.minimum,
    // maximum and progress give the fill (minimum == maximum == 0 is busy),
    // option.text, textVisible and textAlignment the caption, State_Horizontal
    // the orientation, invertedAppearance and direction the mirroring,
    // State_Enabled the enabled look and palette the colours; the template
    // gives the rest, its font included. The painter's device pixel ratio is
    // the scale. Without a template the option is drawn by the application's
    // style.
    void paintBar(QPainter* painter, const QStyleOptionProgressBar& option) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void valueRoleChanged(int role);

private:
    std::unique_ptr<KestroProgressDelegatePrivate> d;
};
