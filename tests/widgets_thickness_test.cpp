// A bar thicker than its pictures: the render call draws them at their own
// thickness, centred across, with the caption centred on them, and the
// animated bar's stripes inside its frame. Every face draws through that
// call, so it is checked there at 1x, 1.5x and 2x, lying flat, mirrored and
// standing, and then on a widget and in a delegate's row at Qt's default
// row height. The strong form: the thick picture's middle band is, pixel for
// pixel, the picture of a bar exactly as thick as its pictures, and the rest
// is the bar's background.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/DeviceScale.h"
#include "render/BarRender.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionProgressBar>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kSkin = 20; // the pictures' thickness
const QRgb kBackground = qRgb(250, 240, 10);

void Put(vcl::TBitmap& B, int X, int Y, QRgb C) {
    std::uint8_t* p = B.ScanLine(Y) + 4 * X;
    p[0] = static_cast<std::uint8_t>(qBlue(C));
    p[1] = static_cast<std::uint8_t>(qGreen(C));
    p[2] = static_cast<std::uint8_t>(qRed(C));
    p[3] = static_cast<std::uint8_t>(qAlpha(C));
}

// Each row and each column class of its own colour, so a shifted or
// stretched row shows: red by column class, green by row, blue by half.
QRgb SkinRgb(int X, int Y, int Width) {
    const int part = X < 3 ? 40 : X >= Width - 3 ? 200 : 120;
    return qRgb(part, 10 + 10 * (Y % kSkin), Y < kSkin ? 60 : 180);
}

void Skin(vcl::TBitmap& B) {
    B.SetPixelFormat(vcl::pf32bit);
    B.SetSize(10, 2 * kSkin);
    for (int y = 0; y < 2 * kSkin; ++y)
        for (int x = 0; x < 10; ++x)
            Put(B, x, y, SkinRgb(x, y, 10));
}

// A pattern as tall as Rows whose rows differ.
void Pattern(vcl::TBitmap& B, int Rows, int Blue) {
    B.SetPixelFormat(vcl::pf32bit);
    B.SetSize(4, Rows);
    for (int y = 0; y < Rows; ++y)
        for (int x = 0; x < 4; ++x)
            Put(B, x, y, qRgb(30 * x, 5 * y, Blue));
}

// Opaque caps of distinct colours, clear middle.
void Frame(vcl::TBitmap& B) {
    B.SetPixelFormat(vcl::pf32bit);
    B.SetSize(3, kSkin);
    for (int y = 0; y < kSkin; ++y) {
        Put(B, 0, y, qRgb(255, 0, 0));
        Put(B, 1, y, qRgba(0, 0, 0, 0));
        Put(B, 2, y, qRgb(0, 255, 0));
    }
}

struct Case {
    std::string Name;
    double Scale;
    Qt::Orientation Orientation;
    bool Mirrored;
    bool TextBottomToTop;
};

void PrintTo(const Case& C, std::ostream* Os) {
    *Os << C.Name;
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (double s : {1.0, 1.5, 2.0}) {
        const std::string sc = s == 1.0 ? "1x" : s == 1.5 ? "1_5x" : "2x";
        out.push_back({"FlatAt" + sc, s, Qt::Horizontal, false, false});
        out.push_back({"MirroredAt" + sc, s, Qt::Horizontal, true, false});
        out.push_back({"StandingTextDownAt" + sc, s, Qt::Vertical, false, false});
        out.push_back({"StandingTextUpAt" + sc, s, Qt::Vertical, true, true});
    }
    return out;
}

// The picture turned back to lying flat, thickness down, so that bands can
// be cut across the thickness whatever the orientation.
QImage Flat(const QImage& I, const Case& C) {
    if (C.Orientation == Qt::Horizontal) return I;
    return I.transformed(QTransform().rotate(C.TextBottomToTop ? 90 : -90));
}

class ThickBar : public ::testing::TestWithParam<Case> {
protected:
    kestro::BarView View(int Thickness, bool Text) const {
        const Case& c = GetParam();
        kestro::BarView v;
        v.Size = c.Orientation == Qt::Horizontal ? QSize(150, Thickness) : QSize(Thickness, 150);
        v.Scale = c.Scale;
        v.Maximum = 150;
        v.Value = 60;
        v.Orientation = c.Orientation;
        v.Mirrored = c.Mirrored;
        v.TextBottomToTop = c.TextBottomToTop;
        if (Text) v.Text = "40%";
        QFont f("DejaVu Sans");
        f.setPixelSize(12);
        v.Font = f;
        v.Palette.setColor(QPalette::WindowText, Qt::black);
        return v;
    }

