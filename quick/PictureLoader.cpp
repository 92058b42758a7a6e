#include "quick/PictureLoader.h"

#include <QImageReader>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQmlInfo>
#include <QQuickImageProvider>

namespace kestro {

QImage LoadPicture(const QObject& Declared, const QUrl& Url, const char* Property) {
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
            QImageReader reader(file);
            image = reader.read();
            if (image.isNull()) why = reader.errorString();
        }
    }
    if (image.isNull()) {
        if (why.isEmpty()) why = QStringLiteral("no picture");
        qmlWarning(&Declared) << Property << ": cannot read " << resolved.toString() << ": " << why;
    }
    return image;
}

} // namespace kestro
