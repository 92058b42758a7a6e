// The platform's nearest-neighbour stretch rule, shared by the blend, the
// pattern fill and the logical-to-device mapping. Internal to platform/win.
//
// On a stretch (source span m no longer than destination span n),
// destination index i reads the source pixel under its centre, a centre
// exactly on a boundary going to the left pixel:
//   floor(((2i + 1) * m - 1) / (2n)).
// On a squeeze, each source pixel's centre is mapped to the destination the
// same way, and a destination pixel keeps the last source pixel that lands
// on it, which is
//   floor(((2i + 2) * m - n) / (2n)).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win::detail {

// Source index for destination index i of n, sampling a span of m; i < n,
// both positive, so the result lies in [0, m). 64-bit unsigned
// intermediates keep it exact for any int sizes.
inline int MapIndex(std::int64_t i, int n, int m) {
    const auto ui = static_cast<std::uint64_t>(i);
    const auto un = static_cast<std::uint64_t>(n);
    const auto um = static_cast<std::uint64_t>(m);
    if (um <= un) return static_cast<int>(((2 * ui + 1) * um - 1) / (2 * un));
    return static_cast<int>(((2 * ui + 2) * um - un) / (2 * un));
}

// MapIndex for i0 ... i0 + count - 1 (all < n) into out, stepping the
// numerator's quotient and remainder rather than dividing for every index:
// the same values, exactly.
inline void MapIndices(std::int64_t i0, int count, int n, int m, int* out) {
    if (count <= 0) return;
    const auto un = static_cast<std::uint64_t>(n);
    const auto um = static_cast<std::uint64_t>(m);
    const auto ui = static_cast<std::uint64_t>(i0);
    const std::uint64_t den = 2 * un;
    const std::uint64_t num = um <= un ? (2 * ui + 1) * um - 1 : (2 * ui + 2) * um - un;
    std::uint64_t q, r, stepQ, stepR;
    if (num <= UINT32_MAX && 2 * um <= UINT32_MAX && den <= UINT32_MAX) {
        // Every size a screen has: the narrower division is several times faster.
        const auto n32 = static_cast<std::uint32_t>(num), d32 = static_cast<std::uint32_t>(den),
                   m32 = static_cast<std::uint32_t>(2 * um);
        q = n32 / d32;
        r = n32 % d32;
        stepQ = m32 / d32;
        stepR = m32 % d32;
    } else {
        q = num / den;
        r = num % den;
        stepQ = (2 * um) / den;
        stepR = (2 * um) % den;
    }
    for (int k = 0; k < count; ++k) {
        out[k] = static_cast<int>(q);
        q += stepQ;
        r += stepR;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

// One axis of a blit onto a DC with a device scale: device index -> logical
// index -> source index, each step by the rule above, so that at whole
// scales every logical pixel of the one-to-one picture is repeated exactly.
struct StretchAxis {
    int device, logical, source; // spans, all positive
    bool Identity() const { return device == logical && logical == source; }
    int At(std::int64_t i) const {
        if (device == logical) return MapIndex(i, logical, source);
        return MapIndex(MapIndex(i, device, logical), logical, source);
    }
    // At for i0 ... i0 + count - 1 into out. The logical indices met are in
    // order, so each one's source index is stepped out once, into scratch.
    void Map(std::int64_t i0, int count, int* out, std::vector<int>& scratch) const {
        if (device == logical) {
            MapIndices(i0, count, logical, source, out);
            return;
        }
        if (count <= 0) return;
        MapIndices(i0, count, device, logical, out);
        const int l0 = out[0];
        const int span = out[count - 1] - l0 + 1;
        if (scratch.size() < static_cast<std::size_t>(span))
            scratch.resize(static_cast<std::size_t>(span));
        MapIndices(l0, span, logical, source, scratch.data());
        for (int k = 0; k < count; ++k)
            out[k] = scratch[static_cast<std::size_t>(out[k] - l0)];
    }
};

} // namespace win::detail
