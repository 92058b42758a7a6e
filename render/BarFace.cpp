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

// The skin's colours. The caption is drawn in the palette's text colour
// where that can stand 4.5:1 from everything under it, so the skin keeps
// every colour of it within the luminances that allow this, on the far side
// from the text: the track (the base colour), the fill (the highlight) 3:1
// from the track, the second stripe told apart from the first, and the
// edges. Where the text leaves no room for all that, the skin is made for a
// black or a white caption instead (the render call then picks that one).
// Each colour keeps its hue and saturation; only its lightness moves.
constexpr double kCaption = 4.6; // 4.5:1, and room for 8-bit rounding
constexpr double kFill = 3.1;    // 3:1
constexpr double kStripe = 1.21; // the stripes' own step

double Lum(const QColor& C) {
    return RelativeLuminance(C);
}

// Color at the HSL lightness whose luminance is just at or above Target
// (Above) or at or below it.
QColor AtLuminance(const QColor& Color, double Target, bool Above) {
    const QColor hsl = Color.toHsl();
    const float hue = hsl.hslHueF() < 0 ? 0.0f : hsl.hslHueF();
    const float sat = hsl.hslHueF() < 0 ? 0.0f : hsl.hslSaturationF();
    auto at = [&](double L) { return QColor::fromHslF(hue, sat, static_cast<float>(L)).toRgb(); };
    double lo = 0.0, hi = 1.0; // Lum(at(lo)) < Target <= Lum(at(hi)), as far as it goes
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (Lum(at(mid)) < Target ? lo : hi) = mid;
    }
    const QColor up = at(hi), down = at(lo);
    if (Above) return Lum(up) >= Target ? up : at(1.0);
    return Lum(down) <= Target ? down : at(0.0);
}

QColor IntoRange(const QColor& Color, double Low, double High) {
    const double l = Lum(Color);
    if (l < Low) return AtLuminance(Color, Low, true);
    if (l > High) return AtLuminance(Color, High, false);
    return Color.toRgb();
}

struct SkinColours {
    QColor Track, Fill, Stripe, Edge, FillEdge;
};

// The luminances the skin may take for a caption of luminance Text that is
// darker (Dark) or lighter than the skin; false when they leave no room for
// a fill and its stripes.
bool Room(double Text, bool Dark, double& Low, double& High) {
    if (Dark) {
        Low = kCaption * (Text + 0.05) - 0.05;
        High = 1.0;
    } else {
        Low = 0.0;
        High = (Text + 0.05) / kCaption - 0.05;
    }
    return Low <= High && (High + 0.05) / (Low + 0.05) >= kFill * kStripe;
}

SkinColours ColoursOf(const QPalette& P) {
    const QColor text = P.color(QPalette::Active, QPalette::WindowText);
    const QColor base = P.color(QPalette::Active, QPalette::Base);
    const QColor highlight = P.color(QPalette::Active, QPalette::Highlight);
    const QColor black(Qt::black), white(Qt::white);
    double lo = 0, hi = 1;
    const bool darkText = ContrastRatio(text, white) >= ContrastRatio(text, black);
    if (!Room(Lum(text), darkText, lo, hi)) {
        // Black on a light base, white on a dark one.
        const bool onLight = ContrastRatio(base, black) >= ContrastRatio(base, white);
        Room(Lum(onLight ? black : white), onLight, lo, hi);
    }
    // The fill lies lighter than the track where the highlight does (and
    // the range allows it), darker otherwise; the track moves as far as it
    // must to leave the fill and its stripes room on that side.
    const double lighterTrackMax = (hi + 0.05) / (kFill * kStripe) - 0.05;
    const double darkerTrackMin = (lo + 0.05) * kFill * kStripe - 0.05;
    bool lighter = Lum(highlight) > Lum(base);
    if (lighter && lighterTrackMax < lo) lighter = false;
    if (!lighter && darkerTrackMin > hi) lighter = true;
    SkinColours c;
    c.Track = lighter ? IntoRange(base, lo, std::max(lo, lighterTrackMax))
                      : IntoRange(base, std::min(hi, darkerTrackMin), hi);
    const double track = Lum(c.Track);
    const double fillLo = lighter ? kFill * (track + 0.05) - 0.05 : lo;
    const double fillHi = lighter ? hi : (track + 0.05) / kFill - 0.05;
    c.Fill = IntoRange(highlight, fillLo, fillHi);
    // The second stripe a step lighter, or darker where that leaves no room.
    const double fill = Lum(c.Fill);
    const double up = kStripe * (fill + 0.05) - 0.05, down = (fill + 0.05) / kStripe - 0.05;
    if (up <= fillHi) {
        c.Stripe = AtLuminance(c.Fill, up, true);
    } else if (down >= fillLo) {
        c.Stripe = AtLuminance(c.Fill, down, false);
    } else {
        c.Fill = AtLuminance(c.Fill, fillLo, true);
        c.Stripe = AtLuminance(c.Fill, kStripe * (Lum(c.Fill) + 0.05) - 0.05, true);
    }
    c.Edge = IntoRange(P.color(QPalette::Active, QPalette::Mid), lo, hi);
    c.FillEdge = IntoRange(c.Fill.darker(130), lo, hi);
    return c;
}

