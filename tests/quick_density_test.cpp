// @Nx pictures in Qt Quick: which file is read for a scale (as Qt's Image
// and QIcon choose), that the item draws the chosen file's own device
// pixels with its size in logical pixels, and that a window moved to a
// screen of another scale reads the file for that scale. The 1x, 2x and 3x
// files are of different colours, and the 2x file's odd and even rows and
// columns differ, so the pixels tell which file was drawn and how.
//
// The program has its own main: Qt is started on the offscreen platform
// with three screens side by side (a configuration file written at start-up
// and passed as a platform argument), scaled 1, 2 and 3 by Qt's own
// per-screen factors.
#include "quick/PictureLoader.h"

#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 12, kThick = 6, kMargin = 3;

// Device pixel (X, Y) of the stacked images at Ratio: blue tells the
// density, red the column (odd ones marked), green the row (odd ones
// marked).
QRgb SkinAt(int X, int Y, int Ratio) {
    const int cap = kMargin * Ratio, width = kWidth * Ratio;
    const int part = X < cap ? 40 : X >= width - cap ? 200 : 120;
    return qRgb(part + (X % 2) * 10, (Y % (kThick * Ratio)) * 6 + (Y % 2) * 3, 50 * Ratio);
}

QImage SkinImage(int Ratio) {
    QImage img(kWidth * Ratio, 2 * kThick * Ratio, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, SkinAt(x, y, Ratio));
    return img;
}

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void Touch(const QString& Path) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << Path.toStdString();
}

TEST(QuickDenserFile, PicksAsQtsImageDoes) {
    const QString d = Folder().filePath(QStringLiteral("pick"));
    ASSERT_TRUE(QDir().mkpath(d));
    // a: 1x, 2x and 3x; b: 1x and 3x; c: 1x only; "v.1/e": no suffix, in a
    // folder with a dot.
    for (const char* f : {"a.png", "a@2x.png", "a@3x.png", "b.png", "b@3x.png", "c.png"})
        Touch(d + "/" + f);
    ASSERT_TRUE(QDir().mkpath(d + "/v.1"));
    Touch(d + "/v.1/e");
    Touch(d + "/v.1/e@2x");
    struct Case {
        const char* file;
        double scale;
        const char* want;
        double ratio;
    };
    const Case cases[] = {
        {"a.png", 1.0, "a.png", 1},
        {"a.png", 0.5, "a.png", 1},
        {"a.png", 1.25, "a@2x.png", 2},
        {"a.png", 1.5, "a@2x.png", 2},
        {"a.png", 2.0, "a@2x.png", 2},
        {"a.png", 2.5, "a@3x.png", 3},
        {"a.png", 3.0, "a@3x.png", 3},
        {"a.png", 4.0, "a@3x.png", 3},
        // Only files at or below the scale rounded up are looked for.
        {"b.png", 1.5, "b.png", 1},
        {"b.png", 2.0, "b.png", 1},
        {"b.png", 2.25, "b@3x.png", 3},
        {"c.png", 3.0, "c.png", 1},
        {"v.1/e", 2.0, "v.1/e@2x", 2},
        {"v.1/e", 1.0, "v.1/e", 1},
    };
    for (const Case& c : cases) {
        qreal ratio = 0;
        const QString got = kestro::DenserFile(d + "/" + c.file, c.scale, &ratio);
        EXPECT_EQ(got.toStdString(), (d + "/" + c.want).toStdString())
            << c.file << " at " << c.scale;
        EXPECT_EQ(ratio, c.ratio) << c.file << " at " << c.scale;
    }
}

QScreen* ScreenNamed(const QString& Name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == Name) return s;
    return nullptr;
}

// The skin's files: name.png, name@2x.png and name@3x.png.
QString WriteSkin() {
    const QString d = Folder().filePath(QStringLiteral("skin"));
    EXPECT_TRUE(QDir().mkpath(d));
    EXPECT_TRUE(SkinImage(1).save(d + "/bar.png"));
    EXPECT_TRUE(SkinImage(2).save(d + "/bar@2x.png"));
    EXPECT_TRUE(SkinImage(3).save(d + "/bar@3x.png"));
    return d + "/bar.png";
}

