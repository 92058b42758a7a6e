// Pictures at a higher density (a devicePixelRatio above 1) in the widgets,
// the delegate and the render call: sizes and margins in logical pixels, the
// device pixels taken from the picture's own pixels, at 1x a reduced picture
// that keeps its caps, and the same pixels from every face at 1x, 1.5x and
// 2x. The crafted pictures have odd and even device rows and columns of
// different colours, so an enlarged 1x picture cannot pass for a 2x one.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "render/BarRender.h"
#include "tests/support/ParamName.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionProgressBar>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

constexpr int kWidth = 12; // logical width of the pictures
constexpr int kThick = 6;  // logical thickness of one of the stacked images
constexpr int kMargin = 3; // logical columns of each cap

// Device pixel (X, Y) of the stacked images at Ratio: red by column class
// (caps and middle of distinct colours) plus 10 on odd columns, green by
// row within its half, blue by half plus 20 on odd rows.
QRgb SkinAt(int X, int Y, int Ratio) {
    const int thick = kThick * Ratio, cap = kMargin * Ratio, width = kWidth * Ratio;
    const int part = X < cap ? 40 : X >= width - cap ? 200 : 120;
    const int half = Y < thick ? 60 : 180;
    return qRgb(part + (X % 2) * 10, 8 * (Y % thick), half + (Y % 2) * 20);
}

QPixmap SkinPixmap(int Ratio) {
    QImage img(kWidth * Ratio, 2 * kThick * Ratio, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, SkinAt(x, y, Ratio));
    QPixmap p = QPixmap::fromImage(img);
    p.setDevicePixelRatio(Ratio);
    return p;
}

// The widget drawn into an image of Scale, as a screen of that scale shows it.
QImage Shot(QWidget& W, double Scale) {
    QImage img(W.size() * Scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(Scale);
    img.fill(Qt::black);
    W.render(&img);
    return img.convertToFormat(QImage::Format_RGB32);
}

void Prepare(KestroProgressWidget& Bar, const QPixmap& Skin, int Length, int Value) {
    Bar.setImages(Skin);
    Bar.setMargin(kMargin);
    Bar.setTextVisible(false);
    Bar.setRange(0, 100);
    Bar.setValue(Value);
    Bar.resize(Length, kThick);
}

// Pictures thicker than the caption's line, so that their thickness is
// what the size hint shows: 20 logical rows, given at 1x and at 2x.
TEST(DenseWidget, SizeHintIsLogical) {
    const auto pixmap = [](int Ratio) {
        QImage img(95 * Ratio, 40 * Ratio, QImage::Format_ARGB32_Premultiplied);
        img.fill(qRgb(10, 200, 30));
        QPixmap p = QPixmap::fromImage(img);
        p.setDevicePixelRatio(Ratio);
        return p;
    };
    KestroProgressWidget one, two;
    one.setImages(pixmap(1));
    two.setImages(pixmap(2));
    EXPECT_EQ(two.sizeHint(), one.sizeHint());
    EXPECT_EQ(two.minimumSizeHint(), one.minimumSizeHint());
    EXPECT_EQ(two.sizeHint().height(), 20);
    // What was given comes back as it was, its density too.
    EXPECT_EQ(two.images().devicePixelRatio(), 2.0);
    EXPECT_EQ(two.images().size(), QSize(190, 80));

    KestroAniProgressWidget ani1, ani2;
    ani1.setForeBitmap(pixmap(1));
    ani2.setForeBitmap(pixmap(2));
    EXPECT_EQ(ani2.sizeHint(), ani1.sizeHint());
    EXPECT_EQ(ani2.sizeHint().height(), 40);
}

// Pixel for pixel, naming the first that differs.
::testing::AssertionResult SamePixels(const QImage& A, const QImage& B) {
    if (A.size() != B.size())
        return ::testing::AssertionFailure() << "sizes " << A.width() << "x" << A.height()
                                             << " and " << B.width() << "x" << B.height();
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y))
                return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << std::hex
                                                     << A.pixel(x, y) << " and " << B.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// Lengths equal to the picture's: every device pixel is the 2x picture's
