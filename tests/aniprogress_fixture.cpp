/*
 * Supplies bitmaps whose pixels reveal which source pixel was drawn, and paints a control into a
 * surface that can be read back. The bitmap builders fill their rows from the same colour
 * functions that the tests use for expected values, so input and expectation cannot drift apart.
 */
#include "tests/aniprogress_fixture.h"

#include <ostream>

namespace anitest {

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

Rgb TileColor(int X, int Y, std::uint8_t Blue) {
    // The cast wraps at 256: index 29 still gives 248, but index 30 would give 0.
    return Rgb{static_cast<std::uint8_t>(16 + 8 * X), static_cast<std::uint8_t>(16 + 8 * Y), Blue};
}

std::unique_ptr<vcl::TBitmap> MakeTile(int W, int H, std::uint8_t Blue) {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(W, H);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* p = b->ScanLine(y);
        for (int x = 0; x < W; ++x, p += 4) {
            const Rgb c = TileColor(x, y, Blue);
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
            p[3] = 255;
        }
    }
    return b;
}

Rgb OverlayColor(int X) {
    return Rgb{200, static_cast<std::uint8_t>(10 + 7 * X), 40};
}

std::unique_ptr<vcl::TBitmap> MakeOverlay(int W, int H, std::uint8_t Alpha) {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(W, H);
    // Premultiplies with truncation: 200 at Alpha 128 becomes 25600 / 255 = 100, while Alpha 255
    // leaves the value unchanged.
    auto scale = [Alpha](std::uint8_t v) { return static_cast<std::uint8_t>(v * Alpha / 255); };
    for (int y = 0; y < H; ++y) {
        std::uint8_t* p = b->ScanLine(y);
        for (int x = 0; x < W; ++x, p += 4) {
            const Rgb c = OverlayColor(x);
            // Bytes lie in memory as blue, green, red, alpha.
            p[0] = scale(c.b);
            p[1] = scale(c.g);
            p[2] = scale(c.r);
            p[3] = Alpha;
        }
    }
    return b;
}

std::unique_ptr<PixelSurface> Render(vcl::TCustomControl& Control) {
    auto s = std::make_unique<PixelSurface>(Control.Width(), -Control.Height());
    Control.PaintTo(s->dc(), 0, 0);
    return s;
}

std::unique_ptr<vcl::TForm> MakeForm() {
    auto f = std::make_unique<vcl::TForm>(nullptr);
    f->SetBounds(0, 0, 400, 200);
    return f;
}

} // namespace anitest
