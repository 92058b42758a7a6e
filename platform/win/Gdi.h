// The GDI objects behind the handles: bitmaps, brushes, fonts, device
// contexts and regions. Internal to platform/win.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/Objects.h"
#include "platform/win/Windows.h"

namespace win::detail {

// A DIB section: 24-bit BGR or 32-bit BGRA (premultiplied by convention),
// rows padded to 4 bytes, bottom-up in memory for a positive height.
struct Bitmap : Object {
    static constexpr Kind kKind = Kind::Bitmap;
    Bitmap() : Object(kKind) {}
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::ptrdiff_t stride = 0; // bytes per row in memory
    bool bottomUp = false;
    bool stock = false; // the 1x1 placeholder a new DC holds: not drawable
    int selectedIn = 0; // number of DCs holding it (at most one unless stock)
    std::unique_ptr<std::uint8_t[]> bits;
    // The same picture at higher densities (SetBitmapDensities), ratio
    // ascending. Held by handle and looked up at each use, so a denser
    // bitmap freed meanwhile is passed over, never read.
    struct Denser {
        HBITMAP handle;
        double ratio;
    };
    std::vector<Denser> denser;

    int BytesPerPixel() const { return bitsPerPixel / 8; }
    // Row y counted from the top of the image.
    std::uint8_t* Row(int y) const {
        const int memRow = bottomUp ? height - 1 - y : y;
        return bits.get() + static_cast<std::ptrdiff_t>(memRow) * stride;
    }
    // Signed step in memory from row y to row y + 1 (top-down order).
    std::ptrdiff_t RowStep() const { return bottomUp ? -stride : stride; }
};

struct Brush : Object {
    static constexpr Kind kKind = Kind::Brush;
    Brush() : Object(kKind) {}
    bool stock = false;
    int selectedIn = 0;
    COLORREF color = 0; // solid brushes
    bool pattern = false;
    // Pattern brushes: a private copy of the tile, made when the brush is,
    // as 32-bit colours with alpha bytes 0 (what a pattern fill writes).
    // Each row is stored twice over (2 * tileWidth words), so that the
    // tile's row seen from any column is one contiguous run.
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<std::uint32_t> tile; // tileHeight rows of 2 * tileWidth, top row first
    // The tile at higher densities, copied with it, ratio ascending; each
    // laid out as tile is, in its own pixels.
    struct DenserTile {
        double ratio;
        int width, height;
        std::vector<std::uint32_t> tile;
    };
    std::vector<DenserTile> denser;
    // The tile stretched for the last device scale it was filled at, laid
    // out the same way.
    int scaledWidth = 0;
    int scaledHeight = 0;
    int scaledFrom = -1; // the denser tile it was stretched from; -1: tile
    std::vector<std::uint32_t> scaledTile;
};

struct Font : Object {
    static constexpr Kind kKind = Kind::Font;
    Font() : Object(kKind) {}
    bool stock = false;
    int selectedIn = 0;
    LOGFONTA logFont{};
};

struct Dc : Object {
    static constexpr Kind kKind = Kind::Dc;
    Dc() : Object(kKind) {}
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT brushOrigin{0, 0};
    int mapMode = MM_TEXT;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
};

// The scale from logical units to device pixels, num / den in lowest terms.
struct Mapping {
    std::int64_t num = 1;
    std::int64_t den = 1;
    bool Identity() const { return num == den; }
    // round(v * num / den), halves rounded up; exact for any 64-bit v that
    // a sum of two ints gives.
    std::int64_t ToDevice(std::int64_t v) const;
    // The same from device pixels back to logical units.
    std::int64_t ToLogical(std::int64_t v) const;
};
Mapping MappingOf(const Dc& dc);
// Maps a destination rectangle to device pixels in place; false when its
// device edges do not fit in an int (nothing can be drawn sensibly then).
bool MapRectToDevice(const Mapping& m, int& x, int& y, int& w, int& h);

// Which of Ratios (ascending, all above 1) fits the scale m maps by: the
// first at or above it, else the largest; -1 (the picture itself) when m
// does not enlarge or there is none.
int PickDensity(const Mapping& m, const double* Ratios, int Count);
// The picture a blend onto a DC mapped by m reads from b: b itself, or the
// denser one PickDensity chooses among its live ones.
const Bitmap& DensityFor(const Bitmap& b, const Mapping& m);
// An edge at v of a span Logical long, in a picture Dense pixels across:
// round(v * Dense / Logical), halves up; 0 <= v <= Logical, Logical > 0.
int MapEdge(int v, int Logical, int Dense);

// A region as y-x bands: rectangles sorted by top then left, the ones of a
// band sharing top and bottom.
struct Region : Object {
    static constexpr Kind kKind = Kind::Region;
    Region() : Object(kKind) {}
    std::vector<RECT> rects;
    HWND owner = nullptr; // the window that took it with SetWindowRgn
};

// The bitmap a DC draws into, or null when it holds none (or the stock
// placeholder).
Bitmap* DrawableBitmap(const Dc& dc);
// The DC's font; the stock default font when it has none.
Font* CurrentFont(const Dc& dc);

} // namespace win::detail
