// An animated widget nobody can see (hidden, on a tab page that is not
// current, in a minimised window) gets no timer event and no paint, and
// animates again once shown.
#include "tests/support/EventLoop.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using pdtest::EventCount;
using pdtest::RunFor;
using pdtest::TimerSources;
using pdtest::WaitFor;

struct Case {
    const char* Name;
    std::function<void(QTabWidget&, QWidget&)> Hide, Show;
};

const Case kCases[] = {
    {"widget hidden", [](QTabWidget&, QWidget& W) { W.hide(); },
     [](QTabWidget&, QWidget& W) { W.show(); }},
    {"other tab current", [](QTabWidget& T, QWidget&) { T.setCurrentIndex(1); },
     [](QTabWidget& T, QWidget&) { T.setCurrentIndex(0); }},
    {"window minimised", [](QTabWidget& T, QWidget&) { T.setWindowState(Qt::WindowMinimized); },
     [](QTabWidget& T, QWidget&) { T.setWindowState(Qt::WindowNoState); }},
};

template <class W> class HiddenWidget : public ::testing::Test {};
using WidgetTypes = ::testing::Types<KestroProgressWidget, KestroAniProgressWidget>;
TYPED_TEST_SUITE(HiddenWidget, WidgetTypes);

TYPED_TEST(HiddenWidget, GetsNoTimerEventNorPaintAndAnimatesAgainWhenShown) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        QTabWidget tabs;
        auto* page = new QWidget;
        tabs.addTab(page, "bar");
        tabs.addTab(new QWidget, "other");
        auto* bar = new TypeParam(page);
        bar->setGeometry(10, 10, 200, 20);
        bar->setAnimInterval(10);
        bar->setAnimated(true);
        tabs.resize(300, 100);
        tabs.show();
        {
            EventCount shown(bar);
            ASSERT_TRUE(WaitFor([&] { return shown.Paints >= 3; })) << "the shown bar is still";
        }
        c.Hide(tabs, *bar);
        QCoreApplication::processEvents();
        {
            EventCount hidden(bar);
            RunFor(1000);
            EXPECT_EQ(hidden.Timers, 0);
            EXPECT_EQ(hidden.Paints, 0);
        }
        EXPECT_TRUE(bar->animated()) << "the setting itself stays";
        c.Show(tabs, *bar);
        EventCount again(bar);
        // Beyond the paint that showing brings: the animation's own.
        EXPECT_TRUE(WaitFor([&] { return again.Timers >= 2 && again.Paints >= 3; }))
            << "the bar did not animate again";
    }
}

// Embedded in a graphics scene, the widget's own window is never on the
// screen; it shows through the view, and animates there.
TYPED_TEST(HiddenWidget, AnimatesInAGraphicsSceneOnAShownView) {
    QGraphicsScene scene;
    auto* bar = new TypeParam;
    bar->resize(200, 20);
    bar->setAnimInterval(10);
    bar->setAnimated(true);
    scene.addWidget(bar);
    QGraphicsView view(&scene);
    view.resize(300, 100);
    view.show();
    EventCount events(bar);
    EXPECT_TRUE(WaitFor([&] { return events.Timers >= 5; })) << "the bar in the scene is still";
}

} // namespace

