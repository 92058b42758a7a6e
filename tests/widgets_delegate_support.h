// What the delegate's tests share: crafted pictures whose columns differ, the
// cases of bars they dress, and the surfaces rows are painted into at the
// run's device pixel ratio (the tests also run at QT_SCALE_FACTOR=1.5 and 2).
#pragma once

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>

namespace delegatetest {

// Every colour of the skins differs from every other, so a slice drawn in the
// wrong place shows.
inline const QColor kTrackCap(200, 40, 40);
inline const QColor kTrackMiddle(230, 150, 150);
inline const QColor kFillLeftCap(240, 220, 0);
inline const QColor kFillMiddle(0, 150, 60);
inline const QColor kFillRightCap(0, 60, 220);
constexpr int kThickness = 20;
constexpr int kMargin = 3;

// Track above, fill below: 12 columns, caps of kMargin.
inline QPixmap ProgressSkin() {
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
inline QPixmap Tile(int Red) {
    QImage img(4, kThickness, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < kThickness; ++y)
            img.setPixel(x, y, qRgb(Red, 40 * x + 20, 200 - y * 5));
    return QPixmap::fromImage(img);
}

// Left cap opaque, middle clear, right cap half covered.
inline QPixmap Frame() {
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

inline std::ostream& operator<<(std::ostream& Out, const Case& C) {
    return Out << C.Name;
}

constexpr QSize kLong(120, kThickness);
constexpr QSize kTall(kThickness, 90);
inline const Case kCases[] = {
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

inline const Case& Named(const char* Name) {
    for (const Case& c : kCases)
        if (std::strcmp(c.Name, Name) == 0) return c;
    throw std::invalid_argument(Name);
}

// A bar with the case's look and range; value and size left to the caller.
inline std::unique_ptr<QProgressBar> Dressed(const Case& C) {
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

inline QImage Opaque(const QImage& I) {
    return I.convertToFormat(QImage::Format_RGB32);
}

// The scale this run is at: QT_SCALE_FACTOR when set, else 1.
inline qreal ExpectedScale() {
    const QByteArray f = qgetenv("QT_SCALE_FACTOR");
    return f.isEmpty() ? 1.0 : f.toDouble();
}

inline QImage Grab(QWidget& W) {
    const QPixmap shot = W.grab();
    EXPECT_EQ(shot.devicePixelRatio(), ExpectedScale());
    return shot.toImage();
}

// A picture of Size logical pixels at the run's scale, filled with a colour
// no bar uses.
inline const QColor kUntouched(1, 2, 3);
inline QImage Canvas(QSize Size) {
    const qreal scale = ExpectedScale();
    QImage img(Size * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(kUntouched);
    return img;
}

// One row's cell, as a view hands it to its delegate.
inline QStyleOptionViewItem CellOption(QRect Rect, Qt::LayoutDirection Direction, bool Enabled) {
    QStyleOptionViewItem option;
    option.rect = Rect;
    option.direction = Direction;
    option.state = Enabled ? QStyle::State_Enabled : QStyle::State_None;
    return option;
}

inline std::set<QRgb> Colours(const QImage& I) {
    std::set<QRgb> colours;
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            colours.insert(I.pixel(x, y) | 0xFF000000u);
    return colours;
}

// WCAG's contrast ratio of two opaque colours.
inline double Contrast(const QColor& A, const QColor& B) {
    auto luminance = [](const QColor& C) {
        auto linear = [](double V) {
            return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(C.redF()) + 0.7152 * linear(C.greenF()) + 0.0722 * linear(C.blueF());
    };
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace delegatetest
