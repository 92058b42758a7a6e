// The Qt Quick controls in a real QQuickWindow: a window nobody sees takes
// no steps, and the item's picture is the widget's. Offscreen, with the
// module from the build.
#include "tests/quick_counters.h"
#include "tests/quick_skins.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroBarWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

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

QQuickItem* BarOf(QQuickView& View) {
    return View.rootObject() ? View.rootObject()->childItems().value(0) : nullptr;
}

// A view whose root item holds one bar, made from the QML text Bar; null,
// with the loader's errors as a failure, where the QML does not load.
std::unique_ptr<QQuickView> ViewOf(const QString& Bar) {
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral(PD_QML_DIR));
    view->engine()->addImageProvider(QStringLiteral("skin"), new SkinProvider);
    QQmlComponent component(view->engine());
    component.setData(
        ("import QtQuick\nimport KestroProgress\nItem { width: 220; height: 220\n" + Bar + "\n}")
            .toUtf8(),
        QUrl());
    QObject* root = component.isError() ? nullptr : component.create();
    if (!root) {
        ADD_FAILURE() << "the QML does not load: " << component.errorString().toStdString();
        return nullptr;
    }
    view->setContent(QUrl(), &component, root);
    // The scene in the bars' window colour, as a widget's parent is: the
    // items compose over it where their pictures leave pixels clear.
    view->setColor(QColor(0xfa, 0xfa, 0xfa));
    if (!BarOf(*view)) {
        ADD_FAILURE() << "the QML holds no bar";
        return nullptr;
    }
    return view;
}

int Steps(QQuickItem* Bar) {
    return quickcounters::Steps(Bar);
}

struct BarCase {
    const char* type;
};

void PrintTo(const BarCase& Case, std::ostream* Out) {
    *Out << Case.type;
}

class QuickWindowFrames : public ::testing::TestWithParam<BarCase> {};

// A hidden or minimised window draws no frames, and the bar takes no step
// in it; shown again, the bar goes on.
TEST_P(QuickWindowFrames, AHiddenWindowTakesNoSteps) {
    auto view = ViewOf(QStringLiteral("%1 { width: 200; height: 10; animated: true;"
                                      " animInterval: 10 }")
                           .arg(GetParam().type));
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* bar = BarOf(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > 3; }, 3000));
    view->hide();
    QTest::qWait(20);
    const int hidden = Steps(bar);
    QTest::qWait(300);
    EXPECT_EQ(Steps(bar), hidden);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > hidden + 3; }, 3000));
}

// A busy bar animates without `animated`, and stops with it.
TEST_P(QuickWindowFrames, ABusyBarStepsUntilItIsDone) {
    auto view = ViewOf(
        QStringLiteral("%1 { width: 200; height: 10; indeterminate: true; animInterval: 10 }")
            .arg(GetParam().type));
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* bar = BarOf(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > 3; }, 3000));
    bar->setProperty("indeterminate", false);
    const int done = Steps(bar);
    QTest::qWait(300);
    EXPECT_EQ(Steps(bar), done);
}

// The times on Clock at which a bar took its steps.
class StepTimes : public QObject {
    Q_OBJECT

public:
    StepTimes(QObject* Bar, const QElapsedTimer& Clock) : m_clock(Clock) {
        QObject* counters = quickcounters::Of(Bar);
        if (counters) connect(counters, SIGNAL(stepCountChanged()), this, SLOT(stepped()));
    }
    std::vector<qint64> times;

private slots:
    void stepped() { times.push_back(m_clock.elapsed()); }

private:
    const QElapsedTimer& m_clock;
};

