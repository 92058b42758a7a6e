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

#include <cstdint>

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
};

} // namespace win::detail
