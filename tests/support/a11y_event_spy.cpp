#include "tests/support/a11y_event_spy.h"

#include <QAccessible>

std::vector<TValueEvent>& ValueEvents() {
    static std::vector<TValueEvent> events;
    return events;
}

// Replaces Qt's own definition for the whole program, the calls from Qt's
// widgets included.
void QAccessible::updateAccessibility(QAccessibleEvent* Event) {
    if (Event->type() == QAccessible::ValueChanged)
        ValueEvents().push_back(
            {Event->object(), static_cast<QAccessibleValueChangeEvent*>(Event)->value()});
}
