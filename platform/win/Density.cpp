// Denser pictures of a bitmap: on a DC that enlarges, a blend or a pattern
// fill reads the picture made for about that scale instead of enlarging the
// bitmap's own pixels. Chosen as Qt chooses among @Nx pictures: the first
// at or above the scale, else the largest below.
#include <algorithm>
#include <cmath>

#include "platform/win/Gdi.h"

namespace win {
namespace detail {

int PickDensity(const Mapping& m, const double* Ratios, int Count) {
    if (m.num <= m.den || Count <= 0) return -1;
    const double scale = static_cast<double>(m.num) / static_cast<double>(m.den);
    for (int i = 0; i < Count; ++i)
        // A ratio given as 1.5 meets a scale of 3/2 exactly; the slack only
        // absorbs the rounding of ratios such as 4/3.
        if (Ratios[i] >= scale * (1 - 1e-9)) return i;
    return Count - 1;
}

const Bitmap& DensityFor(const Bitmap& b, const Mapping& m) {
    if (b.denser.empty() || m.num <= m.den) return b;
    // Only the live ones take part: a freed one is as if never given.
    double ratios[MAX_BITMAPDENSITIES];
    const Bitmap* live[MAX_BITMAPDENSITIES];
    int count = 0;
    for (const Bitmap::Denser& d : b.denser) {
        if (count == MAX_BITMAPDENSITIES) break;
        if (const Bitmap* dense = Find<Bitmap>(d.handle)) {
            ratios[count] = d.ratio;
            live[count++] = dense;
        }
    }
    const int i = PickDensity(m, ratios, count);
    return i < 0 ? b : *live[i];
}

int MapEdge(int v, int Logical, int Dense) {
    const std::int64_t n = std::int64_t{2} * v * Dense + Logical;
    return static_cast<int>(n / (std::int64_t{2} * Logical));
}

} // namespace detail

using namespace detail;

BOOL SetBitmapDensities(HBITMAP handle, const BITMAPDENSITY* denser, int count) {
    Bitmap* b = Find<Bitmap>(handle);
    if (b == nullptr || b->stock || count < 0 || count > MAX_BITMAPDENSITIES ||
        (count > 0 && denser == nullptr))
        return FALSE;
    std::vector<Bitmap::Denser> list;
    for (int i = 0; i < count; ++i) {
        const Bitmap* d = Find<Bitmap>(denser[i].bitmap);
        const double r = denser[i].ratio;
        if (d == nullptr || d == b || d->stock || d->bitsPerPixel != b->bitsPerPixel ||
            d->width < b->width || d->height < b->height || !std::isfinite(r) || r <= 1.0)
            return FALSE;
        list.push_back({denser[i].bitmap, r});
    }
    std::stable_sort(
        list.begin(), list.end(),
        [](const Bitmap::Denser& a, const Bitmap::Denser& c) { return a.ratio < c.ratio; });
    b->denser = std::move(list);
    return TRUE;
}

} // namespace win
