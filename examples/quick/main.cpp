// Shows three downloads with the bars of the QML module KestroProgress. The
// bars' skins come from an image provider, drawn here.
//   downloads [MILLISECONDS]        quits after that long (for tests)
//   downloads --grab FILE           saves a picture of the window and quits
#include <QGuiApplication>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QTimer>

namespace {

// "track": two stacked images, a grey track above a blue fill with rounded
// caps of 6 pixels; "done", "rest": stripes; "frame": a thin frame.
class SkinProvider : public QQuickImageProvider {
public:
    SkinProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        QImage image;
        if (id == QLatin1String("track")) {
            image = Canvas(40, 40);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 210, 210));
            p.drawRoundedRect(QRectF(0, 0, 40, 20), 6, 6);
            p.setBrush(QColor(40, 120, 230));
            p.drawRoundedRect(QRectF(0, 20, 40, 20), 6, 6);
        } else if (id == QLatin1String("done") || id == QLatin1String("rest")) {
            const bool done = id == QLatin1String("done");
            image = Canvas(16, 20);
            image.fill(done ? QColor(60, 110, 200) : QColor(200, 200, 200));
            QPainter p(&image);
            p.setPen(QPen(done ? QColor(90, 150, 240) : QColor(225, 225, 225), 4));
            p.drawLine(0, 20, 16, 0);
        } else if (id == QLatin1String("frame")) {
            image = Canvas(20, 20);
            QPainter p(&image);
            p.setPen(QPen(QColor(0, 0, 0, 120), 2));
            p.drawRect(QRectF(1, 1, 18, 18));
        }
        if (size) *size = image.size();
        return image;
    }

private:
    static QImage Canvas(int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImageProvider(QStringLiteral("skins"), new SkinProvider);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    const QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == QLatin1String("--grab")) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QTimer::singleShot(300, &app, [window, file = args[2]] {
            QCoreApplication::exit(window && window->grabWindow().save(file) ? 0 : 1);
        });
    } else if (args.size() > 1) {
        QTimer::singleShot(args[1].toInt(), &app, &QCoreApplication::quit);
    }
    return app.exec();
}
