// The one door from the drawing support and the two controls to the Windows
// calls they make (blending, text output, background mode, brush origin,
// window regions, library look-up). Neither includes a header of
// platform/win directly.
#pragma once

#include "platform/win/IntMath.h"
#include "platform/win/Windows.h"
