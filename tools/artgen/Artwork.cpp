// Everything here is drawn from a few colour stops per row and simple shape
// tests, so the pictures can be regenerated and reviewed as code. Edges of
// the round shapes are anti-aliased by supersampling each pixel; the 32-bit
// pictures are stored premultiplied, which is what the blends expect.
#include "tools/artgen/Artwork.h"

#include "tools/artgen/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace artgen {
namespace {

Rgb Scale(Rgb c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

// A picture under construction with premultiplied colour in 0..255 and
// coverage in 0..1 per pixel.
class Canvas {
public:
    Canvas(int w, int h) : FW(w), FH(h), FPix(std::size_t(w) * std::size_t(h)) {}

    // Opaque colour `c` covering fraction `cover` of the pixel, over nothing.
    void Set(int x, int y, Rgb c, double cover) {
        Px& p = At(x, y);
        p = {c.r * cover, c.g * cover, c.b * cover, cover};
    }
    void Add(int x, int y, Rgb c, double weight) {
        Px& p = At(x, y);
        p.r += c.r * weight;
        p.g += c.g * weight;
        p.b += c.b * weight;
        p.a += weight;
    }

    vcl::bmp::Image ToImage32() const {
        vcl::bmp::Image img;
        img.width = FW;
        img.height = FH;
        img.bitsPerPixel = 32;
        img.sourceBitsPerPixel = 32;
        img.pixels.resize(FPix.size() * 4);
        for (std::size_t i = 0; i < FPix.size(); ++i) {
            const Px& p = FPix[i];
            const int a = Byte(p.a * 255.0);
            // Rounding must never lift a channel above its alpha, and a
            // pixel with no coverage has no colour at all.
            img.pixels[i * 4 + 0] = std::uint8_t(std::min(a, Byte(p.b)));
            img.pixels[i * 4 + 1] = std::uint8_t(std::min(a, Byte(p.g)));
            img.pixels[i * 4 + 2] = std::uint8_t(std::min(a, Byte(p.r)));
            img.pixels[i * 4 + 3] = std::uint8_t(a);
        }
        return img;
    }

    vcl::bmp::Image ToImage24() const {
        vcl::bmp::Image img;
        img.width = FW;
        img.height = FH;
        img.bitsPerPixel = 24;
        img.sourceBitsPerPixel = 24;
        img.pixels.resize(FPix.size() * 3);
        for (std::size_t i = 0; i < FPix.size(); ++i) {
            img.pixels[i * 3 + 0] = std::uint8_t(Byte(FPix[i].b));
            img.pixels[i * 3 + 1] = std::uint8_t(Byte(FPix[i].g));
            img.pixels[i * 3 + 2] = std::uint8_t(Byte(FPix[i].r));
        }
        return img;
    }

private:
    struct Px {
        double r = 0, g = 0, b = 0, a = 0;
    };
    Px& At(int x, int y) { return FPix[std::size_t(y) * std::size_t(FW) + std::size_t(x)]; }
    static int Byte(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

    int FW, FH;
    std::vector<Px> FPix;
};

// ---- Glossy capsule, 28 x 20 per half -------------------------------------

constexpr int kCapW = 28;
constexpr int kCapH = 20;
constexpr double kRadius = 10.0;
// Centres of the two end circles; between them the shape is a straight body,
// so every column there is the same.
constexpr double kLeftCentre = 10.0;
constexpr double kRightCentre = 18.0;
constexpr double kMidY = 10.0;

double CapsuleDistance(double x, double y) {
    const double cx = std::clamp(x, kLeftCentre, kRightCentre);
    return std::hypot(x - cx, y - kMidY);
}

// 0 in the straight body, rising to 1 towards the outer tip of each end.
double Endness(double x) {
    if (x < kLeftCentre) return std::clamp((kLeftCentre - x) / 4.0, 0.0, 1.0);
    if (x > kRightCentre) return std::clamp((x - kRightCentre) / 4.0, 0.0, 1.0);
    return 0.0;
}

void DrawCapsule(Canvas& c, int top, Rgb outline, Rgb (*gloss)(double row), double rim) {
    constexpr int kSub = 8; // 8 x 8 samples per pixel
    constexpr double kW = 1.0 / (kSub * kSub);
    for (int y = 0; y < kCapH; ++y) {
        const Rgb body = gloss(y);
        for (int x = 0; x < kCapW; ++x) {
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub;
                    const double py = y + (sy + 0.5) / kSub;
                    const double d = CapsuleDistance(px, py);
                    if (d >= kRadius) continue;
                    if (d >= kRadius - 1.0) {
                        c.Add(x, top + y, outline, kW);
                        continue;
                    }
                    Rgb col = body;
                    if (rim > 0.0) {
                        // Light catches the inside of the rounded ends.
                        const double edge = std::clamp((d - (kRadius - 4.0)) / 3.0, 0.0, 1.0);
                        col = Mix(col, Hex(0xFFFFFF), rim * edge * Endness(px));
                    }
                    c.Add(x, top + y, col, kW);
                }
            }
        }
    }
}

// ---- Slim bar, 12 x 20 per half -------------------------------------------

// Softened corners: the outermost corner pixel is mostly clear, its
// neighbours along the edges partly so.
int CornerAlpha(int dx, int dy) {
    if (dx == 0 && dy == 0) return 65;
    if (dx == 1 && dy == 0) return 200;
    if (dx == 0 && dy == 1) return 230;
    return 255;
}

Rgb GreySlimInterior(int row) {
    return Ramp({{2, 0xF5F5F5}, {10, 0xDEDEDE}, {11, 0xDEDEDE}, {17, 0xF0F0F0}}, row);
}

// The grey track fills its whole half.
void DrawGreySlim(Canvas& c) {
    constexpr int w = 12, h = 20;
    const Rgb outline = Hex(0x5D6C74);
    constexpr double kRingShade = 0.93; // the inner ring is a little darker than the body
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x, w - 1 - x);
            const int dy = std::min(y, h - 1 - y);
            Rgb col;
            if (dx == 0 || dy == 0) {
                col = outline;
            } else if (dx == 1 || dy == 1) {
                col = Scale(GreySlimInterior(std::clamp(y, 2, h - 3)), kRingShade);
            } else {
                col = GreySlimInterior(y);
            }
            c.Set(x, y, col, CornerAlpha(dx, dy) / 255.0);
        }
    }
}

