// Colours as the artwork generators compute them: channels in 0..255 as
// doubles, mixed and ramped over rows before they are rounded into pixels.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// 0xRRGGBB.
constexpr Rgb Hex(std::uint32_t v) {
    return {double((v >> 16) & 0xFF), double((v >> 8) & 0xFF), double(v & 0xFF)};
}

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Stop {
    double row;
    std::uint32_t colour;
};

// Piecewise-linear colour ramp over rows; clamped at both ends.
inline Rgb Ramp(std::initializer_list<Stop> stops, double row) {
    const Stop* s = stops.begin();
    const Stop* last = stops.end() - 1;
    if (row <= s->row) return Hex(s->colour);
    for (; s != last; ++s) {
        const Stop* n = s + 1;
        if (row <= n->row)
            return Mix(Hex(s->colour), Hex(n->colour), (row - s->row) / (n->row - s->row));
    }
    return Hex(last->colour);
}

// The demo's glossy capsule over its rows (row 0 at the top of one image):
// the track's grey and the fill's blue, shared by every density it is drawn
// at.
Rgb GreyCapsuleGloss(double row);
Rgb BlueCapsuleGloss(double row);

} // namespace artgen
