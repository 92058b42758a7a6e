// A form moved between screens of different device pixel ratio: the bar on
// it is repainted, without being asked, at the ratio of the screen the window
// is now on. On a 2x or 3x screen its picture is the 1x picture with each
// pixel repeated and a caption with device-pixel detail; back on the 1x
// screen it is the first picture again.
//
// The program has its own main: Qt is started on the offscreen platform with
// three screens side by side (a configuration file written at start-up and
// passed as a platform argument).
//
// What the bar shows is read with QWidget::grab(), which runs the widget's
// paint at its device pixel ratio. The offscreen platform's window buffer
// cannot be read instead: it stays at 1x whatever the screen's ratio.
#include "controls/KestroProgress.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtBridge.h"
#include "tests/hidpi_support.h"
#include "tests/progress_support.h"
#include "tests/win_util.h"

#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::Px;

struct ScreenSpec {
    const char* Name;
    int X;
    int Ratio;
};
// Side by side, each 1000 x 800 logical pixels at 96 dpi.
const ScreenSpec kScreens[] = {{"one", 0, 1}, {"two", 1000, 2}, {"three", 2000, 3}};
constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 800;

QByteArray ScreensConfig() {
    QJsonArray screens;
    for (const ScreenSpec& s : kScreens)
        screens.append(QJsonObject{{"name", s.Name},
                                   {"x", s.X},
                                   {"y", 0},
                                   {"width", kScreenWidth},
                                   {"height", kScreenHeight},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", s.Ratio}});
    return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

void ProcessEvents() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// What a widget shows, copied into a surface in device pixels, and the
// device pixel ratio it was grabbed at.
class Shot {
public:
    explicit Shot(QWidget* Widget) {
        const QImage image = Widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        FRatio = image.devicePixelRatio();
        FPixels = std::make_unique<testsupport::PixelSurface>(image.width(), -image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                FPixels->Set(
                    x, y,
                    Px{static_cast<std::uint8_t>(qBlue(p)), static_cast<std::uint8_t>(qGreen(p)),
                       static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qAlpha(p))});
            }
    }

    const testsupport::PixelSurface& pixels() const { return *FPixels; }
    double ratio() const { return FRatio; }

private:
    std::unique_ptr<testsupport::PixelSurface> FPixels;
    double FRatio = 0;
};

// A bar that counts its paints.
class TCountedBar : public TKestroProgress {
public:
    using TKestroProgress::TKestroProgress;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TKestroProgress::Paint();
    }
};

constexpr int kBarWidth = 350;
constexpr int kBarHeight = 20;

QScreen* ScreenNamed(const char* Name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(Name)) return s;
    return nullptr;
}

// Ways a window gets onto another screen: the form's own bounds, or the
// window system putting it there.
struct MoveCase {
    const char* Name;
    std::function<void(vcl::TForm&, const ScreenSpec&)> Move;
};

const MoveCase kMoves[] = {
    {"ByItsBounds",
     [](vcl::TForm& f, const ScreenSpec& s) {
         f.SetBounds(s.X + 100, 100, f.Width(), f.Height());
     }},
    {"ByTheWindowSystem",
     [](vcl::TForm& f, const ScreenSpec& s) {
         vcl::QtWidget(&f)->windowHandle()->setScreen(ScreenNamed(s.Name));
     }},
};

void PrintTo(const MoveCase& m, std::ostream* os) {
    *os << m.Name;
}

class ScreenMoveBy : public ::testing::TestWithParam<MoveCase> {};

TEST(ScreenMove, PlatformHasTheScreensOfTheConfiguration) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), static_cast<qsizetype>(std::size(kScreens)));
    for (const ScreenSpec& s : kScreens) {
        const QScreen* screen = ScreenNamed(s.Name);
        ASSERT_NE(screen, nullptr) << s.Name;
        EXPECT_EQ(screen->devicePixelRatio(), s.Ratio) << s.Name;
        EXPECT_EQ(screen->geometry(), QRect(s.X, 0, kScreenWidth, kScreenHeight)) << s.Name;
    }
}

