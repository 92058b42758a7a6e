// The Qt Quick tests' program: Qt Quick Test runs every tst_*.qml of
// tests/quick_qml. Before the first test it gives the QML engine the crafted
// skins, as an image provider ("image://skin/...") and as files in a scratch
// folder (the context property skinFolder), so that one test can read the
// same picture through either door.
#include "tests/quick_skins.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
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

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImageProvider(QStringLiteral("skin"), new SkinProvider);
        for (const QString& name : quickskins::Names())
            quickskins::Skin(name).save(m_dir.filePath(name + QStringLiteral(".png")));
        engine->rootContext()->setContextProperty(
            QStringLiteral("skinFolder"), QUrl::fromLocalFile(m_dir.path() + QLatin1Char('/')));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(quick, Setup)

#include "quick_test_main.moc"
