// The framework's bridge to Qt: the Qt widget, font, colour and text a
// framework value stands for. Only the framework's own sources include it; the controls above
// the framework never see Qt.
#pragma once

#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <string>

namespace vcl {

class TNativeWidget;

// Widgets get the very font that text drawn through a device context gets.
QFont ToQFont(TFont* Font);
// System colours resolved to their current value.
QColor ToQColor(TColor Color);
// A control's native widget is a QWidget; the handle is its address.
inline QWidget* ToQWidget(TNativeWidget* Widget) noexcept {
    return reinterpret_cast<QWidget*>(Widget);
}
inline TNativeWidget* ToNative(QWidget* Widget) noexcept {
    return reinterpret_cast<TNativeWidget*>(Widget);
}
// A windowed control's widget; null until its window exists. (A template, so
// the bridge needs no more of the control than its Widget() handle.)
template <class TControlClass> QWidget* QtWidget(const TControlClass* Control) noexcept {
    return Control ? ToQWidget(Control->Widget()) : nullptr;
}

// The framework's strings are UTF-8.
inline QString ToQString(const std::string& S) {
    return QString::fromStdString(S);
}

} // namespace vcl
