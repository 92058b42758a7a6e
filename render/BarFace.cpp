#include "render/BarFace.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/Graphics.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace kestro {

namespace {

// Color moved in lightness, away from Text, until the two stand 4.5:1 apart
// (or as far as lightness goes), so the caption reads on the skin.
QColor AwayFrom(QColor Color, const QColor& Text) {
    const bool darken = Text.lightnessF() > 0.5;
    for (int i = 0; i < 40 && ContrastRatio(Color, Text) < 4.6; ++i)
        Color = darken ? Color.darker(110)
                       : QColor::fromHslF(Color.hslHueF(), Color.hslSaturationF(),
                                          std::min(1.0, Color.lightnessF() + 0.04));
    return Color;
}

// The skin is always made from the active colours: a disabled bar fades the
// finished picture instead.
QColor TextOf(const QPalette& P) {
    return P.color(QPalette::Active, QPalette::WindowText);
}

QColor TrackColor(const QPalette& P) {
    return AwayFrom(P.color(QPalette::Active, QPalette::Base), TextOf(P));
}

QColor FillColor(const QPalette& P) {
    return AwayFrom(P.color(QPalette::Active, QPalette::Highlight), TextOf(P));
}

QColor EdgeColor(const QPalette& P) {
    return P.color(QPalette::Active, QPalette::Mid);
}

// A 1-pixel edge round a filled box, premultiplied.
void Box(QImage& Image, int Top, int Rows, const QColor& Inside, const QColor& Edge) {
    QPainter p(&Image);
    p.fillRect(QRect(0, Top, Image.width(), Rows), Edge);
    if (Rows > 2 && Image.width() > 2)
        p.fillRect(QRect(1, Top + 1, Image.width() - 2, Rows - 2), Inside);
}

// The track above the fill, Thickness rows each.
QImage SkinImages(int Thickness, const QPalette& Palette) {
    const int t = std::max(Thickness, 1);
    QImage image(2 * BarFace::kSkinCap + 2, 2 * t, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Box(image, 0, t, TrackColor(Palette), EdgeColor(Palette));
    const QColor fill = FillColor(Palette);
    Box(image, t, t, fill, fill.darker(130));
    return image;
}

QImage SkinDonePattern(int Thickness, const QPalette& Palette) {
    const int t = std::max(Thickness, 1);
    const int band = std::max(t / 2, 2);
    QImage image(4 * band, t, QImage::Format_ARGB32_Premultiplied);
    const QColor a = FillColor(Palette);
    const QColor b = AwayFrom(a.lighter(112), TextOf(Palette));
    // Diagonal stripes that run on across the tile's edge.
    for (int y = 0; y < t; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = (((x + y) / band) % 2 ? b : a).rgb();
    }
    return image;
}

QImage SkinBackPattern(int Thickness, const QPalette& Palette) {
    QImage image(8, std::max(Thickness, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(TrackColor(Palette));
    return image;
}

QImage SkinFrame(int Thickness, const QPalette& Palette) {
    const int t = std::max(Thickness, 1);
    QImage image(2 * BarFace::kSkinCap + 1, t, QImage::Format_ARGB32_Premultiplied);
    image.fill(EdgeColor(Palette));
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (t > 2) p.fillRect(QRect(1, 1, image.width() - 2, t - 2), Qt::transparent);
    return image;
}

// Image handed to Setter as the framework's bitmap.
template <class Setter> void Give(const QImage& Image, Setter&& Set) {
    vcl::TBitmap bitmap;
    ToBitmap(QPixmap::fromImage(Image), bitmap);
    Set(&bitmap);
}

} // namespace

BarFace::BarFace(std::unique_ptr<TKestroBar> Bar) : FBar(std::move(Bar)) {
    // The face decides when the bar steps and gives it its shape: the
    // component's own timer and window stay unused.
    FBar->SetDrawnByFace(true);
}

BarFace::~BarFace() = default;

bool BarFace::PrepareSkin(const BarView& View, bool HasPictures) {
    if (HasPictures) {
        FKey = {};
        return false;
    }
    const int thickness =
        View.Orientation == Qt::Horizontal ? View.Size.height() : View.Size.width();
    const QPalette& p = View.Palette;
    const SkinKey key{thickness, p.color(QPalette::Active, QPalette::Base).rgba(),
                      p.color(QPalette::Active, QPalette::Highlight).rgba(),
                      p.color(QPalette::Active, QPalette::WindowText).rgba(),
                      p.color(QPalette::Active, QPalette::Mid).rgba()};
    if (key == FKey && !SkinLost()) return true;
    FKey = key;
    GiveSkin(thickness, p);
    return true;
}

template <class F> void BarFace::WithSkinCaps(bool Skin, F&& Paint) {
    const int margin = FBar->Margin();
    const bool caps = Skin && margin == 0;
    if (caps) FBar->SetMargin(kSkinCap);
    std::forward<F>(Paint)();
    if (caps) FBar->SetMargin(margin);
}

QImage BarFace::Render(const BarView& View, bool HasPictures) {
    QImage image;
    WithSkinCaps(PrepareSkin(View, HasPictures), [&] { image = RenderBar(*FBar, View); });
    return image;
}

void BarFace::Paint(QPainter& Painter, const QRectF& Target, const BarView& View,
                    bool HasPictures) {
    WithSkinCaps(PrepareSkin(View, HasPictures), [&] { PaintBar(Painter, Target, *FBar, View); });
}

bool BarFace::SetBusy(bool Busy) {
    if (Busy == FBusy) return false;
    FBusy = Busy;
    if (Busy) {
        BusyBegins();
    } else {
        // The pulse of a bar that is not animated goes back to rest.
        FBar->SetAnimated(FBar->Animated());
        if (!FBar->Animated()) BusyEnds();
    }
    return true;
}

ProgressFace::ProgressFace() : BarFace(std::make_unique<TKestroProgress>(nullptr)) {}

TKestroProgress& ProgressFace::Progress() const {
    return static_cast<TKestroProgress&>(Bar());
}

void ProgressFace::GiveSkin(int Thickness, const QPalette& Palette) {
    Give(SkinImages(Thickness, Palette), [this](vcl::TBitmap* B) { Progress().SetImages(B); });
}

bool ProgressFace::SkinLost() const {
    return Progress().Images()->Empty();
}

AniProgressFace::AniProgressFace() : BarFace(std::make_unique<TKestroAniProgress>(nullptr)) {}

TKestroAniProgress& AniProgressFace::Ani() const {
    return static_cast<TKestroAniProgress&>(Bar());
}

void AniProgressFace::GiveSkin(int Thickness, const QPalette& Palette) {
    Give(SkinDonePattern(Thickness, Palette), [this](vcl::TBitmap* B) { Ani().SetMainBitmap(B); });
    Give(SkinBackPattern(Thickness, Palette), [this](vcl::TBitmap* B) { Ani().SetBackBitmap(B); });
    Give(SkinFrame(Thickness, Palette), [this](vcl::TBitmap* B) { Ani().SetForeBitmap(B); });
}

void AniProgressFace::BusyBegins() {
    FRestPhase = Ani().PatternOffset();
}

void AniProgressFace::BusyEnds() {
    // Offsets run 1..w (0 before the first step, the same picture as w).
    const int w = Ani().ActiveMain()->Width();
    auto same = [&] {
        const int now = Ani().PatternOffset();
        return now == FRestPhase || (w > 0 && now % w == FRestPhase % w);
    };
    for (int i = 0; i <= w && !same(); ++i)
        Bar().Step();
}

} // namespace kestro
