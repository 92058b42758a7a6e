// The pictures a Qt Quick bar is given as URLs: a local file, qrc: or an
// image provider's image://host/id, read on the GUI thread when the item
// needs them.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

class QObject;

namespace kestro {

// The file to read for File on a screen of Scale, as Qt's Image and QIcon
// choose it: above 1, File with "@Nx" before its suffix for N from Scale
// rounded up (at most 9) down to 2, the first that exists; otherwise File.
// Ratio, when given, gets the chosen file's N (1 for File itself).
QString DenserFile(const QString& File, qreal Scale, qreal* Ratio = nullptr);

// Reads the picture at Url, resolved against the context of Declared, the
// control as the user wrote it: a relative URL was written there. For a
// screen of Scale a local or qrc: file's "@Nx" picture is read where there
// is one (DenserFile), with devicePixelRatio N: a picture of its logical
// size. A URL that gives no picture leaves a warning at the user's line
// naming Property and the URL, and a null image.
QImage LoadPicture(const QObject& Declared, const QUrl& Url, const char* Property,
                   qreal Scale = 1.0);

} // namespace kestro
