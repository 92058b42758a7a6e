/*
 * Creates a bitmap whose pixels can be written directly through Bits; TDib has no destructor, so
 * the receiver must delete the Handle.
 */
#include "platform/vcl/Dib.h"

namespace vcl {

TDib TryCreateDib(int Width, int Height, int BitsPerPixel) {
    win::BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = Width;
    bi.bmiHeader.biHeight = -Height; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<win::WORD>(BitsPerPixel);
    bi.bmiHeader.biCompression = win::BI_RGB;
    void* bits = nullptr;
    TDib d;
    d.Handle = win::CreateDIBSection(nullptr, &bi, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    // Keeps the rule that a non-null Handle comes with usable Bits.
    if (d.Handle && !bits) {
        win::DeleteObject(d.Handle);
        d.Handle = nullptr;
    }
    d.Bits = static_cast<std::uint8_t*>(bits);
    return d;
}

} // namespace vcl
