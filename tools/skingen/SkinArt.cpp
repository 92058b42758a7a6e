// Each picture is a function from a point in logical pixels to a colour and
// a coverage; a device pixel takes the mean of 8 x 8 samples inside it. The
// same function at Scale 1 and 2 gives the same look, the 2x one with its
// own edges. Details one device pixel thick (a highlight line) are drawn
// only where a device pixel is smaller than a logical one.
#include "tools/skingen/SkinArt.h"

#include "tools/artgen/Artwork.h"
#include "tools/artgen/Colour.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace skingen {
namespace {

using artgen::Hex;
using artgen::Mix;
using artgen::Ramp;
using artgen::Rgb;
using artgen::Stop;

// A colour at a point and how much of it is there (0: nothing).
struct Sample {
    Rgb Colour;
    double Alpha = 0;
};

// A point of the picture: X, Y in logical pixels, and the size of one device
// pixel in logical pixels (for hairlines).
using Shader = std::function<Sample(double X, double Y, double Pixel)>;

int Byte(double v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

// The picture of W x H logical pixels at Scale, premultiplied; opaque
// pictures come out as RGB32.
QImage Rasterize(int W, int H, int Scale, const Shader& Shade, bool Opaque = false) {
    constexpr int kSub = 8;
    const double pixel = 1.0 / Scale;
    QImage image(W * Scale, H * Scale,
                 Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Sample s = Shade((x + (sx + 0.5) / kSub) * pixel,
                                           (y + (sy + 0.5) / kSub) * pixel, pixel);
                    r += s.Colour.r * s.Alpha;
                    g += s.Colour.g * s.Alpha;
                    b += s.Colour.b * s.Alpha;
                    a += s.Alpha;
                }
            constexpr double n = kSub * kSub;
            const int alpha = Opaque ? 255 : Byte(a / n * 255.0);
            // Rounding never lifts a channel above its alpha.
            auto channel = [&](double v) { return std::min(alpha, Byte(v / n)); };
            row[x] = qRgba(channel(r), channel(g), channel(b), alpha);
        }
    }
    return image;
}

// The demo's own artwork as a Qt image.
QImage FromArtwork(const vcl::bmp::Image& Art) {
    QImage image(Art.width, Art.height,
                 Art.bitsPerPixel == 32 ? QImage::Format_ARGB32_Premultiplied
                                        : QImage::Format_RGB32);
    const int bytes = Art.bitsPerPixel / 8;
    for (int y = 0; y < Art.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Art.width; ++x) {
            const std::uint8_t* p = &Art.pixels[(std::size_t(y) * Art.width + x) * bytes];
            row[x] = qRgba(p[2], p[1], p[0], bytes == 4 ? p[3] : 255);
        }
    }
    return image;
}

// ---- The demo window's looks, drawn again at 2x --------------------------

// The glossy capsule of the first bar: 28 x 20 logical per image, ends of
// radius 10, a 1-pixel outline; at 2x a white hairline along the top inside
// the outline catches the light.
Sample Capsule(double X, double Y, double Pixel, bool Fill) {
    constexpr double kRadius = 10, kLeft = 10, kRight = 18, kMid = 10;
    const double cx = std::clamp(X, kLeft, kRight);
    const double d = std::hypot(X - cx, Y - kMid);
    if (d >= kRadius) return {};
    if (d >= kRadius - 1.0) return {Hex(Fill ? 0x3C6B8A : 0x7B7B7B), 1};
    Rgb body = Fill ? artgen::BlueCapsuleGloss(Y - 0.5) : artgen::GreyCapsuleGloss(Y - 0.5);
    if (Pixel < 1 && d < kRadius - 1.0 && d >= kRadius - 1.0 - Pixel && Y < kMid)
        body = Mix(body, Hex(0xFFFFFF), 0.7);
    if (Fill) {
        // Light catches the inside of the rounded ends.
        const double edge = std::clamp((d - (kRadius - 4.0)) / 3.0, 0.0, 1.0);
        const double ends = X < kLeft    ? std::clamp((kLeft - X) / 4.0, 0.0, 1.0)
                            : X > kRight ? std::clamp((X - kRight) / 4.0, 0.0, 1.0)
                                         : 0.0;
        body = Mix(body, Hex(0xFFFFFF), 0.45 * edge * ends);
    }
    return {body, 1};
}

