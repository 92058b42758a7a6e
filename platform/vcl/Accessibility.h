// Hands what windowed controls say about themselves (AccessibleRole,
// AccessibleName, AccessibleValue of TWinControl) to the widget toolkit's
// accessibility layer, which the desktop's screen readers read.
#pragma once

#include "platform/vcl/Controls.h"

namespace vcl {

// Puts the framework's answers in front of the toolkit's own ones. Does
// nothing before the Qt application object exists; TApplication::Initialize
// calls it, and a program or test that makes its own application object
// calls it after that, before its first window. Safe to call again.
void InstallAccessibility();

// Tells listening assistive technology that Control's value changed (a
// screen reader may announce it). Nothing happens while Control has no
// window or no value.
void AccessibleValueChanged(TWinControl* Control);

} // namespace vcl