std::unique_ptr<QQuickView> BarView(const QString& File, QScreen* Screen) {
    auto view = std::make_unique<QQuickView>();
    view->setScreen(Screen);
    view->setPosition(Screen->geometry().topLeft() + QPoint(10, 10));
    QQmlComponent component(view->engine());
    component.setData(QStringLiteral("import QtQuick\nimport KestroProgress\n"
                                     "Item { width: 40; height: 20\n"
                                     "KestroProgressBar { x: 0; y: 0; from: 0; to: 100; value: 0;"
                                     " showText: false; margin: %1; images: \"%2\" } }")
                          .arg(kMargin)
                          .arg(QUrl::fromLocalFile(File).toString())
                          .toUtf8(),
                      QUrl());
    QObject* root = component.isError() ? nullptr : component.create();
    if (!root) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    view->setContent(QUrl(), &component, root);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) ADD_FAILURE() << "not exposed";
    return view;
}

QQuickItem* Bar(QQuickView& View) {
    return View.rootObject()->childItems().value(0);
}

// The bar's device pixels are the file for Ratio's own track half.
::testing::AssertionResult ShowsFile(QQuickView& View, int Ratio) {
    const QImage frame = View.grabWindow().convertToFormat(QImage::Format_RGB32);
    const int s = static_cast<int>(View.effectiveDevicePixelRatio());
    for (int y = 0; y < kThick * s; ++y)
        for (int x = 0; x < kWidth * s; ++x)
            if (frame.pixel(x, y) != SkinAt(x, y, Ratio))
                return ::testing::AssertionFailure()
                       << "at scale " << s << ", device pixel " << x << "," << y << " is "
                       << std::hex << frame.pixel(x, y) << ", the " << Ratio << "x file's "
                       << SkinAt(x, y, Ratio);
    return ::testing::AssertionSuccess();
}

TEST(QuickDensePictures, TheFileForTheScaleIsDrawnInItsOwnPixels) {
    const QString file = WriteSkin();
    for (int ratio : {1, 2, 3}) {
        QScreen* screen = ScreenNamed(QString::number(ratio) + "x");
        ASSERT_TRUE(screen);
        auto view = BarView(file, screen);
        ASSERT_TRUE(view);
        ASSERT_EQ(view->effectiveDevicePixelRatio(), ratio);
        QQuickItem* bar = Bar(*view);
        ASSERT_TRUE(bar);
        // Sized in logical pixels, whichever file was read.
        EXPECT_EQ(bar->implicitHeight(), kThick) << ratio;
        EXPECT_GE(bar->implicitWidth(), kWidth) << ratio;
        bar->setSize(QSizeF(kWidth, kThick));
        EXPECT_TRUE(ShowsFile(*view, ratio));
    }
}

TEST(QuickDensePictures, AWindowMovedToAnotherScaleReadsItsFile) {
    const QString file = WriteSkin();
    auto view = BarView(file, ScreenNamed("1x"));
    ASSERT_TRUE(view);
    QQuickItem* bar = Bar(*view);
    bar->setSize(QSizeF(kWidth, kThick));
    EXPECT_TRUE(ShowsFile(*view, 1));
    for (int ratio : {2, 3, 1}) {
        QScreen* screen = ScreenNamed(QString::number(ratio) + "x");
        view->setScreen(screen);
        view->setPosition(screen->geometry().topLeft() + QPoint(10, 10));
        for (int i = 0; i < 50 && view->effectiveDevicePixelRatio() != ratio; ++i)
            QTest::qWait(10);
        ASSERT_EQ(view->effectiveDevicePixelRatio(), ratio);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ShowsFile(*view, ratio)) << "moved to the " << ratio << "x screen";
        EXPECT_EQ(bar->implicitHeight(), kThick);
    }
}

