#include "platform/vcl/AccessibleControl.h"

#include "platform/vcl/WinControlWidget.h"

namespace vcl {

namespace {

QAccessible::Role ToQtRole(TAccessibleRole Role) {
    switch (Role) {
    case arWindow:
        return QAccessible::Window;
    case arGrouping:
        return QAccessible::Grouping;
    case arStaticText:
        return QAccessible::StaticText;
    case arProgressBar:
        return QAccessible::ProgressBar;
    case arSlider:
        return QAccessible::Slider;
    case arDefault:
    case arClient:
        break;
    }
    return QAccessible::Client;
}

} // namespace

AccessibleControl::AccessibleControl(WinControlWidget* Widget)
    : QAccessibleWidget(Widget, ToQtRole(Widget->Control()->AccessibleRole())) {}

TWinControl* AccessibleControl::Control() const {
    // The widget is detached before its control goes, and while Qt takes it
    // down it is no longer ours: either way the control is out of reach.
    auto* own = dynamic_cast<WinControlWidget*>(widget());
    return own ? own->Control() : nullptr;
}

bool AccessibleControl::Value(TAccessibleValue& Value) const {
    TWinControl* c = Control();
    return c && c->AccessibleValue(Value);
}

QAccessible::Role AccessibleControl::role() const {
    TWinControl* c = Control();
    return c ? ToQtRole(c->AccessibleRole()) : QAccessibleWidget::role();
}

QString AccessibleControl::text(QAccessible::Text Type) const {
    TWinControl* c = Control();
    if (!c) return QAccessibleWidget::text(Type);
    switch (Type) {
    case QAccessible::Name: {
        const std::string name = c->AccessibleName();
        if (!name.empty()) return QString::fromStdString(name);
        break;
    }
    case QAccessible::Value:
    case QAccessible::Description: {
        // The accessibility bus has no field for a value's own text, so
        // screen readers get it as the description as well.
        TAccessibleValue v;
        if (c->AccessibleValue(v)) return QString::fromStdString(v.Text);
        break;
    }
    default:
        break;
    }
    return QAccessibleWidget::text(Type);
}

QAccessible::State AccessibleControl::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Focusable means reachable with the Tab key; a click may still focus
    // the widget.
    TWinControl* c = Control();
    if (c && !c->TabStop()) s.focusable = false;
    return s;
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType Type) {
    if (Type == QAccessible::ValueInterface) {
        TAccessibleValue v;
        return Value(v) ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    }
    return QAccessibleWidget::interface_cast(Type);
}

QVariant AccessibleControl::currentValue() const {
    TAccessibleValue v;
    return Value(v) ? QVariant(v.Value) : QVariant();
}

QVariant AccessibleControl::maximumValue() const {
    TAccessibleValue v;
    return Value(v) ? QVariant(v.Maximum) : QVariant();
}

QVariant AccessibleControl::minimumValue() const {
    TAccessibleValue v;
    return Value(v) ? QVariant(v.Minimum) : QVariant();
}

QVariant AccessibleControl::minimumStepSize() const {
    TAccessibleValue v;
    return Value(v) ? QVariant(1) : QVariant();
}

QAccessibleInterface* AccessibleControlFactory(const QString& ClassName, QObject* Object) {
    (void)ClassName;
    // Only our own widgets: a standard control is Qt's widget, described by
    // Qt, and Qt may ask for its description while it is still being made,
    // before the control could be told.
    auto* own = dynamic_cast<WinControlWidget*>(Object);
    if (!own || !own->Control() || own->Control()->AccessibleRole() == arDefault) return nullptr;
    return new AccessibleControl(own);
}

} // namespace vcl
