// The pictures a Qt Quick bar is given as URLs: a local file, qrc: or an
// image provider's image://host/id, read on the GUI thread when the item
// needs them.
#pragma once

#include <QImage>
#include <QUrl>

class QQuickItem;

namespace kestro {

// Reads the picture at Url, resolved against the context of the control
// that Item (its content item) shows: a relative URL was written where the
// control was declared. A URL that gives no picture leaves a warning naming
// Property and the URL, and a null image.
QImage LoadPicture(const QQuickItem& Item, const QUrl& Url, const char* Property);

} // namespace kestro
