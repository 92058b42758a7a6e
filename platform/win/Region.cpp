// Regions and the project's window handles (style bits and window region).
//
// Round-rectangle scan rule: the region covers the pixels (x, y) with
// left <= x < right and top <= y < bottom whose centres (x + 0.5, y + 0.5)
// lie inside the rounded shape: the rectangle [left, right) x [top, bottom)
// with each corner cut by a quarter of an ellipse ew wide and eh high
// (ew and eh clamped to 0 .. the rectangle's size) touching the two sides of
// that corner. Each row's inset is computed once and applied at both ends,
// and the bottom rows mirror the top ones, so the shape is symmetric.
#include <algorithm>
#include <cmath>

#include "platform/win/Gdi.h"
#include "platform/win/WindowHost.h"

namespace win {
namespace detail {
namespace {

// Region coordinates are kept within +-2^27, as GDI does, so that sizes
// and sums never overflow.
constexpr std::int64_t kCoordLimit = std::int64_t{1} << 27;
// A corner taller than this would need more bands than a region should
// hold; such a region is refused as GDI refuses one it cannot allocate.
constexpr std::int64_t kMaxCornerRows = std::int64_t{1} << 16;

LONG ClampCoord(int v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, -kCoordLimit, kCoordLimit));
}

struct Window : Object {
    static constexpr Kind kKind = Kind::Window;
    Window() : Object(kKind) {}
    WindowHost* host = nullptr;
    LONG style = 0;
    LONG exStyle = 0;
    HRGN region = nullptr;
};

HRGN NewRegion(std::vector<RECT> rects) {
    auto rgn = std::make_unique<Region>();
    rgn->rects = std::move(rects);
    return static_cast<HRGN>(AddObject(std::move(rgn)));
}

// Appends rows [y0, y1) spanning [x0, x1), merging them into the last band
// when that band ends at y0 with the same span.
void AddBand(std::vector<RECT>& rects, std::int64_t y0, std::int64_t y1, std::int64_t x0,
             std::int64_t x1) {
    if (x0 >= x1 || y0 >= y1) return;
    if (!rects.empty()) {
        RECT& last = rects.back();
        if (last.bottom == y0 && last.left == x0 && last.right == x1) {
            last.bottom = static_cast<LONG>(y1);
            return;
        }
    }
    rects.push_back(RECT{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1),
                         static_cast<LONG>(y1)});
}

int RegionKind(const Region& r) {
    if (r.rects.empty()) return NULLREGION;
    return r.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void FreeRegion(HRGN handle) {
    RemoveObject(handle);
}

} // namespace
} // namespace detail

using namespace detail;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    LONG l = ClampCoord(left), t = ClampCoord(top), r = ClampCoord(right), b = ClampCoord(bottom);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    std::vector<RECT> rects;
    if (l < r && t < b) rects.push_back(RECT{l, t, r, b});
    return NewRegion(std::move(rects));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    LONG l = ClampCoord(left), t = ClampCoord(top), r = ClampCoord(right), b = ClampCoord(bottom);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // As on Windows, a rounded rectangle's region leaves out the right
    // column and the bottom row of the rectangle it is given: callers pass
    // (Width + 1, Height + 1) to cover a window of Width x Height exactly.
    if (r > l) --r;
    if (b > t) --b;
    const std::int64_t w = std::int64_t{r} - l;
    const std::int64_t h = std::int64_t{b} - t;
    const std::int64_t ew = std::clamp<std::int64_t>(ellipseWidth, 0, w);
    const std::int64_t eh = std::clamp<std::int64_t>(ellipseHeight, 0, h);
    if (eh > kMaxCornerRows) return nullptr;
    std::vector<RECT> rects;
    if (w == 0 || h == 0) return NewRegion(std::move(rects));

    const double rx = static_cast<double>(ew) / 2.0;
    const double ry = static_cast<double>(eh) / 2.0;
    // Rows whose centre lies above the top ellipses' centre line (and their
    // mirrors at the bottom) are inset; the rows between are full width.
    std::vector<std::int64_t> inset;
    for (std::int64_t k = 0; static_cast<double>(k) + 0.5 < ry; ++k) {
        const double dy = (ry - (static_cast<double>(k) + 0.5)) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        inset.push_back(
            std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(rx - half - 0.5))));
    }
    const std::int64_t n = static_cast<std::int64_t>(inset.size());
    for (std::int64_t k = 0; k < n; ++k)
        AddBand(rects, t + k, t + k + 1, l + inset[static_cast<std::size_t>(k)],
                r - inset[static_cast<std::size_t>(k)]);
    AddBand(rects, t + n, b - n, l, r);
    for (std::int64_t k = n - 1; k >= 0; --k)
        AddBand(rects, b - k - 1, b - k, l + inset[static_cast<std::size_t>(k)],
                r - inset[static_cast<std::size_t>(k)]);
    return NewRegion(std::move(rects));
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    const Region* rgn = Find<Region>(handle);
    if (rgn == nullptr) return FALSE;
    for (const RECT& rc : rgn->rects)
        if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return TRUE;
    return FALSE;
}

