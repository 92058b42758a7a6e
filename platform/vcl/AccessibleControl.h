// The Qt accessibility interface of a windowed control that describes itself
// (its AccessibleRole is not arDefault), and the factory that Qt asks for
// every object. Internal to the framework (Qt only here).
#pragma once

#include "platform/vcl/Controls.h"

#include <QAccessibleWidget>

namespace vcl {

class WinControlWidget;

class AccessibleControl : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // Asks Widget's control on every call: Qt drops this interface when the
    // widget goes, and the widget is detached before its control goes.
    explicit AccessibleControl(WinControlWidget* Widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text Type) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    QVariant currentValue() const override;
    // Values are shown, not edited, through this interface.
    void setCurrentValue(const QVariant& Value) override { (void)Value; }
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    // Null once the widget has been detached from its control.
    TWinControl* Control() const;
    bool Value(TAccessibleValue& Value) const;
};

// A QAccessible::InterfaceFactory: an AccessibleControl for the widget of a
// self-painted control or form that describes itself, else null so that
// Qt's own factories answer.
QAccessibleInterface* AccessibleControlFactory(const QString& ClassName, QObject* Object);

} // namespace vcl
