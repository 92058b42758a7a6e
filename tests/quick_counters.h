// What a Qt Quick bar has done, as its tests read it: the pictures made and
// the steps taken, kept by a child object of the control's content item,
// which none of the module's QML types shows.
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QVariant>

namespace quickcounters {

// The counters of Control, a KestroProgressBar or KestroAniProgressBar or
// its content item; null where there are none.
inline QObject* Of(const QObject* Control) {
    if (!Control) return nullptr;
    const QObject* item = Control;
    if (auto* content = Control->property("contentItem").value<QQuickItem*>()) item = content;
    return item->findChild<QObject*>(QStringLiteral("kestroBarCounters"),
                                     Qt::FindDirectChildrenOnly);
}

// -1 where there is no such counter.
inline int Count(const QObject* Control, const char* Name) {
    const QObject* counters = Of(Control);
    const QVariant value = counters ? counters->property(Name) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

inline int Renders(const QObject* Control) {
    return Count(Control, "renderCount");
}
inline int Steps(const QObject* Control) {
    return Count(Control, "stepCount");
}

} // namespace quickcounters