// own, the track's half at 0 and the fill's at 100.
TEST(DenseWidget, AtScaleTwoEveryDevicePixelIsThePicturesOwn) {
    for (int value : {0, 100}) {
        KestroProgressWidget bar;
        Prepare(bar, SkinPixmap(2), kWidth, value);
        const QImage img = Shot(bar, 2.0);
        ASSERT_EQ(img.size(), QSize(2 * kWidth, 2 * kThick));
        const int half = value == 0 ? 0 : 2 * kThick;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y), SkinAt(x, y + half, 2))
                    << "value " << value << " at " << x << "," << y;
    }
}

// A longer bar: the caps stay the picture's own device columns, the
// middle is stretched from the 2x middle (both parities of it appear, in
// every row as the picture has it).
TEST(DenseWidget, LongerBarKeepsTheDenseCapsAndStretchesTheDenseMiddle) {
    KestroProgressWidget bar;
    Prepare(bar, SkinPixmap(2), 40, 0);
    const QImage img = Shot(bar, 2.0);
    const int w = img.width(), cap = 2 * kMargin;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < cap; ++x) {
            ASSERT_EQ(img.pixel(x, y), SkinAt(x, y, 2)) << x << "," << y;
            ASSERT_EQ(img.pixel(w - cap + x, y), SkinAt(2 * kWidth - cap + x, y, 2))
                << w - cap + x << "," << y;
        }
        std::set<int> reds;
        for (int x = cap; x < w - cap; ++x) {
            reds.insert(qRed(img.pixel(x, y)));
            ASSERT_EQ(qGreen(img.pixel(x, y)), 8 * y) << x << "," << y;
            ASSERT_EQ(qBlue(img.pixel(x, y)), 60 + (y % 2) * 20) << x << "," << y;
        }
        EXPECT_EQ(reds, (std::set<int>{120, 130})) << "row " << y;
    }
}

// At 1x the 2x picture is drawn reduced, each logical pixel the mean of its
// own 2x2 device pixels: margin counts logical columns, so the caps keep
// their columns and no cap colour runs into the middle.
TEST(DenseWidget, AtOneTheDensePictureIsReducedAndKeepsItsCaps) {
    KestroProgressWidget bar;
    Prepare(bar, SkinPixmap(2), 30, 0);
    const QImage img = Shot(bar, 1.0);
    ASSERT_EQ(img.size(), QSize(30, kThick));
    for (int y = 0; y < kThick; ++y)
        for (int x = 0; x < 30; ++x) {
            const int red = x < kMargin ? 45 : x >= 30 - kMargin ? 205 : 125;
            ASSERT_NEAR(qRed(img.pixel(x, y)), red, 1) << x << "," << y;
            ASSERT_NEAR(qBlue(img.pixel(x, y)), 70, 1) << x << "," << y;
        }
}

// ---- every face, from the same picture, gives the same pixels

struct ScaleCase {
    double Scale;
    int Ratio; // the picture's density
};

std::string Name(const ScaleCase& C) {
    return testsupport::ParamName("scale " + std::to_string(C.Scale).substr(0, 3) + " picture " +
                                  std::to_string(C.Ratio) + "x");
}

class DenseFaces : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DenseFaces, WidgetDelegateAndRenderCallAgree) {
    const ScaleCase c = GetParam();
    const QPixmap skin = SkinPixmap(c.Ratio);
    KestroProgressWidget bar;
    Prepare(bar, skin, 40, 45);
    const QImage widget = Shot(bar, c.Scale);

