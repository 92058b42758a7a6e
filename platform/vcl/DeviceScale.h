// Device scale of a device context: how many device pixels a logical unit
// covers. A window's paint buffer on a high-density screen is made at device
// size and drawn on in logical units, so controls stay crisp without knowing.
#pragma once

#include "platform/win/Windows.h"

namespace vcl {

// Scales are kept as a whole number of these steps (1/120: 1.25, 1.5, 1.75,
// 2.25 ... are exact), and limited to [kMinDeviceScale, kMaxDeviceScale].
constexpr int kDeviceScaleSteps = 120;
constexpr double kMinDeviceScale = 0.25;
constexpr double kMaxDeviceScale = 8.0;

// Sets DC's mapping to Scale (clamped to the range above; 1 when Scale is
// not a finite number): MM_TEXT at 1, MM_ISOTROPIC otherwise.
void SetDCScale(win::HDC DC, double Scale);
// The scale DC maps by; 1 for an unmapped DC or a bad handle.
double DCScale(win::HDC DC);
// Device pixels a logical length covers at Scale from 0, as the DC rounds.
int ScaledLength(int Logical, double Scale);

} // namespace vcl