// A bar steps once an interval of the wall clock, also where the interval
// is longer than a frame and no whole number of frames: counted from the
// frame that took the last step, each step would wait for the next frame
// and lose up to a frame (at 60 frames a second, some 63 steps for 83 at
// 24 ms, 44 for 50 at 40 ms, 9 for 10 at 200 ms in 2 s).
TEST_P(QuickWindowFrames, StepsKeepToTheWallClock) {
    const int intervals[] = {24, 40, 200};
    constexpr qint64 kSpan = 2000;
    // How much later than its time a step may come (one late frame), and
    // how much earlier than the first step's lateness.
    constexpr qint64 kLate = 30;
    QString qml;
    for (int interval : intervals)
        qml += QStringLiteral("%1 { width: 200; height: 10; animated: true; animInterval: %2 }\n")
                   .arg(GetParam().type)
                   .arg(interval);
    auto view = ViewOf(qml);
    ASSERT_TRUE(view);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<StepTimes>> bars;
    for (QQuickItem* bar : view->rootObject()->childItems()) {
        bars.push_back(std::make_unique<StepTimes>(bar, clock));
        ASSERT_TRUE(quickcounters::Of(bar));
    }
    ASSERT_EQ(bars.size(), std::size(intervals));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // From each bar's first step, the whole intervals in the span, and a
    // late step's time beyond the last of them.
    auto window = [&](std::size_t i) { return kSpan / intervals[i] * intervals[i] + kLate; };
    auto measured = [&] {
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (bars[i]->times.empty() || clock.elapsed() < bars[i]->times.front() + window(i))
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(measured, 10000));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const std::vector<qint64>& t = bars[i]->times;
        const qint64 end = t.front() + window(i);
        const auto steps =
            std::count_if(t.begin() + 1, t.end(), [end](qint64 at) { return at <= end; });
        const int interval = intervals[i];
        // Every step of the span, none lost; the next may come early by
        // as much as the first came late.
        EXPECT_GE(steps, kSpan / interval) << "at " << interval << " ms";
        EXPECT_LE(steps, (window(i) + kLate) / interval) << "at " << interval << " ms";
    }
}

QImage Shot(QQuickView& View, QQuickItem* Bar) {
    const qreal dpr = View.effectiveDevicePixelRatio();
    return View.grabWindow()
        .copy(QRect(QPoint(0, 0), (Bar->size() * dpr).toSize()))
        .convertToFormat(QImage::Format_RGB32);
}

// A bar at rest that was busy for a while shows what it showed before: the
// pulse back at full strength, the stripes back at their old phase.
TEST(QuickBusyState, LeavingItShowsTheBarAsItWas) {
    struct Row {
        const char* what;
        const char* qml;
    };
    const Row rows[] = {
        {"plain, pictures", "KestroProgressBar { images: \"image://skin/progress\"; margin: 3;"},
        {"plain, skin", "KestroProgressBar {"},
        {"ani, pictures",
         "KestroAniProgressBar { mainBitmap: \"image://skin/main\";"
         " backBitmap: \"image://skin/back\"; foreBitmap: \"image://skin/fore\"; margin: 3;"},
        {"ani, skin", "KestroAniProgressBar {"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto view = ViewOf(QString::fromLatin1(r.qml) +
                           QStringLiteral(" x: 0; y: 0; width: 200; height: 20; value: 0.4;"
                                          " showText: false; animInterval: 5 }"));
        ASSERT_TRUE(view);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QQuickItem* bar = BarOf(*view);
        const QImage before = Shot(*view, bar);
        bar->setProperty("indeterminate", true);
        // Stopped where the stripes (4 or a multiple of 4 columns a tile)
        // are away from where they were.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Steps(bar) > 2 && Steps(bar) % 4 != 0; }, 3000));
        bar->setProperty("indeterminate", false);
        EXPECT_EQ(Shot(*view, bar), before) << "after " << Steps(bar) << " steps";
    }
}

INSTANTIATE_TEST_SUITE_P(BothControls, QuickWindowFrames,
                         ::testing::Values(BarCase{"KestroProgressBar"},
                                           BarCase{"KestroAniProgressBar"}),
                         [](const ::testing::TestParamInfo<BarCase>& Info) {
                             return std::string(Info.param.type);
                         });

// ---- the same pictures as the widget

// One setting, said to the QML control and done to the widget.
struct SameCase {
    const char* name;
    bool ani;
    const char* qml; // properties of the control
    std::function<void(KestroBarWidget&)> widget;
    QSize size = QSize(200, 20);
    // False: neither gets pictures, both draw the skin of their own.
    bool pictures = true;
};

void PrintTo(const SameCase& Case, std::ostream* Out) {
    *Out << Case.name;
}

QPalette Plain() {
    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, QColor(250, 250, 250));
        p.setColor(g, QPalette::WindowText, QColor(20, 20, 20));
        // Unlike any default palette's, so a skin drawn in other colours
        // shows.
        p.setColor(g, QPalette::Base, QColor(0xfc, 0xf0, 0xd8));
        p.setColor(g, QPalette::Highlight, QColor(0x2a, 0x9d, 0x4a));
        p.setColor(g, QPalette::Mid, QColor(0x8a, 0x5a, 0x9a));
    }
    return p;
}

