// The framework's bridge to Qt: the Qt font and colour a framework value
// stands for. Only the framework's own sources include it; the controls above
// the framework never see Qt.
#pragma once

#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>

namespace vcl {

// Widgets get the very font that text drawn through a device context gets.
QFont ToQFont(TFont* Font);
// System colours resolved to their current value.
QColor ToQColor(TColor Color);

} // namespace vcl