    // The delegate, with the widget as its look, in a cell as thick.
    KestroProgressDelegate delegate(&bar);
    QImage cell(bar.size() * c.Scale, QImage::Format_ARGB32_Premultiplied);
    cell.setDevicePixelRatio(c.Scale);
    cell.fill(Qt::black);
    {
        QPainter p(&cell);
        QStyleOptionProgressBar o;
        o.rect = QRect(QPoint(0, 0), bar.size());
        o.minimum = 0;
        o.maximum = 100;
        o.progress = 45;
        o.textVisible = false;
        o.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        o.palette = bar.palette();
        delegate.paintBar(&p, o);
    }
    EXPECT_TRUE(SamePixels(cell.convertToFormat(QImage::Format_RGB32), widget)) << "delegate";

    // The render call with the bitmap made from the same picture.
    TKestroProgress component(nullptr);
    vcl::TBitmap bitmap;
    kestro::ToBitmap(skin, bitmap);
    component.SetImages(&bitmap);
    component.SetMargin(kMargin);
    kestro::BarView view;
    view.Size = bar.size();
    view.Scale = c.Scale;
    view.Value = 45;
    view.Palette = bar.palette();
    const QImage rendered =
        kestro::RenderBar(component, view).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(SamePixels(rendered, widget)) << "render call";
}

INSTANTIATE_TEST_SUITE_P(Scales, DenseFaces,
                         ::testing::Values(ScaleCase{1.0, 2}, ScaleCase{1.5, 2}, ScaleCase{2.0, 2},
                                           ScaleCase{1.5, 1}, ScaleCase{2.0, 3}),
                         [](const ::testing::TestParamInfo<ScaleCase>& i) {
                             return Name(i.param);
                         });

// ---- the render entry for several densities

QImage Filled(int W, int H, QRgb C, qreal Ratio) {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(C);
    img.setDevicePixelRatio(Ratio);
    return img;
}

TEST(DenseBitmap, SeveralDensitiesMakeOneBitmapOfTheLogicalSize) {
    struct Case {
        const char* what;
        QList<QImage> images;
        QSize logical;
        std::vector<double> ratios;
        QRgb oneX;
    };
    const QRgb a = qRgb(10, 0, 0), b = qRgb(20, 0, 0), c = qRgb(30, 0, 0);
    const Case cases[] = {
        {"1x and 2x", {Filled(24, 12, b, 2), Filled(12, 6, a, 1)}, {12, 6}, {2}, a},
        {"2x alone: 1x made by reducing it", {Filled(24, 12, b, 2)}, {12, 6}, {2}, b},
        {"1.5x and 3x, no 1x", {Filled(36, 18, c, 3), Filled(18, 9, b, 1.5)}, {12, 6}, {1.5, 3}, b},
        {"the first of one ratio counts",
         {Filled(12, 6, a, 1), Filled(24, 12, b, 2), Filled(24, 12, c, 2)},
         {12, 6},
         {2},
         a},
        {"smaller than the logical size: passed over",
         {Filled(12, 6, a, 1), Filled(10, 12, b, 2)},
         {12, 6},
         {},
         a},
        {"null images passed over", {QImage(), Filled(12, 6, a, 1)}, {12, 6}, {}, a},
    };
    for (const Case& k : cases) {
        vcl::TBitmap bitmap;
        kestro::ToBitmap(k.images, bitmap);
        EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), k.logical) << k.what;
        std::vector<double> ratios;
        for (int i = 0; i < bitmap.DensityCount(); ++i)
            ratios.push_back(bitmap.DensityRatio(i));
        EXPECT_EQ(ratios, k.ratios) << k.what;
        ASSERT_FALSE(bitmap.Empty()) << k.what;
        EXPECT_EQ(bitmap.ScanLine(0)[2], qRed(k.oneX)) << k.what;
    }
    vcl::TBitmap emptied;
    kestro::ToBitmap(QList<QImage>{Filled(4, 4, a, 1)}, emptied);
    kestro::ToBitmap(QList<QImage>{}, emptied);
    EXPECT_TRUE(emptied.Empty());
}

