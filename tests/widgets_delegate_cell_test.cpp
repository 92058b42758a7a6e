// KestroProgressDelegate in the view's cell: around the bar the cell is what
// the view's style paints for any item (selection, alternate rows, the item's
// own background, focus), pictures thinner than the row are centred across
// it, and a caption on a selected row stays readable.
#include "tests/widgets_delegate_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace delegatetest;

// The view around the bars: a table whose first column Qt's own delegate
// paints (no data, so its cells are the bare panel) and whose second holds
// the bars, in rows thicker than the pictures (Qt's default 30 px).
struct PanelCase {
    const char* Name;
    bool Alternate;
    int SelectedRow; // -1: none
};

std::ostream& operator<<(std::ostream& Out, const PanelCase& C) {
    return Out << C.Name;
}

const PanelCase kPanelCases[] = {
    {"Plain", false, -1},
    {"SelectedRow", false, 1},
    {"AlternateRows", true, -1},
    {"AlternateRowsOneSelected", true, 2},
};

constexpr int kPanelRows = 4;
constexpr int kRowHeight = 30;

class DelegatePanel : public ::testing::TestWithParam<PanelCase> {};

// The cell around a bar is the view's as in Qt's own column beside: the
// selection highlight and the alternate rows' colour above and below the
// bar; the bar itself keeps its pictures' pixels, centred across the row.
TEST_P(DelegatePanel, AroundTheBarIsTheViewsCellAsQtPaintsIt) {
    const PanelCase& t = GetParam();
    const Case& c = Named("SkinnedLeftToRight");
    QStandardItemModel model(kPanelRows, 2);
    const int values[kPanelRows] = {10, 37, 64, 90};
    for (int r = 0; r < kPanelRows; ++r)
        model.setData(model.index(r, 1), values[r]);
    QTableView view;
    view.setModel(&model);
    view.setFocusPolicy(Qt::NoFocus);
    view.setShowGrid(false);
    view.setAlternatingRowColors(t.Alternate);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(kRowHeight);
    view.setColumnWidth(0, 50);
    view.setColumnWidth(1, c.Size.width());
    auto look = Dressed(c);
    view.setItemDelegateForColumn(1, new KestroProgressDelegate(look.get(), &view));
    view.resize(50 + c.Size.width() + 40, kPanelRows * kRowHeight + 40);
    if (t.SelectedRow >= 0) view.selectRow(t.SelectedRow);
    view.show();
    QApplication::processEvents();
    const QImage shot = Opaque(view.viewport()->grab().toImage());
    const qreal s = ExpectedScale();
    auto at = [&](int X, int Y) {
        return QColor(shot.pixel(static_cast<int>(X * s), static_cast<int>(Y * s)));
    };

    auto widget = Dressed(c);
    widget->resize(c.Size);
    const int across = (kRowHeight - c.Size.height()) / 2;
    std::set<QRgb> rowColours;
    for (int r = 0; r < kPanelRows; ++r) {
        SCOPED_TRACE(r);
        const QRect qt = view.visualRect(model.index(r, 0));
        const QRect ours = view.visualRect(model.index(r, 1));
        ASSERT_EQ(ours.height(), kRowHeight);
        // Above and below the bar (a pixel clear of it, which at 1.5x ends
        // inside a device pixel): what Qt's own delegate shows on that row.
        for (int y : {1, across - 2, kRowHeight - across + 1, kRowHeight - 2})
            for (int x : {ours.left() + 1, ours.center().x(), ours.right() - 1})
                EXPECT_EQ(at(x, ours.top() + y).name().toStdString(),
                          at(qt.center().x(), qt.top() + y).name().toStdString())
                    << "x " << x << " y " << y;
        rowColours.insert(at(qt.center().x(), qt.top() + 1).rgb());
        if (r == t.SelectedRow) {
            EXPECT_NE(at(qt.center().x(), qt.top() + 1),
                      view.palette().color(QPalette::Inactive, QPalette::Base));
        }
        // The bar: the widget's own picture, centred across the row.
        widget->setValue(values[r]);
        const QRect band(ours.left(), ours.top() + across, c.Size.width(), c.Size.height());
        EXPECT_EQ(shot.copy(QRect(band.topLeft() * s, band.size() * s)), Opaque(Grab(*widget)));
    }
    // The reference itself tells the rows apart as the case asks.
    const std::size_t kinds = (t.Alternate ? 2u : 1u) + (t.SelectedRow >= 0 ? 1u : 0u);
    EXPECT_EQ(rowColours.size(), kinds);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelegatePanel, ::testing::ValuesIn(kPanelCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The same cell as the style paints it for Qt's own delegate, where no view
// has painted the row beneath: what the item asks (its selection, its own
// background brush, its focus) shows above and below the bar.
TEST(DelegateCellPanel, IsPaintedAsQtsOwnDelegatePaintsItsCells) {
    const Case& c = Named("SkinnedLeftToRight");
    const QBrush own(QColor(250, 200, 90));
    const struct {
        const char* Name;
        QStyle::State State;
        bool OwnBackground;
        // Fusion highlights an item's text, not an item without one: a view
        // that selects rows paints their highlight (see DelegatePanel).
        bool QtPaints;
    } cases[] = {
        {"selected", QStyle::State_Selected | QStyle::State_Active, false, false},
        {"own background", QStyle::State_None, true, true},
        {"focus", QStyle::State_HasFocus | QStyle::State_Active, false, true},
        {"selected with focus", QStyle::State_Selected | QStyle::State_HasFocus, false, true},
    };
    const QRect rect(0, 0, c.Size.width(), kRowHeight);
    const int across = (kRowHeight - c.Size.height()) / 2;
    const qreal s = ExpectedScale();
    for (const auto& t : cases) {
        SCOPED_TRACE(t.Name);
        QStandardItemModel model(1, 2);
        model.setData(model.index(0, 0), 37);
        if (t.OwnBackground) {
            model.setData(model.index(0, 0), own, Qt::BackgroundRole);
            model.setData(model.index(0, 1), own, Qt::BackgroundRole);
        }
        QStyleOptionViewItem option = CellOption(rect, Qt::LeftToRight, true);
        option.state |= t.State;
        auto look = Dressed(c);
        KestroProgressDelegate delegate(look.get());
        QStyledItemDelegate plain;
        QImage ours = Canvas(rect.size()), theirs = Canvas(rect.size());
        {
            QPainter p(&ours);
            delegate.paint(&p, option, model.index(0, 0));
        }
        {
            QPainter p(&theirs);
            plain.paint(&p, option, model.index(0, 1));
        }
        ours = Opaque(ours);
        theirs = Opaque(theirs);
        int painted = 0;
        // Every pixel above and below the bar, one clear of it.
        for (const auto& [from, to] :
             {std::pair{0, across - 1}, std::pair{kRowHeight - across + 1, kRowHeight}})
            for (int y = static_cast<int>(from * s); y < static_cast<int>(to * s); ++y)
                for (int x = 0; x < ours.width(); ++x) {
                    ASSERT_EQ(QColor(ours.pixel(x, y)).name().toStdString(),
                              QColor(theirs.pixel(x, y)).name().toStdString())
                        << x << "," << y;
                    painted += theirs.pixel(x, y) != kUntouched.rgb();
                }
        if (t.QtPaints) {
            EXPECT_GT(painted, 0);
        }
    }
}

// A caption on a selected row stays readable: 4.5:1 from what it lies on,
// whatever the view's highlighted text colour would be.
TEST(DelegateSelectedRow, CaptionStandsOutFromWhatItLiesOn) {
    const Case& c = Named("SkinnedLeftToRight");
    QPalette selection;
    selection.setColor(QPalette::Highlight, QColor(20, 40, 120));
    selection.setColor(QPalette::HighlightedText, Qt::white);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 50);
    auto paint = [&](bool Text) {
        auto look = Dressed(c);
        look->setTextVisible(Text);
        KestroProgressDelegate delegate(look.get());
        QStyleOptionViewItem option =
            CellOption(QRect(0, 0, c.Size.width(), kRowHeight), Qt::LeftToRight, true);
        option.state |= QStyle::State_Selected | QStyle::State_Active;
        option.palette = selection;
        QImage row = Canvas(QSize(c.Size.width(), kRowHeight));
        QPainter p(&row);
        delegate.paint(&p, option, model.index(0, 0));
        p.end();
        return Opaque(row);
    };
    const QImage with = paint(true), without = paint(false);
    double best = 1.0;
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++changed;
                best =
                    std::max(best, Contrast(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))));
            }
    EXPECT_GT(changed, 20);
    EXPECT_GE(best, 4.5);
}

} // namespace
