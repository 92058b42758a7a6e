// Mapping modes: how a device context turns logical units into device
// pixels. A window's paint buffer on a high-density screen is drawn in
// device pixels while the program keeps drawing in logical units.
#include <numeric>

#include "platform/win/Gdi.h"

namespace win {
namespace detail {
namespace {

// floor(a / b) for b > 0. The products need more than 64 bits when both
// the coordinate and the extent are near the int limits.
__extension__ using Wide = __int128;

std::int64_t FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<std::int64_t>(q);
}

std::int64_t Scale(std::int64_t v, std::int64_t num, std::int64_t den) {
    return FloorDiv(Wide{2} * v * num + den, Wide{2} * den);
}

} // namespace

std::int64_t Mapping::ToDevice(std::int64_t v) const {
    return Identity() ? v : Scale(v, num, den);
}

std::int64_t Mapping::ToLogical(std::int64_t v) const {
    return Identity() ? v : Scale(v, den, num);
}

Mapping MappingOf(const Dc& dc) {
    Mapping m;
    if (dc.mapMode != MM_ISOTROPIC) return m;
    // Isotropic: both axes take the smaller of the two ratios.
    const std::int64_t vx = dc.viewportExt.cx, wx = dc.windowExt.cx;
    const std::int64_t vy = dc.viewportExt.cy, wy = dc.windowExt.cy;
    if (vx * wy <= vy * wx) {
        m.num = vx;
        m.den = wx;
    } else {
        m.num = vy;
        m.den = wy;
    }
    const std::int64_t g = std::gcd(m.num, m.den);
    m.num /= g;
    m.den /= g;
    return m;
}

bool MapRectToDevice(const Mapping& m, int& x, int& y, int& w, int& h) {
    if (m.Identity()) return true;
    const std::int64_t left = m.ToDevice(x);
    const std::int64_t top = m.ToDevice(y);
    const std::int64_t right = m.ToDevice(std::int64_t{x} + w);
    const std::int64_t bottom = m.ToDevice(std::int64_t{y} + h);
    const auto fits = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (!fits(left) || !fits(top) || !fits(right - left) || !fits(bottom - top)) return false;
    x = static_cast<int>(left);
    y = static_cast<int>(top);
    w = static_cast<int>(right - left);
    h = static_cast<int>(bottom - top);
    return true;
}

} // namespace detail

using namespace detail;

int SetMapMode(HDC hdc, int mode) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || (mode != MM_TEXT && mode != MM_ISOTROPIC)) return 0;
    const int previous = dc->mapMode;
    if (mode != previous) {
        dc->mapMode = mode;
        dc->windowExt = SIZE{1, 1};
        dc->viewportExt = SIZE{1, 1};
    }
    return previous;
}

int GetMapMode(HDC hdc) {
    const Dc* dc = Find<Dc>(hdc);
    return dc == nullptr ? 0 : dc->mapMode;
}

namespace {

BOOL SetExtent(HDC hdc, int x, int y, SIZE* previous, SIZE Dc::*extent) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return FALSE;
    if (previous != nullptr) *previous = dc->*extent;
    if (dc->mapMode == MM_TEXT) return TRUE; // ignored, as the extents are fixed
    // Mirrored axes are not supported; a zero extent maps nothing.
    if (x <= 0 || y <= 0) return FALSE;
    dc->*extent = SIZE{x, y};
    return TRUE;
}

BOOL GetExtent(HDC hdc, SIZE* out, SIZE Dc::*extent) {
    const Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || out == nullptr) return FALSE;
    *out = dc->*extent;
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous) {
    return SetExtent(hdc, x, y, previous, &Dc::windowExt);
}

BOOL GetWindowExtEx(HDC hdc, SIZE* out) {
    return GetExtent(hdc, out, &Dc::windowExt);
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous) {
    return SetExtent(hdc, x, y, previous, &Dc::viewportExt);
}

BOOL GetViewportExtEx(HDC hdc, SIZE* out) {
    return GetExtent(hdc, out, &Dc::viewportExt);
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
    const Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || count < 0 || (points == nullptr && count > 0)) return FALSE;
    const Mapping m = MappingOf(*dc);
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = m.ToDevice(points[i].x);
        const std::int64_t y = m.ToDevice(points[i].y);
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return FALSE;
        points[i] = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    }
    return TRUE;
}

} // namespace win
