// KestroProgressDelegate: a row painted by the delegate is, pixel for pixel,
// the grab of a bar widget with the same settings at the cell's size and the
// row's value, at the process's device pixel ratio (this program also runs at
// QT_SCALE_FACTOR=1.5 and 2). The template bar gives the look; the row gives the
// value, the view the direction and the enabled state.
#include "tests/widgets_delegate_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <iterator>

namespace {

using namespace delegatetest;

class DelegateRow : public ::testing::TestWithParam<Case> {};

TEST_P(DelegateRow, IsTheWidgetsGrabAtTheCellsSizeAndTheRowsValue) {
    const Case& c = GetParam();
    // The widget shown as the reference, right to left or disabled as the
    // case asks.
    auto widget = Dressed(c);
    widget->resize(c.Size);
    widget->setValue(c.Value);
    widget->setLayoutDirection(c.Direction());
    widget->setEnabled(c.Enabled());
    const QImage expected = Grab(*widget);

    // The template: same look, but another size and value, left to right and
    // enabled; the delegate must take those from the row and the view.
    auto look = Dressed(c);
    look->resize(40, 12);
    look->setValue(c.Minimum);
    KestroProgressDelegate delegate(look.get());
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), c.Value);

    QImage row = Canvas(c.Size);
    {
        QPainter p(&row);
        delegate.paint(&p, CellOption(QRect(QPoint(0, 0), c.Size), c.Direction(), c.Enabled()),
                       model.index(0, 0));
    }
    ASSERT_EQ(row.size(), expected.size());
    EXPECT_EQ(Opaque(row), Opaque(expected));

    // The reference itself shows the skin: track and fill both, where the
    // value lies inside the range and the bar is enabled.
    if (c.Enabled() && c.Bar == Kind::Skinned && c.Value > c.Minimum && c.Value < c.Maximum) {
        const std::set<QRgb> colours = Colours(expected);
        EXPECT_TRUE(colours.count(kTrackMiddle.rgb()));
        EXPECT_TRUE(colours.count(kFillMiddle.rgb()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DelegateRow, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DelegateCell, PaintsOnlyItsCellWhereverTheCellLies) {
    const Case& c = Named("SkinnedRightToLeft");
    auto widget = Dressed(c);
    widget->resize(c.Size);
    widget->setValue(c.Value);
    widget->setLayoutDirection(c.Direction());
    const QImage expected = Opaque(Grab(*widget));

    auto look = Dressed(c);
    KestroProgressDelegate delegate(look.get());
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), c.Value);
    const QRect cell(QPoint(17, 43), c.Size);
    QImage picture = Canvas(QSize(200, 90));
    {
        QPainter p(&picture);
        delegate.paint(&p, CellOption(cell, c.Direction(), true), model.index(0, 0));
    }
    const qreal s = ExpectedScale();
    const QRect device(cell.topLeft() * s, cell.size() * s);
    EXPECT_EQ(Opaque(picture.copy(device)), expected);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!device.contains(x, y)) {
                ASSERT_EQ(picture.pixel(x, y), kUntouched.rgb()) << x << "," << y;
            }
        }
}

TEST(DelegateTemplate, KeepsItsOwnPictureAfterRowsArePainted) {
    for (const char* name : {"SkinnedLeftToRight", "PatternedLeftToRight"}) {
        const Case& c = Named(name);
        auto look = Dressed(c);
        look->resize(c.Size);
        look->setValue(c.Value);
        const QImage before = Opaque(Grab(*look));
        KestroProgressDelegate delegate(look.get());
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.Maximum);
        QImage row = Canvas(QSize(64, 30));
        {
            QPainter p(&row);
            delegate.paint(&p, CellOption(QRect(0, 0, 64, 30), Qt::RightToLeft, true),
                           model.index(0, 0));
        }
        EXPECT_EQ(Opaque(Grab(*look)), before) << c.Name;
    }
}

// The frame laid over a patterned row keeps its caps at the bar's ends: in a
// right-to-left row the left cap (opaque) is at the right end.
TEST(DelegateRowFrame, ItsCapsSwapEndsRightToLeft) {
    const QColor leftCap(20, 20, 20);
    for (const char* name : {"PatternedLeftToRight", "PatternedRightToLeft"}) {
        const Case& c = Named(name);
        auto look = Dressed(c);
        KestroProgressDelegate delegate(look.get());
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.Value);
        QImage row = Canvas(c.Size);
        {
            QPainter p(&row);
            delegate.paint(&p, CellOption(QRect(QPoint(0, 0), c.Size), c.Direction(), true),
                           model.index(0, 0));
        }
        const int capColumn = c.Has(RightToLeft) ? row.width() - 1 : 0;
        const int otherEnd = row.width() - 1 - capColumn;
        for (int y = 0; y < row.height(); ++y) {
            EXPECT_EQ(QColor(row.pixel(capColumn, y)), leftCap) << name << " row " << y;
            EXPECT_NE(QColor(row.pixel(otherEnd, y)), leftCap) << name << " row " << y;
        }
    }
}

