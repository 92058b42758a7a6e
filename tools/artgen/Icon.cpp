#include "tools/artgen/Icon.h"

#include <algorithm>
#include <array>

namespace artgen {
namespace {

// The classic 16-colour palette, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

enum Index : int {
    kClear = -1,
    kBlack = 0,
    kTeal = 6,
    kSilver = 7,
    kGrey = 8,
    kBlue = 12,
    kAqua = 14,
    kWhite = 15,
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::vector<int> MainIconIndices() {
    constexpr int n = kIconSize;
    std::vector<int> px(n * n, kClear);
    auto at = [&](int x, int y) -> int& { return px[std::size_t(y * n + x)]; };

    // A bar from column 2 to 29, rows 9 to 22, with clipped corners; the
    // left 60 % is done (blue stripes), the rest is empty (grey stripes).
    constexpr int left = 2, right = 29, top = 9, bottom = 22;
    constexpr int done = left + (right - left) * 6 / 10;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool cornerX = x == left || x == right;
            const bool cornerY = y == top || y == bottom;
            if (cornerX && cornerY) continue;
            if (cornerX || cornerY) {
                at(x, y) = kBlack;
                continue;
            }
            const bool light = (x + y) % 6 < 3;
            const bool upper = y < (top + bottom) / 2;
            if (x <= done)
                at(x, y) = upper ? (light ? kAqua : kWhite) : (light ? kBlue : kTeal);
            else
                at(x, y) = upper ? kWhite : (light ? kSilver : kGrey);
        }
    }
    return px;
}

std::vector<std::uint8_t> MainIconFile() {
    constexpr int n = kIconSize;
    constexpr std::uint32_t kDirBytes = 6 + 16;
    const std::vector<int> px = MainIconIndices();

    std::vector<std::uint8_t> out;
    out.reserve(kDirBytes + kIconImageBytes);
    // Icon directory: reserved, type 1 (icon), one entry.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    // The entry: size, colour count, reserved, planes, bit count, bytes, offset.
    out.push_back(n);
    out.push_back(n);
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, kIconImageBytes);
    Put32(out, kDirBytes);

    // The image: an info header whose height counts the colour rows and the
    // mask rows together.
    Put32(out, 40);
    Put32(out, n);
    Put32(out, 2 * n);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0); // BI_RGB
    Put32(out, n * n / 2 + n * n / 8);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (std::uint32_t c : kPalette) {
        out.push_back(std::uint8_t(c));       // blue
        out.push_back(std::uint8_t(c >> 8));  // green
        out.push_back(std::uint8_t(c >> 16)); // red
        out.push_back(0);
    }
    // Colour rows, bottom-up, two pixels a byte, high nibble first; a
    // transparent pixel is black under a set mask bit.
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; x += 2) {
            const int a = std::max(px[std::size_t(y * n + x)], 0);
            const int b = std::max(px[std::size_t(y * n + x + 1)], 0);
            out.push_back(std::uint8_t(a << 4 | b));
        }
    }
    // Mask rows, bottom-up, one bit a pixel, most significant first; 32
    // pixels make exactly one 4-byte row.
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; x += 8) {
            std::uint8_t bits = 0;
            for (int i = 0; i < 8; ++i)
                if (px[std::size_t(y * n + x + i)] == kClear) bits |= std::uint8_t(0x80 >> i);
            out.push_back(bits);
        }
    }
    return out;
}

} // namespace artgen
