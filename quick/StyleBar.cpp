/*
 * Measures the running style's ProgressBar by creating one from inline QML, and caches the result
 * as a dynamic property of the engine.
 */
#include "quick/StyleBar.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QVariant>

#include <memory>

namespace kestro {

namespace {

// Kept on the engine, so the size goes with it.
constexpr char kCached[] = "_kestroStyleBarSize";

} // namespace

QSizeF StyleBarSize(const QObject& Declared) {
    QQmlEngine* engine = qmlEngine(&Declared);
    if (!engine) return {};
    const QVariant cached = engine->property(kCached);
    if (cached.isValid()) return cached.toSizeF();
    QQmlComponent component(engine);
    component.setData("import QtQuick.Controls\nProgressBar {}\n", QUrl());
    // create() leaves ownership with the caller; the bar lives only until its size has been read.
    const std::unique_ptr<QObject> bar(component.isError() ? nullptr : component.create());
    QSizeF size;
    if (bar) {
        size = QSizeF(bar->property("implicitWidth").toReal(),
                      bar->property("implicitHeight").toReal());
    } else {
        qmlWarning(&Declared) << "no implicit size without pictures: the style's ProgressBar "
                              << "does not load: " << component.errorString().trimmed();
    }
    // A failure is cached too: the variant holding an empty size is still valid, so later calls
    // return early and do not warn again.
    engine->setProperty(kCached, size);
    return size;
}

} // namespace kestro