// In a real table: every row's cell shows its own value; a value outside the
// template's range is held to it, as QProgressBar keeps no other.
TEST(DelegateView, EachRowShowsItsOwnValue) {
    const Case& c = Named("SkinnedLeftToRight");
    const struct {
        int Row, Shown;
    } values[] = {{0, 0}, {25, 25}, {50, 50}, {100, 100}, {150, 100}, {-20, 0}};
    constexpr int kRows = static_cast<int>(std::size(values));
    QStandardItemModel model(kRows, 1);
    for (int r = 0; r < kRows; ++r)
        model.setData(model.index(r, 0), values[r].Row);
    QTableView view;
    view.setModel(&model);
    view.setShowGrid(false);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(c.Size.height());
    view.setColumnWidth(0, c.Size.width());
    auto look = Dressed(c);
    view.setItemDelegateForColumn(0, new KestroProgressDelegate(look.get(), &view));
    view.resize(c.Size.width() + 40, kRows * c.Size.height() + 40);
    view.show();
    QApplication::processEvents();
    const QImage shot = Opaque(view.viewport()->grab().toImage());

    auto widget = Dressed(c);
    widget->resize(c.Size);
    const qreal s = ExpectedScale();
    for (int r = 0; r < kRows; ++r) {
        widget->setValue(values[r].Shown);
        const QRect cell = view.visualRect(model.index(r, 0));
        ASSERT_EQ(cell.size(), c.Size);
        const QImage part = shot.copy(QRect(cell.topLeft() * s, cell.size() * s));
        EXPECT_EQ(part, Opaque(Grab(*widget))) << "row value " << values[r].Row;
    }
}

// A row whose value is not a number has no bar, nor has any row once the
// template bar is gone: the item is drawn as a plain one, its text and all.
TEST(DelegateRowWithoutValue, IsAPlainItem) {
    const Case& c = Named("SkinnedLeftToRight");
    const struct {
        const char* Name;
        QVariant Data;
        bool DeleteTemplate;
    } cases[] = {{"text", QStringLiteral("waiting"), false},
                 {"nothing", QVariant(), false},
                 {"template deleted", QStringLiteral("42"), true}};
    for (const auto& t : cases) {
        auto look = Dressed(c);
        KestroProgressDelegate delegate(look.get());
        if (t.DeleteTemplate) look.reset();
        QStyledItemDelegate plain;
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), t.Data);
        const QRect cell(QPoint(0, 0), c.Size);
        QImage ours = Canvas(c.Size), theirs = Canvas(c.Size);
        {
            QPainter p(&ours);
            delegate.paint(&p, CellOption(cell, Qt::LeftToRight, true), model.index(0, 0));
        }
        {
            QPainter p(&theirs);
            plain.paint(&p, CellOption(cell, Qt::LeftToRight, true), model.index(0, 0));
        }
        EXPECT_EQ(ours, theirs) << t.Name;
        EXPECT_FALSE(Colours(ours).count(kTrackMiddle.rgb())) << t.Name;
    }
}

// The value may sit in another role; the display role then holds a label.
TEST(DelegateValueRole, ReadsTheValueFromTheRoleGiven) {
    const Case& c = Named("SkinnedLeftToRight");
    auto widget = Dressed(c);
    widget->resize(c.Size);
    widget->setValue(64);
    const QImage expected = Opaque(Grab(*widget));

    auto look = Dressed(c);
    KestroProgressDelegate delegate(look.get());
    int notified = 0;
    QObject::connect(&delegate, &KestroProgressDelegate::valueRoleChanged,
                     [&](int Role) { notified += Role == Qt::UserRole + 1 ? 1 : 100; });
    delegate.setValueRole(Qt::UserRole + 1);
    delegate.setValueRole(Qt::UserRole + 1);
    EXPECT_EQ(notified, 1);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 10, Qt::DisplayRole);
    model.setData(model.index(0, 0), 64, Qt::UserRole + 1);
    QImage row = Canvas(c.Size);
    {
        QPainter p(&row);
        delegate.paint(&p, CellOption(QRect(QPoint(0, 0), c.Size), Qt::LeftToRight, true),
                       model.index(0, 0));
    }
    EXPECT_EQ(Opaque(row), expected);
}

// paintBar takes everything from the option, as a style's progress-bar
// control does: the same bar as the widget's grab.
TEST(DelegatePaintBar, DrawsTheOptionWithTheTemplatesLook) {
    const Case& c = Named("SkinnedFormatAndRange");
    auto widget = Dressed(c);
    widget->resize(c.Size);
    widget->setValue(c.Value);
    widget->setLayoutDirection(Qt::RightToLeft);
    const QImage expected = Opaque(Grab(*widget));

    auto look = Dressed(c);
    KestroProgressDelegate delegate(look.get());
    QStyleOptionProgressBar option;
    option.rect = QRect(QPoint(0, 0), c.Size);
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.direction = Qt::RightToLeft;
    option.minimum = c.Minimum;
    option.maximum = c.Maximum;
    option.progress = c.Value;
    option.text = widget->text();
    option.textVisible = true;
    QImage row = Canvas(c.Size);
    {
        QPainter p(&row);
        delegate.paintBar(&p, option);
    }
    EXPECT_EQ(Opaque(row), expected);
}

} // namespace
