// The sheet holds exactly what the widgets paint: every cell of the tool's
// PNG, pixel for pixel, against the same bar made here through the public
// widgets (pictures read from the same files, the state set as a program
// would) and rendered into an image of the cell's density. The sheet's
// layout comes from the tool's own code; what each cell must show is this
// file's.
#include "SkinSheet.h"
#include "sheet_support.h"
#include "tests/support/ParamName.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using skinsheet::BarKind;
using skinsheet::CellState;

constexpr int kMargin = 3;
constexpr int kLength = 210; // every bar's length on the sheet

// What a row must show: the value in pixels of fill on a bar of kLength, and
// the state set on top.
struct Expected {
    int Value;
    bool Busy = false, Disabled = false, Rtl = false, Vertical = false;
};

Expected ExpectedOf(CellState S, int Margin) {
    switch (S) {
    case CellState::Empty:
        return {0};
    case CellState::OnePixel:
        return {1};
    case CellState::Third:
        return {70};
    case CellState::CapsOverlap:
        return {2 * Margin};
    case CellState::Full:
        return {kLength};
    case CellState::Busy:
        return {0, true};
    case CellState::Disabled:
        return {70, false, true};
    case CellState::RightToLeft:
        return {70, false, false, true};
    case CellState::Vertical:
        return {70, false, false, false, true};
    }
    return {-1};
}

struct Sheet {
    std::string Name;
    QStringList Args;  // besides -o; file names in the scratch folder
    QStringList Twice; // the pictures that get an @2x file
    bool Stretch = false;
    int Margin = kMargin;
};

std::ostream& operator<<(std::ostream& Os, const Sheet& S) {
    return Os << S.Name;
}

const std::vector<Sheet>& Sheets() {
    static const std::vector<Sheet> sheets = {
        {"SkinBitToBit", {"skin.png", "--margin", "3"}, {}},
        {"SkinStretch", {"skin.png", "--margin=3", "--fill-style", "stretch"}, {}, true},
        {"StripesWithFrame",
         {"--stripes", "done.png", "rest.png", "--frame", "frame.png", "--margin", "3"},
         {}},
        {"BothBarsNoMargin", {"skin.png", "--stripes", "done.png", "rest.png"}, {}, false, 0},
        // Scale-2 files beside every picture: the scale-2 column draws from
        // them, the scale-1 column from the scale-1 files.
        {"BothBarsWithTwiceFiles",
         {"skin.png", "--stripes", "done.png", "rest.png", "--frame", "frame.png", "--margin", "3"},
         {"skin.png", "done.png", "rest.png", "frame.png"}},
    };
    return sheets;
}

class SheetCells : public testing::TestWithParam<Sheet> {
protected:
    void SetUp() override {
        // The tool draws in Fusion; the bars' size hints start from the
        // style's own bar.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        ASSERT_TRUE(dir.isValid());
        const QString d = dir.path() + '/';
        ASSERT_TRUE(sheettest::WriteSkin(d + "skin.png", 12, 20, kMargin));
        ASSERT_TRUE(sheettest::WritePicture(d + "done.png", 4, 20, [](int x, int y) {
            return QColor(10 + 50 * x, 40 + 5 * y, 230);
        }));
        ASSERT_TRUE(sheettest::WritePicture(d + "rest.png", 5, 18, [](int x, int y) {
            return QColor(150 + 10 * x, 150 + 3 * y, 150);
        }));
        // Translucent caps of distinct colours, a clear middle.
        ASSERT_TRUE(sheettest::WritePicture(d + "frame.png", 9, 20, [](int x, int) {
            return x < kMargin        ? QColor(255, 0, 0, 160)
                   : x >= 9 - kMargin ? QColor(0, 255, 0, 160)
                                      : QColor(0, 0, 0, 0);
        }));
        // The scale-2 files: another tint, and odd and even rows and columns
        // apart.
        for (const QString& name : GetParam().Twice) {
            const QString twice = d + QFileInfo(name).completeBaseName() + "@2x.png";
            if (name == "skin.png") {
                ASSERT_TRUE(sheettest::WriteSkin(twice, 24, 40, 2 * kMargin, 50, true));
            } else {
                const QImage one(d + name);
                ASSERT_TRUE(sheettest::WritePicture(twice, 2 * one.width(), 2 * one.height(),
                                                    [&](int x, int y) {
                                                        QColor c = one.pixelColor(x / 2, y / 2);
                                                        c.setBlue((c.blue() + 40 * (y % 2)) % 256);
                                                        return c;
                                                    }));
            }
        }
    }

