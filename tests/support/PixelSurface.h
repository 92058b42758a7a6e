// The one picture the tests paint into and read back: a DIB section selected
// into a memory DC, read and written by (x, y) from the top whatever the row
// order, with the memory layout computed here rather than trusted to the code
// under test.
#pragma once

#include "platform/win/Windows.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace testsupport {

// One pixel as it lies in memory: blue, green, red, alpha.
struct Px {
    std::uint8_t b = 0, g = 0, r = 0, a = 0;
    friend bool operator==(const Px&, const Px&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(b " << int(p.b) << ", g " << int(p.g) << ", r " << int(p.r) << ", a " << int(p.a)
              << ")";
}

inline Px Opaque(win::COLORREF c) {
    return Px{win::GetBValue(c), win::GetGValue(c), win::GetRValue(c), 255};
}

class PixelSurface {
public:
    // Height > 0 means bottom-up rows, as in BITMAPINFOHEADER; the framework's
    // bitmaps are top-down, so pass -Height to match them.
    PixelSurface(int Width, int Height, int BitsPerPixel = 32)
        : W(Width), H(Height < 0 ? -Height : Height), Bpp(BitsPerPixel), BottomUp(Height > 0) {
        win::BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = Width;
        bi.bmiHeader.biHeight = Height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = static_cast<win::WORD>(BitsPerPixel);
        bi.bmiHeader.biCompression = win::BI_RGB;
        Stride = ((Width * BitsPerPixel + 31) / 32) * 4;
        Bmp = win::CreateDIBSection(nullptr, &bi, win::DIB_RGB_COLORS, &Bits, nullptr, 0);
        Dc = win::CreateCompatibleDC(nullptr);
        Old = win::SelectObject(Dc, Bmp);
    }
    ~PixelSurface() {
        win::SelectObject(Dc, Old);
        win::DeleteDC(Dc);
        win::DeleteObject(Bmp);
    }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    win::HDC dc() const { return Dc; }
    win::HBITMAP bitmap() const { return Bmp; }
    int width() const { return W; }
    int height() const { return H; }
    int stride() const { return Stride; }
    bool valid() const { return Bits != nullptr && Dc != nullptr; }
    std::uint8_t* bits() const { return static_cast<std::uint8_t*>(Bits); }

    std::uint8_t* Address(int x, int y) const {
        const int row = BottomUp ? H - 1 - y : y;
        return bits() + static_cast<std::size_t>(row) * Stride + x * (Bpp / 8);
    }
    // Pixels without an alpha byte read as opaque.
    Px Get(int x, int y) const {
        const std::uint8_t* p = Address(x, y);
        return Px{p[0], p[1], p[2], Bpp == 32 ? p[3] : std::uint8_t{255}};
    }
    void Set(int x, int y, Px v) const {
        std::uint8_t* p = Address(x, y);
        p[0] = v.b;
        p[1] = v.g;
        p[2] = v.r;
        if (Bpp == 32) p[3] = v.a;
    }
    void Fill(Px v) const {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                Set(x, y, v);
    }
    std::vector<std::uint8_t> Snapshot() const {
        return std::vector<std::uint8_t>(bits(), bits() + static_cast<std::size_t>(Stride) * H);
    }

private:
    int W, H, Bpp;
    bool BottomUp;
    int Stride = 0;
    void* Bits = nullptr;
    win::HBITMAP Bmp = nullptr;
    win::HDC Dc = nullptr;
    win::HGDIOBJ Old = nullptr;
};

} // namespace testsupport
