// The skin the bars draw without pictures, in the palettes users run: light,
// dark and high-contrast ones, and a few awkward ones. Measured from the
// widgets' pixels with WCAG's relative luminance: the fill stands at least
// 3:1 from the track, the animated bar's two stripe colours are told apart
// (and each stands 3:1 from the track), the caption stands 4.5:1 from
// everything under it; a disabled bar still shows its fill and draws its
// caption in the palette's Disabled text colour, as QProgressBar does.
#include "tests/support/CaptionContrast.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kW = 200;
constexpr int kH = 24;

using pdtest::Contrast;
using pdtest::Luminance;

QImage Grab(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Named {
    std::string Name;
    QPalette Palette;
};

QPalette Make(QColor Window, QColor Text, QColor Base, QColor Highlight, QColor Mid,
              QColor DisabledText) {
    QPalette p;
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, Window);
        p.setColor(g, QPalette::WindowText, Text);
        p.setColor(g, QPalette::Text, Text);
        p.setColor(g, QPalette::Base, Base);
        p.setColor(g, QPalette::Highlight, Highlight);
        p.setColor(g, QPalette::Mid, Mid);
        p.setColor(g, QPalette::Button, Window);
        p.setColor(g, QPalette::ButtonText, Text);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, DisabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, DisabledText);
    return p;
}

std::vector<Named> Palettes() {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    return {
        {"Fusion's own", fusion->standardPalette()},
        {"light", Make(QColor(239, 239, 239), Qt::black, Qt::white, QColor(48, 140, 198),
                       QColor(160, 160, 160), QColor(150, 150, 150))},
        {"dark", Make(QColor(45, 45, 48), QColor(235, 235, 235), QColor(30, 30, 30),
                      QColor(42, 130, 218), QColor(80, 80, 84), QColor(110, 110, 110))},
        {"dark, a darker highlight",
         Make(QColor(35, 38, 41), QColor(252, 252, 252), QColor(27, 30, 32),
              QColor(61, 174, 233).darker(160), QColor(60, 64, 68), QColor(100, 100, 100))},
        {"high contrast black", Make(Qt::black, Qt::white, Qt::black, QColor(26, 235, 255),
                                     QColor(128, 128, 128), QColor(63, 242, 63))},
        {"high contrast white", Make(Qt::white, Qt::black, Qt::white, QColor(55, 0, 110),
                                     QColor(128, 128, 128), QColor(96, 0, 0))},
        {"a mid grey caption on a light window",
         Make(QColor(239, 239, 239), QColor(128, 128, 128), Qt::white, QColor(48, 140, 198),
              QColor(160, 160, 160), QColor(180, 180, 180))},
        {"the highlight the same as the base",
         Make(QColor(239, 239, 239), Qt::black, Qt::white, Qt::white, QColor(160, 160, 160),
              QColor(150, 150, 150))},
        {"a pale yellow highlight",
         Make(QColor(239, 239, 239), Qt::black, Qt::white, QColor(255, 250, 180),
              QColor(160, 160, 160), QColor(150, 150, 150))},
    };
}

struct Bar {
    const char* What;
    std::function<std::unique_ptr<KestroBarWidget>()> Make;
    bool Striped;
};

std::vector<Bar> Bars() {
    return {
        {"KestroProgressWidget", [] { return std::make_unique<KestroProgressWidget>(); }, false},
        {"KestroAniProgressWidget", [] { return std::make_unique<KestroAniProgressWidget>(); },
         true},
    };
}

// A bar without pictures, half full, caption hidden, in Palette.
std::unique_ptr<KestroBarWidget> Prepared(const Bar& B, const QPalette& Palette) {
    std::unique_ptr<KestroBarWidget> w = B.Make();
    w->setPalette(Palette);
    QFont f("DejaVu Sans");
    f.setPixelSize(16);
    f.setBold(true);
    w->setFont(f);
    w->resize(kW, kH);
    w->setRange(0, kW);
    w->setValue(kW / 2);
    w->setTextVisible(false);
    return w;
}

