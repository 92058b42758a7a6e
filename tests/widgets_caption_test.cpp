// The caption's font, room and inset, and margins outside what the pictures
// allow, measured from the widgets' pixels and sizes: with no font set the
// caption has the glyphs QProgressBar draws for the same text; the size hint
// makes room for a large font's caption; a left or right caption keeps clear
// of the caps and the frame unless the bar's own textXOffset says otherwise;
// any margin draws the skin whole.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QImage Grab(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the caption inked: the box of the pixels that differ from the same
// bar without its text.
QRect InkBox(QProgressBar& W) {
    const bool shown = W.isTextVisible();
    W.setTextVisible(false);
    const QImage plain = Grab(W);
    W.setTextVisible(true);
    const QImage shot = Grab(W);
    W.setTextVisible(shown);
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != plain.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// Two stacked images, 10 columns: white, with caps of 3 columns in colours
// of their own, so the caption reads dark on it and a cap shows.
QPixmap Skin(int Rows) {
    QImage img(10, 2 * Rows, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.fillRect(0, 0, 10, 2 * Rows, Qt::white);
    for (int half = 0; half < 2; ++half) {
        p.fillRect(0, half * Rows, 3, Rows, QColor(250, 230, 60 + 100 * half));
        p.fillRect(7, half * Rows, 3, Rows, QColor(60 + 100 * half, 230, 250));
    }
    p.end();
    return QPixmap::fromImage(img);
}

// Seven columns, each its own colour and half covered, so a wrong cap width
// shows and the caption under the frame would show through.
QPixmap Frame(int Rows) {
    QImage img(7, Rows, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < Rows; ++y)
            img.setPixel(x, y, qRgba(20 * x, 60, 120 - 10 * x, 128));
    return QPixmap::fromImage(img);
}

QPixmap Pattern(int Rows, QColor C) {
    QPixmap p(4, Rows);
    p.fill(C);
    return p;
}

struct Bar {
    const char* What;
    std::function<std::unique_ptr<KestroBarWidget>()> Make;
};

std::vector<Bar> Bars() {
    return {
        {"skin without pictures", [] { return std::make_unique<KestroProgressWidget>(); }},
        {"stripes without pictures", [] { return std::make_unique<KestroAniProgressWidget>(); }},
        {"a picture of 20 rows",
         [] {
             auto w = std::make_unique<KestroProgressWidget>();
             w->setImages(Skin(20));
             w->setMargin(3);
             return std::unique_ptr<KestroBarWidget>(std::move(w));
         }},
        {"patterns and a frame of 20 rows",
         [] {
             auto w = std::make_unique<KestroAniProgressWidget>();
             w->setMainBitmap(Pattern(20, QColor(250, 250, 210)));
             w->setBackBitmap(Pattern(20, Qt::white));
             w->setForeBitmap(Frame(20));
             w->setMargin(3);
             return std::unique_ptr<KestroBarWidget>(std::move(w));
         }},
    };
}

// ---- the caption's font ----------------------------------------------------

TEST(CaptionFont, WithNoFontSetTheGlyphsAreThoseQProgressBarDraws) {
    const QString formats[] = {"%p%", "%v of %m done"};
    for (const Bar& b : Bars()) {
        for (const QString& format : formats) {
            SCOPED_TRACE(std::string(b.What) + ", " + format.toStdString());
            QProgressBar qt;
            std::unique_ptr<KestroBarWidget> ours = b.Make();
            for (QProgressBar* w : {&qt, static_cast<QProgressBar*>(ours.get())}) {
                w->resize(260, 30);
                w->setRange(0, 260);
                w->setValue(30);
                w->setFormat(format);
            }
            ASSERT_FALSE(ours->testAttribute(Qt::WA_SetFont));
            ASSERT_EQ(ours->font(), qt.font());
            const QRect want = InkBox(qt), got = InkBox(*ours);
            ASSERT_FALSE(want.isEmpty());
            ASSERT_FALSE(got.isEmpty());
            EXPECT_NEAR(got.width(), want.width(), 1);
            EXPECT_NEAR(got.height(), want.height(), 1);
        }
    }
}

TEST(CaptionFont, TheSizeHintMakesRoomForALargeFontsCaption) {
    for (const Bar& b : Bars()) {
        SCOPED_TRACE(b.What);
        QFont f = QApplication::font();
        f.setPointSize(24);
        QProgressBar qt;
        std::unique_ptr<KestroBarWidget> ours = b.Make();
        for (QProgressBar* w : {&qt, static_cast<QProgressBar*>(ours.get())}) {
            w->setFont(f);
            w->setRange(0, 100);
            w->setValue(100);
        }
        const QSize hint = ours->sizeHint();
        EXPECT_GE(hint.height(), ours->fontMetrics().height());
        EXPECT_GE(ours->minimumSizeHint().height(), ours->fontMetrics().height());
        // Shown at its size hint, the caption is whole: at least as tall as
        // the one QProgressBar draws in the same font (unhinted, its edges
        // may take a row more).
        ours->resize(std::max(hint.width(), 300), hint.height());
        qt.resize(std::max(hint.width(), 300), qt.sizeHint().height());
        const QRect want = InkBox(qt), got = InkBox(*ours);
        ASSERT_FALSE(got.isEmpty());
        EXPECT_GE(got.height(), want.height() - 1);
        EXPECT_GT(got.top(), 0) << "not cut at the top";
        EXPECT_LT(got.bottom(), hint.height() - 1) << "not cut at the bottom";
        // Standing, the same room across.
        ours->setOrientation(Qt::Vertical);
        EXPECT_EQ(ours->sizeHint(), hint.transposed());
    }
}

// ---- the caption's inset -----------------------------------------------------

// The columns at each end that the caption must leave as they are: the
// caps of the pictures (the skin's, without pictures).
constexpr int kCaps = 3;

TEST(CaptionInset, ALeftOrRightCaptionKeepsClearOfTheCapsAndTheFrame) {
    for (const Bar& b : Bars()) {
        for (Qt::Alignment a : {Qt::AlignLeft, Qt::AlignRight}) {
            for (int value : {0, 50, 100}) {
                SCOPED_TRACE(std::string(b.What) + (a == Qt::AlignLeft ? ", left" : ", right") +
                             ", at " + std::to_string(value));
                std::unique_ptr<KestroBarWidget> w = b.Make();
                QFont f("DejaVu Sans");
                f.setPixelSize(13);
                w->setFont(f);
                w->resize(160, 20);
                w->setValue(value);
                w->setAlignment(a);
                const QRect ink = InkBox(*w);
                ASSERT_FALSE(ink.isEmpty());
                EXPECT_GE(ink.left(), kCaps);
                EXPECT_LT(ink.right(), 160 - kCaps);
            }
        }
    }
}

TEST(CaptionInset, AnInsetOfTheBarsOwnStillRules) {
    for (const Bar& b : Bars()) {
        SCOPED_TRACE(b.What);
        std::unique_ptr<KestroBarWidget> w = b.Make();
        QFont f("DejaVu Sans");
        f.setPixelSize(13);
        w->setFont(f);
        w->resize(160, 20);
        w->setValue(50);
        w->setAlignment(Qt::AlignLeft);
        w->setTextXOffset(1);
        const QRect near = InkBox(*w);
        w->setTextXOffset(31);
        const QRect far = InkBox(*w);
        ASSERT_FALSE(near.isEmpty());
        ASSERT_FALSE(far.isEmpty());
        EXPECT_LT(near.left(), kCaps) << "one column in, over the cap, as asked";
        EXPECT_EQ(far.left(), near.left() + 30);
        w->setAlignment(Qt::AlignRight);
        w->setTextXOffset(1);
        EXPECT_GE(InkBox(*w).right(), 160 - kCaps);
    }
}

// ---- margins -------------------------------------------------------------------

// Bars whose pictures allow caps of at most Widest columns (half the width
// of the picture cut into caps); without pictures the skin keeps its own.
struct Margined {
    const char* What;
    std::function<std::unique_ptr<KestroBarWidget>()> Make;
    int Widest;
};

std::vector<Margined> MarginedBars() {
    return {
        {"skin without pictures", [] { return std::make_unique<KestroProgressWidget>(); }, -1},
        {"stripes without pictures", [] { return std::make_unique<KestroAniProgressWidget>(); },
         -1},
        {"a picture 10 columns wide",
         [] {
             auto w = std::make_unique<KestroProgressWidget>();
             w->setImages(Skin(20));
             return std::unique_ptr<KestroBarWidget>(std::move(w));
         },
         5},
        {"a frame 7 columns wide",
         [] {
             auto w = std::make_unique<KestroAniProgressWidget>();
             w->setMainBitmap(Pattern(20, QColor(200, 40, 40)));
             w->setBackBitmap(Pattern(20, QColor(40, 40, 200)));
             w->setForeBitmap(Frame(20));
             return std::unique_ptr<KestroBarWidget>(std::move(w));
         },
         3},
    };
}

QImage MarginShot(const Margined& B, int Margin, QSize* MinimumHint = nullptr) {
    std::unique_ptr<KestroBarWidget> w = B.Make();
    w->setMargin(Margin);
    w->resize(160, 20);
    w->setRange(0, 160);
    w->setValue(100);
    w->setTextVisible(false);
    if (MinimumHint) *MinimumHint = w->minimumSizeHint();
    return Grab(*w);
}

TEST(Margin, AnyMarginDrawsTheSkinWhole) {
    for (const Margined& b : MarginedBars()) {
        for (int margin : {-5, 2, 6, 10, 500}) {
            SCOPED_TRACE(std::string(b.What) + ", margin " + std::to_string(margin));
            // The skin does not depend on the margin; a picture's margin is
            // drawn limited to 0 .. Widest.
            const int drawn = b.Widest < 0 ? 0 : std::clamp(margin, 0, b.Widest);
            if (drawn == margin) continue; // drawn as set: nothing to compare
            QSize hint, drawnHint;
            const QImage shot = MarginShot(b, margin, &hint);
            EXPECT_EQ(shot, MarginShot(b, drawn, &drawnHint));
            EXPECT_EQ(hint, drawnHint) << "room for the caps as drawn";
        }
    }
}

TEST(Margin, NegativeMarginsAreStoredAsZeroAndOthersAsGiven) {
    // As roundValue and animInterval keep their lower bounds; the pictures'
    // width limits the margin where it is drawn, since pictures may come
    // after it.
    struct Row {
        int Set, Read;
    };
    const Row rows[] = {{-5, 0}, {0, 0}, {6, 6}, {500, 500}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Set);
        KestroProgressWidget p;
        KestroAniProgressWidget a;
        p.setImages(Skin(20));
        p.setMargin(r.Set);
        a.setMargin(r.Set);
        EXPECT_EQ(p.margin(), r.Read);
        EXPECT_EQ(a.margin(), r.Read);
        EXPECT_EQ(p.property("margin").toInt(), r.Read);
    }
}

} // namespace
