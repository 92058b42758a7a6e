// An animated widget nobody can see (hidden, on a tab page that is not
// current, in a minimised window) gets no timer event and no paint, and
// animates again once shown.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Timer events Qt delivers to any QTimer, and paints of Widget or anything
// inside it.
class EventCount : public QObject {
public:
    explicit EventCount(QWidget* Widget) : FWidget(Widget) { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    int Timers = 0;
    int Paints = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Timer && qobject_cast<QTimer*>(Watched)) ++Timers;
        if (Event->type() == QEvent::Paint && Watched->isWidgetType() &&
            (Watched == FWidget || FWidget->isAncestorOf(static_cast<QWidget*>(Watched))))
            ++Paints;
        return false;
    }

private:
    QWidget* FWidget;
};

bool WaitFor(const std::function<bool()>& Done, int Ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!Done() && clock.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return Done();
}

void RunFor(int Ms) {
    WaitFor([] { return false; }, Ms);
}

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

// The QTimers that delivered a timer event while watched.
class TimerSources : public QObject {
public:
    TimerSources() { qApp->installEventFilter(this); }
    ~TimerSources() override { qApp->removeEventFilter(this); }
    std::set<QObject*> Sources;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Timer && qobject_cast<QTimer*>(Watched))
            Sources.insert(Watched);
        return false;
    }
};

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
