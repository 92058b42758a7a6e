// The application object: its Qt application, the icon, forms read from
// their stream resources, CreateForm, ShowException and the event loop.
// This program makes no QApplication of its own: Initialize does.
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "tests/forms_support.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/FormReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>

namespace formtest {
namespace {

// Form classes that read their streams from the program's resources
// (TRESFORM is good, TBADFORM names an unknown class, TNORESFORM is absent).
template <typename Self> class TResourceForm : public TProbeForm {
public:
    explicit TResourceForm(TComponent* AOwner) : TProbeForm(AOwner) {
        SeenInConstructor = Self::Global;
    }
    TProbeForm* SeenInConstructor = nullptr;
};

class TResForm : public TResourceForm<TResForm> {
public:
    VCL_CLASSINFO()
    // The stream is read where the object is complete: in the most derived
    // constructor, whose class names the resource.
    explicit TResForm(TComponent* AOwner) : TResourceForm(AOwner) { ReadFormResource(); }
    static inline TResForm* Global = nullptr;
};
const TClassInfo& TResForm::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TResForm>("TResForm", &TProbeForm::ClassInfo()).Build();
    return info;
}

class TBadForm : public TResourceForm<TBadForm> {
public:
    VCL_CLASSINFO()
    // The stream is read where the object is complete: in the most derived
    // constructor, whose class names the resource.
    explicit TBadForm(TComponent* AOwner) : TResourceForm(AOwner) { ReadFormResource(); }
    static inline TBadForm* Global = nullptr;
};
const TClassInfo& TBadForm::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TBadForm>("TBadForm", &TProbeForm::ClassInfo()).Build();
    return info;
}

class TNoResForm : public TResourceForm<TNoResForm> {
public:
    VCL_CLASSINFO()
    // The stream is read where the object is complete: in the most derived
    // constructor, whose class names the resource.
    explicit TNoResForm(TComponent* AOwner) : TResourceForm(AOwner) { ReadFormResource(); }
    static inline TNoResForm* Global = nullptr;
};
const TClassInfo& TNoResForm::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TNoResForm>("TNoResForm", &TProbeForm::ClassInfo()).Build();
    return info;
}

class FormsApplication : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }
    void SetUp() override {
        RegisterProbes();
        Application->SetTitle("");
    }
    void TearDown() override {
        // Forms left by a test go now, while Qt is there.
        while (Application->ComponentCount() > 0)
            delete Application->Component(Application->ComponentCount() - 1);
        EXPECT_EQ(TProbe::Live(), 0);
    }
};

TEST_F(FormsApplication, InitializeMakesTheQtApplicationAndSetsTheIcon) {
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_TRUE(Application->HasIcon());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(QApplication::windowIcon().availableSizes().value(0), QSize(32, 32));
}

TEST_F(FormsApplication, CreateFormReadsTheResourceAndHoldsTheReferenceDuringConstruction) {
    Application->CreateForm(TResForm::Global);
    TResForm* form = TResForm::Global;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SeenInConstructor, form);
    EXPECT_EQ(form->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_EQ(form->Name(), "Form1");
    ASSERT_NE(form->Probe1, nullptr);
    EXPECT_EQ(form->Probe1->Value(), 7);
    EXPECT_EQ(form->Probe1->Link(), form->Probe2);

    // A second form is not the main form.
    TResForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_NE(second, form);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_EQ(second->Name(), "Form1_1");
    delete second;
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormsApplication, CreateFormWithAFailingConstructorResetsTheReferenceAndRethrows) {
    const int before = Application->ComponentCount();
    TBadForm::Global = reinterpret_cast<TBadForm*>(std::uintptr_t{0x10});
    try {
        Application->CreateForm(TBadForm::Global);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Line 5:"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("TMissingClass"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(TBadForm::Global, nullptr);
    EXPECT_EQ(Application->ComponentCount(), before);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(TProbe::Live(), 0);

    try {
        Application->CreateForm(TNoResForm::Global);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Resource TNORESFORM not found");
    }
    EXPECT_EQ(TNoResForm::Global, nullptr);
    EXPECT_EQ(Application->ComponentCount(), before);
}

TEST_F(FormsApplication, ShowExceptionWithoutADisplayWritesToStandardError) {
    ASSERT_FALSE(TApplication::HasDisplay());
    testing::internal::CaptureStderr();
    Application->ShowException(Exception("Something broke"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "forms_app_test: Something broke\n");
    Application->SetTitle("Demo");
    testing::internal::CaptureStderr();
    Application->ShowException(Exception(""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Demo: \n");
}

TEST_F(FormsApplication, RunShowsTheMainFormKeepsGoingAfterHandlerErrorsAndEndsWhenItCloses) {
    Application->CreateForm(TResForm::Global);
    TResForm* form = TResForm::Global;
    ASSERT_EQ(Application->MainForm(), form);
    form->CheckBox1->OnClick = [](TObject*) { throw Exception("click failed"); };
    bool shown = false;
    int ticks = 0;
    QTimer::singleShot(0, [&] {
        shown = vcl::QtWidget(form) && vcl::QtWidget(form)->isVisible();
        // A user click whose handler raises, then a timer whose code raises.
        auto* box = qobject_cast<QCheckBox*>(vcl::QtWidget(form->CheckBox1));
        // On the indicator: a short caption leaves the middle unclickable.
        if (box)
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(7, box->height() / 2));
        QTimer::singleShot(0, [] { throw std::runtime_error("timer failed"); });
        QTimer::singleShot(5, [&] {
            ++ticks;
            form->Close();
        });
    });
    testing::internal::CaptureStderr();
    Application->Run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ticks, 1);
    EXPECT_NE(err.find("click failed"), std::string::npos) << err;
    EXPECT_NE(err.find("timer failed"), std::string::npos) << err;
    // The loop is over and the forms are gone with their components.
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(TProbe::Live(), 0);
}

// A top-level window that keeps itself open when asked to close, as a window
// of a Qt part the framework knows nothing of may do.
class TStubbornWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// One close request from the window system (a window manager's close button,
// a task bar) ends the loop at once, whatever other windows the program shows,
// and the form's close handling runs once.
TEST_F(FormsApplication, OneCloseRequestFromTheWindowSystemEndsRunAndRunsOnCloseOnce) {
    struct Case {
        const char* Name;
        bool OtherWindowRefusesToClose;
    };
    const Case cases[] = {
        {"the main form alone", false},
        {"beside a window that refuses to close", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Application->CreateForm(TResForm::Global);
        TResForm* form = TResForm::Global;
        int closes = 0;
        form->OnClose = [&](TObject*) { ++closes; };
        TStubbornWindow other;
        bool stillRunning = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            stillRunning = true;
            QCoreApplication::exit(0);
        });
        guard.start(1500);
        QTimer::singleShot(0, [&] {
            if (c.OtherWindowRefusesToClose) other.show();
            QWindow* window = vcl::QtWidget(form)->windowHandle();
            ASSERT_NE(window, nullptr);
            // What the window system's close turns into: a close event for
            // the top-level window, sent from the loop.
            QCloseEvent request;
            QCoreApplication::sendEvent(window, &request);
        });
        Application->Run();
        guard.stop();
        EXPECT_FALSE(stillRunning) << "the loop went on after the close request";
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(Application->MainForm(), nullptr);
        EXPECT_EQ(Application->ComponentCount(), 0);
    }
}

} // namespace
} // namespace formtest
