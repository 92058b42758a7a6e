// The alpha byte of a composing picture. The platform's blends add the
// pictures' coverage to the alpha byte (S + (1 - Sa) * D, alpha included),
// its solid fills keep the byte and its pattern fills and text leave 0.
// With the byte cleared before the bar is painted, it holds what the
// pictures cover; the colours are the picture over the bar's background,
// which comes off again at the end.
#include "render/BarCoverage.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroBar.h"
#include "platform/vcl/DeviceScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kestro {

namespace {

// The caption's coverage of a pixel it took from Under to Over, drawn in
// Text over Shadow (when Shadowed): each layer is laid over what lies
// beneath by its own coverage, so Over - Under = kText (Text - Under) +
// kShadow' (Shadow - Under), solved by least squares over the three
// channels, the coverage being kText + kShadow'. Where the two colours do
// not tell the layers apart, the one that explains more; where none tells
// (the ink is what lay there), all of it.
double CaptionShare(QRgb Under, QRgb Over, QRgb Text, QRgb Shadow, bool Shadowed) {
    auto from = [&](QRgb C, double* D) {
        D[0] = qRed(C) - qRed(Under);
        D[1] = qGreen(C) - qGreen(Under);
        D[2] = qBlue(C) - qBlue(Under);
    };
    double d1[3], d2[3], m[3];
    from(Text, d1);
    from(Shadow, d2);
    from(Over, m);
    auto dot = [](const double* a, const double* b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const double a11 = dot(d1, d1), a22 = dot(d2, d2), a12 = dot(d1, d2);
    const double b1 = dot(m, d1), b2 = dot(m, d2);
    if (Shadowed) {
        const double det = a11 * a22 - a12 * a12;
        // Well apart: the colours' directions differ by more than ~18 degrees.
        if (det > 0.1 * a11 * a22) {
            const double kt = std::clamp((b1 * a22 - b2 * a12) / det, 0.0, 1.0);
            const double ks = std::clamp((a11 * b2 - a12 * b1) / det, 0.0, 1.0);
            return std::min(kt + ks, 1.0);
        }
    }
    double k = a11 > 0 ? b1 / a11 : -1;
    if (Shadowed && a22 > 0) k = std::max(k, b2 / a22);
    return k > 0 ? std::min(k, 1.0) : 1.0;
}

} // namespace

// A one-pixel pattern over the whole buffer: its alpha byte 0 (the colours
// are erased by the paint that follows). The brush holds its own copy of
// the tile and is kept for the program's life; the canvas's brush stays.
void ClearCoverage(TKestroBar& Bar) {
    static const win::HBRUSH clear = [] {
        vcl::TBitmap tile;
        tile.SetPixelFormat(vcl::pf32bit);
        tile.SetSize(1, 1);
        return win::CreatePatternBrush(tile.Handle());
    }();
    const win::RECT all{0, 0, 1 << 24, 1 << 24};
    win::FillRect(Bar.Canvas()->Handle(), &all, clear);
}

// A pattern fill takes no alpha from its tile: the animated bar is covered
// wherever one of its patterns lies (the done one up to the fill's end).
void PatternsCover(const TKestroBar& Bar, vcl::TBitmap& Buffer, int Rows, double Scale) {
    const auto* ani = dynamic_cast<const TKestroAniProgress*>(&Bar);
    if (ani == nullptr) return;
    const int w = Buffer.Width();
    const int split = std::clamp(vcl::ScaledLength(Bar.Position(), Scale), 0, w);
    const int from = ani->ActiveMain()->Empty() ? split : 0;
    const int to = ani->ActiveBack()->Empty() ? split : w;
    for (int y = 0; y < Rows; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(Buffer.ScanLine(y));
        for (int x = from; x < to; ++x)
            row[x] |= 0xFF000000u;
    }
}

// Every pixel's alpha byte 255.
bool Covered(vcl::TBitmap& Buffer) {
    std::uint32_t all = 0xFF000000u;
    for (int y = 0; y < Buffer.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(Buffer.ScanLine(y));
        for (int x = 0; x < Buffer.Width(); ++x)
            all &= row[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

// The buffer's pixels, row after row.
void Keep(vcl::TBitmap& Buffer, std::vector<std::uint32_t>& Pixels) {
    const auto w = static_cast<std::size_t>(Buffer.Width());
    Pixels.resize(w * static_cast<std::size_t>(Buffer.Height()));
    for (int y = 0; y < Buffer.Height(); ++y)
        std::memcpy(Pixels.data() + static_cast<std::size_t>(y) * w, Buffer.ScanLine(y), w * 4);
}

// The pixels the caption changed (text leaves their alpha byte 0) take its
// coverage over what was there.
void CaptionCoverage(vcl::TBitmap& Buffer, const std::vector<std::uint32_t>& Before, QRgb Text,
                     QRgb Shadow, bool Shadowed) {
    const int w = Buffer.Width();
    for (int y = 0; y < Buffer.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(Buffer.ScanLine(y));
        const std::uint32_t* was = Before.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (row[x] == was[x]) continue;
            const int under = static_cast<int>(was[x] >> 24);
            if (under == 255) {
                row[x] |= 0xFF000000u;
                continue;
            }
            const double k = CaptionShare(was[x], row[x], Text, Shadow, Shadowed);
            const int cover = static_cast<int>(std::lround(k * 255));
            // Coverage over coverage: 1 - (1 - k)(1 - a).
            const int a = 255 - ((255 - cover) * (255 - under) + 127) / 255;
            row[x] = (row[x] & 0xFFFFFFu) | static_cast<std::uint32_t>(a) << 24;
        }
    }
}

// Premultiplied, from the picture over Background and its coverage: each
// colour less the background's share, (1 - a) of it, rounded as the blends
// round, so that a picture blended once over the background comes back
// exactly. False when every pixel is covered: the picture is opaque.
bool Uncomposite(vcl::TBitmap& Buffer, QRgb Background) {
    const int bg[3] = {qRed(Background), qGreen(Background), qBlue(Background)};
    bool clear = false;
    for (int y = 0; y < Buffer.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(Buffer.ScanLine(y));
        for (int x = 0; x < Buffer.Width(); ++x) {
            const std::uint32_t px = row[x];
            const int a = static_cast<int>(px >> 24);
            if (a == 255) continue;
            clear = true;
            const int inv = 255 - a;
            const int c[3] = {qRed(px), qGreen(px), qBlue(px)};
            int out[3];
            for (int i = 0; i < 3; ++i)
                out[i] = std::clamp(c[i] - (inv * bg[i] + 127) / 255, 0, a);
            row[x] = qRgba(out[0], out[1], out[2], a);
        }
    }
    return clear;
}

} // namespace kestro
