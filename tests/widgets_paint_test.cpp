// What the widgets draw from their stored properties: the skin's track and
// fill halves split at the value's share, the fill style's layout, the
// patterns' split, the caption at its alignment and gone with textVisible
// false. Read from a grab of the widget, as a user would see it. The range
// is the bar's width, so a value is a column.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

    // An inset moves the left-aligned caption right by as much.
    W.setAlignment(Qt::AlignLeft);
    W.setTextXOffset(20);
    auto inset = CaptionColumns(Grab(W), plain);
    ASSERT_TRUE(inset);
    EXPECT_EQ(inset->first, left->first + 20);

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

TEST(WidgetCaption, FollowsAWidthGivenAfterThePosition) {
    // As in a layout: the position is set first, the width comes later.
    KestroProgressWidget late, early;
    for (KestroProgressWidget* w : {&late, &early}) {
        w->setColor(Qt::white);
        w->setAlignment(Qt::AlignLeft);
        w->setRange(0, kW);
    }
    late.resize(kW / 2, kH);
    late.setValue(60);
    late.resize(kW, kH);
    early.resize(kW, kH);
    early.setValue(60);
    EXPECT_EQ(Grab(late), Grab(early));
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
