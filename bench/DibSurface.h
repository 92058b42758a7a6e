// A top-down 32-bit DIB section selected into a memory DC, with a QImage
// over the same bytes: what the Windows layer's benchmarks draw into.
#pragma once

#include "platform/win/Windows.h"

#include <QImage>

#include <cstdint>

namespace bench {

struct DibSurface {
    DibSurface(int w, int h) {
        win::BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = win::BI_RGB;
        void* p = nullptr;
        bmp = win::CreateDIBSection(nullptr, &bi, win::DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint8_t*>(p);
        dc = win::CreateCompatibleDC(nullptr);
        old = win::SelectObject(dc, bmp);
        image = QImage(bits, w, h, w * 4, QImage::Format_ARGB32_Premultiplied);
    }
    ~DibSurface() {
        win::SelectObject(dc, old);
        win::DeleteDC(dc);
        win::DeleteObject(bmp);
    }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    win::HBITMAP bmp;
    win::HDC dc;
    win::HGDIOBJ old;
    std::uint8_t* bits = nullptr;
    QImage image;
};

} // namespace bench