Rgb BlueSlimInterior(int row) {
    if (row <= 9) return Ramp({{4, 0xDAE5EF}, {9, 0xB0DAF1}}, row);
    return Ramp({{10, 0x54A3D9}, {14, 0x84D2F3}, {15, 0x71C0EA}}, row);
}

// The blue fill sits 2 pixels inside its half, so the track shows all round.
void DrawBlueSlim(Canvas& c, int top) {
    constexpr int w = 12, h = 20, inset = 2;
    constexpr int rw = w - 2 * inset, rh = h - 2 * inset;
    constexpr int split = inset + rh / 2; // first row of the lower half
    for (int ry = 0; ry < rh; ++ry) {
        const int y = inset + ry;
        const bool upper = y < split;
        for (int rx = 0; rx < rw; ++rx) {
            const int x = inset + rx;
            const int dx = std::min(rx, rw - 1 - rx);
            const int dy = std::min(ry, rh - 1 - ry);
            Rgb col;
            if (dx == 0 || dy == 0) {
                col = Hex(upper ? 0x6189A3 : 0x517994);
            } else if (dx == 1 || dy == 1) {
                // Light inner ring: brightest along the top, bluish low down.
                if (ry == 1)
                    col = Hex(0xFBFDFF);
                else if (upper && ry != rh - 2)
                    col = Hex(0xF2FAFF);
                else
                    col = Hex(0xC9ECFF);
            } else {
                col = BlueSlimInterior(y);
            }
            c.Set(x, top + y, col, CornerAlpha(dx, dy) / 255.0);
        }
    }
}

// ---- Stripe tiles, 18 x 17 ------------------------------------------------

constexpr int kTileW = 18;
constexpr int kTileH = 17;
constexpr int kUpperBandRows = 7;

template <class Colour> vcl::bmp::Image StripeTile(Colour colour) {
    Canvas c(kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            c.Set(x, y, colour(x, y), 1.0);
    return c.ToImage24();
}

} // namespace

