// Records the accessibility value-change events a test program sends.
// Offscreen, Qt drops accessibility events before any handler of its own sees
// them (no platform bridge is active there), so a program that links
// a11y_event_spy.cpp takes over Qt's entry point for them instead.
#pragma once

#include <QObject>
#include <QVariant>

#include <vector>

struct TValueEvent {
    QObject* Object;
    QVariant Value;
};

std::vector<TValueEvent>& ValueEvents();