// The colours of the middle row of the filled part (caps left out) and the
// track's colour in the middle of the rest.
std::set<QRgb> FillColours(const QImage& Shot) {
    std::set<QRgb> out;
    for (int x = 8; x < kW / 2 - 8; ++x)
        out.insert(Shot.pixel(x, kH / 2));
    return out;
}

QRgb TrackColour(const QImage& Shot) {
    return Shot.pixel(3 * kW / 4, kH / 2);
}

// The caption's weakest contrast against what lies under it: the caption's
// strongest pixel (a glyph's core) against every pixel of the bar in the
// caption's rows and columns, over the fill and over the rest separately.
double WeakestCaptionContrast(KestroBarWidget& W) {
    W.setTextVisible(false);
    const QImage plain = Grab(W);
    W.setTextVisible(true);
    const QImage shot = Grab(W);
    return pdtest::WeakestCaptionContrast(plain, shot, kW / 2);
}

// The caption's strongest pixel: the colour its glyphs are drawn in.
QRgb CaptionInk(KestroBarWidget& W) {
    W.setTextVisible(false);
    const QImage plain = Grab(W);
    W.setTextVisible(true);
    const QImage shot = Grab(W);
    QRgb ink = 0;
    double best = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double c = Contrast(shot.pixel(x, y), plain.pixel(x, y));
            if (c > best) {
                best = c;
                ink = shot.pixel(x, y);
            }
        }
    return ink | 0xFF000000u;
}

TEST(PaletteSkin, TheFillStandsAtLeast3To1FromTheTrackAndTheStripesAreToldApart) {
    for (const Named& p : Palettes()) {
        for (const Bar& b : Bars()) {
            SCOPED_TRACE(p.Name + ", " + b.What);
            auto w = Prepared(b, p.Palette);
            const QImage shot = Grab(*w);
            const QRgb track = TrackColour(shot);
            const std::set<QRgb> fill = FillColours(shot);
            for (QRgb f : fill)
                EXPECT_GE(Contrast(f, track), 3.0) << QColor(f).name().toStdString() << " on "
                                                   << QColor(track).name().toStdString();
            if (!b.Striped) {
                EXPECT_EQ(fill.size(), 1u) << "one fill colour";
                continue;
            }
            // The two stripe colours, the darkest and the lightest of the fill.
            const auto [lo, hi] = std::minmax_element(fill.begin(), fill.end(), [](QRgb A, QRgb B) {
                return Luminance(A) < Luminance(B);
            });
            EXPECT_GE(Contrast(*lo, *hi), 1.2) << "stripes " << QColor(*lo).name().toStdString()
                                               << " and " << QColor(*hi).name().toStdString();
        }
    }
}

TEST(PaletteSkin, TheCaptionStandsAtLeast4_5To1) {
    for (const Named& p : Palettes()) {
        for (const Bar& b : Bars()) {
            for (int value : {kW / 10, kW / 2, 9 * kW / 10}) {
                SCOPED_TRACE(p.Name + ", " + b.What + ", at " + std::to_string(value));
                auto w = Prepared(b, p.Palette);
                w->setValue(value);
                EXPECT_GE(WeakestCaptionContrast(*w), 4.5);
            }
        }
    }
}

TEST(PaletteSkin, ADisabledBarShowsHowFarItIsAndCaptionsInTheDisabledTextColour) {
    for (const Named& p : Palettes()) {
        for (const Bar& b : Bars()) {
            SCOPED_TRACE(p.Name + ", " + b.What);
            auto w = Prepared(b, p.Palette);
            w->setEnabled(false);
            const QImage shot = Grab(*w);
            const QRgb track = TrackColour(shot);
            for (QRgb f : FillColours(shot))
                EXPECT_GE(Contrast(f, track), 2.0) << QColor(f).name().toStdString() << " on "
                                                   << QColor(track).name().toStdString();
            EXPECT_EQ(
                QColor(CaptionInk(*w)).name().toStdString(),
                p.Palette.color(QPalette::Disabled, QPalette::WindowText).name().toStdString());
        }
    }
}

} // namespace
