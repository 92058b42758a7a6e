// The program's icon "MAINICON": one 32 x 32, 16-colour image of a small
// progress bar, as the bytes of an .ico file.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kIconSize = 32;
// 40-byte header, 16-entry palette, 4-bit colour rows and 1-bit mask rows.
constexpr std::uint32_t kIconImageBytes =
    40 + 16 * 4 + kIconSize * kIconSize / 2 + kIconSize * kIconSize / 8;
static_assert(kIconImageBytes == 744);

// The palette index of every pixel, rows top-down; -1 is transparent.
std::vector<int> MainIconIndices();

// The whole .ico file: directory, one entry and the image.
std::vector<std::uint8_t> MainIconFile();

} // namespace artgen
