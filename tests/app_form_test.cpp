// The demo's main form, built from its real compiled-in stream, offscreen.
#include "app/ProgressDemo.h"
#include "app/Unit1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Manifest.h"
#include "tools/artgen/DemoForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QResource>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Registered by the demo's compiled-in resources (app/resources.qrc).
int qCleanupResources_resources();

namespace {

// Sees each widget's repaint request (QWidget::update) as it is made.
std::function<void(QWidget*)> UpdateSpy;

} // namespace

// Stands in for Qt's QWidget::update in this program (the framework's
// Invalidate calls it), so a test sees when each bar asks for its repaint;
// Qt's own then runs as usual.
void QWidget::update() {
    if (UpdateSpy) UpdateSpy(this);
    using TUpdate = void (*)(QWidget*);
    static const auto QtUpdate =
        reinterpret_cast<TUpdate>(dlsym(RTLD_NEXT, "_ZN7QWidget6updateEv"));
    QtUpdate(this);
}

namespace {

template <typename Q> Q* QtOf(vcl::TWinControl* Control) {
    QWidget* w = vcl::QtWidget(Control);
    if (auto* q = qobject_cast<Q*>(w)) return q;
    return w ? w->findChild<Q*>() : nullptr;
}

struct Rgb {
    int R, G, B;
};

Rgb At(const QImage& Image, int X, int Y) {
    QRgb c = Image.pixel(X, Y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

bool Bluish(Rgb c) {
    return c.B > c.R + 30;
}
bool Greyish(Rgb c) {
    return std::abs(c.R - c.B) <= 12 && std::abs(c.R - c.G) <= 12;
}

class DemoForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vcl::Application->Initialize();
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
    }

    void SetUp() override {
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
        Form.reset(new TForm1(nullptr));
    }
    void TearDown() override {
        Form.reset();
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
    }

    // The three bars' values, always in the order the handlers write them.
    template <typename F> void ExpectAllBars(F&& Check) {
        Check(static_cast<vcl::TControl*>(Form->KestroProgress1), Form->KestroProgress1->Position(),
              Form->KestroProgress1->ShowText(), Form->KestroProgress1->Animated(),
              Form->KestroProgress1->TextShadow(), int(Form->KestroProgress1->TextAlignment()));
        Check(static_cast<vcl::TControl*>(Form->KestroProgress2), Form->KestroProgress2->Position(),
              Form->KestroProgress2->ShowText(), Form->KestroProgress2->Animated(),
              Form->KestroProgress2->TextShadow(), int(Form->KestroProgress2->TextAlignment()));
        Check(static_cast<vcl::TControl*>(Form->KestroAniProgress1),
              Form->KestroAniProgress1->Position(), Form->KestroAniProgress1->ShowText(),
              Form->KestroAniProgress1->Animated(), Form->KestroAniProgress1->TextShadow(),
              int(Form->KestroAniProgress1->TextAlignment()));
    }

    QImage Grab() {
        Form->Show();
        QApplication::processEvents();
        return vcl::QtWidget(Form.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<TForm1> Form;
};

TEST_F(DemoForm, StartsWithControlsAndBarsInAgreement) {
    ASSERT_NE(Form->TrackBar1, nullptr);
    ASSERT_NE(Form->KestroAniProgress1, nullptr);
    EXPECT_EQ(Form->TrackBar1->Position(), 118);
    EXPECT_TRUE(Form->CheckBox2->Checked());
    EXPECT_FALSE(Form->CheckBox1->Checked());
    EXPECT_FALSE(Form->CheckBox3->Checked());
    EXPECT_EQ(Form->ComboBox1->ItemIndex(), 3);
    EXPECT_EQ(Form->ComboBox1->Items()->Strings(3), "Position");
    ExpectAllBars([](vcl::TControl* bar, int pos, bool show, bool anim, bool shadow, int align) {
        SCOPED_TRACE(bar->Name());
        EXPECT_EQ(pos, 118);
        EXPECT_TRUE(show);
        EXPECT_FALSE(anim);
        EXPECT_FALSE(shadow);
        EXPECT_EQ(align, 3); // ptaPosition
        EXPECT_EQ(bar->Width(), 350);
    });
    EXPECT_EQ(Form->KestroProgress1->CaptionText(), "33%");
    EXPECT_EQ(Form->KestroProgress2->CaptionText(), "33%");
    EXPECT_EQ(Form->KestroAniProgress1->CaptionText(), "33%");
    EXPECT_EQ(Form->KestroProgress2->Style(), TKestroProgress::psStretch);
    EXPECT_EQ(Form->KestroProgress1->Style(), TKestroProgress::psBitToBit);
    EXPECT_EQ(Form->ClientWidth(), 394);
    EXPECT_EQ(Form->ClientHeight(), 217);
    EXPECT_EQ(Form->Caption(), artgen::kWindowTitle);
}

TEST_F(DemoForm, TrackBarSelectionRangeStyleIsCleared) {
    win::LONG style = win::GetWindowLongA(Form->TrackBar1->Handle(), win::GWL_STYLE);
    EXPECT_EQ(style & win::TBS_ENABLESELRANGE, 0);
    EXPECT_NE(style & win::TBS_FIXEDLENGTH, 0);
}

TEST_F(DemoForm, TrackBarDrivesAllThreeBars) {
    struct Case {
        int Key;
        int Position;
        const char* Caption;
    };
    const Case cases[] = {
        {Qt::Key_End, 350, "100%"}, {Qt::Key_Home, 0, "0%"}, {Qt::Key_Right, 1, "0%"}};
    Form->Show();
    QSlider* slider = QtOf<QSlider>(Form->TrackBar1);
    ASSERT_NE(slider, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        QTest::keyClick(slider, Qt::Key(c.Key));
        EXPECT_EQ(Form->TrackBar1->Position(), c.Position);
        ExpectAllBars(
            [&](vcl::TControl*, int pos, bool, bool, bool, int) { EXPECT_EQ(pos, c.Position); });
        EXPECT_EQ(Form->KestroProgress1->CaptionText(), c.Caption);
        EXPECT_EQ(Form->KestroProgress2->CaptionText(), c.Caption);
        EXPECT_EQ(Form->KestroAniProgress1->CaptionText(), c.Caption);
    }
}

TEST_F(DemoForm, ShowTextBoxHidesAndShowsEveryCaption) {
    Form->Show();
    QCheckBox* box = QtOf<QCheckBox>(Form->CheckBox2);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(Form->CheckBox2->Checked());
    ExpectAllBars([](vcl::TControl*, int, bool show, bool, bool, int) { EXPECT_FALSE(show); });
    Form->TrackBar1->SetPosition(200); // caption not rebuilt while hidden
    EXPECT_EQ(Form->KestroProgress1->CaptionText(), "33%");
    QTest::mouseClick(box, Qt::LeftButton);
    ExpectAllBars([](vcl::TControl*, int, bool show, bool, bool, int) { EXPECT_TRUE(show); });
    EXPECT_EQ(Form->KestroProgress1->CaptionText(), "57%");
    EXPECT_EQ(Form->KestroAniProgress1->CaptionText(), "57%");
}

TEST_F(DemoForm, AlignmentListPicksEachAlignmentForAllBars) {
    Form->Show();
    QComboBox* combo = QtOf<QComboBox>(Form->ComboBox1);
    ASSERT_NE(combo, nullptr);
    struct Case {
        int Key;
        int Index;
    };
    const Case cases[] = {
        {Qt::Key_Home, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        QTest::keyClick(combo, Qt::Key(c.Key));
        EXPECT_EQ(Form->ComboBox1->ItemIndex(), c.Index);
        ExpectAllBars(
            [&](vcl::TControl*, int, bool, bool, bool, int align) { EXPECT_EQ(align, c.Index); });
    }
}

TEST_F(DemoForm, AnimatedBoxStartsEachTimerAtItsOwnInterval) {
    Form->Show();
    QCheckBox* box = QtOf<QCheckBox>(Form->CheckBox1);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    ExpectAllBars([](vcl::TControl*, int, bool, bool anim, bool, int) { EXPECT_TRUE(anim); });
    EXPECT_TRUE(Form->KestroProgress1->AnimTimer()->Enabled());
    EXPECT_EQ(Form->KestroProgress1->AnimTimer()->Interval(), 80u);
    EXPECT_EQ(Form->KestroProgress2->AnimTimer()->Interval(), 40u);
    EXPECT_EQ(Form->KestroAniProgress1->AnimTimer()->Interval(), 20u);
    EXPECT_TRUE(Form->KestroAniProgress1->AnimTimer()->Enabled());
    QTest::mouseClick(box, Qt::LeftButton);
    ExpectAllBars([](vcl::TControl*, int, bool, bool anim, bool, int) { EXPECT_FALSE(anim); });
    EXPECT_FALSE(Form->KestroProgress2->AnimTimer()->Enabled());
}

// The shadow box ends up telling whether the bars really draw a shadow; the
// handler runs a second time when it has to untick the box.
TEST_F(DemoForm, TextShadowBoxFollowsWhatTheSystemOffers) {
    struct Case {
        const char* Name;
        std::optional<std::string> Manifest;
        bool Available;
        int Runs;
    };
    const Case cases[] = {
        {"with the program's manifest", std::nullopt, true, 1},
        {"without common controls 6",
         std::string("<assembly xmlns='urn:schemas-microsoft-com:asm.v1' "
                     "manifestVersion='1.0'/>"),
         false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        win::testing::SetManifestOverride(c.Manifest);
        win::testing::ResetModules();
        Form.reset(new TForm1(nullptr));
        Form->Show();
        int runs = 0;
        TForm1* form = Form.get();
        Form->CheckBox3->OnClick = [form, &runs](vcl::TObject* Sender) {
            ++runs;
            form->CheckBox3Click(Sender);
        };
        QCheckBox* box = QtOf<QCheckBox>(Form->CheckBox3);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(runs, c.Runs);
        EXPECT_EQ(Form->CheckBox3->Checked(), c.Available);
        EXPECT_EQ(box->isChecked(), c.Available);
        ExpectAllBars([&](vcl::TControl*, int, bool, bool, bool shadow, int) {
            EXPECT_EQ(shadow, c.Available);
        });
        if (c.Available) {
            runs = 0;
            QTest::mouseClick(box, Qt::LeftButton); // unticking runs it once
            EXPECT_EQ(runs, 1);
            ExpectAllBars(
                [](vcl::TControl*, int, bool, bool, bool shadow, int) { EXPECT_FALSE(shadow); });
        }
    }
}

// One value of each bar, in the order KestroProgress1, KestroProgress2,
// KestroAniProgress1; Get is called with each bar.
template <typename G> std::function<std::array<int, 3>(TForm1&)> OfBars(G Get) {
    return [Get](TForm1& F) {
        return std::array<int, 3>{int(Get(*F.KestroProgress1)), int(Get(*F.KestroProgress2)),
                                  int(Get(*F.KestroAniProgress1))};
    };
}

// Each handler gives its value to KestroProgress1, then KestroProgress2, then
// KestroAniProgress1. When a bar asks for its repaint (right after it took
// the value), the bars before it must have the new value and the bars after
// it the old one; so a bar set out of turn, or twice, shows.
TEST_F(DemoForm, HandlersSetTheBarsInTheirOrder) {
    struct Case {
        const char* Name;
        std::function<void(TForm1&)> Prepare;
        std::function<void(TForm1&)> Act;
        std::function<std::array<int, 3>(TForm1&)> State;
        std::size_t Requests; // the bars that ask for a repaint on this change
    };
    auto click = [](vcl::TWinControl* Box) {
        QTest::mouseClick(QtOf<QCheckBox>(Box), Qt::LeftButton);
    };
    const Case cases[] = {
        {"TrackBar1Change", nullptr,
         [](TForm1& F) { QTest::keyClick(QtOf<QSlider>(F.TrackBar1), Qt::Key_End); },
         OfBars([](auto& Bar) { return Bar.Position(); }), 3},
        {"CheckBox2Click", nullptr, [&](TForm1& F) { click(F.CheckBox2); },
         OfBars([](auto& Bar) { return Bar.ShowText(); }), 3},
        {"ComboBox1Click", nullptr,
         [](TForm1& F) { QTest::keyClick(QtOf<QComboBox>(F.ComboBox1), Qt::Key_Home); },
         OfBars([](auto& Bar) { return Bar.TextAlignment(); }), 3},
        // Only stopping repaints the bitmap bars at once; the patterned bar
        // keeps its phase and asks for nothing, so it must still be running
        // when KestroProgress2 asks.
        {"CheckBox1Click", [&](TForm1& F) { click(F.CheckBox1); },
         [&](TForm1& F) { click(F.CheckBox1); }, OfBars([](auto& Bar) { return Bar.Animated(); }),
         2},
        {"CheckBox3Click", nullptr, [&](TForm1& F) { click(F.CheckBox3); },
         OfBars([](auto& Bar) { return Bar.TextShadow(); }), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset(new TForm1(nullptr));
        Form->Show();
        QApplication::processEvents();
        if (c.Prepare) c.Prepare(*Form);
        const std::array<int, 3> before = c.State(*Form);
        const QWidget* bars[3] = {vcl::QtWidget(Form->KestroProgress1),
                                  vcl::QtWidget(Form->KestroProgress2),
                                  vcl::QtWidget(Form->KestroAniProgress1)};
        std::vector<std::pair<int, std::array<int, 3>>> requests;
        UpdateSpy = [&](QWidget* W) {
            for (int i = 0; i < 3; ++i)
                if (W == bars[i]) requests.push_back({i, c.State(*Form)});
        };
        c.Act(*Form);
        UpdateSpy = nullptr;
        const std::array<int, 3> after = c.State(*Form);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(before[i], after[i]) << "bar " << i << " did not change";
        ASSERT_EQ(requests.size(), c.Requests);
        for (std::size_t k = 0; k < requests.size(); ++k) {
            const auto& [bar, seen] = requests[k];
            if (k > 0) {
                EXPECT_GT(bar, requests[k - 1].first) << "request " << k;
            }
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(seen[j], j <= bar ? after[j] : before[j])
                    << "when bar " << bar << " asked, bar " << j;
        }
    }
}

// The shadow box reads back what KestroProgress1 reports, not another bar:
// here the bars disagree, one of them keeping a shadow switched on while
// shadowed text was still there.
TEST_F(DemoForm, TextShadowFeedbackReadsTheFirstBar) {
    struct Case {
        const char* Name;
        std::function<void(TForm1&)> SwitchOnEarlier;
        bool BoxTicked;
        int Runs;
    };
    const Case cases[] = {
        {"KestroProgress1 keeps its shadow",
         [](TForm1& F) { F.KestroProgress1->SetTextShadow(true); }, true, 1},
        {"KestroProgress2 keeps its shadow",
         [](TForm1& F) { F.KestroProgress2->SetTextShadow(true); }, false, 2},
        {"KestroAniProgress1 keeps its shadow",
         [](TForm1& F) { F.KestroAniProgress1->SetTextShadow(true); }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
        Form.reset(new TForm1(nullptr));
        Form->Show();
        c.SwitchOnEarlier(*Form);
        // From now on shadowed text is missing; a bar already showing its
        // shadow has no reason to look again.
        win::testing::SetManifestOverride(
            std::string("<assembly xmlns='urn:schemas-microsoft-com:asm.v1' "
                        "manifestVersion='1.0'/>"));
        win::testing::ResetModules();
        int runs = 0;
        TForm1* form = Form.get();
        Form->CheckBox3->OnClick = [form, &runs](vcl::TObject* Sender) {
            ++runs;
            form->CheckBox3Click(Sender);
        };
        QTest::mouseClick(QtOf<QCheckBox>(Form->CheckBox3), Qt::LeftButton);
        EXPECT_EQ(Form->CheckBox3->Checked(), c.BoxTicked);
        EXPECT_EQ(Form->KestroProgress1->TextShadow(), c.BoxTicked);
        EXPECT_EQ(runs, c.Runs);
    }
}

TEST_F(DemoForm, StartPicture) {
    QImage img = Grab();
    ASSERT_GE(img.width(), 394);
    ASSERT_GE(img.height(), 217);
    const int p1x = 21, p1y = 28, p2x = 21, p2y = 56, ax = 20, ay = 123;
    vcl::TColor face = vcl::ColorToRGB(vcl::clBtnFace);
    Rgb btnFace{int(face & 0xFF), int((face >> 8) & 0xFF), int((face >> 16) & 0xFF)};

    // KestroProgress1: the fill is revealed up to column 117, the track after.
    EXPECT_TRUE(Bluish(At(img, p1x + 117, p1y + 10)));
    EXPECT_TRUE(Bluish(At(img, p1x + 100, p1y + 10)));
    EXPECT_TRUE(Greyish(At(img, p1x + 119, p1y + 10)));
    EXPECT_TRUE(Greyish(At(img, p1x + 200, p1y + 10)));
    // Around its rounded ends the group box's button face shows through.
    for (auto [x, y] : {std::pair{0, 0}, {349, 0}, {0, 19}, {349, 19}}) {
        Rgb c = At(img, p1x + x, p1y + y);
        EXPECT_EQ(c.R, btnFace.R) << x << "," << y;
        EXPECT_EQ(c.G, btnFace.G) << x << "," << y;
        EXPECT_EQ(c.B, btnFace.B) << x << "," << y;
    }

    // KestroProgress2: the whole fill squeezed into columns 0..117, its
    // transparent 2-pixel margin showing the track all round.
    EXPECT_TRUE(Bluish(At(img, p2x + 30, p2y + 14)));
    EXPECT_TRUE(Bluish(At(img, p2x + 114, p2y + 14)));
    for (auto [x, y] :
         {std::pair{30, 0}, {30, 1}, {30, 18}, {30, 19}, {116, 14}, {117, 14}, {0, 14}, {1, 14}}) {
        Rgb fillArea = At(img, p2x + x, p2y + y);
        Rgb trackOnly = At(img, p2x + x + 150, p2y + y); // same row of the bare track
        if (x < 2) trackOnly = At(img, p2x + 349 - x, p2y + y);
        EXPECT_EQ(fillArea.R, trackOnly.R) << x << "," << y;
        EXPECT_EQ(fillArea.B, trackOnly.B) << x << "," << y;
    }

    // KestroAniProgress1: blue stripes before 118, grey ones after.
    EXPECT_TRUE(Bluish(At(img, ax + 20, ay + 10)));
    EXPECT_TRUE(Bluish(At(img, ax + 110, ay + 12)));
    EXPECT_TRUE(Greyish(At(img, ax + 130, ay + 12)));
    EXPECT_TRUE(Greyish(At(img, ax + 300, ay + 10)));
}

// Each bar rendered on its own onto a clear picture, as an effect or a drag
// image takes it: opaque with the window's colours wherever its window
// shows, and clear only outside its window region.
TEST_F(DemoForm, EachBarRenderedAloneIsOpaqueWithTheWindowsColours) {
    const QImage window = Grab();
    for (vcl::TWinControl* bar : {static_cast<vcl::TWinControl*>(Form->KestroProgress1),
                                  static_cast<vcl::TWinControl*>(Form->KestroProgress2),
                                  static_cast<vcl::TWinControl*>(Form->KestroAniProgress1)}) {
        SCOPED_TRACE(bar->Name());
        QWidget* w = vcl::QtWidget(bar);
        ASSERT_NE(w, nullptr);
        QImage alone(w->size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        w->render(&alone);
        const QPoint at = w->mapTo(vcl::QtWidget(Form.get()), QPoint(0, 0));
        const QRegion shown = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
        int mismatches = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x) {
                const QRgb got = alone.pixel(x, y);
                const QRgb want = shown.contains(QPoint(x, y))
                                      ? window.pixel(at.x() + x, at.y() + y) | 0xFF000000u
                                      : 0u;
                if (got != want && mismatches++ == 0)
                    ADD_FAILURE() << "at " << x << "," << y << " got " << std::hex << got
                                  << " want " << want;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

// The real entry routine, each case in a process of its own.
class DemoProgram : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(DemoProgram, NormalCloseExitsWithZero) {
    EXPECT_EXIT(
        {
            vcl::Application->Initialize();
            QTimer::singleShot(200, [] {
                if (Form1) Form1->Close();
            });
            std::exit(RunProgressDemo());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DemoProgram, CorruptFormStreamGivesOneErrorNoWindowAndFailure) {
    EXPECT_EXIT(
        {
            vcl::Application->Initialize();
            qCleanupResources_resources();
            bool swapped = QResource::registerResource(QStringLiteral(PD_CORRUPT_RCC));
            // Only the corrupt stream may be found under the form's name.
            QFile f(":/res/10/TFORM1");
            bool corrupt =
                f.open(QIODevice::ReadOnly) && f.readAll().contains("'Text alignment:\n");
            std::string log = ::testing::TempDir() + "demo_corrupt_stderr.txt";
            std::fflush(stderr);
            if (!std::freopen(log.c_str(), "w", stderr)) std::exit(90);
            int code = RunProgressDemo();
            std::fflush(stderr);
            bool visible = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                visible = visible || w->isVisible();
            std::ifstream in(log);
            std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            int errors = 0;
            for (size_t at = all.find("Line "); at != std::string::npos;
                 at = all.find("Line ", at + 1))
                ++errors;
            std::exit(swapped && corrupt && code != 0 && !visible && errors == 1 && !Form1 ? 42
                                                                                           : 43);
        },
        ::testing::ExitedWithCode(42), "");
}

// A component whose construction throws something that is not the
// framework's Exception, named by the form stream in PD_THROWING_RCC.
class TThrowingComponent : public vcl::TComponent {
public:
    VCL_CLASSINFO()
    // What the next one throws.
    static inline std::function<void()> Throw;
    explicit TThrowingComponent(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
        if (Throw) Throw();
    }
};

const vcl::TClassInfo& TThrowingComponent::ClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassInfo::Make<TThrowingComponent>(
                                            "TThrowingComponent", &vcl::TComponent::ClassInfo())
                                            .Build();
    return info;
}

const vcl::TClassRegistration ThrowingRegistered{&TThrowingComponent::ClassInfo()};

// Whatever else is thrown while the form is made reaches the entry routine,
// which shows an Exception with an empty message in its place: one line, the
// title and nothing after it, never the thrown object's own text.
TEST_F(DemoProgram, OtherThrownObjectIsShownAsAnEmptyException) {
    struct Case {
        const char* Name;
        std::function<void()> Throw;
    };
    const Case cases[] = {
        {"an int", [] { throw 42; }},
        {"a standard exception", [] { throw std::runtime_error("not for the user"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(
            {
                vcl::Application->Initialize();
                qCleanupResources_resources();
                if (!QResource::registerResource(QStringLiteral(PD_THROWING_RCC))) std::exit(91);
                TThrowingComponent::Throw = c.Throw;
                std::string log = ::testing::TempDir() + "demo_throw_stderr.txt";
                std::fflush(stderr);
                if (!std::freopen(log.c_str(), "w", stderr)) std::exit(90);
                int code = RunProgressDemo();
                std::fflush(stderr);
                std::ifstream in(log);
                std::string all((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
                const std::string shown = vcl::Application->Title() + ": \n";
                std::exit(code != 0 && all == shown && !Form1 ? 42 : 43);
            },
            ::testing::ExitedWithCode(42), "");
    }
}

} // namespace
