// Memory device contexts, DIB sections, brushes and rectangle fills.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/PixelKernels.h"
#include "platform/win/Stretch.h"

namespace win {
namespace detail {
namespace {

// Largest pixel buffer a DIB section may have; bigger requests fail as they
// would for lack of memory.
constexpr std::int64_t kMaxBitmapBytes = std::int64_t{1} << 30;

struct StockObjects {
    HBITMAP bitmap;
    HFONT font;
    HBRUSH brush;
};

const StockObjects& Stock() {
    static const StockObjects stock = [] {
        auto bmp = std::make_unique<Bitmap>();
        bmp->width = 1;
        bmp->height = 1;
        bmp->bitsPerPixel = 32;
        bmp->stride = 4;
        bmp->stock = true;
        bmp->bits = std::make_unique<std::uint8_t[]>(4);
        auto font = std::make_unique<Font>();
        font->stock = true;
        font->logFont.lfHeight = -11;
        font->logFont.lfWeight = FW_NORMAL;
        font->logFont.lfCharSet = DEFAULT_CHARSET;
        std::strcpy(font->logFont.lfFaceName, "MS Sans Serif");
        auto brush = std::make_unique<Brush>();
        brush->stock = true;
        brush->color = RGB(255, 255, 255);
        StockObjects s{};
        s.bitmap = static_cast<HBITMAP>(AddObject(std::move(bmp)));
        s.font = static_cast<HFONT>(AddObject(std::move(font)));
        s.brush = static_cast<HBRUSH>(AddObject(std::move(brush)));
        return s;
    }();
    return stock;
}

template <class T> void Release(void* handle) {
    if (T* o = Find<T>(handle)) --o->selectedIn;
}

// Swaps the DC's slot for a new object of the same kind, keeping the
// selection counts that DeleteObject consults.
template <class T, class H> HGDIOBJ Swap(H& slot, T& object, HGDIOBJ handle) {
    const H previous = slot;
    if (previous == handle) return previous;
    ++object.selectedIn;
    Release<T>(previous);
    slot = static_cast<H>(handle);
    return previous;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t m) {
    const std::int64_t r = a % m;
    return r < 0 ? r + m : r;
}

struct ScaledTile {
    const std::uint32_t* pixels; // rows of 2 * width words, see Brush::tile
    int width;
    int height;
};

// A pattern tile in device pixels: stretched by the platform's nearest-
// neighbour rule, so the stripes keep their shape at any scale. Kept in the
// brush, as a paint fills with the same brush at the same scale each time.
ScaledTile TileFor(Brush& brush, const Mapping& m) {
    if (m.Identity()) return {brush.tile.data(), brush.tileWidth, brush.tileHeight};
    // At least one device pixel, and no bigger than a bitmap may be.
    const auto span = [&](int logical) {
        return static_cast<int>(std::clamp<std::int64_t>(m.ToDevice(logical), 1, 1 << 15));
    };
    const int w = span(brush.tileWidth);
    const int h = span(brush.tileHeight);
    // On a DC that enlarges, the denser tile that fits the scale is the one
    // stretched (often not at all: a 2x tile at scale 2 is used as it is).
    double ratios[MAX_BITMAPDENSITIES];
    const int count = static_cast<int>(
        std::min<std::size_t>(brush.denser.size(), std::size_t{MAX_BITMAPDENSITIES}));
    for (int i = 0; i < count; ++i)
        ratios[i] = brush.denser[static_cast<std::size_t>(i)].ratio;
    const int from = PickDensity(m, ratios, count);
    const std::uint32_t* source = brush.tile.data();
    int sw = brush.tileWidth, sh = brush.tileHeight;
    if (from >= 0) {
        const Brush::DenserTile& d = brush.denser[static_cast<std::size_t>(from)];
        if (d.width == w && d.height == h) return {d.tile.data(), w, h};
        source = d.tile.data();
        sw = d.width;
        sh = d.height;
    }
    if (w != brush.scaledWidth || h != brush.scaledHeight || from != brush.scaledFrom ||
        brush.scaledTile.empty()) {
        const std::size_t row = static_cast<std::size_t>(w) * 2;
        brush.scaledTile.resize(row * static_cast<std::size_t>(h));
        std::uint32_t* out = brush.scaledTile.data();
        for (int y = 0; y < h; ++y, out += row) {
            const std::uint32_t* in = source + static_cast<std::size_t>(MapIndex(y, h, sh)) *
                                                   static_cast<std::size_t>(sw) * 2;
            for (int x = 0; x < w; ++x)
                out[x] = out[x + w] = in[MapIndex(x, w, sw)];
        }
        brush.scaledWidth = w;
        brush.scaledHeight = h;
        brush.scaledFrom = from;
    }
    return {brush.scaledTile.data(), w, h};
}

// A bitmap's pixels as a brush's tile: colour only, each row twice over.
std::vector<std::uint32_t> TileOf(const Bitmap& b) {
    const int w = b.width;
    const std::size_t row = static_cast<std::size_t>(w) * 2;
    std::vector<std::uint32_t> tile(row * static_cast<std::size_t>(b.height));
    std::uint32_t* out = tile.data();
    for (int y = 0; y < b.height; ++y, out += row) {
        const std::uint8_t* in = b.Row(y);
        if (b.BytesPerPixel() == 4) {
            std::memcpy(out, in, static_cast<std::size_t>(w) * 4);
            for (int x = 0; x < w; ++x)
                out[x] &= 0x00FFFFFFu;
        } else {
            for (int x = 0; x < w; ++x, in += 3)
                out[x] =
                    std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16;
        }
        std::memcpy(out + w, out, static_cast<std::size_t>(w) * 4);
    }
    return tile;
}

// The device pixels a fill covers: those between the rounded device edges,
// so rectangles that share an edge share it in device pixels too (no seam,
// no overlap), cut to the bitmap. Each edge is cut before it is narrowed to
// an int: a scaled edge can lie beyond the int range.
struct FillArea {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

FillArea DeviceArea(const Bitmap& b, const Mapping& m, const RECT& r) {
    const auto cut = [](std::int64_t v, int size) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, size));
    };
    return {cut(m.ToDevice(r.left), b.width), cut(m.ToDevice(r.top), b.height),
            cut(m.ToDevice(r.right), b.width), cut(m.ToDevice(r.bottom), b.height)};
}

// A solid fill writes colour only: a 32-bit pixel keeps its alpha byte.
void FillSolid(Bitmap& b, const FillArea& a, COLORREF color) {
    const std::uint8_t blue = GetBValue(color);
    const std::uint8_t green = GetGValue(color);
    const std::uint8_t red = GetRValue(color);
    const int bpp = b.BytesPerPixel();
    if (bpp == 4) {
        const std::uint32_t colour = blue | green << 8 | red << 16;
        const ColourRowFn copy = ActiveKernels().copyColours;
        for (int y = a.y0; y < a.y1; ++y)
            copy(b.Row(y) + static_cast<std::ptrdiff_t>(a.x0) * 4, &colour, 0, a.x1 - a.x0);
        return;
    }
    for (int y = a.y0; y < a.y1; ++y) {
        std::uint8_t* p = b.Row(y) + static_cast<std::ptrdiff_t>(a.x0) * bpp;
        for (int x = a.x0; x < a.x1; ++x, p += bpp) {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
}

// The tile's top-left pixel lands on every (originX + i*tw, originY + j*th),
// the origin in device pixels. As on the platform, a pattern fill of a 32-bit
// bitmap leaves 0 in the alpha byte of every pixel it fills.
void FillPattern(Bitmap& b, const FillArea& a, const ScaledTile& t, std::int64_t originX,
                 std::int64_t originY) {
    const int tw = t.width;
    const int th = t.height;
    const int bpp = b.BytesPerPixel();
    const auto tx0 = static_cast<std::size_t>(FloorMod(std::int64_t{a.x0} - originX, tw));
    std::int64_t ty = FloorMod(std::int64_t{a.y0} - originY, th);
    const int count = a.x1 - a.x0;
    const std::size_t first = static_cast<std::size_t>(std::min(tw, count));
    for (int y = a.y0; y < a.y1; ++y) {
        // The tile's row from the first column's place in it, one tile
        // width long: a stored row holds the tile twice.
        const std::uint32_t* run =
            t.pixels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(tw) * 2 + tx0;
        std::uint8_t* p = b.Row(y) + static_cast<std::ptrdiff_t>(a.x0) * bpp;
        if (++ty == th) ty = 0;
        if (bpp == 4) {
            // One tile width, then the row doubles itself until it is full.
            std::memcpy(p, run, first * 4);
            std::size_t filled = first;
            const auto total = static_cast<std::size_t>(count);
            while (filled < total) {
                const std::size_t n = std::min(filled, total - filled);
                std::memcpy(p + filled * 4, p, n * 4);
                filled += n;
            }
            continue;
        }
        std::size_t i = 0;
        for (int x = a.x0; x < a.x1; ++x, p += bpp) {
            const std::uint32_t c = run[i];
            p[0] = static_cast<std::uint8_t>(c);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c >> 16);
            if (++i == static_cast<std::size_t>(tw)) i = 0;
        }
    }
}

} // namespace

Bitmap* DrawableBitmap(const Dc& dc) {
    Bitmap* b = Find<Bitmap>(dc.bitmap);
    return b != nullptr && !b->stock ? b : nullptr;
}

Font* CurrentFont(const Dc& dc) {
    if (Font* f = Find<Font>(dc.font)) return f;
    return Find<Font>(Stock().font);
}

} // namespace detail