std::vector<RECT> RegionRects(HRGN handle) {
    const Region* rgn = Find<Region>(handle);
    return rgn == nullptr ? std::vector<RECT>{} : rgn->rects;
}

HWND CreateWindowHandle(WindowHost* host, LONG style, LONG exStyle) {
    auto wnd = std::make_unique<Window>();
    wnd->host = host;
    wnd->style = style;
    wnd->exStyle = exStyle;
    return static_cast<HWND>(AddObject(std::move(wnd)));
}

void DestroyWindowHandle(HWND hwnd) {
    Window* wnd = Find<Window>(hwnd);
    if (wnd == nullptr) return;
    if (wnd->region != nullptr) FreeRegion(wnd->region);
    RemoveObject(hwnd);
}

WindowHost* HostOf(HWND hwnd) {
    const Window* wnd = Find<Window>(hwnd);
    return wnd == nullptr ? nullptr : wnd->host;
}

std::vector<RECT> WindowRegionRects(HWND hwnd, bool* hasRegion) {
    const Window* wnd = Find<Window>(hwnd);
    const Region* rgn = wnd == nullptr ? nullptr : Find<Region>(wnd->region);
    if (hasRegion != nullptr) *hasRegion = rgn != nullptr;
    return rgn == nullptr ? std::vector<RECT>{} : rgn->rects;
}

int SetWindowRgn(HWND hwnd, HRGN hrgn, BOOL) {
    Window* wnd = Find<Window>(hwnd);
    if (wnd == nullptr) return 0;
    if (hrgn != nullptr) {
        Region* rgn = Find<Region>(hrgn);
        // Refuse a region that is not live or that another window owns.
        if (rgn == nullptr || (rgn->owner != nullptr && rgn->owner != hwnd)) return 0;
        rgn->owner = hwnd;
    }
    // Handing the window the region it already has must not free it.
    if (wnd->region != nullptr && wnd->region != hrgn) FreeRegion(wnd->region);
    wnd->region = hrgn;
    if (wnd->host != nullptr) wnd->host->RegionChanged();
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN hrgn) {
    const Window* wnd = Find<Window>(hwnd);
    Region* target = Find<Region>(hrgn);
    if (wnd == nullptr || target == nullptr || wnd->region == nullptr) return ERROR;
    const Region* own = Find<Region>(wnd->region);
    if (own == nullptr) return ERROR;
    // A region some window owns is not the caller's to overwrite.
    if (target != own && target->owner != nullptr) return ERROR;
    target->rects = own->rects;
    return RegionKind(*target);
}

LONG GetWindowLongA(HWND hwnd, int index) {
    const Window* wnd = Find<Window>(hwnd);
    if (wnd == nullptr) return 0;
    if (index == GWL_STYLE) return wnd->style;
    if (index == GWL_EXSTYLE) return wnd->exStyle;
    return 0;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    Window* wnd = Find<Window>(hwnd);
    if (wnd == nullptr) return 0;
    if (index == GWL_EXSTYLE) {
        const LONG previous = wnd->exStyle;
        wnd->exStyle = value;
        return previous;
    }
    if (index != GWL_STYLE) return 0;
    const LONG previous = wnd->style;
    wnd->style = value;
    if (wnd->host != nullptr) wnd->host->StyleChanged(previous, value);
    return previous;
}

} // namespace win
