// Integer helpers for coordinates: sums and products are taken in 64 bits and
// passed on clamped to the int range, so extreme inputs neither overflow nor
// wrap round into a plausible value.
#pragma once

#include <cstdint>
#include <limits>

namespace win {

constexpr int ClampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace win