QImage CapsulePicture(int Scale) {
    if (Scale == 1) return FromArtwork(artgen::CapsuleImages());
    return Rasterize(28, 40, Scale, [](double X, double Y, double P) {
        return Y < 20 ? Capsule(X, Y, P, false) : Capsule(X, Y - 20, P, true);
    });
}

// Distance inside a rounded rectangle (negative outside), in logical pixels.
double Inside(double X, double Y, double L, double T, double R, double B, double Radius) {
    const double inX = std::min(X - L, R - X), inY = std::min(Y - T, B - Y);
    if (inX < 0 || inY < 0) return std::min(inX, inY);
    if (inX >= Radius || inY >= Radius) return std::min(inX, inY);
    return Radius - std::hypot(Radius - inX, Radius - inY);
}

// The slim bars of the second bar: 12 x 20 logical per image, corners
// softened over about 2 pixels, an outline and an inner ring.
Sample Slim(double X, double Y, double Pixel, bool Fill) {
    const double inset = Fill ? 2 : 0;
    const double d = Inside(X, Y, inset, inset, 12 - inset, 20 - inset, 1.6);
    if (d <= 0) return {};
    const bool upper = Y < 10;
    if (d < 1) return {Hex(Fill ? (upper ? 0x6189A3 : 0x517994) : 0x5D6C74), 1};
    if (!Fill) {
        const Rgb body =
            Ramp({{2.5, 0xF5F5F5}, {10.5, 0xDEDEDE}, {11.5, 0xDEDEDE}, {17.5, 0xF0F0F0}},
                 std::clamp(Y, 2.5, 17.5));
        // The inner ring a little darker than the body; at 2x its top row of
        // device pixels is a hairline of light under the outline.
        if (d < 2) {
            if (Pixel < 1 && Y < 2 && d < 1 + Pixel) return {Mix(body, Hex(0xFFFFFF), 0.5), 1};
            return {Mix(body, Hex(0), 0.07), 1};
        }
        return {body, 1};
    }
    if (d < 2) {
        if (Y < 4) return {Hex(0xFBFDFF), 1};
        return {Hex(upper && Y < 16 ? 0xF2FAFF : 0xC9ECFF), 1};
    }
    const Rgb body = upper ? Ramp({{4.5, 0xDAE5EF}, {9.5, 0xB0DAF1}}, Y)
                           : Ramp({{10.5, 0x54A3D9}, {14.5, 0x84D2F3}, {15.5, 0x71C0EA}}, Y);
    // At 2x the split between the halves gets a bright hairline.
    if (Pixel < 1 && Y >= 10 && Y < 10 + Pixel) return {Mix(body, Hex(0xFFFFFF), 0.5), 1};
    return {body, 1};
}

QImage SlimPicture(int Scale) {
    if (Scale == 1) return FromArtwork(artgen::SlimBarImages());
    return Rasterize(12, 40, Scale, [](double X, double Y, double P) {
        return Y < 20 ? Slim(X, Y, P, false) : Slim(X, Y - 20, P, true);
    });
}

// The striped bar's tiles, 18 x 17 logical: diagonal stripes 9 pixels wide,
// each row one pixel left of the row above; at 2x the stripes' edges are
// smooth. A paler upper band (rows 0 to 6) over a stronger lower one.
bool LightStripe(double X, double Y) {
    // At a 1x pixel's centre this is the demo's (x + y + 9) mod 18 < 9.
    return std::fmod(X + Y + 8.0, 18.0) < 9.0;
}