// ---- the animated bar's patterns and frame

// A pattern Ratio x denser than 4 x kThick logical: a colour per device
// column, odd rows marked.
QPixmap PatternPixmap(int Ratio, int Blue) {
    QImage img(4 * Ratio, kThick * Ratio, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(20 + 25 * x, (y % 2) * 100, Blue));
    QPixmap p = QPixmap::fromImage(img);
    p.setDevicePixelRatio(Ratio);
    return p;
}

// Caps of 2 logical columns, left and right of distinct colours with odd
// device columns marked; a clear middle.
QPixmap FramePixmap(int Ratio) {
    QImage img(6 * Ratio, kThick * Ratio, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 2 * Ratio; ++x) {
            img.setPixel(x, y, qRgb(250, 40 * (x % 2), 0));
            img.setPixel(img.width() - 2 * Ratio + x, y, qRgb(0, 40 * (x % 2), 250));
        }
    QPixmap p = QPixmap::fromImage(img);
    p.setDevicePixelRatio(Ratio);
    return p;
}

TEST(DenseAniBar, PatternStepsOneLogicalPixelInItsOwnDevicePixels) {
    TKestroAniProgress ani(nullptr);
    ani.SetDrawnByFace(true);
    vcl::TBitmap main;
    kestro::ToBitmap(PatternPixmap(2, 200), main);
    ani.SetMainBitmap(&main);
    kestro::BarView view;
    view.Size = QSize(30, kThick);
    view.Scale = 2.0;
    view.Value = 100;
    const QImage first = kestro::RenderBar(ani, view).copy();
    ani.Step();
    const QImage second = kestro::RenderBar(ani, view).copy();
    ASSERT_EQ(first.size(), QSize(60, 2 * kThick));
    for (int y = 0; y < first.height(); ++y) {
        // Every device column of the 8-column dense pattern, in turn.
        std::set<int> reds;
        for (int x = 0; x < first.width(); ++x) {
            reds.insert(qRed(first.pixel(x, y)));
            ASSERT_EQ(qGreen(first.pixel(x, y)), (y % 2) * 100) << x << "," << y;
            if (x >= 2) {
                ASSERT_EQ(second.pixel(x, y), first.pixel(x - 2, y)) << x << "," << y;
            }
        }
        EXPECT_EQ(reds.size(), 8u) << "row " << y;
        EXPECT_NE(qRed(first.pixel(0, y)), qRed(first.pixel(1, y)));
    }
}

TEST(DenseAniWidget, FrameCapsAreTheFramesOwnDeviceColumns) {
    for (double scale : {1.0, 2.0}) {
        KestroAniProgressWidget bar;
        bar.setMainBitmap(PatternPixmap(2, 200));
        bar.setBackBitmap(PatternPixmap(2, 40));
        bar.setForeBitmap(FramePixmap(2));
        bar.setMargin(2);
        bar.setTextVisible(false);
        bar.setValue(50);
        bar.resize(30, kThick);
        const QImage img = Shot(bar, scale);
        const int s = static_cast<int>(scale), w = img.width();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < 2 * s; ++x) {
                // At 2x the frame's own columns; at 1x each the mean of two.
                const int green = s == 2 ? 40 * (x % 2) : 20;
                ASSERT_NEAR(qRed(img.pixel(x, y)), 250, 1) << scale << ": " << x << "," << y;
                ASSERT_NEAR(qGreen(img.pixel(x, y)), green, 1) << scale << ": " << x << "," << y;
                ASSERT_NEAR(qBlue(img.pixel(w - 2 * s + x, y)), 250, 1) << scale << ": " << x;
                ASSERT_NEAR(qGreen(img.pixel(w - 2 * s + x, y)), green, 1) << scale << ": " << x;
            }
    }
}

} // namespace
