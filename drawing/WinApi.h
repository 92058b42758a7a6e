// The one door from the drawing support to the Windows calls it makes
// (blending, text output, background mode, library look-up).
#pragma once

#include "platform/win/IntMath.h"
#include "platform/win/Windows.h"