QImage StripeMain(int Scale) {
    if (Scale == 1) return FromArtwork(artgen::BlueStripeTile());
    return Rasterize(
        18, 17, Scale,
        [](double X, double Y, double) -> Sample {
            const bool light = LightStripe(X, Y);
            const double row = Y - 0.5;
            if (Y < 7)
                return {light ? Ramp({{0, 0xDFEAF3}, {6, 0xB7E2F9}}, row)
                              : Ramp({{0, 0xC5CFD8}, {6, 0x9AC4D9}}, row),
                        1};
            return {light ? Ramp({{7, 0x71B8EA}, {14, 0x97E0FD}, {16, 0x84CFF6}}, row)
                          : Ramp({{7, 0x5095C4}, {14, 0x7AC0DC}, {16, 0x66ADD3}}, row),
                    1};
        },
        true);
}

QImage StripeBack(int Scale) {
    if (Scale == 1) return FromArtwork(artgen::GreyStripeTile());
    return Rasterize(
        18, 17, Scale,
        [](double X, double Y, double) -> Sample {
            const bool light = LightStripe(X, Y);
            const double row = Y - 0.5;
            if (Y < 7)
                return {light ? Hex(0xF3F3F3) : Ramp({{0, 0xE5E5E5}, {6, 0xEBEBEB}}, row), 1};
            return {light ? Ramp({{7, 0xE1E1E1}, {16, 0xEEEEEE}}, row)
                          : Ramp({{7, 0xD3D3D3}, {16, 0xE4E4E4}}, row),
                    1};
        },
        true);
}

// The translucent frame, 17 x 17 logical: an outer ring of dark slate and a
// fainter inner ring, with rounded corners at 2x.
QImage StripeFore(int Scale) {
    if (Scale == 1) return FromArtwork(artgen::FrameOverlay());
    return Rasterize(17, 17, Scale, [](double X, double Y, double) -> Sample {
        const double d = Inside(X, Y, 0, 0, 17, 17, 1.0);
        if (d <= 0) return {};
        if (d < 1) return {Hex(0x2C3B4E), 104 / 255.0};
        if (d < 2) return {Hex(0x202A35), 24 / 255.0};
        return {};
    });
}

// ---- The flat skins ------------------------------------------------------

// One flat look's colours. The caption takes one colour over the whole bar,
// so every colour the bar shows in its middle rows (track, fill, stripes,
// the ends' edges) stands 4.5:1 from black (light skins) or white (the
// dark one), and the fill and both stripes 3:1 from the track. The 2x
// hairline under the top edge leans away from the caption's colour (to
// white under black text, to black under white text), so that it only
// adds to the caption's contrast where a glyph reaches it.
struct Flat {
    std::uint32_t Track, Edge, Fill, FillEdge, StripeA, StripeB;
    double EdgeWidth;    // logical pixels
    std::uint32_t Sheen; // what the hairline leans to
};

constexpr Flat kFlatLight{0xFAFAFA, 0x868686, 0x2F7DE1, 0x3574D8,
                          0x3574D8, 0x4A8EE6, 1.0,      0xFFFFFF};
constexpr Flat kFlatDark{0x141414, 0x5C5C5C, 0x2A6AD8, 0x2563D5, 0x2563D5, 0x3574D8, 1.0, 0x000000};
// White track, a deep blue fill 4.5:1 from it, a heavier outline.
constexpr Flat kHighContrast{0xFFFFFF, 0x3574D8, 0x3574D8, 0x3574D8,
                             0x3574D8, 0x4A8EE6, 2.0,      0xFFFFFF};

constexpr int kFlatLength = 24, kFlatThickness = 18;
constexpr double kFlatRadius = 4;

