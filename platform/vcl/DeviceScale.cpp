/*
 * Converts between a scale factor and a device context's mapping. Each scale is first limited and
 * rounded to whole steps of 1/120, in SetDCScale and ScaledLength alike, so a buffer sized by one
 * fits what is drawn through the other.
 */
#include "platform/vcl/DeviceScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/win/IntMath.h"

namespace vcl {

namespace {
int Steps(double Scale) {
    if (!std::isfinite(Scale)) return kDeviceScaleSteps;
    const double s = std::clamp(Scale, kMinDeviceScale, kMaxDeviceScale);
    return static_cast<int>(std::lround(s * kDeviceScaleSteps));
}
} // namespace

void SetDCScale(win::HDC DC, double Scale) {
    const int steps = Steps(Scale);
    if (steps == kDeviceScaleSteps) {
        win::SetMapMode(DC, win::MM_TEXT);
        return;
    }
    win::SetMapMode(DC, win::MM_ISOTROPIC);
    // The window extent goes first, because isotropic mode adjusts the viewport to it. Scale 1.5
    // gives 180 over 120.
    win::SetWindowExtEx(DC, kDeviceScaleSteps, kDeviceScaleSteps, nullptr);
    win::SetViewportExtEx(DC, steps, steps, nullptr);
}

double DCScale(win::HDC DC) {
    if (win::GetMapMode(DC) != win::MM_ISOTROPIC) return 1.0;
    win::SIZE window{}, viewport{};
    if (!win::GetWindowExtEx(DC, &window) || !win::GetViewportExtEx(DC, &viewport)) return 1.0;
    // Isotropic: the smaller of the two axes' ratios.
    return std::min(static_cast<double>(viewport.cx) / window.cx,
                    static_cast<double>(viewport.cy) / window.cy);
}

int ScaledLength(int Logical, double Scale) {
    const std::int64_t steps = Steps(Scale);
    // round(Logical * steps / 120), halves up, as the DC maps.
    const std::int64_t twice = 2 * std::int64_t{Logical} * steps + kDeviceScaleSteps;
    const std::int64_t den = 2 * std::int64_t{kDeviceScaleSteps};
    // Division truncates towards zero, so negative remainders need one less. Length -1 at 1.25
    // gives -180 / 240 = 0, corrected to -1.
    const std::int64_t q = twice / den - (twice % den != 0 && twice < 0 ? 1 : 0);
    return win::ClampToInt(q);
}

} // namespace vcl
