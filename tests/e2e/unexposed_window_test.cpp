// On a real X server: a window that is shown and not minimised, but not
// exposed (unmapped by someone else, as a window manager does with a window
// on another virtual desktop), takes no animation steps, and takes them again
// once mapped. The offscreen platform keeps every window exposed, so only a
// real server shows this. Run under tests/quick_xvfb.sh.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtBridge.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

namespace {

using pdtest::EventCount;
using pdtest::RunFor;
using pdtest::WaitFor;

using namespace vcl;

// Maps and unmaps a window from a connection of its own, as another client
// (a window manager) would.
class OtherClient {
public:
    OtherClient() : FDisplay(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (FDisplay) XCloseDisplay(FDisplay);
    }
    explicit operator bool() const { return FDisplay != nullptr; }
    void Unmap(const QWidget& W) {
        XUnmapWindow(FDisplay, static_cast<::Window>(W.winId()));
        XSync(FDisplay, 0);
    }
    void Map(const QWidget& W) {
        XMapWindow(FDisplay, static_cast<::Window>(W.winId()));
        XSync(FDisplay, 0);
    }

private:
    Display* FDisplay;
};

// A framework bar that counts its steps.
template <class TBar> class Counted : public TBar {
public:
    using TBar::TBar;
    int Steps = 0;
    void OnMoveTimer(TObject* Sender) override {
        ++Steps;
        TBar::OnMoveTimer(Sender);
    }
};

// One animated bar in a window of its own: the window, the bar's widget and
// its steps so far (for the widgets, the paints of the bar while exposed).
struct Scene {
    virtual ~Scene() = default;
    virtual QWidget& Window() = 0;
    virtual QWidget& BarWidget() = 0;
    // Steps taken so far, where the bar can tell; -1 where it cannot.
    virtual int Steps() const { return -1; }
};

template <class W> struct WidgetScene : Scene {
    QWidget window;
    W* bar = new W(&window);
    WidgetScene() {
        window.resize(260, 60);
        bar->setGeometry(10, 10, 200, 20);
        bar->setAnimInterval(10);
        bar->setAnimated(true);
        window.show();
    }
    QWidget& Window() override { return window; }
    QWidget& BarWidget() override { return *bar; }
};

template <class TBar> struct FrameworkScene : Scene {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    Counted<TBar>* bar = new Counted<TBar>(form.get());
    FrameworkScene() {
        form->SetBounds(0, 0, 260, 60);
        bar->SetParent(form.get());
        bar->SetBounds(10, 10, 200, 16);
        bar->SetAnimInterval(10);
        bar->SetAnimated(true);
        form->Show();
    }
    QWidget& Window() override { return *QtWidget(form.get()); }
    QWidget& BarWidget() override { return *QtWidget(bar); }
    int Steps() const override { return bar->Steps; }
};

struct Case {
    const char* Name;
    std::function<std::unique_ptr<Scene>()> Make;
};

const Case kCases[] = {
    {"KestroProgressWidget", [] { return std::make_unique<WidgetScene<KestroProgressWidget>>(); }},
    {"KestroAniProgressWidget",
     [] { return std::make_unique<WidgetScene<KestroAniProgressWidget>>(); }},
    {"TKestroProgress", [] { return std::make_unique<FrameworkScene<TKestroProgress>>(); }},
    {"TKestroAniProgress", [] { return std::make_unique<FrameworkScene<TKestroAniProgress>>(); }},
};

TEST(UnexposedWindow, TakesNoStepsWhileUnmappedAndStepsAgainWhenMapped) {
    ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"))
        << "needs a real X server (tests/quick_xvfb.sh)";
    OtherClient other;
    ASSERT_TRUE(other) << "no X display";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<Scene> scene = c.Make();
        QWidget& window = scene->Window();
        QWindow* native = window.windowHandle();
        ASSERT_TRUE(native);
        ASSERT_TRUE(WaitFor([&] { return native->isExposed(); })) << "never exposed";
        {
            EventCount shown(&scene->BarWidget());
            ASSERT_TRUE(WaitFor([&] { return shown.Timers >= 3 && shown.Paints >= 3; }))
                << "the exposed bar does not animate";
        }

        other.Unmap(window);
        ASSERT_TRUE(WaitFor([&] { return !native->isExposed(); })) << "still exposed";
        // The case at hand: shown and not minimised, only not exposed.
        ASSERT_TRUE(window.isVisible());
        ASSERT_FALSE(window.isMinimized());
        QCoreApplication::processEvents();
        const int steps = scene->Steps();
        {
            EventCount unexposed(&scene->BarWidget());
            RunFor(1000);
            EXPECT_EQ(unexposed.Timers, 0) << "a clock runs for a window nobody sees";
            EXPECT_EQ(unexposed.Paints, 0);
        }
        EXPECT_EQ(scene->Steps(), steps) << "steps taken while not exposed";

        other.Map(window);
        ASSERT_TRUE(WaitFor([&] { return native->isExposed(); })) << "not exposed again";
        EventCount again(&scene->BarWidget());
        EXPECT_TRUE(WaitFor([&] { return again.Timers >= 3 && again.Paints >= 3; }))
            << "the bar did not animate again";
        if (steps >= 0) {
            EXPECT_GT(scene->Steps(), steps);
        }
    }
}

} // namespace
