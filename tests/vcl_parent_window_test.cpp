// A windowed control hosted in a Qt widget the framework did not make
// (ParentWindow / CreateParented): its window is a child of the host, placed
// by its bounds, painted, moved to another host, and it survives the host
// going first.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vcl;

void ProcessEvents() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Left half red, right half blue; counts paints.
class THalves : public TCustomControl {
public:
    explicit THalves(TComponent* Owner) : TCustomControl(Owner) {}
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(0x0000FF);
        Canvas()->FillRect(Rect(0, 0, ClientWidth() / 2, ClientHeight()));
        Canvas()->Brush()->SetColor(0xFF0000);
        Canvas()->FillRect(Rect(ClientWidth() / 2, 0, ClientWidth(), ClientHeight()));
    }
};

class ParentWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Host = std::make_unique<QWidget>();
        Host->resize(120, 60);
        Host->setAutoFillBackground(true);
        Host->setPalette(QPalette(Qt::green));
    }
    std::unique_ptr<QWidget> Host;
};

TEST_F(ParentWindow, WithoutParentOrHostTheWindowCannotBeMade) {
    std::unique_ptr<THalves> c(new THalves(nullptr));
    EXPECT_THROW(c->Handle(), Exception);
    c->SetParentWindow(ToNative(Host.get()));
    EXPECT_NE(c->Handle(), nullptr);
}

TEST_F(ParentWindow, ControlWindowIsAChildOfTheHostPlacedByItsBounds) {
    std::unique_ptr<THalves> c(CreateParented<THalves>(ToNative(Host.get())));
    EXPECT_EQ(c->Owner(), nullptr);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(c->ParentWindow(), ToNative(Host.get()));
    c->SetBounds(10, 20, 40, 30);
    c->Handle();
    QWidget* w = QtWidget(c.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), Host.get());
    EXPECT_FALSE(w->isWindow());
    EXPECT_EQ(w->geometry(), QRect(10, 20, 40, 30));
    EXPECT_NE(win::GetWindowLongA(c->Handle(), win::GWL_STYLE) & win::WS_CHILD, 0);

    // Moved and sized from the framework side; the host's own resize does not
    // touch the control's bounds.
    c->SetBounds(5, 5, 60, 20);
    EXPECT_EQ(w->geometry(), QRect(5, 5, 60, 20));
    Host->resize(200, 100);
    ProcessEvents();
    EXPECT_EQ(c->Width(), 60);
    EXPECT_EQ(c->Height(), 20);
}

TEST_F(ParentWindow, ControlPaintsInsideTheHost) {
    std::unique_ptr<THalves> c(CreateParented<THalves>(ToNative(Host.get())));
    c->SetBounds(20, 10, 80, 40);
    Host->show();
    c->Handle();
    ProcessEvents();
    const QImage shot = Host->grab().toImage();
    EXPECT_GT(c->Paints, 0);
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::green));    // the host around it
    EXPECT_EQ(QColor(shot.pixel(30, 20)), QColor(255, 0, 0));  // left half
    EXPECT_EQ(QColor(shot.pixel(90, 40)), QColor(0, 0, 255));  // right half
    EXPECT_EQ(QColor(shot.pixel(110, 20)), QColor(Qt::green)); // past its right edge
}

TEST_F(ParentWindow, HiddenControlShowsWhenMadeVisible) {
    std::unique_ptr<THalves> c(CreateParented<THalves>(ToNative(Host.get())));
    c->SetBounds(0, 0, 40, 40);
    c->SetVisible(false);
    Host->show();
    c->Handle();
    EXPECT_FALSE(QtWidget(c.get())->isVisible());
    c->SetVisible(true);
    EXPECT_TRUE(QtWidget(c.get())->isVisible());
}

TEST_F(ParentWindow, AnotherHostTakesTheWindowAndNoneGivesItUp) {
    std::unique_ptr<THalves> c(CreateParented<THalves>(ToNative(Host.get())));
    c->SetBounds(3, 4, 30, 20);
    c->Handle();
    QWidget other;
    c->SetParentWindow(ToNative(&other));
    ASSERT_TRUE(c->HandleAllocated());
    EXPECT_EQ(QtWidget(c.get())->parentWidget(), &other);
    EXPECT_EQ(QtWidget(c.get())->geometry(), QRect(3, 4, 30, 20));
    c->SetParentWindow(nullptr);
    EXPECT_FALSE(c->HandleAllocated());
    EXPECT_TRUE(other.findChildren<QWidget*>().isEmpty());
}

TEST_F(ParentWindow, AParentControlTakesPrecedence) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    std::unique_ptr<THalves> c(CreateParented<THalves>(ToNative(Host.get())));
    c->Handle();
    c->SetParent(&form);
    form.Show();
    ProcessEvents();
    ASSERT_TRUE(c->HandleAllocated());
    EXPECT_EQ(QtWidget(c.get())->parentWidget(), QtWidget(&form));
    c->SetParent(nullptr);
}

TEST_F(ParentWindow, HostDeletedFirstLeavesTheControlWithoutAWindow) {
    std::unique_ptr<THalves> c(CreateParented<THalves>(ToNative(Host.get())));
    c->SetBounds(0, 0, 40, 40);
    c->Handle();
    QPointer<QWidget> window = QtWidget(c.get());
    Host.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(c->HandleAllocated());
    EXPECT_EQ(c->Widget(), nullptr);
    EXPECT_EQ(c->ParentWindow(), nullptr);
    // Nothing of the old window is touched again: invalidating and freeing
    // the control are safe (the sanitizer build watches).
    c->Invalidate();
    c.reset();
}

} // namespace
