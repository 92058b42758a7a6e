// Small value types shared by the whole framework: rectangles, points, the
// fixed-size flag set used for component state and font styles.
#pragma once

#include "platform/win/IntMath.h"

#include <cstdint>
#include <initializer_list>

namespace vcl {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive, as in the Windows RECT. Width and Height are
// computed in 64 bits and clamped so that extreme coordinates cannot overflow.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return win::ClampToInt(static_cast<std::int64_t>(Right) - Left); }
    int Height() const { return win::ClampToInt(static_cast<std::int64_t>(Bottom) - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int Left, int Top, int Right, int Bottom) {
    return TRect{Left, Top, Right, Bottom};
}
inline TPoint Point(int X, int Y) {
    return TPoint{X, Y};
}

// A set of up to 32 enumerators (each enumerator value is its bit index).
template <typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            Include(e);
    }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }

    // Shorthands: s << e includes, s >> e excludes.
    constexpr TSet& operator<<(E e) { return Include(e); }
    constexpr TSet& operator>>(E e) { return Exclude(e); }
    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

private:
    static constexpr std::uint32_t Bit(E e) {
        auto i = static_cast<unsigned>(e);
        return i < 32 ? (std::uint32_t{1} << i) : 0;
    }
    std::uint32_t FBits = 0;
};

} // namespace vcl