    // The thick picture against the thin one: the band of the thin one's
    // thickness, centred (the extra rows split evenly, or with the odd one
    // below), is the thin picture; every other row is the background.
    static void ExpectCentredBand(const QImage& Thick, const QImage& Thin) {
        ASSERT_EQ(Thick.width(), Thin.width());
        const int extra = Thick.height() - Thin.height();
        ASSERT_GT(extra, 0);
        const int top = extra / 2;
        EXPECT_EQ(Thick.copy(0, top, Thin.width(), Thin.height()), Thin);
        for (int y = 0; y < Thick.height(); ++y) {
            if (y == top) y += Thin.height();
            if (y >= Thick.height()) break;
            for (int x = 0; x < Thick.width(); ++x)
                ASSERT_EQ(Thick.pixel(x, y), kBackground) << "row " << y << ", column " << x;
        }
    }

    // Thin bars as thick as their pictures, thick ones 24 logical pixels
    // more (even in device pixels at every scale: the band is exactly in the
    // middle) and 25 more (one device row left over).
    template <class Bar> void CheckAllThicknesses(Bar& B, bool Text) {
        const QImage thin = Flat(kestro::RenderBar(B, View(kSkin, Text)), GetParam());
        const int dt = vcl::ScaledLength(kSkin, GetParam().Scale);
        ASSERT_EQ(thin.height(), dt);
        for (int more : {24, 25}) {
            SCOPED_TRACE(more);
            const QImage thick = Flat(kestro::RenderBar(B, View(kSkin + more, Text)), GetParam());
            ASSERT_EQ(thick.height(), vcl::ScaledLength(kSkin + more, GetParam().Scale));
            ExpectCentredBand(thick, thin);
        }
    }
};

TEST_P(ThickBar, TheSkinLiesCentredAcrossWithItsCaptionOnIt) {
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "with caption" : "without caption");
        TKestroProgress bar(nullptr);
        vcl::TBitmap skin;
        Skin(skin);
        bar.SetImages(&skin);
        bar.SetMargin(3);
        bar.SetColor(static_cast<vcl::TColor>(qRed(kBackground) | qGreen(kBackground) << 8 |
                                              qBlue(kBackground) << 16));
        CheckAllThicknesses(bar, text);
    }
}

TEST_P(ThickBar, TheAnimatedBarsStripesStayInsideItsFrame) {
    // Patterns as thick as the bar would allow, a frame of the pictures'
    // thickness: the frame decides, and no stripe lies outside it.
    for (int patternRows : {kSkin, kSkin + 25}) {
        SCOPED_TRACE(patternRows);
        TKestroAniProgress bar(nullptr);
        bar.SetDrawnByFace(true);
        vcl::TBitmap main, back, frame;
        Pattern(main, patternRows, 250);
        Pattern(back, patternRows, 90);
        Frame(frame);
        bar.SetMainBitmap(&main);
        bar.SetBackBitmap(&back);
        bar.SetForeBitmap(&frame);
        bar.SetMargin(1);
        bar.SetColor(static_cast<vcl::TColor>(qRed(kBackground) | qGreen(kBackground) << 8 |
                                              qBlue(kBackground) << 16));
        bar.Step(); // a phase other than the first
        CheckAllThicknesses(bar, true);
    }
}

TEST_P(ThickBar, PicturesThickerThanTheBarAreCutAsBefore) {
    // Not centred the other way: the bar shows the pictures' top rows.
    TKestroProgress bar(nullptr);
    vcl::TBitmap skin;
    Skin(skin);
    bar.SetImages(&skin);
    bar.SetMargin(3);
    const QImage image = Flat(kestro::RenderBar(bar, View(kSkin - 6, false)), GetParam());
    ASSERT_EQ(image.height(), vcl::ScaledLength(kSkin - 6, GetParam().Scale));
    // Green tells the pictures' row, in either half.
    for (int x : {0, image.width() / 2, image.width() - 1}) {
        EXPECT_EQ(qGreen(image.pixel(x, 0)), 10) << "the pictures' first row on top";
        EXPECT_EQ(qGreen(image.pixel(x, image.height() - 1)), 10 + 10 * (kSkin - 7))
            << "the bar's last row shows the pictures' row of that place";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ThickBar, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.Name; });

