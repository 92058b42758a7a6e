// The pictures a Qt Quick bar is given as URLs: a local file, qrc: or an
// image provider's image://host/id, read on the GUI thread when the item
// needs them.
#pragma once

#include <QImage>
#include <QUrl>

class QObject;

namespace kestro {

// Reads the picture at Url, resolved against the context of Declared, the
// control as the user wrote it: a relative URL was written there. A URL that
// gives no picture leaves a warning at the user's line naming Property and
// the URL, and a null image.
QImage LoadPicture(const QObject& Declared, const QUrl& Url, const char* Property);

} // namespace kestro
