// Helpers shared by the progress-bar and drawing tests: the Qt application
// object so that text can be rendered offscreen, and crafted two-image pictures whose
// columns all have different colours, so a wrong slice shows at once.
#pragma once

#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"
#include "tests/support/PixelSurface.h"
#include "tests/support/QtApplication.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace progresstest {

// Text output needs the application object; one per process.
inline void EnsureGui() {
    testsupport::EnsureQtApplication();
}

using testsupport::Opaque;
using testsupport::PixelSurface;
using testsupport::Px;

// The crafted picture: column c of the upper half is (r = 6c + 7, g = 40,
// b = 250 - 6c); the lower half has g = 200. Alpha is the given value and the
// colours are premultiplied by it. Up to 41 columns stay distinct.
inline Px ColumnColour(int Column, bool LowerHalf, std::uint8_t Alpha = 255) {
    auto pm = [Alpha](int v) { return static_cast<std::uint8_t>((v * Alpha + 127) / 255); };
    return Px{pm(250 - 6 * Column), pm(LowerHalf ? 200 : 40), pm(6 * Column + 7), Alpha};
}

// Which source column an opaque destination pixel came from: -1 when it is
// not a column colour of that half.
inline int SourceColumnOf(Px p, bool LowerHalf) {
    if (p.a != 255 || p.g != (LowerHalf ? 200 : 40)) return -1;
    if (p.r < 7 || (p.r - 7) % 6 != 0) return -1;
    const int c = (p.r - 7) / 6;
    return p.b == 250 - 6 * c ? c : -1;
}

inline void PaintColumns(const PixelSurface& S, std::uint8_t Alpha = 255) {
    for (int y = 0; y < S.height(); ++y)
        for (int x = 0; x < S.width(); ++x)
            S.Set(x, y, ColumnColour(x, y >= S.height() / 2, Alpha));
}

// The same picture as a framework bitmap (what the controls take as Images).
inline std::unique_ptr<vcl::TBitmap> ColumnsBitmap(int Width, int Height,
                                                   std::uint8_t Alpha = 255) {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(Width, Height);
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < Width; ++x) {
            const Px p = ColumnColour(x, y >= Height / 2, Alpha);
            row[x * 4 + 0] = p.b;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.r;
            row[x * 4 + 3] = p.a;
        }
    }
    return b;
}

// Columns whose pixels in row y differ from Background: [first, last], or
// {-1, -1} when none does.
struct Extent {
    int First = -1;
    int Last = -1;
};
inline Extent InkColumns(const PixelSurface& S, int yFrom, int yTo, Px Background) {
    Extent e;
    for (int x = 0; x < S.width(); ++x)
        for (int y = yFrom; y < yTo; ++y)
            if (!(S.Get(x, y) == Background)) {
                if (e.First < 0) e.First = x;
                e.Last = x;
                break;
            }
    return e;
}

// A manifest asking for (or not asking for) version 6 of the common controls.
inline std::string Manifest(bool CommonControls6) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Progress.Test" version="1.0.0.0"/>
)") +
           (CommonControls6 ? R"(  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls"
        version="6.0.0.0" processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
)"
                            : "") +
           "</assembly>\n";
}

} // namespace progresstest
