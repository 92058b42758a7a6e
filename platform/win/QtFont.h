// The Qt side of the Windows layer's fonts: the Qt font a LOGFONTA stands for
// (family substitution included; see Text.cpp). The framework gives its
// widgets the same font, so widget text and text drawn through a device
// context look alike.
#pragma once

#include <QFont>

#include "platform/win/Windows.h"

namespace win {

QFont ToQFont(const LOGFONTA& logFont);

} // namespace win