    QString Path(const QString& Name) const { return dir.path() + '/' + Name; }

    // The picture a program at Scale would give the bar: the @2x file as a
    // picture of devicePixelRatio 2 where the test wrote one.
    QPixmap Pixmap(const QString& Name, int Scale) const {
        if (Scale == 2 && GetParam().Twice.contains(Name)) {
            QPixmap p(Path(QFileInfo(Name).completeBaseName() + "@2x.png"));
            p.setDevicePixelRatio(2);
            return p;
        }
        return QPixmap(Path(Name));
    }

    // The bar of Kind in State, made here through the public widgets.
    std::unique_ptr<KestroBarWidget> Bar(BarKind Kind, CellState State, int Scale,
                                         bool Dark) const {
        const Sheet& s = GetParam();
        std::unique_ptr<KestroBarWidget> bar;
        if (Kind == BarKind::Skinned) {
            auto b = std::make_unique<KestroProgressWidget>();
            b->setImages(Pixmap("skin.png", Scale));
            if (s.Stretch) b->setFillStyle(KestroProgressWidget::psStretch);
            bar = std::move(b);
        } else {
            auto a = std::make_unique<KestroAniProgressWidget>();
            a->setMainBitmap(Pixmap("done.png", Scale));
            a->setBackBitmap(Pixmap("rest.png", Scale));
            if (s.Args.contains("--frame")) a->setForeBitmap(Pixmap("frame.png", Scale));
            bar = std::move(a);
        }
        bar->setMargin(s.Margin);
        bar->setPalette(Dark ? skinsheet::DarkPalette() : skinsheet::LightPalette());
        const Expected e = ExpectedOf(State, s.Margin);
        bar->setRange(0, e.Busy ? 0 : kLength);
        bar->setValue(e.Value);
        bar->setEnabled(!e.Disabled);
        if (e.Rtl) bar->setLayoutDirection(Qt::RightToLeft);
        if (e.Vertical) bar->setOrientation(Qt::Vertical);
        const QSize hint = bar->sizeHint();
        bar->resize(e.Vertical ? QSize(hint.width(), kLength) : QSize(kLength, hint.height()));
        return bar;
    }

public:
    static QImage Render(KestroBarWidget& Bar, int Scale, const QPalette& Palette) {
        QImage image(Bar.size() * Scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(Scale);
        image.fill(Palette.color(QPalette::Window));
        QPainter painter(&image);
        Bar.render(&painter);
        painter.end();
        image.setDevicePixelRatio(1);
        return image.convertToFormat(QImage::Format_RGB32);
    }

protected:
    // The tool's sheet for this case, and its layout.
    std::pair<QImage, skinsheet::Layout> DrawSheet() const {
        QStringList args = GetParam().Args;
        const sheettest::Run run =
            sheettest::RunTool(dir.path(), args + QStringList{"-o", "s.png"});
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        const skinsheet::ParseResult parsed = skinsheet::ParseArguments([&] {
            QStringList full;
            for (const QString& a : args)
                full << (a.endsWith(".png") ? Path(a) : a);
            return full + QStringList{"-o", Path("s.png")};
        }());
        EXPECT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
        skinsheet::SheetInput in;
        EXPECT_TRUE(skinsheet::LoadInput(parsed.Opts, &in).isEmpty());
        // The title names the files alone, so the scratch folder's path does
        // not move the cells.
        return {QImage(Path("s.png")).convertToFormat(QImage::Format_RGB32), skinsheet::LayOut(in)};
    }

    QTemporaryDir dir;
};

// Where two images differ first, and in how many pixels; empty when equal.
std::string Difference(const QImage& Got, const QImage& Want) {
    if (Got.size() != Want.size())
        return "size " + std::to_string(Got.width()) + "x" + std::to_string(Got.height()) +
               ", want " + std::to_string(Want.width()) + "x" + std::to_string(Want.height());
    int count = 0;
    std::string first;
    for (int y = 0; y < Got.height(); ++y)
        for (int x = 0; x < Got.width(); ++x)
            if (Got.pixel(x, y) != Want.pixel(x, y)) {
                if (!count++)
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                            QColor(Got.pixel(x, y)).name().toStdString() + ", want " +
                            QColor(Want.pixel(x, y)).name().toStdString();
            }
    return count ? std::to_string(count) + " pixels differ, first " + first : std::string();
}

std::string CellName(const skinsheet::Cell& C) {
    static const char* const states[] = {"0",    "1 px",     "a third",       "overlap", "full",
                                         "busy", "disabled", "right to left", "vertical"};
    return std::string(C.Bar == BarKind::Skinned ? "skinned" : "striped") + ", " +
           states[static_cast<int>(C.State)] + ", scale " + std::to_string(C.Scale) +
           (C.Dark ? ", dark" : ", light");
}

TEST_P(SheetCells, EveryCellIsTheWidgetsOwnPicture) {
    const auto [sheet, layout] = DrawSheet();
    ASSERT_FALSE(sheet.isNull());
    ASSERT_EQ(sheet.size(), layout.Size);
    const Sheet& s = GetParam();
    const int kinds =
        (s.Args.contains("skin.png") ? 1 : 0) + (s.Args.contains("--stripes") ? 1 : 0);
    // Both bars' every state, at both scales, on both backgrounds.
    ASSERT_EQ(layout.Cells.size(), static_cast<std::size_t>(kinds * 9 * 2 * 2));
    std::set<std::tuple<int, int, int, bool>> seen;
    for (const skinsheet::Cell& c : layout.Cells) {
        SCOPED_TRACE(CellName(c));
        EXPECT_TRUE(
            seen.insert({static_cast<int>(c.Bar), static_cast<int>(c.State), c.Scale, c.Dark})
                .second);
        ASSERT_TRUE(QRect(QPoint(0, 0), sheet.size()).contains(c.Rect));
        const std::unique_ptr<KestroBarWidget> bar = Bar(c.Bar, c.State, c.Scale, c.Dark);
        const QImage want =
            Render(*bar, c.Scale, c.Dark ? skinsheet::DarkPalette() : skinsheet::LightPalette());
        EXPECT_EQ(Difference(sheet.copy(c.Rect), want), "");
        // No two cells share a pixel: a later one would paint over another.
        for (const skinsheet::Cell& other : layout.Cells)
            if (&other != &c) {
                EXPECT_FALSE(other.Rect.intersects(c.Rect)) << CellName(other);
            }
    }
}

// Whether every 2 x 2 block of Image, from its top left, is of one colour:
// what a picture drawn at scale 1 and enlarged looks like.
bool PixelDoubled(const QImage& Image) {
    for (int y = 0; y + 1 < Image.height(); y += 2)
        for (int x = 0; x + 1 < Image.width(); x += 2) {
            const QRgb p = Image.pixel(x, y);
            if (Image.pixel(x + 1, y) != p || Image.pixel(x, y + 1) != p ||
                Image.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

// The scale-2 column is drawn at scale 2, not enlarged from scale 1: its
// captions are rasterised at twice the size, so no cell with one is made of
// 2 x 2 blocks (the pictures may be; a scale-1 file is drawn enlarged).
TEST_P(SheetCells, TheScaleTwoColumnIsDrawnAtScaleTwo) {
    const auto [sheet, layout] = DrawSheet();
    int checked = 0;
    for (const skinsheet::Cell& c : layout.Cells) {
        if (c.Scale != 2 || c.State == CellState::Busy) continue; // busy has no caption
        SCOPED_TRACE(CellName(c));
        EXPECT_FALSE(PixelDoubled(sheet.copy(c.Rect)));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Where there are scale-2 files, the scale-2 column shows them and not the
// scale-1 picture drawn at scale 2.
class SheetTwiceFiles : public SheetCells {};

TEST_P(SheetTwiceFiles, TheScaleTwoColumnDrawsFromThem) {
    ASSERT_FALSE(GetParam().Twice.isEmpty());
    const auto [sheet, layout] = DrawSheet();
    int compared = 0;
    for (const skinsheet::Cell& c : layout.Cells) {
        if (c.Scale != 2) continue;
        SCOPED_TRACE(CellName(c));
        // What the cell would hold drawn from the scale-1 file.
        const auto fromOne = Bar(c.Bar, c.State, 1, c.Dark);
        const QImage one =
            Render(*fromOne, 2, c.Dark ? skinsheet::DarkPalette() : skinsheet::LightPalette());
        EXPECT_NE(Difference(sheet.copy(QRect(c.Rect.topLeft(), one.size())), one), "");
        // A 2x picture is a picture of its 1x size: the cell is the scale-1
        // cell's size in device pixels twice over, and, busy too, is not
        // made of 2 x 2 blocks.
        for (const skinsheet::Cell& o : layout.Cells)
            if (o.Scale == 1 && o.Bar == c.Bar && o.State == c.State && o.Dark == c.Dark) {
                EXPECT_EQ(c.Rect.size(), 2 * o.Rect.size());
            }
        EXPECT_FALSE(PixelDoubled(sheet.copy(c.Rect)));
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// The sheet of a built-in skin: both bars wear it by name, with its own
// margin and pictures (its 2x pictures in the scale-2 column).
class BuiltInSkinSheet : public testing::TestWithParam<QString> {
protected:
    void SetUp() override {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_P(BuiltInSkinSheet, EveryCellIsTheWidgetWearingTheSkin) {
    const QString name = GetParam();
    const sheettest::Run run = sheettest::RunTool(dir.path(), {"--skin", name, "-o", "s.png"});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QImage sheet = QImage(dir.path() + "/s.png").convertToFormat(QImage::Format_RGB32);
    const skinsheet::ParseResult parsed =
        skinsheet::ParseArguments({"--skin", name, "-o", dir.path() + "/s.png"});
    ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
    skinsheet::SheetInput in;
    ASSERT_TRUE(skinsheet::LoadInput(parsed.Opts, &in).isEmpty());
    const skinsheet::Layout layout = skinsheet::LayOut(in);
    ASSERT_EQ(sheet.size(), layout.Size);
    // Both bars' every state, at both scales, on both backgrounds.
    ASSERT_EQ(layout.Cells.size(), static_cast<std::size_t>(2 * 9 * 2 * 2));
    for (const skinsheet::Cell& c : layout.Cells) {
        SCOPED_TRACE(CellName(c));
        std::unique_ptr<KestroBarWidget> bar;
        if (c.Bar == BarKind::Skinned)
            bar = std::make_unique<KestroProgressWidget>();
        else
            bar = std::make_unique<KestroAniProgressWidget>();
        bar->setSkin(name);
        ASSERT_EQ(bar->skin(), name);
        const QPalette palette = c.Dark ? skinsheet::DarkPalette() : skinsheet::LightPalette();
        bar->setPalette(palette);
        const Expected e = ExpectedOf(c.State, bar->margin());
        bar->setRange(0, e.Busy ? 0 : kLength);
        bar->setValue(e.Value);
        bar->setEnabled(!e.Disabled);
        if (e.Rtl) bar->setLayoutDirection(Qt::RightToLeft);
        if (e.Vertical) bar->setOrientation(Qt::Vertical);
        const QSize hint = bar->sizeHint();
        bar->resize(e.Vertical ? QSize(hint.width(), kLength) : QSize(kLength, hint.height()));
        EXPECT_EQ(Difference(sheet.copy(c.Rect), SheetCells::Render(*bar, c.Scale, palette)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(SkinSheets, BuiltInSkinSheet,
                         testing::ValuesIn(KestroBarWidget::skinNames().toVector()),
                         [](const testing::TestParamInfo<QString>& I) {
                             return testsupport::ParamName(I.param.toStdString());
                         });

std::string SheetName(const testing::TestParamInfo<Sheet>& I) {
    return testsupport::ParamName(I.param.Name);
}

INSTANTIATE_TEST_SUITE_P(SkinSheets, SheetCells, testing::ValuesIn(Sheets()), SheetName);

std::vector<Sheet> WithTwiceFiles() {
    std::vector<Sheet> out;
    for (const Sheet& s : Sheets())
        if (!s.Twice.isEmpty()) out.push_back(s);
    return out;
}

INSTANTIATE_TEST_SUITE_P(SkinSheets, SheetTwiceFiles, testing::ValuesIn(WithTwiceFiles()),
                         SheetName);

} // namespace