QFont CaptionFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}

class QuickSamePictures : public ::testing::TestWithParam<SameCase> {};

// For the same settings, size and scale, the item shows what the widget
// paints, pixel for pixel.
TEST_P(QuickSamePictures, TheItemShowsTheWidgetsPicture) {
    const SameCase& c = GetParam();
    const QString bar =
        QStringLiteral(
            "%1 { x: 0; y: 0; width: %2; height: %3; from: 0; to: 100; value: 42;"
            " font.family: \"DejaVu Sans\"; font.pixelSize: 12;"
            " palette.window: \"#fafafa\"; palette.windowText: \"#141414\";"
            " palette.disabled.window: \"#fafafa\"; palette.disabled.windowText: \"#141414\";"
            " palette.base: \"#fcf0d8\"; palette.highlight: \"#2a9d4a\"; palette.mid: \"#8a5a9a\";"
            " animInterval: 100000; %4 %5 }")
            .arg(c.ani ? "KestroAniProgressBar" : "KestroProgressBar")
            .arg(c.size.width())
            .arg(c.size.height())
            .arg(!c.pictures ? ""
                 : c.ani     ? "mainBitmap: \"image://skin/main\"; backBitmap: "
                               "\"image://skin/back\"; foreBitmap: \"image://skin/fore\";"
                             : "images: \"image://skin/progress\";")
            .arg(QString::fromLatin1(c.qml));
    auto view = ViewOf(bar);
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const QImage frame = view->grabWindow();
    const qreal dpr = view->effectiveDevicePixelRatio();
    const QImage item =
        frame.copy(QRect(QPoint(0, 0), c.size * dpr)).convertToFormat(QImage::Format_RGB32);

    std::unique_ptr<KestroBarWidget> widget;
    if (!c.pictures) {
        if (c.ani)
            widget = std::make_unique<KestroAniProgressWidget>();
        else
            widget = std::make_unique<KestroProgressWidget>();
    } else if (c.ani) {
        auto* w = new KestroAniProgressWidget;
        w->setMainBitmap(QPixmap::fromImage(quickskins::Skin(QStringLiteral("main"))));
        w->setBackBitmap(QPixmap::fromImage(quickskins::Skin(QStringLiteral("back"))));
        w->setForeBitmap(QPixmap::fromImage(quickskins::Skin(QStringLiteral("fore"))));
        widget.reset(w);
    } else {
        auto* w = new KestroProgressWidget;
        w->setImages(QPixmap::fromImage(quickskins::Skin(QStringLiteral("progress"))));
        widget.reset(w);
    }
    widget->setRange(0, 100);
    widget->setValue(42);
    widget->setFont(CaptionFont());
    widget->setPalette(Plain());
    widget->setAnimInterval(100000);
    widget->resize(c.size);
    c.widget(*widget);
    const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);

    ASSERT_EQ(item.size(), painted.size());
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < item.height(); ++y)
        for (int x = 0; x < item.width(); ++x)
            if (item.pixel(x, y) != painted.pixel(x, y)) {
                if (!differ) first = QPoint(x, y);
                ++differ;
            }
    EXPECT_EQ(differ, 0) << "first at " << first.x() << "," << first.y() << ": item " << std::hex
                         << item.pixel(first) << ", widget " << painted.pixel(first);
}

