// KestroProgressDelegate: a row painted by the delegate is, pixel for pixel,
// the grab of a bar widget with the same settings at the cell's size and the
// row's value, at the process's device pixel ratio (this program also runs at
// QT_SCALE_FACTOR=1.5 and 2). The template bar gives the look; the row gives the
// value, the view the direction and the enabled state.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>

namespace {

// Every colour of the skins differs from every other, so a slice drawn in the
// wrong place shows.
const QColor kTrackCap(200, 40, 40);
const QColor kTrackMiddle(230, 150, 150);
const QColor kFillLeftCap(240, 220, 0);
const QColor kFillMiddle(0, 150, 60);
const QColor kFillRightCap(0, 60, 220);
constexpr int kThickness = 20;
constexpr int kMargin = 3;

// Track above, fill below: 12 columns, caps of kMargin.
QPixmap ProgressSkin() {
    QImage img(12, 2 * kThickness, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.fillRect(0, 0, 12, kThickness, kTrackMiddle);
    p.fillRect(0, 0, kMargin, kThickness, kTrackCap);
    p.fillRect(12 - kMargin, 0, kMargin, kThickness, kTrackCap);
    p.fillRect(0, kThickness, kMargin, kThickness, kFillLeftCap);
    p.fillRect(kMargin, kThickness, 12 - 2 * kMargin, kThickness, kFillMiddle);
    p.fillRect(12 - kMargin, kThickness, kMargin, kThickness, kFillRightCap);
    return QPixmap::fromImage(img);
}

// A tile whose four columns differ.
QPixmap Tile(int Red) {
    QImage img(4, kThickness, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < kThickness; ++y)
            img.setPixel(x, y, qRgb(Red, 40 * x + 20, 200 - y * 5));
    return QPixmap::fromImage(img);
}

// Left cap opaque, middle clear, right cap half covered.
QPixmap Frame() {
    QImage img(3, kThickness, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    for (int y = 0; y < kThickness; ++y) {
        img.setPixel(0, y, qRgba(20, 20, 20, 255));
        img.setPixel(2, y, qRgba(60, 60, 60, 128));
    }
    return QPixmap::fromImage(img);
}

// Skinned and Patterned carry the crafted pictures above; the Plain kinds
// have none and draw the skin they make themselves.
enum class Kind { Skinned, Patterned, PlainSkinned, PlainPatterned };

// What a case turns on; nothing: left to right, horizontal, enabled, text
// shown downwards.
enum Flag : unsigned {
    RightToLeft = 1,
    Vertical = 2,
    Inverted = 4,
    Disabled = 8,
    NoText = 16,
    TextUpwards = 32,
    CaptionLeft = 64, // Qt's alignment, not over the fill
    DarkWindow = 128, // the bar's palette: a dark window colour, what a disabled bar fades to
};

struct Case {
    const char* Name;
    Kind Bar;
    QSize Size;
    int Minimum, Maximum, Value;
    unsigned Flags = 0;
    const char* Format = nullptr; // QProgressBar's own when null

    bool Has(Flag F) const { return (Flags & F) != 0; }
    Qt::LayoutDirection Direction() const {
        return Has(RightToLeft) ? Qt::RightToLeft : Qt::LeftToRight;
    }
    bool Enabled() const { return !Has(Disabled); }
};

std::ostream& operator<<(std::ostream& Out, const Case& C) {
    return Out << C.Name;
}

constexpr QSize kLong(120, kThickness);
constexpr QSize kTall(kThickness, 90);
const Case kCases[] = {
    {"SkinnedLeftToRight", Kind::Skinned, kLong, 0, 100, 37},
    {"SkinnedRightToLeft", Kind::Skinned, kLong, 0, 100, 37, RightToLeft},
    {"SkinnedInverted", Kind::Skinned, kLong, 0, 100, 37, Inverted},
    {"SkinnedRightToLeftInverted", Kind::Skinned, kLong, 0, 100, 37, RightToLeft | Inverted},
    {"SkinnedVertical", Kind::Skinned, kTall, 0, 100, 60, Vertical},
    {"SkinnedVerticalInverted", Kind::Skinned, kTall, 0, 100, 60, Vertical | Inverted},
    {"SkinnedVerticalTextUpwards", Kind::Skinned, kTall, 0, 100, 60, Vertical | TextUpwards},
    {"SkinnedDisabled", Kind::Skinned, kLong, 0, 100, 37, Disabled},
    {"SkinnedDisabledDarkWindow", Kind::Skinned, kLong, 0, 100, 37, Disabled | DarkWindow},
    {"SkinnedFormatAndRange", Kind::Skinned, {150, kThickness}, 10, 250, 130, 0, "%v of %m"},
    {"SkinnedNoText", Kind::Skinned, kLong, 0, 100, 80, NoText},
    {"SkinnedCaptionLeft", Kind::Skinned, kLong, 0, 100, 37, CaptionLeft},
    {"SkinnedCaptionLeftRightToLeft", Kind::Skinned, kLong, 0, 100, 37, CaptionLeft | RightToLeft},
    {"SkinnedBusy", Kind::Skinned, kLong, 0, 0, 0},
    {"SkinnedFull", Kind::Skinned, kLong, -5, 5, 5},
    {"PatternedLeftToRight", Kind::Patterned, {130, kThickness}, 0, 100, 45},
    {"PatternedRightToLeft", Kind::Patterned, {130, kThickness}, 0, 100, 45, RightToLeft},
    {"PatternedVertical", Kind::Patterned, {kThickness, 70}, 0, 100, 45, Vertical},
    {"PatternedDisabled", Kind::Patterned, {130, kThickness}, 0, 100, 45, Disabled},
    {"PlainSkinnedRightToLeft", Kind::PlainSkinned, kLong, 0, 100, 37, RightToLeft},
    {"PlainSkinnedVertical", Kind::PlainSkinned, kTall, 0, 100, 60, Vertical},
    {"PlainPatternedRightToLeft", Kind::PlainPatterned, kLong, 0, 100, 37, RightToLeft},
};

const Case& Named(const char* Name) {
    for (const Case& c : kCases)
        if (std::strcmp(c.Name, Name) == 0) return c;
    throw std::invalid_argument(Name);
}

// A bar with the case's look and range; value and size left to the caller.
std::unique_ptr<QProgressBar> Dressed(const Case& C) {
    std::unique_ptr<QProgressBar> bar;
    if (C.Bar == Kind::PlainSkinned) {
        bar = std::make_unique<KestroProgressWidget>();
    } else if (C.Bar == Kind::PlainPatterned) {
        bar = std::make_unique<KestroAniProgressWidget>();
    } else if (C.Bar == Kind::Skinned) {
        auto w = std::make_unique<KestroProgressWidget>();
        w->setImages(ProgressSkin());
        w->setMargin(kMargin);
        w->setTextFollowsFill(true);
        bar = std::move(w);
    } else {
        auto w = std::make_unique<KestroAniProgressWidget>();
        w->setMainBitmap(Tile(40));
        w->setBackBitmap(Tile(210));
        w->setForeBitmap(Frame());
        w->setMargin(1);
        bar = std::move(w);
    }
    QFont f = bar->font();
    f.setPixelSize(12);
    bar->setFont(f);
    bar->setRange(C.Minimum, C.Maximum);
    bar->setOrientation(C.Has(Vertical) ? Qt::Vertical : Qt::Horizontal);
    bar->setInvertedAppearance(C.Has(Inverted));
    bar->setTextVisible(!C.Has(NoText));
    bar->setTextDirection(C.Has(TextUpwards) ? QProgressBar::BottomToTop
                                             : QProgressBar::TopToBottom);
    if (C.Format) bar->setFormat(QString::fromLatin1(C.Format));
    if (C.Has(DarkWindow)) {
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, QColor(40, 40, 60));
        bar->setPalette(p);
    }
    if (C.Has(CaptionLeft)) {
        static_cast<KestroBarWidget*>(bar.get())->setTextFollowsFill(false);
        bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return bar;
}

QImage Opaque(const QImage& I) {
    return I.convertToFormat(QImage::Format_RGB32);
}

// The scale this run is at: QT_SCALE_FACTOR when set, else 1.
qreal ExpectedScale() {
    const QByteArray f = qgetenv("QT_SCALE_FACTOR");
    return f.isEmpty() ? 1.0 : f.toDouble();
}

QImage Grab(QWidget& W) {
    const QPixmap shot = W.grab();
    EXPECT_EQ(shot.devicePixelRatio(), ExpectedScale());
    return shot.toImage();
}

// A picture of Size logical pixels at the run's scale, filled with a colour
// no bar uses.
const QColor kUntouched(1, 2, 3);
QImage Canvas(QSize Size) {
    const qreal scale = ExpectedScale();
    QImage img(Size * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(kUntouched);
    return img;
}

// One row's cell, as a view hands it to its delegate.
QStyleOptionViewItem CellOption(QRect Rect, Qt::LayoutDirection Direction, bool Enabled) {
    QStyleOptionViewItem option;
    option.rect = Rect;
    option.direction = Direction;
    option.state = Enabled ? QStyle::State_Enabled : QStyle::State_None;
    return option;
}

std::set<QRgb> Colours(const QImage& I) {
    std::set<QRgb> colours;
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            colours.insert(I.pixel(x, y) | 0xFF000000u);
    return colours;
}

// WCAG's contrast ratio of two opaque colours.
double Contrast(const QColor& A, const QColor& B) {
    auto luminance = [](const QColor& C) {
        auto linear = [](double V) {
            return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(C.redF()) + 0.7152 * linear(C.greenF()) + 0.0722 * linear(C.blueF());
    };
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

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