// The capsule's colour over its rows (row 0 at the top of one image).
Rgb GreyCapsuleGloss(double row) {
    return Ramp({{1, 0xE9E9E9},
                 {2, 0xF3F3F3},
                 {3, 0xF9F9F9},
                 {9, 0xE2E2E2},
                 {10, 0xC6C6C6},
                 {12, 0xD3D3D3},
                 {15, 0xECECEC},
                 {17, 0xF7F7F7},
                 {18, 0xF5F5F5}},
                row);
}

Rgb BlueCapsuleGloss(double row) {
    return Ramp({{1, 0xDFEDF8},
                 {3, 0xE3F1FA},
                 {9, 0xA0CAE8},
                 {10, 0x69A2BE},
                 {13, 0x8CBBD5},
                 {16, 0xC7E1F3},
                 {18, 0xECF5FD}},
                row);
}

bool IsLightStripe(int x, int y) {
    return (x + y + 9) % 18 < 9;
}

vcl::bmp::Image CapsuleImages() {
    Canvas c(kCapW, 2 * kCapH);
    DrawCapsule(c, 0, Hex(0x7B7B7B), GreyCapsuleGloss, 0.0);
    DrawCapsule(c, kCapH, Hex(0x3C6B8A), BlueCapsuleGloss, 0.45);
    return c.ToImage32();
}

vcl::bmp::Image SlimBarImages() {
    Canvas c(12, 40);
    DrawGreySlim(c);
    DrawBlueSlim(c, 20);
    return c.ToImage32();
}

vcl::bmp::Image BlueStripeTile() {
    return StripeTile([](int x, int y) {
        const bool light = IsLightStripe(x, y);
        if (y < kUpperBandRows) {
            return light ? Ramp({{0, 0xDFEAF3}, {6, 0xB7E2F9}}, y)
                         : Ramp({{0, 0xC5CFD8}, {6, 0x9AC4D9}}, y);
        }
        return light ? Ramp({{7, 0x71B8EA}, {14, 0x97E0FD}, {16, 0x84CFF6}}, y)
                     : Ramp({{7, 0x5095C4}, {14, 0x7AC0DC}, {16, 0x66ADD3}}, y);
    });
}

vcl::bmp::Image GreyStripeTile() {
    return StripeTile([](int x, int y) {
        const int phase = (x + y + 9) % 18;
        if (y < kUpperBandRows) {
            if (phase == 0 || phase == 8)
                return Ramp({{0, 0xF5F5F5}, {6, 0xF9F9F9}}, y); // bright stripe edges
            if (phase < 9) return Hex(0xF3F3F3);
            return Ramp({{0, 0xE5E5E5}, {6, 0xEBEBEB}}, y);
        }
        return phase < 9 ? Ramp({{7, 0xE1E1E1}, {16, 0xEEEEEE}}, y)
                         : Ramp({{7, 0xD3D3D3}, {16, 0xE4E4E4}}, y);
    });
}

vcl::bmp::Image FrameOverlay() {
    constexpr int n = 17;
    Canvas c(n, n);
    const Rgb outer = Hex(0x2C3B4E);
    const Rgb inner = Hex(0x202A35);
    const Rgb innerCorner = Hex(0x263444);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int dx = std::min(x, n - 1 - x);
            const int dy = std::min(y, n - 1 - y);
            if (dx == 0 || dy == 0) {
                int a = 104;
                if (dx + dy == 0)
                    a = 88; // the corner itself
                else if (dx + dy == 1)
                    a = 99; // its two neighbours
                c.Set(x, y, outer, a / 255.0);
            } else if (dx == 1 || dy == 1) {
                if (dx == 1 && dy == 1)
                    c.Set(x, y, innerCorner, 34 / 255.0);
                else
                    c.Set(x, y, inner,
                          (dy == 1 ? 24 : 23) / 255.0); // rows a shade denser than columns
            }
        }
    }
    return c.ToImage32();
}

std::vector<NamedImage> AllImages() {
    return {{"KestroProgress2.Images", SlimBarImages()},
            {"KestroProgress1.Images", CapsuleImages()},
            {"KestroAniProgress1.MainBitmap", BlueStripeTile()},
            {"KestroAniProgress1.BackBitmap", GreyStripeTile()},
            {"KestroAniProgress1.ForeBitmap", FrameOverlay()}};
}

} // namespace artgen