// A rounded box with an edge; at 2x a hairline leaning to Sheen under its
// top edge.
Sample FlatBox(double X, double Y, double Pixel, std::uint32_t Body, std::uint32_t Edge,
               double EdgeWidth, std::uint32_t Sheen, double Top) {
    const double d = Inside(X, Y, 0, Top, kFlatLength, Top + kFlatThickness, kFlatRadius);
    if (d <= 0) return {};
    if (d < EdgeWidth) return {Hex(Edge), 1};
    if (Pixel < 1 && d < EdgeWidth + Pixel && Y < Top + kFlatThickness / 4.0)
        return {Mix(Hex(Body), Hex(Sheen), 0.35), 1};
    return {Hex(Body), 1};
}

QImage FlatImages(const Flat& F, int Scale) {
    return Rasterize(kFlatLength, 2 * kFlatThickness, Scale, [&F](double X, double Y, double P) {
        return Y < kFlatThickness
                   ? FlatBox(X, Y, P, F.Track, F.Edge, F.EdgeWidth, F.Sheen, 0)
                   : FlatBox(X, Y, P, F.Fill, F.FillEdge, F.EdgeWidth, F.Sheen, kFlatThickness);
    });
}

// Stripes 4 pixels wide at 45 degrees, 16 x 18 logical, seamless both ways.
QImage FlatMain(const Flat& F, int Scale) {
    return Rasterize(
        16, kFlatThickness, Scale,
        [&F](double X, double Y, double) -> Sample {
            return {Hex(std::fmod(X + Y, 8.0) < 4.0 ? F.StripeA : F.StripeB), 1};
        },
        true);
}

QImage FlatBack(const Flat& F, int Scale) {
    return Rasterize(
        8, kFlatThickness, Scale,
        [&F](double, double, double) -> Sample {
            return {Hex(F.Track), 1};
        },
        true);
}

// The frame: the edge all round and a clear inside; at 2x a hairline of
// light inside its top edge.
QImage FlatFore(const Flat& F, int Scale) {
    return Rasterize(13, kFlatThickness, Scale, [&F](double X, double Y, double P) -> Sample {
        const double d = Inside(X, Y, 0, 0, 13, kFlatThickness, 0);
        if (d < F.EdgeWidth) return {Hex(F.Edge), 1};
        if (P < 1 && d < F.EdgeWidth + P && Y < kFlatThickness / 4.0) return {Hex(0xFFFFFF), 0.3};
        return {};
    });
}

} // namespace

const std::vector<SkinPicture>& SkinPictures() {
    static const std::vector<SkinPicture> pictures{
        {QStringLiteral("capsule"), CapsulePicture},
        {QStringLiteral("slim"), SlimPicture},
        {QStringLiteral("stripes-main"), StripeMain},
        {QStringLiteral("stripes-back"), StripeBack},
        {QStringLiteral("stripes-fore"), StripeFore},
        {QStringLiteral("flat-light"), [](int S) { return FlatImages(kFlatLight, S); }},
        {QStringLiteral("flat-light-main"), [](int S) { return FlatMain(kFlatLight, S); }},
        {QStringLiteral("flat-light-back"), [](int S) { return FlatBack(kFlatLight, S); }},
        {QStringLiteral("flat-light-fore"), [](int S) { return FlatFore(kFlatLight, S); }},
        {QStringLiteral("flat-dark"), [](int S) { return FlatImages(kFlatDark, S); }},
        {QStringLiteral("flat-dark-main"), [](int S) { return FlatMain(kFlatDark, S); }},
        {QStringLiteral("flat-dark-back"), [](int S) { return FlatBack(kFlatDark, S); }},
        {QStringLiteral("flat-dark-fore"), [](int S) { return FlatFore(kFlatDark, S); }},
        {QStringLiteral("high-contrast"), [](int S) { return FlatImages(kHighContrast, S); }},
        {QStringLiteral("high-contrast-main"), [](int S) { return FlatMain(kHighContrast, S); }},
        {QStringLiteral("high-contrast-back"), [](int S) { return FlatBack(kHighContrast, S); }},
        {QStringLiteral("high-contrast-fore"), [](int S) { return FlatFore(kHighContrast, S); }},
    };
    return pictures;
}

} // namespace skingen
