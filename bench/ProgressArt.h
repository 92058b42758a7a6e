// The skin the TKestroProgress benchmarks paint with.
#pragma once

#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <memory>

namespace bench {

// 28 x 40, premultiplied: a grey track over a blue fill, translucent rims.
inline std::unique_ptr<vcl::TBitmap> ProgressImages() {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(28, 40);
    for (int y = 0; y < 40; ++y) {
        std::uint8_t* p = b->ScanLine(y);
        for (int x = 0; x < 28; ++x, p += 4) {
            const bool rim = x < 2 || x > 25 || y % 20 < 2 || y % 20 > 17;
            const int a = rim ? 128 : 255;
            const int r = y < 20 ? 200 : 40, g = y < 20 ? 200 : 110, bl = y < 20 ? 205 : 220;
            p[0] = static_cast<std::uint8_t>(bl * a / 255);
            p[1] = static_cast<std::uint8_t>(g * a / 255);
            p[2] = static_cast<std::uint8_t>(r * a / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return b;
}

} // namespace bench
