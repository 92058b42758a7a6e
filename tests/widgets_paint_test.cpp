// What the widgets draw from their stored properties: the skin's track and
// fill halves split at the value's share, the fill style's layout, the
// patterns' split, the caption at its alignment and gone with textVisible
// false. Read from a grab of the widget, as a user would see it. The range
// is the bar's width, so a value is a column.
#include "tests/support/CaptionContrast.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr int kW = 120;
constexpr int kH = 20;
const QColor kTrack(200, 0, 0);
const QColor kCapLeft(220, 220, 0);
const QColor kFillLeft(0, 160, 0);
const QColor kFillRight(0, 0, 220);
constexpr int kMargin = 2;

// Two stacked images of kH rows, 10 columns: the track solid; the fill with a
// left cap, a middle and a right cap of distinct colours, so a wrong layout
// shows as a wrong colour.
QPixmap Skin() {
    QImage img(10, 2 * kH, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.fillRect(0, 0, 10, kH, kTrack);
    p.fillRect(0, kH, kMargin, kH, kCapLeft);
    p.fillRect(kMargin, kH, 10 - 2 * kMargin, kH, kFillLeft);
    p.fillRect(10 - kMargin, kH, kMargin, kH, kFillRight);
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap Pattern(QColor C) {
    QPixmap p(4, kH);
    p.fill(C);
    return p;
}

QImage Grab(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor At(const QImage& I, int X, int Y = kH / 2) {
    return QColor(I.pixel(X, Y));
}

// The columns where any row differs from the caption-free picture Plain:
// where the caption was drawn. Nullopt when there are none.
std::optional<std::pair<int, int>> CaptionColumns(const QImage& Shot, const QImage& Plain) {
    int first = -1, last = -1;
    for (int x = 0; x < Shot.width(); ++x)
        for (int y = 0; y < Shot.height(); ++y)
            if (Shot.pixel(x, y) != Plain.pixel(x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    if (first < 0) return std::nullopt;
    return std::make_pair(first, last);
}

class ProgressPicture : public ::testing::Test {
protected:
    void SetUp() override {
        W.resize(kW, kH);
        W.setRange(0, kW);
        W.setImages(Skin());
        W.setColor(Qt::white);
        QFont f = W.font();
        f.setPixelSize(14);
        W.setFont(f);
    }
    KestroProgressWidget W;
};

TEST_F(ProgressPicture, RevealsTheFillUpToThePositionOverTheTrack) {
    W.setTextVisible(false);
    W.setMargin(kMargin);
    W.setValue(40);
    QImage shot = Grab(W);
    // Bit to bit: the left cap in place, the middle up to the position, the
    // right cap not yet reached.
    EXPECT_EQ(At(shot, 0), kCapLeft);
    EXPECT_EQ(At(shot, kMargin), kFillLeft);
    EXPECT_EQ(At(shot, 39), kFillLeft);
    EXPECT_EQ(At(shot, 40), kTrack);
    EXPECT_EQ(At(shot, kW - 1), kTrack);
    EXPECT_EQ(At(shot, 10, 0), kFillLeft);
    EXPECT_EQ(At(shot, 10, kH - 1), kFillLeft);
    // One column into the right cap: its first column at its final place.
    W.setValue(kW - kMargin + 1);
    shot = Grab(W);
    EXPECT_EQ(At(shot, kW - kMargin - 1), kFillLeft);
    EXPECT_EQ(At(shot, kW - kMargin), kFillRight);
    EXPECT_EQ(At(shot, kW - 1), kTrack);
}

TEST_F(ProgressPicture, StretchStyleSqueezesTheWholeFillIntoThePosition) {
    W.setTextVisible(false);
    W.setMargin(kMargin);
    W.setFillStyle(KestroProgressWidget::psStretch);
    W.setValue(40);
    const QImage shot = Grab(W);
    EXPECT_EQ(At(shot, 0), kCapLeft);
    EXPECT_EQ(At(shot, kMargin), kFillLeft);
    EXPECT_EQ(At(shot, 40 - kMargin - 1), kFillLeft);
    EXPECT_EQ(At(shot, 40 - kMargin), kFillRight);
    EXPECT_EQ(At(shot, 39), kFillRight);
    EXPECT_EQ(At(shot, 40), kTrack);
}

TEST_F(ProgressPicture, CaptionSitsAtItsAlignmentAndGoesWithShowTextFalse) {
    W.setValue(60); // "50%"
    W.setTextVisible(false);
    const QImage plain = Grab(W);
    W.setTextVisible(true);

    W.setAlignment(Qt::AlignLeft);
    auto left = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(left);
    EXPECT_LT(left->second, kW / 2);

    W.setAlignment(Qt::AlignRight);
    auto right = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(right);
    EXPECT_GT(right->first, kW / 2);

    W.setAlignment(Qt::AlignHCenter);
    auto centre = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(centre);
    EXPECT_LT(centre->first, kW / 2);
    EXPECT_GT(centre->second, kW / 2);
    EXPECT_NEAR((centre->first + centre->second) / 2, kW / 2, 3);

    // An inset of its own moves the left-aligned caption right by as much.
    W.setAlignment(Qt::AlignLeft);
    W.setTextXOffset(10);
    auto inset10 = CaptionColumns(Grab(W), plain);
    W.setTextXOffset(20);
    auto inset = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(inset10);
    ASSERT_TRUE(inset);
    EXPECT_EQ(inset->first, inset10->first + 10);

    W.setTextVisible(false);
    EXPECT_FALSE(CaptionColumns(Grab(W), plain));
}

TEST_F(ProgressPicture, BackgroundColourShowsWhereThePicturesAreClear) {
    // A track clear on its right half: the background shows there.
    QImage img(10, 2 * kH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(0, 0, 5, kH, kTrack);
    p.end();
    W.setImages(QPixmap::fromImage(img));
    W.setTextVisible(false);
    W.setColor(QColor(12, 34, 56));
    const QImage shot = Grab(W);
    EXPECT_EQ(At(shot, kW - 1), QColor(12, 34, 56));
    EXPECT_EQ(At(shot, 0), kTrack);
}

class AniPicture : public ::testing::Test {
protected:
    void SetUp() override {
        W.resize(kW, kH);
        W.setRange(0, kW);
        W.setMainBitmap(Pattern(kFillRight));
        W.setBackBitmap(Pattern(kTrack));
        QFont f = W.font();
        f.setPixelSize(14);
        W.setFont(f);
    }
    KestroAniProgressWidget W;
};

TEST_F(AniPicture, PatternsSplitAtThePosition) {
    W.setTextVisible(false);
    W.setValue(30);
    const QImage shot = Grab(W);
    EXPECT_EQ(At(shot, 0), kFillRight);
    EXPECT_EQ(At(shot, 29), kFillRight);
    EXPECT_EQ(At(shot, 30), kTrack);
    EXPECT_EQ(At(shot, kW - 1), kTrack);
}

TEST_F(AniPicture, FrameIsLaidOverTheWholeBar) {
    W.setTextVisible(false);
    W.setValue(30);
    // An opaque frame of two columns: left cap green, right cap white, no
    // middle, so the pattern shows between the caps.
    QImage frame(2, kH, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    for (int y = 0; y < kH; ++y) {
        frame.setPixel(0, y, QColor(kFillLeft).rgba());
        frame.setPixel(1, y, qRgba(255, 255, 255, 255));
    }
    W.setForeBitmap(QPixmap::fromImage(frame));
    W.setMargin(1);
    const QImage shot = Grab(W);
    EXPECT_EQ(At(shot, 0), kFillLeft);
    EXPECT_EQ(At(shot, 10), kFillRight);
    EXPECT_EQ(At(shot, 60), kTrack);
    EXPECT_EQ(At(shot, kW - 1), QColor(Qt::white));
}

TEST_F(AniPicture, CaptionSitsAtItsAlignmentAndGoesWithShowTextFalse) {
    W.setValue(60);
    W.setTextVisible(false);
    const QImage plain = Grab(W);
    W.setTextVisible(true);

    W.setAlignment(Qt::AlignLeft);
    auto left = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(left);
    EXPECT_LT(left->second, kW / 2);

    W.setAlignment(Qt::AlignRight);
    auto right = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(right);
    EXPECT_GT(right->first, kW / 2);

    // Centred over the filled part: around column 30.
    W.setValue(60);
    W.setTextFollowsFill(true);
    auto over = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(over);
    EXPECT_NEAR((over->first + over->second) / 2, 30, 3);

    W.setTextVisible(false);
    EXPECT_FALSE(CaptionColumns(Grab(W), plain));
}

// The range is kW, so a value is a column of the full-width bar.
void Prepare(KestroProgressWidget& W) {
    W.setColor(Qt::white);
    W.setRange(0, kW);
}
void Prepare(KestroAniProgressWidget& W) {
    W.setMainBitmap(Pattern(kFillRight));
    W.setBackBitmap(Pattern(kTrack));
    W.setRange(0, kW);
}

// The picture of a bar given its final width before its value: the fill and
// caption the widget must show once a layout has sized it.
template <class W> QImage SizedFirst(int Width, int Value) {
    W w;
    Prepare(w);
    w.resize(Width, kH);
    Grab(w); // the bar takes the width now
    w.setValue(Value);
    return Grab(w);
}

template <class W> void CheckCaptionFollowsTheWidth() {
    // As in a layout: the value is set while the widget has another width
    // (the bar really has it: the grab delivers the resize), the final width
    // comes later. The fill is the value's share of whatever width the bar
    // has then.
    W late;
    Prepare(late);
    late.resize(kW / 2, kH);
    const QImage half = Grab(late);
    late.setValue(kW / 2);
    ASSERT_NE(Grab(late), half);
    late.resize(kW, kH);
    EXPECT_EQ(Grab(late), SizedFirst<W>(kW, kW / 2));

    // Placed by a real layout after the position was set.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new W;
    Prepare(*bar);
    bar->setFixedHeight(kH);
    bar->resize(kW / 2, kH);
    Grab(*bar);
    bar->setValue(kW / 2);
    layout->addWidget(bar);
    window.resize(kW, kH);
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(bar->width(), kW);
    // Taken out of the window, the picture is the bar's alone, as in the
    // reference.
    layout->removeWidget(bar);
    bar->setParent(nullptr);
    const std::unique_ptr<W> owned(bar);
    ASSERT_EQ(bar->width(), kW);
    EXPECT_EQ(Grab(*bar), SizedFirst<W>(kW, kW / 2));
}

TEST(WidgetCaption, FollowsAWidthGivenAfterThePosition) {
    CheckCaptionFollowsTheWidth<KestroProgressWidget>();
}

TEST(WidgetCaption, AnimatedBarFollowsAWidthGivenAfterThePosition) {
    CheckCaptionFollowsTheWidth<KestroAniProgressWidget>();
}

TEST(WidgetFont, TheCaptionUsesTheWidgetsFont) {
    KestroProgressWidget w;
    w.resize(kW, kH);
    w.setRange(0, kW);
    w.setColor(Qt::white);
    w.setValue(60);
    QFont f = w.font();
    f.setPixelSize(8);
    w.setFont(f);
    w.setTextVisible(false);
    const QImage plain = Grab(w);
    w.setTextVisible(true);
    auto small = CaptionColumns(Grab(w), plain);
    f.setPixelSize(16);
    w.setFont(f);
    auto large = CaptionColumns(Grab(w), plain);
    ASSERT_TRUE(small);
    ASSERT_TRUE(large);
    EXPECT_GT(large->second - large->first, small->second - small->first + 5);
}

} // namespace

// ---- the caption is text(), the skin without pictures, the disabled look,
// ---- and the caption's contrast under light and dark palettes

#include "tests/support/DemoFormStandIn.h"
#include "tests/support/SourceRoot.h"

#include "platform/vcl/FormReader.h"

#include <fstream>
#include <sstream>

namespace {

TEST(WidgetCaption, IsTheBarsTextSoTheFormatShows) {
    struct Row {
        const char* What;
        QString Format;
        bool SameAsPercent; // draws what "%p%" draws at 50%
    };
    const Row rows[] = {
        {"the percentage", "%p%", true},
        {"the same text written out", "50%", true},
        {"the value", "%v", false},
        {"value and steps", "%v of %m", false},
    };
    auto shot = [](const QString& Format) {
        KestroProgressWidget w;
        w.resize(kW, kH);
        w.setRange(0, kW);
        w.setValue(kW / 2);
        w.setFormat(Format);
        return Grab(w);
    };
    const QImage percent = shot("%p%");
    for (const Row& r : rows)
        EXPECT_EQ(shot(r.Format) == percent, r.SameAsPercent) << r.What;
}

double Saturation(const QColor& C) {
    return C.toHsv().hsvSaturationF();
}

TEST(WidgetSkin, WithoutPicturesTheBarDrawsATrackAndAFillInThePalettesColours) {
    KestroProgressWidget p;
    KestroAniProgressWidget a;
    for (KestroBarWidget* w :
         {static_cast<KestroBarWidget*>(&p), static_cast<KestroBarWidget*>(&a)}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->resize(kW, kH);
        w->setRange(0, kW);
        w->setValue(kW / 2);
        w->setTextVisible(false);
        const QImage shot = Grab(*w);
        const QColor fill = At(shot, kW / 4), track = At(shot, 3 * kW / 4);
        const QColor highlight = w->palette().color(QPalette::Highlight);
        const QColor base = w->palette().color(QPalette::Base);
        // The fill is of the highlight's hue, the track near the base colour.
        EXPECT_NEAR(fill.hsvHue(), highlight.hsvHue(), 20);
        EXPECT_GT(Saturation(fill), 0.3);
        EXPECT_LT(std::abs(track.lightness() - base.lightness()), 40);
        // An edge round the track, not the window's colour.
        EXPECT_NE(At(shot, kW - 1), track);
        EXPECT_NE(At(shot, 3 * kW / 4, 0), track);
        // The fill ends at the value's share.
        EXPECT_EQ(At(shot, kW / 2 - 2), fill);
        EXPECT_NE(At(shot, kW / 2 + 2), fill);
    }
}

TEST(WidgetSkin, ADisabledBarFadesButStillShowsItsFill) {
    KestroProgressWidget p;
    p.setImages(Skin());
    p.setMargin(kMargin);
    KestroAniProgressWidget a;
    for (KestroBarWidget* w :
         {static_cast<KestroBarWidget*>(&p), static_cast<KestroBarWidget*>(&a)}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->resize(kW, kH);
        w->setRange(0, kW);
        w->setValue(kW / 2);
        w->setTextVisible(false);
        const QImage on = Grab(*w);
        w->setEnabled(false);
        const QImage off = Grab(*w);
        const QColor fillOn = At(on, kW / 4), fillOff = At(off, kW / 4);
        const QColor trackOff = At(off, 3 * kW / 4);
        EXPECT_LT(Saturation(fillOff), Saturation(fillOn) * 0.75) << "greyed";
        EXPECT_NE(fillOff, trackOff) << "the fill still shows";
        w->setEnabled(true);
        EXPECT_EQ(Grab(*w), on) << "enabled again, as before";
    }
}

using pdtest::Contrast;

// The caption's weakest contrast against what lies under it, over the
// filled part and over the rest.
double WeakestCaptionContrast(KestroBarWidget& W) {
    W.setTextVisible(false);
    const QImage plain = Grab(W);
    W.setTextVisible(true);
    const QImage shot = Grab(W);
    const long long span = static_cast<long long>(W.maximum()) - W.minimum();
    const int fill = static_cast<int>((W.value() - W.minimum()) * shot.width() / span);
    return pdtest::WeakestCaptionContrast(plain, shot, fill);
}

QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::Mid, QColor(80, 80, 84));
    return p;
}

QPalette LightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    return p;
}

QPixmap ToPixmap(const vcl::TBitmap& B) {
    QImage image(B.Width(), B.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < B.Height(); ++y) {
        const std::uint8_t* src = B.ScanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < B.Width(); ++x)
            dst[x] = B.BitsPerPixel() == 32
                         ? qRgba(src[4 * x + 2], src[4 * x + 1], src[4 * x], src[4 * x + 3])
                         : qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
    }
    return QPixmap::fromImage(image);
}

TEST(WidgetCaption, StandsOutByAtLeast4_5To1UnderLightAndDarkPalettes) {
    // The demo's artwork, read from its form.
    std::ifstream in(testsupport::SourceRoot() / "app" / "Unit1.dfm", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    testsupport::TDemoForm form(nullptr);
    vcl::ReadComponentText(&form, testsupport::ForStandIn(text.str()));
    ASSERT_NE(form.KestroProgress1, nullptr);
    ASSERT_NE(form.KestroAniProgress1, nullptr);

    struct Row {
        const char* What;
        std::function<std::unique_ptr<KestroBarWidget>()> Make;
    };
    const Row rows[] = {
        {"skin without pictures", [] { return std::make_unique<KestroProgressWidget>(); }},
        {"stripes without pictures", [] { return std::make_unique<KestroAniProgressWidget>(); }},
        {"the demo's skin",
         [&] {
             auto w = std::make_unique<KestroProgressWidget>();
             w->setImages(ToPixmap(*form.KestroProgress1->Images()));
             w->setMargin(form.KestroProgress1->Margin());
             return std::unique_ptr<KestroBarWidget>(std::move(w));
         }},
        {"the demo's stripes",
         [&] {
             auto w = std::make_unique<KestroAniProgressWidget>();
             w->setMainBitmap(ToPixmap(*form.KestroAniProgress1->MainBitmap()));
             w->setBackBitmap(ToPixmap(*form.KestroAniProgress1->BackBitmap()));
             w->setForeBitmap(ToPixmap(*form.KestroAniProgress1->ForeBitmap()));
             w->setMargin(form.KestroAniProgress1->Margin());
             return std::unique_ptr<KestroBarWidget>(std::move(w));
         }},
    };
    for (const Row& r : rows) {
        for (bool dark : {false, true}) {
            for (int value : {10, 50, 90}) {
                SCOPED_TRACE(std::string(r.What) + (dark ? ", dark" : ", light") + ", at " +
                             std::to_string(value));
                std::unique_ptr<KestroBarWidget> w = r.Make();
                w->setPalette(dark ? DarkPalette() : LightPalette());
                QFont f("DejaVu Sans");
                f.setPixelSize(13);
                f.setBold(true);
                w->setFont(f);
                w->resize(200, std::max(w->sizeHint().height(), 20));
                w->setValue(value);
                EXPECT_GE(WeakestCaptionContrast(*w), 4.5);
            }
        }
    }
}

} // namespace

namespace {

// Right to left and inverted: each turns the fill round, both together
// cancel out, as in Qt's styles; the caption stays readable and its
// alignment is seen in the layout's direction.
TEST(WidgetDirection, RightToLeftAndInvertedEachMirrorAndTogetherCancel) {
    struct Row {
        const char* What;
        Qt::LayoutDirection Direction;
        bool Inverted;
        bool Mirrored;
    };
    const Row rows[] = {
        {"left to right", Qt::LeftToRight, false, false},
        {"right to left", Qt::RightToLeft, false, true},
        {"inverted", Qt::LeftToRight, true, true},
        {"right to left and inverted", Qt::RightToLeft, true, false},
    };
    auto make = [](KestroProgressWidget& W) {
        W.resize(kW, kH);
        W.setRange(0, kW);
        W.setImages(Skin());
        W.setMargin(kMargin);
        W.setValue(40);
        W.setTextVisible(false);
    };
    KestroProgressWidget plain;
    make(plain);
    const QImage flat = Grab(plain);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        KestroProgressWidget w;
        make(w);
        w.setLayoutDirection(r.Direction);
        w.setInvertedAppearance(r.Inverted);
        const QImage shot = Grab(w);
        EXPECT_EQ(shot, r.Mirrored ? flat.mirrored(true, false) : flat);
        // The left cap of the fill is where the fill starts.
        EXPECT_EQ(At(shot, r.Mirrored ? kW - 1 : 0), kCapLeft);
    }
}

TEST(WidgetDirection, TheCaptionsAlignmentIsSeenInTheLayoutsDirection) {
    KestroProgressWidget w;
    w.resize(kW, kH);
    w.setRange(0, kW);
    w.setColor(Qt::white);
    w.setImages(Skin());
    w.setValue(30);
    w.setLayoutDirection(Qt::RightToLeft);
    w.setTextVisible(false);
    const QImage plain = Grab(w);
    w.setTextVisible(true);
    w.setAlignment(Qt::AlignLeft); // the leading edge: the right, here
    auto leading = CaptionColumns(Grab(w), plain);
    ASSERT_TRUE(leading);
    EXPECT_GT(leading->first, kW / 2);
    w.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); // the left, whatever the direction
    auto absolute = CaptionColumns(Grab(w), plain);
    ASSERT_TRUE(absolute);
    EXPECT_LT(absolute->second, kW / 2);
    // Over the fill, which grows from the right: centred on its 30 columns.
    w.setTextFollowsFill(true);
    auto over = CaptionColumns(Grab(w), plain);
    ASSERT_TRUE(over);
    EXPECT_NEAR((over->first + over->second) / 2, kW - 15, 3);
}

TEST(WidgetDirection, AVerticalBarIsTheFlatOneTurnedAQuarterWithItsSizeHintSwapped) {
    auto make = [](KestroProgressWidget& W, Qt::Orientation O) {
        W.setOrientation(O);
        W.setRange(0, kW);
        W.setImages(Skin());
        W.setMargin(kMargin);
        W.setValue(40);
        W.setTextVisible(false);
        W.resize(O == Qt::Horizontal ? QSize(kW, kH) : QSize(kH, kW));
    };
    KestroProgressWidget flat, up, upTextUp, down;
    make(flat, Qt::Horizontal);
    make(up, Qt::Vertical);
    make(upTextUp, Qt::Vertical);
    upTextUp.setTextDirection(QProgressBar::BottomToTop);
    make(down, Qt::Vertical);
    down.setInvertedAppearance(true);
    const QImage f = Grab(flat);
    QTransform ccw;
    ccw.rotate(-90);
    QTransform cw;
    cw.rotate(90);
    // Growing upwards: the flat bar turned counter-clockwise (its start at
    // the bottom); with downward text the skin's top faces right instead.
    EXPECT_EQ(Grab(upTextUp), f.transformed(ccw));
    EXPECT_EQ(Grab(up), f.mirrored(true, false).transformed(cw));
    EXPECT_EQ(Grab(down), f.transformed(cw));
    EXPECT_EQ(At(Grab(up), kH / 2, kW - 1), kCapLeft) << "the fill starts at the bottom";
    EXPECT_EQ(At(Grab(down), kH / 2, 0), kCapLeft) << "inverted, at the top";
    EXPECT_EQ(up.sizeHint(), flat.sizeHint().transposed());
    EXPECT_EQ(up.minimumSizeHint(), flat.minimumSizeHint().transposed());
}

} // namespace