// A picture given to a bar that showed its skin replaces the whole skin: the
// patterns not given stay empty, as on the widget given the same picture.
TEST(QuickSkin, APictureGivenLaterReplacesTheWholeSkin) {
    auto view = ViewOf(
        QStringLiteral("KestroAniProgressBar { x: 0; y: 0; width: 200; height: 20; value: 0.42;"
                       " showText: false; palette.window: \"#fafafa\"; palette.base: \"#fcf0d8\";"
                       " palette.highlight: \"#2a9d4a\"; palette.mid: \"#8a5a9a\" }"));
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* bar = BarOf(*view);
    const QImage skin = Shot(*view, bar);
    bar->setProperty("mainBitmap", QStringLiteral("image://skin/main"));
    const QImage item = Shot(*view, bar);
    ASSERT_NE(item, skin);

    KestroAniProgressWidget widget;
    widget.setMainBitmap(QPixmap::fromImage(quickskins::Skin(QStringLiteral("main"))));
    widget.setRange(0, 100);
    widget.setValue(42);
    widget.setTextVisible(false);
    widget.setPalette(Plain());
    widget.resize(200, 20);
    EXPECT_EQ(item, widget.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, QuickSamePictures,
    ::testing::Values(
        SameCase{"plain", false, "", [](KestroBarWidget&) {}},
        SameCase{"margin", false, "margin: 3;", [](KestroBarWidget& w) { w.setMargin(3); }},
        SameCase{"stretched", false, "margin: 3; fillStyle: KestroProgressBar.Stretch;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     static_cast<KestroProgressWidget&>(w).setFillStyle(
                         KestroProgressWidget::psStretch);
                 }},
        SameCase{"caption left", false,
                 "textAlignment: KestroProgressBar.AlignLeft; textXOffset: 4;",
                 [](KestroBarWidget& w) {
                     w.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                     w.setTextXOffset(4);
                 }},
        SameCase{"caption right", false, "textAlignment: KestroProgressBar.AlignRight;",
                 [](KestroBarWidget& w) { w.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        SameCase{"caption over the fill", false, "textAlignment: KestroProgressBar.AlignPosition;",
                 [](KestroBarWidget& w) { w.setTextFollowsFill(true); }},
        SameCase{"caption shadow", false, "textShadow: true; textShadowColor: \"#e02020\";",
                 [](KestroBarWidget& w) {
                     w.setTextShadow(true);
                     w.setTextShadowColor(QColor(0xe0, 0x20, 0x20));
                 }},
        SameCase{"ani caption shadow", true, "margin: 3; textShadow: true;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     w.setTextShadow(true);
                 }},
        SameCase{"no caption", false, "showText: false;",
                 [](KestroBarWidget& w) { w.setTextVisible(false); }},
        // The built-in skins: the item wears the same pictures as the widget.
        SameCase{"skin capsule", false, "skin: \"capsule\";",
                 [](KestroBarWidget& w) { w.setSkin(QStringLiteral("capsule")); }, QSize(200, 20),
                 false},
        SameCase{"skin slim", false, "skin: \"slim\";",
                 [](KestroBarWidget& w) { w.setSkin(QStringLiteral("slim")); }, QSize(200, 20),
                 false},
        SameCase{"skin flat dark", false, "skin: \"flat-dark\";",
                 [](KestroBarWidget& w) { w.setSkin(QStringLiteral("flat-dark")); }, QSize(200, 18),
                 false},
        SameCase{"ani skin capsule", true, "skin: \"capsule\";",
                 [](KestroBarWidget& w) { w.setSkin(QStringLiteral("capsule")); }, QSize(200, 17),
                 false},
        SameCase{"ani skin flat light", true, "skin: \"flat-light\";",
                 [](KestroBarWidget& w) { w.setSkin(QStringLiteral("flat-light")); },
                 QSize(200, 18), false},
        SameCase{"ani skin high contrast", true, "skin: \"high-contrast\";",
                 [](KestroBarWidget& w) { w.setSkin(QStringLiteral("high-contrast")); },
                 QSize(200, 24), false},
        SameCase{"mirrored", false, "margin: 3; LayoutMirroring.enabled: true;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     w.setLayoutDirection(Qt::RightToLeft);
                 }},
        SameCase{"vertical", false, "margin: 3; orientation: Qt.Vertical;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     w.setOrientation(Qt::Vertical);
                 },
                 QSize(20, 200)},
        SameCase{"vertical right to left", false,
                 "margin: 3; orientation: Qt.Vertical; LayoutMirroring.enabled: true;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     w.setOrientation(Qt::Vertical);
                     w.setLayoutDirection(Qt::RightToLeft);
                 },
                 QSize(20, 200)},
        SameCase{"disabled", false, "enabled: false;",
                 [](KestroBarWidget& w) { w.setEnabled(false); }},
        SameCase{"busy", false, "indeterminate: true;",
                 [](KestroBarWidget& w) { w.setRange(0, 0); }},
        SameCase{"ani", true, "margin: 3;", [](KestroBarWidget& w) { w.setMargin(3); }},
        SameCase{"ani mirrored", true, "margin: 3; LayoutMirroring.enabled: true;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     w.setLayoutDirection(Qt::RightToLeft);
                 }},
        SameCase{"ani vertical", true, "margin: 3; orientation: Qt.Vertical;",
                 [](KestroBarWidget& w) {
                     w.setMargin(3);
                     w.setOrientation(Qt::Vertical);
                 },
                 QSize(20, 200)},
        SameCase{"ani busy", true, "indeterminate: true;",
                 [](KestroBarWidget& w) { w.setRange(0, 0); }},
        // Without pictures: the skin drawn in the palette's colours.
        SameCase{"skin", false, "", [](KestroBarWidget&) {}, QSize(200, 20), false},
        SameCase{"skin with margin", false, "margin: 5;",
                 [](KestroBarWidget& w) { w.setMargin(5); }, QSize(200, 20), false},
        SameCase{"skin mirrored", false, "LayoutMirroring.enabled: true;",
                 [](KestroBarWidget& w) { w.setLayoutDirection(Qt::RightToLeft); }, QSize(200, 20),
                 false},
        SameCase{"skin vertical", false, "orientation: Qt.Vertical;",
                 [](KestroBarWidget& w) { w.setOrientation(Qt::Vertical); }, QSize(24, 160), false},
        SameCase{"skin disabled", false, "enabled: false;",
                 [](KestroBarWidget& w) { w.setEnabled(false); }, QSize(200, 20), false},
        SameCase{"skin busy", false, "indeterminate: true;",
                 [](KestroBarWidget& w) { w.setRange(0, 0); }, QSize(200, 20), false},
        SameCase{"ani skin", true, "", [](KestroBarWidget&) {}, QSize(200, 20), false},
        SameCase{"ani skin thick", true, "", [](KestroBarWidget&) {}, QSize(180, 33), false},
        SameCase{"ani skin vertical", true, "orientation: Qt.Vertical;",
                 [](KestroBarWidget& w) { w.setOrientation(Qt::Vertical); }, QSize(24, 160), false},
        SameCase{"ani skin busy", true, "indeterminate: true;",
                 [](KestroBarWidget& w) { w.setRange(0, 0); }, QSize(200, 20), false}),
    [](const ::testing::TestParamInfo<SameCase>& Info) {
        std::string name = Info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

} // namespace

#include "quick_item_test.moc"
