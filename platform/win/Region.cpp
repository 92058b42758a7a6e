// Regions and the project's window handles (style bits and window region).
//
// Round-rectangle scan rule: the corners are the quarters of an ellipse ew
// wide and eh high (clamped to 0 .. the rectangle's size), traced step by
// step as a pixel outline (an integer error walk over the ellipse's bounding
// box, the two parities of each size handled apart, after Zingl's "A
// Rasterizing Algorithm for Drawing Curves"); a row reaches out to its
// outermost outline pixel. This cuts some rows one pixel deeper than a
// "pixel centre inside" test does, as the platform's regions do. Each row's
// inset is computed once and applied at both ends, and the bottom rows mirror
// the top ones, so the shape is symmetric.
#include <algorithm>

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

// How far each row of a corner ew x eh (both >= 2) is cut in from the side,
// from the top row down to the row at the ellipse's middle: (eh + 1) / 2
// entries. The walk traces the lower right quarter of the outline inside the
// box [0, ew - 1] x [0, eh - 1], from its widest row (x = ew - 1, y = eh / 2)
// down to the bottom; for every row it keeps the outermost x. The error
// terms grow with ew^2 * eh, past 64 bits for the largest corners, hence the
// 128-bit arithmetic.
std::vector<std::int64_t> CornerInsets(std::int64_t ew, std::int64_t eh) {
    __extension__ typedef __int128 Wide;
    const Wide a = ew - 1, bb = eh - 1;
    const Wide odd = bb % 2;
    const Wide stepX = 8 * bb * bb, stepY = 8 * a * a;
    Wide dx = 4 * bb * bb * (1 - a);
    Wide dy = 4 * a * a * (1 + odd);
    Wide err = dx + dy + a * a * odd;
    const std::int64_t half = eh / 2;
    // outer[y - half]: the outermost x of the outline on row y; -1 until seen.
    std::vector<std::int64_t> outer(static_cast<std::size_t>(eh - half), -1);
    std::int64_t x = ew - 1, y = half;
    while (x >= ew / 2 && y < eh) {
        std::int64_t& o = outer[static_cast<std::size_t>(y - half)];
        o = std::max(o, x);
        const Wide e2 = 2 * err;
        if (e2 >= dx) {
            --x;
            dx += stepX;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += stepY;
            err += dy;
        }
    }
    // A corner much taller than wide reaches the middle column before its
    // last rows; they keep to the middle column, as the outline's tip does.
    for (std::int64_t& o : outer)
        if (o < 0) o = ew / 2;
    // Row k from the top mirrors row eh - 1 - k of the lower quarter.
    std::vector<std::int64_t> inset(outer.size());
    for (std::size_t k = 0; k < inset.size(); ++k)
        inset[k] = ew - 1 - outer[outer.size() - 1 - k];
    return inset;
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

    // Below two pixels either way there is nothing to round.
    if (ew < 2 || eh < 2) {
        AddBand(rects, t, b, l, r);
        return NewRegion(std::move(rects));
    }
    const std::vector<std::int64_t> inset = CornerInsets(ew, eh);
    // Top corner rows, the full-width rows between, then the bottom corner
    // rows mirrored; an odd corner height as tall as the shape shares its
    // middle row between the two corners.
    const std::int64_t nt = static_cast<std::int64_t>(inset.size());
    const std::int64_t nb = std::min(nt, h - nt);
    for (std::int64_t k = 0; k < nt; ++k)
        AddBand(rects, t + k, t + k + 1, l + inset[static_cast<std::size_t>(k)],
                r - inset[static_cast<std::size_t>(k)]);
    AddBand(rects, t + nt, b - nb, l, r);
    for (std::int64_t k = nb - 1; k >= 0; --k)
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
