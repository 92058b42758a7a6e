// Device-independent bitmaps the framework makes for itself: top-down (row 0
// at the top, as QImage reads them), 24 or 32 bits per pixel, rows padded to
// four bytes.
#pragma once

#include "platform/win/Windows.h"

#include <cstdint>

namespace vcl {

struct TDib {
    win::HBITMAP Handle = nullptr; // null when the system could not make it
    std::uint8_t* Bits = nullptr;
};

TDib TryCreateDib(int Width, int Height, int BitsPerPixel);

} // namespace vcl