using namespace detail;

HDC CreateCompatibleDC(HDC) {
    const StockObjects& stock = Stock();
    auto dc = std::make_unique<Dc>();
    dc->bitmap = stock.bitmap;
    dc->font = stock.font;
    dc->brush = stock.brush;
    Find<Bitmap>(stock.bitmap)->selectedIn++;
    Find<Font>(stock.font)->selectedIn++;
    Find<Brush>(stock.brush)->selectedIn++;
    return static_cast<HDC>(AddObject(std::move(dc)));
}

BOOL DeleteDC(HDC hdc) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return FALSE;
    Release<Bitmap>(dc->bitmap);
    Release<Font>(dc->font);
    Release<Brush>(dc->brush);
    RemoveObject(hdc);
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD) {
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB ||
        (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0)
        return nullptr;
    const std::int64_t width = h.biWidth;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    const std::int64_t stride = (width * h.biBitCount + 31) / 32 * 4;
    if (height > kMaxBitmapBytes / stride) return nullptr;
    auto bmp = std::make_unique<Bitmap>();
    bmp->width = static_cast<int>(width);
    bmp->height = static_cast<int>(height);
    bmp->bitsPerPixel = h.biBitCount;
    bmp->stride = static_cast<std::ptrdiff_t>(stride);
    bmp->bottomUp = h.biHeight > 0;
    bmp->bits = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(stride * height));
    void* memory = bmp->bits.get();
    HBITMAP handle = static_cast<HBITMAP>(AddObject(std::move(bmp)));
    if (bits != nullptr) *bits = memory;
    return handle;
}

