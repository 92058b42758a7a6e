/*
 * Turns a URL written in QML into a QImage. LoadPicture resolves the URL, then takes one of two
 * paths: an image URL goes to the engine's provider named by its host, anything else is read as a
 * file through QImageReader, once DenserFile has picked the variant for the scale. Both paths meet
 * in one check, where a null image becomes a QML warning.
 */
#include "quick/PictureLoader.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQmlInfo>
#include <QQuickImageProvider>

#include <algorithm>
#include <cmath>

namespace kestro {

QString DenserFile(const QString& File, qreal Scale, qreal* Ratio) {
    if (Ratio) *Ratio = 1.0;
    // Negated so that a NaN scale returns here too and never reaches the cast to int below.
    if (!(Scale > 1.0) || File.isEmpty()) return File;
    // The suffix's dot, in the file's own name (not in a folder's).
    const qsizetype slash = File.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = File.lastIndexOf(QLatin1Char('.'));
    // No dot in the name itself: "a.b/pic" has its slash at 3 and its dot at 1, so the mark goes
    // last, as in "a.b/pic@2x".
    if (dot <= slash) dot = File.size();
    // A scale of 2.5 tries @3x, then @2x. The limit applies before the cast, which keeps a huge
    // scale within int.
    const int top = static_cast<int>(std::min<qreal>(std::ceil(Scale), 9));
    for (int n = top; n > 1; --n) {
        QString candidate = File;
        candidate.insert(dot, QStringLiteral("@%1x").arg(n));
        if (QFile::exists(candidate)) {
            if (Ratio) *Ratio = n;
            return candidate;
        }
    }
    return File;
}

QImage LoadPicture(const QObject& Declared, const QUrl& Url, const char* Property, qreal Scale) {
    if (Url.isEmpty()) return {};
    // The control's context, not that of the control's own file.
    const QQmlContext* context = qmlContext(&Declared);
    const QUrl resolved = context ? context->resolvedUrl(Url) : Url;
    QImage image;
    QString why;
    if (resolved.scheme() == QLatin1String("image")) {
        QQmlEngine* engine = qmlEngine(&Declared);
        auto* provider =
            engine ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(resolved.host()))
                   : nullptr;
        const QString id = resolved.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        QSize size;
        if (!provider)
            why = QStringLiteral("no image provider \"%1\"").arg(resolved.host());
        else if (provider->imageType() == QQmlImageProviderBase::Image)
            image = provider->requestImage(id, &size, QSize());
        else if (provider->imageType() == QQmlImageProviderBase::Pixmap)
            image = provider->requestPixmap(id, &size, QSize()).toImage();
        else
            why = QStringLiteral("the image provider gives neither images nor pixmaps");
    } else {
        const QString file = QQmlFile::urlToLocalFileOrQrc(resolved);
        if (file.isEmpty()) {
            why = QStringLiteral("only local files, qrc: and image providers are read");
        } else {
            // With an @2x file this becomes 2, and its 200 by 40 pixels then measure 100 by 20
            // logical ones.
            qreal ratio = 1.0;
            QImageReader reader(DenserFile(file, Scale, &ratio));
            image = reader.read();
            if (image.isNull())
                why = reader.errorString();
            else
                image.setDevicePixelRatio(ratio);
        }
    }
    if (image.isNull()) {
        // A provider can return a null image without giving a reason.
        if (why.isEmpty()) why = QStringLiteral("no picture");
        qmlWarning(&Declared) << Property << ": cannot read " << resolved.toString() << ": " << why;
    }
    return image;
}

} // namespace kestro
