// The link between window handles and the framework's windowed controls.
// A control that owns a native widget creates an HWND for it here; the
// window calls (SetWindowRgn, SetWindowLongA) keep the state and tell the
// control through WindowHost so it can update its widget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/Windows.h"

namespace win {

class WindowHost { // implemented by the framework's windowed controls
public:
    virtual ~WindowHost() = default;
    // After SetWindowRgn succeeded; read the region with WindowRegionRects.
    virtual void RegionChanged() {}
    // After SetWindowLongA(GWL_STYLE) changed the style.
    virtual void StyleChanged(LONG oldStyle, LONG newStyle) {
        (void)oldStyle;
        (void)newStyle;
    }
};

HWND CreateWindowHandle(WindowHost* host, LONG style, LONG exStyle = 0);
void DestroyWindowHandle(HWND); // frees the window's region too
WindowHost* HostOf(HWND);       // null for an unknown or destroyed handle
// The region as y-x banded rectangles: sorted by top, then left; rectangles
// in one band share top and bottom. Empty for a bad handle.
std::vector<RECT> RegionRects(HRGN);
// The window's region; *hasRegion (if given) says whether it has one.
std::vector<RECT> WindowRegionRects(HWND, bool* hasRegion);

// A block of 32-bit pixels on its way to the window system, which reads an
// alpha byte: copied with every alpha byte 255. A window's picture is opaque,
// though the fills and text drawn into it leave alpha bytes of 0.
void CopyOpaquePixels(std::uint8_t* out, std::ptrdiff_t outStride, const std::uint8_t* in,
                      std::ptrdiff_t inStride, int width, int height);

} // namespace win