int GetObjectA(HGDIOBJ handle, int size, void* out) {
    if (Bitmap* b = Find<Bitmap>(handle)) {
        constexpr int need = static_cast<int>(sizeof(BITMAP));
        if (out == nullptr) return need;
        if (size < need) return 0;
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->width;
        bm.bmHeight = b->height;
        bm.bmWidthBytes = static_cast<LONG>(b->stride);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
        bm.bmBits = b->stock ? nullptr : b->bits.get();
        std::memcpy(out, &bm, sizeof bm);
        return need;
    }
    if (Font* f = Find<Font>(handle)) {
        constexpr int need = static_cast<int>(sizeof(LOGFONTA));
        if (out == nullptr) return need;
        if (size < need) return 0;
        std::memcpy(out, &f->logFont, sizeof f->logFont);
        return need;
    }
    return 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return nullptr;
    if (Bitmap* b = Find<Bitmap>(handle)) {
        // A bitmap can be drawn on through one DC at a time.
        if (!b->stock && b->selectedIn > 0 && dc->bitmap != handle) return nullptr;
        return Swap(dc->bitmap, *b, handle);
    }
    if (Font* f = Find<Font>(handle)) return Swap(dc->font, *f, handle);
    if (Brush* br = Find<Brush>(handle)) return Swap(dc->brush, *br, handle);
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle) {
    Object* o = FindAny(handle);
    if (o == nullptr) return FALSE;
    bool stock = false;
    int selected = 0;
    switch (o->kind) {
    case Kind::Bitmap: {
        auto* b = static_cast<Bitmap*>(o);
        stock = b->stock;
        selected = b->selectedIn;
        break;
    }
    case Kind::Font: {
        auto* f = static_cast<Font*>(o);
        stock = f->stock;
        selected = f->selectedIn;
        break;
    }
    case Kind::Brush: {
        auto* br = static_cast<Brush*>(o);
        stock = br->stock;
        selected = br->selectedIn;
        break;
    }
    case Kind::Region:
        // A region a window took belongs to that window now.
        if (static_cast<Region*>(o)->owner != nullptr) return FALSE;
        break;
    default:
        return FALSE;
    }
    if (stock) return TRUE; // stock objects live for the whole process
    if (selected > 0) return FALSE;
    RemoveObject(handle);
    return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>();
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

HBRUSH CreatePatternBrush(HBITMAP handle) {
    const Bitmap* b = Find<Bitmap>(handle);
    if (b == nullptr) return nullptr;
    auto brush = std::make_unique<Brush>();
    brush->pattern = true;
    // Copy the tile now, colour only: the brush stays as it was made even
    // when the bitmap is drawn on or freed later. The alpha byte of a 32-bit
    // tile plays no part in a pattern fill.
    if (!b->stock) {
        brush->tileWidth = b->width;
        brush->tileHeight = b->height;
        brush->tile = TileOf(*b);
        // The denser pictures are copied too, those still alive.
        for (const Bitmap::Denser& d : b->denser)
            if (const Bitmap* dense = Find<Bitmap>(d.handle))
                brush->denser.push_back({d.ratio, dense->width, dense->height, TileOf(*dense)});
    }
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    Dc* dc = Find<Dc>(hdc);
    Brush* brush = Find<Brush>(hbrush);
    if (dc == nullptr || brush == nullptr || rect == nullptr) return 0;
    Bitmap* b = DrawableBitmap(*dc);
    if (b == nullptr) return 0;
    const Mapping m = MappingOf(*dc);
    const FillArea area = DeviceArea(*b, m, *rect);
    if (area.Empty()) return 1;
    if (!brush->pattern)
        FillSolid(*b, area, brush->color);
    else if (brush->tileWidth > 0 && brush->tileHeight > 0) // an empty tile fills nothing
        FillPattern(*b, area, TileFor(*brush, m), m.ToDevice(dc->brushOrigin.x),
                    m.ToDevice(dc->brushOrigin.y));
    return 1;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    const Dc* dc = Find<Dc>(hdc);
    return dc == nullptr ? CLR_INVALID : dc->textColor;
}

int SetBkMode(HDC hdc, int mode) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    const Dc* dc = Find<Dc>(hdc);
    return dc == nullptr ? 0 : dc->bkMode;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    const Dc* dc = Find<Dc>(hdc);
    return dc == nullptr ? CLR_INVALID : dc->bkColor;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return FALSE;
    if (previous != nullptr) *previous = dc->brushOrigin;
    dc->brushOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, POINT* origin) {
    const Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || origin == nullptr) return FALSE;
    *origin = dc->brushOrigin;
    return TRUE;
}

BOOL GdiFlush() {
    return TRUE;
}

} // namespace win
