// The size a Qt Quick Controls ProgressBar of the running style (Fusion,
// Basic, Material, ...) takes by itself: the bars' implicit size where they
// have no pictures, and their least length where they have. It is read from
// the style's own ProgressBar, made once per engine, so that the bars follow
// whatever style the program runs with.
#pragma once

#include <QSizeF>

class QObject;

namespace kestro {

// The implicit size of the style's ProgressBar lying flat (length, then
// thickness) in the engine of Declared, the control as the user wrote it.
// Empty where Declared has no engine or Qt Quick Controls cannot be loaded;
// then a warning at Declared's line says why, once per engine.
QSizeF StyleBarSize(const QObject& Declared);

} // namespace kestro
