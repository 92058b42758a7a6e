// The framework's bridge to Qt: the Qt font, colour and text a framework
// value stands for. Only the framework's own sources include it; the controls above
// the framework never see Qt.
#pragma once

#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace vcl {

// Widgets get the very font that text drawn through a device context gets.
QFont ToQFont(TFont* Font);
// System colours resolved to their current value.
QColor ToQColor(TColor Color);
// The framework's strings are UTF-8.
inline QString ToQString(const std::string& S) {
    return QString::fromStdString(S);
}

} // namespace vcl
