// The Qt Quick tests' program: Qt Quick Test runs every tst_*.qml of
// tests/quick_qml. Before the first test it gives the QML engine the crafted
// skins, as an image provider ("image://skin/...") and as files in a scratch
// folder (the context property skinFolder), so that one test can read the
// same picture through either door; deviceGrabber, whose grab(item) gives an
// item's pixels as the screen has them; and counters, whose renders(bar) and
// steps(bar) tell what a bar has done. Qt Quick Test's grabImage
// (Qt 6.4) cuts the item's logical rectangle out of the window's device
// pixels, which is right only at scale 1.
#include "tests/quick_counters.h"
#include "tests/quick_skins.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQuickTest>

namespace {

class SkinProvider : public QQuickImageProvider {
public:
    SkinProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        const QImage image = quickskins::Skin(id);
        if (size) *size = image.size();
        return image;
    }
};

class DeviceImage : public QObject {
    Q_OBJECT
    Q_PROPERTY(int width READ width CONSTANT)
    Q_PROPERTY(int height READ height CONSTANT)

public:
    explicit DeviceImage(QImage Image) : m_image(std::move(Image)) {}
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // The device pixel at (x, y); transparent outside.
    Q_INVOKABLE QColor pixel(int x, int y) const {
        return m_image.valid(x, y) ? m_image.pixelColor(x, y) : QColor(Qt::transparent);
    }

private:
    QImage m_image;
};

class DeviceGrabber : public QObject {
    Q_OBJECT

public:
    // The item's rectangle of a fresh frame of its window, in device pixels.
    Q_INVOKABLE QObject* grab(QQuickItem* item) const {
        if (!item || !item->window()) return nullptr;
        const QImage frame = item->window()->grabWindow();
        const qreal dpr = item->window()->effectiveDevicePixelRatio();
        const QRectF logical = item->mapRectToScene(item->boundingRect());
        const QRect device(qRound(logical.x() * dpr), qRound(logical.y() * dpr),
                           qRound(logical.width() * dpr), qRound(logical.height() * dpr));
        auto* image = new DeviceImage(frame.copy(device));
        QQmlEngine::setObjectOwnership(image, QQmlEngine::JavaScriptOwnership);
        return image;
    }
};

class Counters : public QObject {
    Q_OBJECT

public:
    // Pictures made and steps taken by a bar (the control or its content
    // item); -1 for anything else.
    Q_INVOKABLE int renders(QObject* bar) const { return quickcounters::Renders(bar); }
    Q_INVOKABLE int steps(QObject* bar) const { return quickcounters::Steps(bar); }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImageProvider(QStringLiteral("skin"), new SkinProvider);
        for (const QString& name : quickskins::Names())
            quickskins::Skin(name).save(m_dir.filePath(name + QStringLiteral(".png")));
        engine->rootContext()->setContextProperty(
            QStringLiteral("skinFolder"), QUrl::fromLocalFile(m_dir.path() + QLatin1Char('/')));
        engine->rootContext()->setContextProperty(QStringLiteral("deviceGrabber"), &m_grabber);
        engine->rootContext()->setContextProperty(QStringLiteral("counters"), &m_counters);
    }

private:
    QTemporaryDir m_dir;
    DeviceGrabber m_grabber;
    Counters m_counters;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(quick, Setup)

#include "quick_test_main.moc"