// The item shows what the widget shows given the picture Qt would read
// for the scale, at 1x, 1.5x and 2x.
TEST(QuickDensePictures, TheItemShowsWhatTheWidgetShows) {
    const QString file = WriteSkin();
    for (const char* name : {"1x", "1.5x", "2x"}) {
        QScreen* screen = ScreenNamed(QString::fromLatin1(name));
        ASSERT_TRUE(screen) << name;
        auto view = BarView(file, screen);
        ASSERT_TRUE(view);
        const qreal s = view->effectiveDevicePixelRatio();
        ASSERT_EQ(s, QString::fromLatin1(name).chopped(1).toDouble()) << name;
        QQuickItem* bar = Bar(*view);
        bar->setProperty("value", 40);
        bar->setSize(QSizeF(30, kThick));
        const QImage frame = view->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QSize device(qRound(30 * s), qRound(kThick * s));
        const QImage item = frame.copy(QRect(QPoint(0, 0), device));

        qreal ratio = 1;
        QPixmap picture(kestro::DenserFile(file, s, &ratio));
        picture.setDevicePixelRatio(ratio);
        KestroProgressWidget widget;
        widget.setImages(picture);
        widget.setMargin(kMargin);
        widget.setTextVisible(false);
        widget.setRange(0, 100);
        widget.setValue(40);
        widget.resize(30, kThick);
        QImage shot(device, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(s);
        widget.render(&shot);
        const QImage painted = shot.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(item.size(), painted.size()) << name;
        for (int y = 0; y < item.height(); ++y)
            for (int x = 0; x < item.width(); ++x)
                ASSERT_EQ(item.pixel(x, y), painted.pixel(x, y))
                    << name << ": device pixel " << x << "," << y;
    }
}

// The animated bar's pattern file: its @2x picture at scale 2, in its own
// device pixels (a colour per device column, odd rows marked).
TEST(QuickDensePictures, TheAnimatedBarsPatternIsReadAtTheScale) {
    const QString d = Folder().filePath(QStringLiteral("ani"));
    ASSERT_TRUE(QDir().mkpath(d));
    for (int ratio : {1, 2}) {
        QImage img(4 * ratio, kThick * ratio, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgb(20 + 25 * x, (y % 2) * 100, 50 * ratio));
        ASSERT_TRUE(img.save(d + (ratio == 1 ? "/main.png" : "/main@2x.png")));
    }
    auto view = std::make_unique<QQuickView>();
    QScreen* screen = ScreenNamed(QStringLiteral("2x"));
    view->setScreen(screen);
    view->setPosition(screen->geometry().topLeft() + QPoint(10, 10));
    QQmlComponent component(view->engine());
    component.setData(QStringLiteral("import QtQuick\nimport KestroProgress\n"
                                     "Item { width: 40; height: 20\n"
                                     "KestroAniProgressBar { x: 0; y: 0; from: 0; to: 100;"
                                     " value: 100; showText: false; mainBitmap: \"%1\" } }")
                          .arg(QUrl::fromLocalFile(d + "/main.png").toString())
                          .toUtf8(),
                      QUrl());
    QObject* root = component.create();
    ASSERT_TRUE(root) << component.errorString().toStdString();
    view->setContent(QUrl(), &component, root);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* bar = Bar(*view);
    EXPECT_EQ(bar->implicitHeight(), kThick);
    bar->setSize(QSizeF(20, kThick));
    const QImage frame = view->grabWindow().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 2 * kThick; ++y) {
        std::vector<int> reds;
        for (int x = 0; x < 40; ++x) {
            const QRgb p = frame.pixel(x, y);
            ASSERT_EQ(qBlue(p), 100) << "the 2x file at " << x << "," << y;
            ASSERT_EQ(qGreen(p), (y % 2) * 100) << x << "," << y;
            reds.push_back(qRed(p));
        }
        // Eight device columns, each its own colour, repeating.
        for (int x = 8; x < 40; ++x)
            ASSERT_EQ(reds[static_cast<std::size_t>(x)], reds[static_cast<std::size_t>(x - 8)]);
        EXPECT_NE(reds[0], reds[1]) << "row " << y;
    }
}

QByteArray ScreensConfig() {
    QJsonArray screens;
    for (const char* r : {"1x", "2x", "3x", "1.5x"})
        screens.append(QJsonObject{{"name", QString::fromLatin1(r)},
                                   {"x", static_cast<int>(screens.size()) * 1000},
                                   {"y", 0},
                                   {"width", 1000},
                                   {"height", 800},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1}});
    return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

} // namespace

// Qt reads its platform arguments when the application object is made, so
// it is made here, on screens from a file written for this run.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("screens.json");
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(ScreensConfig()) < 0) {
        std::fprintf(stderr, "cannot write the screen configuration\n");
        return 1;
    }
    file.close();
    qputenv("QML_IMPORT_PATH", PD_QML_DIR);
    // Qt's own scaling per screen, as a desktop of mixed screens sets it.
    qputenv("QT_SCREEN_SCALE_FACTORS", "1x=1;2x=2;3x=3;1.5x=1.5");
    std::string name = argv[0];
    std::string option = "-platform";
    std::string platform = "offscreen:configfile=" + path.toStdString();
    std::vector<char*> args{name.data(), option.data(), platform.data(), nullptr};
    int count = 3;
    QApplication app(count, args.data());
    return RUN_ALL_TESTS();
}
