// The controls unit: TControl (Control.h), TWinControl (WinControl.h) and
// TCustomControl (CustomControl.h), for code that wants all three.
#pragma once

#include "platform/vcl/Control.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/WinControl.h"