// A 1-pixel edge round a filled box, premultiplied.
void Box(QImage& Image, int Top, int Rows, const QColor& Inside, const QColor& Edge) {
    QPainter p(&Image);
    p.fillRect(QRect(0, Top, Image.width(), Rows), Edge);
    if (Rows > 2 && Image.width() > 2)
        p.fillRect(QRect(1, Top + 1, Image.width() - 2, Rows - 2), Inside);
}

// The track above the fill, Thickness rows each.
QImage SkinImages(int Thickness, const SkinColours& C) {
    const int t = std::max(Thickness, 1);
    QImage image(2 * BarFace::kSkinCap + 2, 2 * t, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Box(image, 0, t, C.Track, C.Edge);
    Box(image, t, t, C.Fill, C.FillEdge);
    return image;
}

QImage SkinDonePattern(int Thickness, const SkinColours& C) {
    const int t = std::max(Thickness, 1);
    const int band = std::max(t / 2, 2);
    QImage image(4 * band, t, QImage::Format_ARGB32_Premultiplied);
    const QRgb a = C.Fill.rgb(), b = C.Stripe.rgb();
    // Diagonal stripes that run on across the tile's edge.
    for (int y = 0; y < t; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = ((x + y) / band) % 2 ? b : a;
    }
    return image;
}

QImage SkinBackPattern(int Thickness, const SkinColours& C) {
    QImage image(8, std::max(Thickness, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(C.Track);
    return image;
}

QImage SkinFrame(int Thickness, const SkinColours& C) {
    const int t = std::max(Thickness, 1);
    QImage image(2 * BarFace::kSkinCap + 1, t, QImage::Format_ARGB32_Premultiplied);
    image.fill(C.Edge);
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
    // The skin is drawn the same whatever margin was set: its own caps.
    const int margin = FBar->Margin();
    const bool caps = Skin && margin != kSkinCap;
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
    Give(SkinImages(Thickness, ColoursOf(Palette)),
         [this](vcl::TBitmap* B) { Progress().SetImages(B); });
}

bool ProgressFace::SkinLost() const {
    return Progress().Images()->Empty();
}

AniProgressFace::AniProgressFace() : BarFace(std::make_unique<TKestroAniProgress>(nullptr)) {}

TKestroAniProgress& AniProgressFace::Ani() const {
    return static_cast<TKestroAniProgress&>(Bar());
}

void AniProgressFace::GiveSkin(int Thickness, const QPalette& Palette) {
    const SkinColours colours = ColoursOf(Palette);
    Give(SkinDonePattern(Thickness, colours), [this](vcl::TBitmap* B) { Ani().SetMainBitmap(B); });
    Give(SkinBackPattern(Thickness, colours), [this](vcl::TBitmap* B) { Ani().SetBackBitmap(B); });
    Give(SkinFrame(Thickness, colours), [this](vcl::TBitmap* B) { Ani().SetForeBitmap(B); });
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