namespace {

// Bars of one window with the same interval step from one clock, so their
// repaints come together; another interval or another window is another
// clock. A bar whose interval changes while it steps moves to the clock of
// its new interval (FirstIntervalLater, when set, is that change).
TYPED_TEST(HiddenWidget, BarsOfOneWindowAndIntervalStepFromOneClock) {
    struct Row {
        const char* What;
        int SecondInterval;
        bool SecondWindow;
        int FirstIntervalLater;
        std::size_t Clocks;
    };
    const Row rows[] = {
        {"same window, same interval", 10, false, 0, 1},
        {"same window, another interval", 15, false, 0, 2},
        {"another window, same interval", 10, true, 0, 2},
        {"interval changed while stepping to the other's", 15, false, 15, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        QWidget one, two;
        auto* a = new TypeParam(&one);
        auto* b = new TypeParam(r.SecondWindow ? &two : &one);
        a->setGeometry(0, 0, 100, 16);
        b->setGeometry(0, 20, 100, 16);
        a->setAnimInterval(10);
        b->setAnimInterval(r.SecondInterval);
        for (TypeParam* bar : {a, b})
            bar->setAnimated(true);
        one.show();
        two.show();
        RunFor(30);
        if (r.FirstIntervalLater) {
            a->setAnimInterval(r.FirstIntervalLater);
            RunFor(30);
        }
        TimerSources sources;
        RunFor(200);
        EXPECT_EQ(sources.Sources.size(), r.Clocks);
    }
}

} // namespace

namespace {

// A pattern whose column j is red j: the bar's picture at its first column
// tells how far the pattern has moved, one column a step.
constexpr int kPatternWidth = 256;

QPixmap IndexPattern() {
    QImage image(kPatternWidth, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < kPatternWidth; ++x)
            image.setPixel(x, y, qRgb(x, 255 - x, 90));
    return QPixmap::fromImage(image);
}

// The pattern's offset in the bar's picture now (0..kPatternWidth-1).
int PatternOffset(KestroAniProgressWidget& Bar) {
    const QImage picture = Bar.grab().toImage();
    const int column = qRed(picture.pixel(0, picture.height() / 2));
    return (kPatternWidth - column) % kPatternWidth;
}

// Paints of each watched widget.
class PaintCount : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    std::map<const QObject*, int> Paints;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints[Watched];
        return false;
    }
};

// The bars paint at most once a frame of their screen, whatever their
// interval, while the pattern still moves one step per interval of wall
// time: below a frame several steps go into one picture, above one each
// interval is a picture. Intervals below and above a 60 Hz frame run side
// by side in one window for two seconds.
TEST(FramePacedWidget, StepsPerWallTimeKeptAndNoMorePaintsThanFrames) {
    const int intervals[] = {10, 16, 24, 40, 200};
    QWidget window;
    window.resize(300, 40 * 5 + 20);
    std::vector<KestroAniProgressWidget*> bars;
    std::vector<KestroProgressWidget*> pulses;
    const QPixmap pattern = IndexPattern();
    for (int i = 0; i < 5; ++i) {
        auto* bar = new KestroAniProgressWidget(&window);
        bar->setGeometry(10, 10 + 40 * i, 200, 16);
        bar->setMainBitmap(pattern);
        bar->setBackBitmap(pattern);
        bar->setTextVisible(false);
        bar->setAnimInterval(intervals[i]);
        bars.push_back(bar);
        auto* pulse = new KestroProgressWidget(&window);
        pulse->setGeometry(10, 30 + 40 * i, 200, 8);
        pulse->setAnimInterval(intervals[i]);
        pulses.push_back(pulse);
    }
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.windowHandle()->isExposed(); }));
    RunFor(50);
    const double rate = window.screen()->refreshRate() >= 1 ? window.screen()->refreshRate() : 60;
    std::vector<int> start;
    for (auto* bar : bars)
        start.push_back(PatternOffset(*bar));

    PaintCount paints;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < 5; ++i) {
        bars[static_cast<std::size_t>(i)]->setAnimated(true);
        pulses[static_cast<std::size_t>(i)]->setAnimated(true);
    }
    RunFor(2000);
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    // Read before the grabs below, which are paints too.
    const std::map<const QObject*, int> painted = paints.Paints;

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int interval = intervals[i];
        SCOPED_TRACE(std::to_string(interval) + " ms");
        // Counted on the interval's own grid: never ahead of the wall
        // clock, and not a frame's worth of steps behind per frame. The
        // lower bound leaves room for a loaded machine (a tick late by a
        // tenth of a second), yet one step a frame would be far below it
        // at the intervals under a frame.
        const int steps = (PatternOffset(*bars[i]) - start[i] + kPatternWidth) % kPatternWidth;
        EXPECT_LE(steps, static_cast<int>((elapsed + 1) / interval));
        const double frame = 1000 / rate;
        EXPECT_GE(steps,
                  static_cast<int>((elapsed - std::max<double>(interval, frame) - 100) / interval) -
                      1);
        // Never more pictures than frames, nor than intervals (one more:
        // the paint that starting the animation asks for).
        const double most = elapsed / std::max<double>(interval, frame) + 2;
        EXPECT_LE(painted.at(bars[i]), most);
        EXPECT_LE(painted.at(pulses[i]), most);
    }
}

} // namespace
