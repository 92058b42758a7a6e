/// \file
/// KestroProgressDelegate, progress bars in the rows of an item view.
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include <QStyledItemDelegate>

#include <memory>

class QProgressBar;
class QStyleOptionProgressBar;
class KestroProgressDelegatePrivate;

/// \brief Progress bars in the cells of an item view, one per row, painted
/// with the look of one bar widget and the value each row holds in the model.
///
/// The look is that bar's pictures, margins, caption settings, font, range,
/// format, orientation and textFollowsFill. No widget is made per row: the
/// rows give the same pixels as a grab of that bar at the cell's size, value
/// and scale.
///
/// The delegate reads the value from #valueRole (Qt::DisplayRole unless set),
/// as a number, and holds it to the bar's range; a row whose data there is
/// not a number is painted as a plain item by QStyledItemDelegate. The
/// caption is the bar's format applied to the row's value, as the bar's own
/// QProgressBar::text() would show it, and the view's layout direction and
/// the row's enabled state apply as they do to a bar widget. Any other
/// QProgressBar given as the template is drawn by its style. The cell around
/// the bar is the view's: its style paints the item's panel (selection,
/// alternate rows, the item's own background, focus) as QStyledItemDelegate
/// does for any other item, and pictures thinner than the row are centred
/// across it. Under a style sheet the rows follow the template bar.
/// \snippet delegate_snippet.cpp delegate
///
/// paintBar() paints one bar of the template's look into any painter, for a
/// delegate of one's own or a widget that draws several bars.
class KESTROPROGRESS_EXPORT KestroProgressDelegate : public QStyledItemDelegate {
    Q_OBJECT
    /// \brief The model role holding each row's value.
    ///
    /// Default: Qt::DisplayRole. Any role may be given (Qt::UserRole and up
    /// for one's own); a row whose data in that role does not convert to a
    /// number is drawn as a plain item.
    Q_PROPERTY(int valueRole READ valueRole WRITE setValueRole NOTIFY valueRoleChanged)

public:
    /// A delegate drawing its rows with the look of \a bar: the bar whose
    /// look every row takes; not owned (it is usually a hidden child of the
    /// view). Once it is deleted the rows are plain items.
    explicit KestroProgressDelegate(QProgressBar* bar, QObject* parent = nullptr);
    /// A delegate without a bar yet: its rows are plain items until setBar().
    explicit KestroProgressDelegate(QObject* parent = nullptr);
    /// Destroys the delegate; the bar is not deleted.
    ~KestroProgressDelegate() override;

    /// The bar whose look the rows take; null when there is none or it was
    /// deleted.
    QProgressBar* bar() const;
    /// Takes the rows' look from \a bar (not owned; null: plain items).
    void setBar(QProgressBar* bar);

    /// The model role holding each row's value (#valueRole).
    int valueRole() const;
    /// Reads each row's value from \a role (#valueRole).
    void setValueRole(int role);

    /// One bar with the template's look into option.rect: option.minimum,
    /// maximum and progress give the fill (minimum == maximum == 0 is busy),
    /// option.text, textVisible and textAlignment the caption, State_Horizontal
    /// the orientation, invertedAppearance and direction the mirroring,
    /// State_Enabled the enabled look and palette the colours; the template
    /// gives the rest, its font included. The painter's device pixel ratio is
    /// the scale. Without a template the option is drawn by the application's
    /// style.
    void paintBar(QPainter* painter, const QStyleOptionProgressBar& option) const;

    /// Paints the row at \a index as one bar of the template's look filling
    /// option.rect, its value held to the template's range; a row without a
    /// number in #valueRole, or a delegate without a template, is painted by
    /// QStyledItemDelegate.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    /// The template's QWidget::sizeHint(); without a template,
    /// QStyledItemDelegate's.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    /// #valueRole changed to \a role.
    void valueRoleChanged(int role);

private:
    std::unique_ptr<KestroProgressDelegatePrivate> d;
};
