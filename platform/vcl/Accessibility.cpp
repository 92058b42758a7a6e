#include "platform/vcl/Accessibility.h"
#include "platform/vcl/QtBridge.h"

#include "platform/vcl/AccessibleControl.h"

#include <QAccessible>
#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace vcl {

void InstallAccessibility() {
    // Qt asks the factory installed last first, and the application object
    // installs the one for Qt's own widgets when it is made: ours goes in
    // after that, and to the end again on every call.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QAccessible::removeFactory(&AccessibleControlFactory);
    QAccessible::installFactory(&AccessibleControlFactory);
}

void AccessibleValueChanged(TWinControl* Control) {
    if (!Control || !QtWidget(Control)) return;
    TAccessibleValue v;
    if (!Control->AccessibleValue(v)) return;
    QAccessibleValueChangeEvent event(QtWidget(Control), QVariant(v.Value));
    QAccessible::updateAccessibility(&event);
}

} // namespace vcl