TEST_P(ScreenMoveBy, BarRepaintsAtTheRatioOfEachScreenTheWindowMovesTo) {
    const MoveCase& m = GetParam();
    vcl::TForm form(nullptr);
    form.SetBounds(100, 100, 400, 60);
    auto* bar = new TCountedBar(&form);
    bar->SetParent(&form);
    const auto pic = progresstest::ColumnsBitmap(28, 40);
    bar->SetImages(pic.get());
    bar->SetBounds(20, 20, kBarWidth, kBarHeight);
    bar->SetMargin(12);
    bar->SetStyle(TKestroProgress::psStretch);
    bar->SetPosition(213);
    form.Show();
    ProcessEvents();
    QWidget* top = vcl::QtWidget(&form);
    QWidget* widget = vcl::QtWidget(bar);
    ASSERT_EQ(top->screen()->name(), "one");
    ASSERT_EQ(widget->devicePixelRatioF(), 1.0);

    // The 1x picture: what the bar paints into a plain bitmap, and where
    // its caption is.
    const Shot first(widget);
    ASSERT_EQ(first.pixels().width(), kBarWidth);
    ASSERT_EQ(first.pixels().height(), kBarHeight);
    EXPECT_EQ(first.ratio(), 1.0);
    testsupport::PixelSurface painted(kBarWidth, -kBarHeight);
    bar->PaintTo(painted.dc(), 0, 0);
    for (int y = 0; y < kBarHeight; ++y)
        for (int x = 0; x < kBarWidth; ++x) {
            const testsupport::Px p = painted.Get(x, y);
            ASSERT_EQ(first.pixels().Get(x, y), (Px{p.b, p.g, p.r, 255}))
                << "the window shows what the bar paints, at " << x << "," << y;
        }
    bar->SetShowText(false);
    const hidpitest::Box caption = hidpitest::CaptionBox(first.pixels(), Shot(widget).pixels());
    bar->SetShowText(true);
    ASSERT_FALSE(caption.Empty()) << "the caption drew nothing";
    ProcessEvents();

    // Round the screens and back to the first.
    for (const int i : {1, 2, 0}) {
        const ScreenSpec& s = kScreens[i];
        SCOPED_TRACE(s.Name);
        const int paints = bar->Paints;
        m.Move(form, s);
        ProcessEvents();
        ASSERT_EQ(top->screen()->name(), s.Name);
        EXPECT_EQ(widget->devicePixelRatioF(), s.Ratio);
        EXPECT_GT(bar->Paints, paints) << "the move repaints the bar by itself";

        const Shot shot(widget);
        EXPECT_EQ(shot.ratio(), s.Ratio);
        ASSERT_EQ(shot.pixels().width(), kBarWidth * s.Ratio);
        ASSERT_EQ(shot.pixels().height(), kBarHeight * s.Ratio);
        // Back at 1x nothing may differ, the caption included.
        const hidpitest::Box detail = s.Ratio == 1 ? hidpitest::Box{} : caption;
        ASSERT_TRUE(hidpitest::RepeatsEachPixel(shot.pixels(), first.pixels(), s.Ratio, detail));
        if (s.Ratio > 1) {
            EXPECT_TRUE(hidpitest::CaptionHasDeviceDetail(shot.pixels(), caption, s.Ratio))
                << "the caption is the 1x one enlarged";
        }
    }
    form.Close();
}

// The public Qt widget draws at its screen's ratio as the demo's bar does: on
// the 2x screen its picture is its 1x picture with each pixel repeated, and
// the caption has device-pixel detail.
TEST(ScreenMove, WidgetDrawsAtTheRatioOfItsScreen) {
    // Two stacked images of 20 rows whose 28 columns each have a colour of
    // their own, so a slice drawn from the wrong columns shows.
    QImage skin(28, 2 * kBarHeight, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < skin.width(); ++x)
        for (int y = 0; y < skin.height(); ++y)
            skin.setPixelColor(x, y, QColor(9 * x, y < kBarHeight ? 40 : 200, 255 - 9 * x));
    QWidget top;
    top.setGeometry(100, 100, 400, 60);
    auto* bar = new KestroProgressWidget(&top);
    bar->setImages(QPixmap::fromImage(skin));
    bar->setGeometry(20, 20, kBarWidth, kBarHeight);
    bar->setMargin(12);
    bar->setFillStyle(KestroProgressWidget::psStretch);
    bar->setRange(0, kBarWidth);
    bar->setValue(213);
    top.show();
    ProcessEvents();
    ASSERT_EQ(top.screen()->name(), "one");

    const Shot first(bar);
    ASSERT_EQ(first.ratio(), 1.0);
    ASSERT_EQ(first.pixels().width(), kBarWidth);
    bar->setTextVisible(false);
    const hidpitest::Box caption = hidpitest::CaptionBox(first.pixels(), Shot(bar).pixels());
    bar->setTextVisible(true);
    ASSERT_FALSE(caption.Empty()) << "the caption drew nothing";

    top.windowHandle()->setScreen(ScreenNamed("two"));
    ProcessEvents();
    ASSERT_EQ(top.screen()->name(), "two");
    const Shot shot(bar);
    EXPECT_EQ(shot.ratio(), 2.0);
    ASSERT_EQ(shot.pixels().width(), 2 * kBarWidth);
    ASSERT_EQ(shot.pixels().height(), 2 * kBarHeight);
    EXPECT_TRUE(hidpitest::RepeatsEachPixel(shot.pixels(), first.pixels(), 2, caption));
    EXPECT_TRUE(hidpitest::CaptionHasDeviceDetail(shot.pixels(), caption, 2))
        << "the caption is the 1x one enlarged";
}

INSTANTIATE_TEST_SUITE_P(Moves, ScreenMoveBy, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& i) { return i.param.Name; });

} // namespace

// Qt reads its platform arguments when the application object is made, so it
// is made here, on screens from a file written for this run.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder for the screen configuration\n");
        return 1;
    }
    const QString path = dir.filePath("screens.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ScreensConfig()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    std::string name = argv[0];
    std::string option = "-platform";
    std::string platform = "offscreen:configfile=" + path.toStdString();
    std::vector<char*> args{name.data(), option.data(), platform.data(), nullptr};
    int count = 3;
    QApplication app(count, args.data());
    return RUN_ALL_TESTS();
}