// ---- the faces: a widget and a delegate's row, each thicker than its skin

QPixmap SkinPixmap() {
    QImage img(10, 2 * kSkin, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 2 * kSkin; ++y)
        for (int x = 0; x < 10; ++x)
            img.setPixel(x, y, SkinRgb(x, y, 10));
    return QPixmap::fromImage(img);
}

QPixmap PatternPixmap(int Rows, int Blue) {
    QImage img(4, Rows, QImage::Format_RGB32);
    for (int y = 0; y < Rows; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, qRgb(30 * x, 5 * y, Blue));
    return QPixmap::fromImage(img);
}

QPixmap FramePixmap() {
    QImage img(3, kSkin, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    for (int y = 0; y < kSkin; ++y) {
        img.setPixel(0, y, qRgb(255, 0, 0));
        img.setPixel(2, y, qRgb(0, 255, 0));
    }
    return QPixmap::fromImage(img);
}

QImage Grab(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Thick against thin, as above; Background: what the rows around the band
// show.
void ExpectWidgetBand(const QImage& Thick, const QImage& Thin, QRgb Background) {
    const int top = (Thick.height() - Thin.height()) / 2;
    ASSERT_GT(top, 0);
    EXPECT_EQ(Thick.copy(0, top, Thin.width(), Thin.height()), Thin);
    for (int y : {0, top - 1, top + Thin.height(), Thick.height() - 1})
        for (int x = 0; x < Thick.width(); ++x)
            ASSERT_EQ(Thick.pixel(x, y) | 0xFF000000u, Background) << "row " << y << ", col " << x;
}

template <class W> void Prepare(W& Bar);
template <> void Prepare(KestroProgressWidget& Bar) {
    Bar.setImages(SkinPixmap());
    Bar.setColor(QColor(kBackground));
}
template <> void Prepare(KestroAniProgressWidget& Bar) {
    Bar.setMainBitmap(PatternPixmap(44, 250));
    Bar.setBackBitmap(PatternPixmap(44, 90));
    Bar.setForeBitmap(FramePixmap());
    QPalette p = Bar.palette();
    p.setColor(QPalette::Window, QColor(kBackground));
    Bar.setPalette(p);
}

template <class W> QImage WidgetShot(int Thickness) {
    W bar;
    Prepare(bar);
    bar.setMargin(3);
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    bar.setFont(f);
    bar.setRange(0, 150);
    bar.setValue(60);
    bar.resize(150, Thickness);
    return Grab(bar);
}

TEST(ThickWidget, A44PixelBarShowsIts20PixelSkinInTheMiddleWithTheCaptionOnIt) {
    ExpectWidgetBand(WidgetShot<KestroProgressWidget>(44), WidgetShot<KestroProgressWidget>(20),
                     kBackground);
    ExpectWidgetBand(WidgetShot<KestroAniProgressWidget>(44),
                     WidgetShot<KestroAniProgressWidget>(20), kBackground);
}

TEST(ThickWidget, ADelegatesRowAtQtsDefaultHeightCentresTheBar) {
    KestroProgressWidget look;
    Prepare(look);
    look.setMargin(3);
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    look.setFont(f);
    look.setRange(0, 150);
    KestroProgressDelegate delegate(&look);
    auto row = [&](int Height) {
        QImage image(150, Height, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        QStyleOptionProgressBar o;
        o.rect = QRect(0, 0, 150, Height);
        o.minimum = 0;
        o.maximum = 150;
        o.progress = 60;
        o.text = "40%";
        o.textVisible = true;
        o.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        o.palette = look.palette();
        delegate.paintBar(&p, o);
        p.end();
        return image;
    };
    // The rows around the bar are the cell's (its panel, selection and
    // alternate colour), so the bar leaves them as they were.
    ExpectWidgetBand(row(30), row(20), qRgb(0, 0, 0));
}

} // namespace
