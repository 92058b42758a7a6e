// The render call the faces draw through, run where the Qt Quick face runs
// it: under a QGuiApplication, with unparented components and no widget.
// A skin whose caps, middles and halves have colours of their own (and
// whose top row is marked) shows a wrong slice, a wrong end or a wrong turn
// at once; every device pixel of a row is checked at 1x, 1.5x and 2x, lying
// flat, mirrored and standing up either way.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/DeviceScale.h"
#include "render/BarRender.h"

#include <QGuiApplication>
#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kThick = 10;
constexpr int kMargin = 2;

// Red per column class, green per half, blue marks the top row.
enum Part { LeftCap = 40, Middle = 120, RightCap = 200 };
constexpr int kTrack = 60, kFill = 180;

QRgb SkinRgb(int RedPart, int Half, bool Top) {
    return qRgb(RedPart, Half, Top ? 255 : 0);
}

void Put(vcl::TBitmap& B, int X, int Y, QRgb C) {
    std::uint8_t* p = B.ScanLine(Y) + 4 * X;
    p[0] = static_cast<std::uint8_t>(qBlue(C));
    p[1] = static_cast<std::uint8_t>(qGreen(C));
    p[2] = static_cast<std::uint8_t>(qRed(C));
    p[3] = static_cast<std::uint8_t>(qAlpha(C));
}

// Two stacked images of kThick rows, 10 columns: caps of kMargin columns.
void Skin(vcl::TBitmap& B) {
    B.SetPixelFormat(vcl::pf32bit);
    B.SetSize(10, 2 * kThick);
    for (int y = 0; y < 2 * kThick; ++y)
        for (int x = 0; x < 10; ++x) {
            const int part = x < kMargin ? LeftCap : x >= 10 - kMargin ? RightCap : Middle;
            Put(B, x, y, SkinRgb(part, y < kThick ? kTrack : kFill, y % kThick == 0));
        }
}

void Solid(vcl::TBitmap& B, int W, int H, QRgb C) {
    B.SetPixelFormat(vcl::pf32bit);
    B.SetSize(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            Put(B, x, y, C);
}

struct Case {
    std::string Name;
    int Length; // logical
    double Scale;
    Qt::Orientation Orientation;
    bool Mirrored;
    bool TextBottomToTop;
};

// Named in failures and in ctest's list by the case's name alone.
void PrintTo(const Case& C, std::ostream* Os) {
    *Os << C.Name;
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (double s : {1.0, 1.5, 2.0}) {
        const std::string sc = s == 1.0 ? "1x" : s == 1.5 ? "1_5x" : "2x";
        for (int length : {120, 240}) {
            const std::string l = std::to_string(length);
            out.push_back({"Flat" + l + "At" + sc, length, s, Qt::Horizontal, false, false});
            out.push_back({"Mirrored" + l + "At" + sc, length, s, Qt::Horizontal, true, false});
        }
        out.push_back({"UpTextDownAt" + sc, 120, s, Qt::Vertical, false, false});
        out.push_back({"UpTextUpAt" + sc, 120, s, Qt::Vertical, false, true});
        out.push_back({"DownTextDownAt" + sc, 120, s, Qt::Vertical, true, false});
        out.push_back({"DownTextUpAt" + sc, 120, s, Qt::Vertical, true, true});
    }
    return out;
}

class RenderBarAt : public ::testing::TestWithParam<Case> {
protected:
    kestro::BarView View(int Value) const {
        const Case& c = GetParam();
        kestro::BarView v;
        v.Size =
            c.Orientation == Qt::Horizontal ? QSize(c.Length, kThick) : QSize(kThick, c.Length);
        v.Scale = c.Scale;
        v.Minimum = 0;
        v.Maximum = 120;
        v.Value = Value;
        v.Orientation = c.Orientation;
        v.Mirrored = c.Mirrored;
        v.TextBottomToTop = c.TextBottomToTop;
        return v;
    }

    // The pixel at distance Along from the end the fill grows from, Across
    // from the skin's top edge, in device pixels.
    static QRgb At(const QImage& I, const Case& c, int Along, int Across) {
        if (c.Orientation == Qt::Horizontal) {
            const int x = c.Mirrored ? I.width() - 1 - Along : Along;
            return I.pixel(x, Across);
        }
        // Standing up: the fill grows from the bottom unless mirrored; the
        // skin's top edge faces right when the text reads downwards (turned
        // clockwise) and left when it reads upwards.
        const int y = c.Mirrored ? Along : I.height() - 1 - Along;
        const int x = c.TextBottomToTop ? Across : I.width() - 1 - Across;
        return I.pixel(x, y);
    }
};

TEST_P(RenderBarAt, EveryDevicePixelOfTheFillAndTheTrackIsInPlace) {
    const Case& c = GetParam();
    TKestroProgress bar(nullptr);
    vcl::TBitmap skin;
    Skin(skin);
    bar.SetImages(&skin);
    bar.SetMargin(kMargin);
    bar.SetShowText(false);
    // A third of the range: 40 of 120 logical pixels, 80 of 240.
    const QImage image = kestro::RenderBar(bar, View(40));
    const int dl = vcl::ScaledLength(c.Length, c.Scale);
    const int dt = vcl::ScaledLength(kThick, c.Scale);
    ASSERT_EQ(image.devicePixelRatio(), c.Scale);
    if (c.Orientation == Qt::Horizontal)
        ASSERT_EQ(image.size(), QSize(dl, dt));
    else
        ASSERT_EQ(image.size(), QSize(dt, dl));
    const int fill = vcl::ScaledLength(c.Length / 3, c.Scale);
    const int cap = vcl::ScaledLength(kMargin, c.Scale);
    const int rightCap = vcl::ScaledLength(c.Length - kMargin, c.Scale);
    for (int along = 0; along < dl; ++along) {
        SCOPED_TRACE(along);
        int part, half;
        if (along < fill) {
            half = kFill;
            part = along < cap ? LeftCap : Middle;
        } else {
            half = kTrack;
            part = along >= rightCap ? RightCap : Middle;
        }
        ASSERT_EQ(At(image, c, along, 0), SkinRgb(part, half, true)) << "top edge";
        ASSERT_EQ(At(image, c, along, dt / 2), SkinRgb(part, half, false));
        ASSERT_EQ(At(image, c, along, dt - 1), SkinRgb(part, half, false)) << "bottom edge";
    }
    // Opaque whatever the drawing left in the alpha byte.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255);
}

TEST_P(RenderBarAt, TheAnimatedBarsFrameCapsSwapEndsWithTheFill) {
    const Case& c = GetParam();
    TKestroAniProgress bar(nullptr);
    bar.SetDrawnByFace(true);
    vcl::TBitmap main, back, frame;
    Solid(main, 4, kThick, qRgb(0, 0, 250));
    Solid(back, 4, kThick, qRgb(90, 90, 90));
    // Three columns: an opaque cap at each end, clear between.
    Solid(frame, 3, kThick, qRgba(0, 0, 0, 0));
    for (int y = 0; y < kThick; ++y) {
        Put(frame, 0, y, qRgb(255, 0, 0));
        Put(frame, 2, y, qRgb(0, 255, 0));
    }
    bar.SetMainBitmap(&main);
    bar.SetBackBitmap(&back);
    bar.SetForeBitmap(&frame);
    bar.SetMargin(1);
    bar.SetShowText(false);
    const QImage image = kestro::RenderBar(bar, View(60)); // half
    const int dl = vcl::ScaledLength(c.Length, c.Scale);
    const int half = vcl::ScaledLength(c.Length / 2, c.Scale);
    const int cap = vcl::ScaledLength(1, c.Scale);
    const int rightCap = vcl::ScaledLength(c.Length - 1, c.Scale);
    for (int along = 0; along < dl; ++along) {
        SCOPED_TRACE(along);
        QRgb want = along < half ? qRgb(0, 0, 250) : qRgb(90, 90, 90);
        if (along < cap) want = qRgb(255, 0, 0);
        if (along >= rightCap) want = qRgb(0, 255, 0);
        ASSERT_EQ(At(image, c, along, 1), want);
    }
}

TEST_P(RenderBarAt, BusyFillsTheWholeLength) {
    const Case& c = GetParam();
    TKestroProgress bar(nullptr);
    vcl::TBitmap skin;
    Skin(skin);
    bar.SetImages(&skin);
    bar.SetMargin(kMargin);
    kestro::BarView v = View(0);
    v.Minimum = v.Maximum = 0;
    v.Text = "never drawn";
    const QImage image = kestro::RenderBar(bar, v);
    const int dl = vcl::ScaledLength(c.Length, c.Scale);
    for (int along = 0; along < dl; ++along)
        ASSERT_EQ(qGreen(At(image, c, along, 1)), kFill) << along;
    // No caption: every pixel of the middle row is the skin's.
    const int dt = vcl::ScaledLength(kThick, c.Scale);
    for (int along = 0; along < dl; ++along)
        ASSERT_EQ(qBlue(At(image, c, along, dt / 2)), 0) << along;
}

INSTANTIATE_TEST_SUITE_P(Bars, RenderBarAt, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.Name; });

// The fill for Qt's range rules, in 64 bits.
TEST(FillLength, IsTheValuesShareOfTheRange) {
    struct Row {
        const char* What;
        int Minimum, Maximum, Value, Length, Fill;
    };
    const Row rows[] = {
        {"a third", 0, 120, 40, 120, 40},
        {"the same share of a longer bar", 0, 120, 40, 240, 80},
        {"truncated, as Qt's styles", 0, 3, 1, 100, 33},
        {"below the range (reset)", 0, 100, -1, 100, 0},
        {"above the range", 0, 100, 101, 100, 100},
        // 2^31 * (2^31 - 1) / (2^32 - 1), truncated.
        {"the whole int span, middle", INT_MIN, INT_MAX, 0, INT_MAX, INT_MAX / 2},
        {"the whole int span, top", INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"the whole int span, bottom", INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0},
        {"a negative range", -100, 100, -50, 200, 50},
        {"equal bounds, on them", 5, 5, 5, 100, 100},
        {"equal bounds, below", 5, 5, 4, 100, 0},
        {"busy", 0, 0, -1, 100, 100},
        {"no length", 0, 100, 50, 0, 0},
    };
    for (const Row& r : rows) {
        kestro::BarView v;
        v.Minimum = r.Minimum;
        v.Maximum = r.Maximum;
        v.Value = r.Value;
        EXPECT_EQ(kestro::FillLength(v, r.Length), r.Fill) << r.What;
    }
}

TEST(RenderBar, RunsWithoutAWidgetApplication) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    TKestroAniProgress bar(nullptr);
    bar.SetDrawnByFace(true);
    bar.SetRoundValue(4); // no window is asked for
    kestro::BarView v;
    v.Size = QSize(50, 12);
    v.Text = "50%";
    v.Value = 50;
    EXPECT_FALSE(kestro::RenderBar(bar, v).isNull());
    EXPECT_FALSE(bar.HandleAllocated());
}

TEST(RenderBar, AnEmptySizeGivesNoPicture) {
    TKestroProgress bar(nullptr);
    kestro::BarView v;
    v.Size = QSize(0, 10);
    EXPECT_TRUE(kestro::RenderBar(bar, v).isNull());
    v.Size = QSize(10, 0);
    v.Orientation = Qt::Vertical;
    EXPECT_TRUE(kestro::RenderBar(bar, v).isNull());
}

// Pictures that cover every pixel compose as the opaque picture they are,
// which a scene draws without blending.
TEST(RenderBarComposing, APictureCoveringEveryPixelIsTheOpaqueOne) {
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        TKestroProgress bar(nullptr);
        vcl::TBitmap skin;
        Skin(skin);
        bar.SetImages(&skin);
        bar.SetMargin(kMargin);
        kestro::BarView v;
        v.Size = QSize(120, kThick);
        v.Scale = scale;
        v.Value = 30;
        v.Text = "30%";
        const QImage opaque = kestro::RenderBar(bar, v);
        v.Opaque = false;
        const QImage composing = kestro::RenderBar(bar, v);
        EXPECT_EQ(composing.format(), QImage::Format_RGB32);
        EXPECT_EQ(composing, opaque);
        // One clear row more, and it composes.
        v.Size = QSize(120, kThick + 1);
        EXPECT_EQ(kestro::RenderBar(bar, v).format(), QImage::Format_ARGB32_Premultiplied);
    }
}

// The caption: the view's text in any script, mirrored with the fill when
// it follows the fill, readable (never mirrored itself).
TEST(RenderBarCaption, FollowsTheFillToTheOtherEndAndStaysReadable) {
    TKestroProgress bar(nullptr);
    vcl::TBitmap skin;
    Solid(skin, 4, 2 * 20, qRgb(255, 255, 255));
    bar.SetImages(&skin);
    bar.SetTextAlignment(TKestroProgress::ptaPosition);
    kestro::BarView v;
    v.Size = QSize(200, 20);
    v.Maximum = 200;
    v.Value = 60;
    v.Text = QString::fromUtf8("\u0663\u0660\u066A"); // Arabic "30%"
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    v.Font = f;
    v.Palette.setColor(QPalette::WindowText, Qt::black);
    const QImage flat = kestro::RenderBar(bar, v);
    v.Mirrored = true;
    const QImage mirrored = kestro::RenderBar(bar, v);
    auto inked = [](const QImage& I, int& First, int& Last) {
        First = -1;
        Last = -1;
        for (int x = 0; x < I.width(); ++x)
            for (int y = 0; y < I.height(); ++y)
                if (qRed(I.pixel(x, y)) < 128) {
                    if (First < 0) First = x;
                    Last = x;
                    break;
                }
    };
    int f1, l1, f2, l2;
    inked(flat, f1, l1);
    inked(mirrored, f2, l2);
    ASSERT_GE(f1, 0) << "the caption drew nothing";
    EXPECT_LT(l1, 60) << "centred over the fill at the left";
    EXPECT_GT(f2, 200 - 60) << "centred over the fill at the right";
    // The same glyphs in the same order, moved, not turned round.
    EXPECT_EQ(l1 - f1, l2 - f2);
    const QImage a = flat.copy(f1, 0, l1 - f1 + 1, 20);
    const QImage b = mirrored.copy(f2, 0, l2 - f2 + 1, 20);
    EXPECT_EQ(a, b);
}

// The caption takes the palette's text colour only where that colour stands
// at least 4.5:1 from the bar; otherwise black or white, whichever stands out
// more. Rows on both sides of the threshold, on white and on a light grey.
TEST(RenderBarCaption, TakesThePalettesTextColourOnlyFrom4_5To1) {
    struct Row {
        const char* What;
        QRgb Track, Text;
        bool Kept;
    };
    const Row rows[] = {
        {"black on white, 21:1", qRgb(255, 255, 255), qRgb(0, 0, 0), true},
        {"dark blue on white, 13.9:1", qRgb(255, 255, 255), qRgb(0, 0, 160), true},
        {"grey 118 on white, 4.54:1", qRgb(255, 255, 255), qRgb(118, 118, 118), true},
        {"grey 119 on white, 4.48:1", qRgb(255, 255, 255), qRgb(119, 119, 119), false},
        {"mid grey on white, 3.95:1", qRgb(255, 255, 255), qRgb(128, 128, 128), false},
        {"grey 100 on light grey, 4.74:1", qRgb(230, 230, 230), qRgb(100, 100, 100), true},
        {"grey 110 on light grey, 4.09:1", qRgb(230, 230, 230), qRgb(110, 110, 110), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        TKestroProgress bar(nullptr);
        vcl::TBitmap skin;
        Solid(skin, 4, 2 * 30, r.Track); // track and fill alike
        bar.SetImages(&skin);
        kestro::BarView v;
        v.Size = QSize(120, 30);
        v.Value = 50;
        QFont f("DejaVu Sans");
        f.setPixelSize(24);
        f.setBold(true);
        v.Font = f;
        v.Palette.setColor(QPalette::WindowText, QColor(r.Text));
        const QImage plain = kestro::RenderBar(bar, v);
        v.Text = "50%";
        const QImage shot = kestro::RenderBar(bar, v);
        // The ink: the caption's pixel that stands out most from the bar (a
        // glyph's core, fully covered).
        QRgb ink = 0;
        double best = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const double c =
                    kestro::ContrastRatio(QColor(shot.pixel(x, y)), QColor(plain.pixel(x, y)));
                if (c > best) {
                    best = c;
                    ink = shot.pixel(x, y) | 0xFF000000u;
                }
            }
        ASSERT_GT(best, 1.0) << "no caption drawn";
        if (r.Kept) {
            EXPECT_EQ(ink, r.Text);
        } else {
            EXPECT_NE(ink, r.Text);
            EXPECT_GE(kestro::ContrastRatio(QColor(ink), QColor(r.Track)), 4.5);
        }
    }
}

// ---- composing over the scene --------------------------------------------
// Asked for a picture that composes (Opaque false), the render call leaves
// clear what the pictures leave uncovered. The opaque pictures are the
// oracle: the composing one laid over any background gives what the opaque
// one gives with that background as the bar's window colour, and it does so
// although the same bar painted opaque pictures just before. The skin has
// clear corners and a half-clear column in each half; the animated bar has
// no rest pattern (its rest shows what lies beneath) and a frame with clear
// corners and a half-clear column; a thicker bar leaves the bands round
// them clear.

struct ComposeCase {
    std::string Name;
    bool Ani;
    double Scale;
    int Thickness; // logical, across
    bool Caption;
    bool Mirrored;
    Qt::Orientation Orientation;
    bool Shadow = false;
};

void PrintTo(const ComposeCase& C, std::ostream* Os) {
    *Os << C.Name;
}

std::vector<ComposeCase> ComposeCases() {
    std::vector<ComposeCase> out;
    for (double s : {1.0, 1.5, 2.0}) {
        const std::string sc = s == 1.0 ? "1x" : s == 1.5 ? "1_5x" : "2x";
        for (bool ani : {false, true})
            for (int thick : {kThick, kThick + 7})
                for (bool caption : {false, true}) {
                    const std::string name = std::string(ani ? "Ani" : "Plain") +
                                             (thick == kThick ? "AsThick" : "Thicker") +
                                             (caption ? "Caption" : "") + "At" + sc;
                    out.push_back({name, ani, s, thick, caption, false, Qt::Horizontal});
                }
        out.push_back({"PlainThickerCaptionMirroredAt" + sc, false, s, kThick + 7, true, true,
                       Qt::Horizontal});
        out.push_back(
            {"AniThickerCaptionStandingAt" + sc, true, s, kThick + 7, true, false, Qt::Vertical});
        out.push_back(
            {"PlainShadowedCaptionAt" + sc, false, s, kThick, true, false, Qt::Horizontal, true});
        out.push_back(
            {"AniShadowedCaptionAt" + sc, true, s, kThick + 7, true, true, Qt::Horizontal, true});
    }
    return out;
}

constexpr int kSkinWidth = 10;
// Premultiplied: half of white.
constexpr QRgb kHalfClear = qRgba(127, 127, 127, 128);

// Two stacked images of kThick rows: clear corners, a half-clear column in
// each middle, light opaque colours elsewhere (a black caption reads on all).
void HoledSkin(vcl::TBitmap& B) {
    B.SetPixelFormat(vcl::pf32bit);
    B.SetSize(kSkinWidth, 2 * kThick);
    for (int y = 0; y < 2 * kThick; ++y)
        for (int x = 0; x < kSkinWidth; ++x) {
            const int r = y % kThick;
            const bool fill = y >= kThick;
            QRgb c = x < kMargin || x >= kSkinWidth - kMargin
                         ? (fill ? qRgb(250, 200, 120) : qRgb(240, 170, 170))
                         : (fill ? qRgb(180, 230, 250) : qRgb(235, 235, 235));
            // Where each half shows: the track's in the rest, the fill's
            // in the done part.
            if (x == (fill ? 3 : 6)) c = kHalfClear;
            if ((x == 0 || x == kSkinWidth - 1) && (r == 0 || r == kThick - 1)) c = 0;
            Put(B, x, y, c);
        }
}

class ComposesOver : public ::testing::TestWithParam<ComposeCase> {
protected:
    void SetUp() override {
        const ComposeCase& c = GetParam();
        if (c.Ani) {
            auto* ani = new TKestroAniProgress(nullptr);
            ani->SetDrawnByFace(true);
            vcl::TBitmap main, frame;
            Solid(main, 4, kThick, qRgb(200, 220, 250));
            Put(main, 0, 3, qRgb(220, 240, 200));
            Solid(frame, kSkinWidth, kThick, 0);
            for (int y = 0; y < kThick; ++y)
                for (int x : {0, 1, kSkinWidth - 2, kSkinWidth - 1})
                    Put(frame, x, y, x < 2 ? qRgb(250, 150, 150) : qRgb(150, 250, 150));
            for (int y = 0; y < kThick; ++y)
                for (int x : {1, kSkinWidth - 2})
                    Put(frame, x, y, kHalfClear);
            for (int x : {0, kSkinWidth - 1})
                for (int y : {0, kThick - 1})
                    Put(frame, x, y, 0);
            ani->SetMainBitmap(&main);
            ani->SetForeBitmap(&frame);
            FBar.reset(ani);
        } else {
            auto* plain = new TKestroProgress(nullptr);
            vcl::TBitmap skin;
            HoledSkin(skin);
            plain->SetImages(&skin);
            FBar.reset(plain);
        }
        FBar->SetMargin(kMargin);
        if (c.Shadow) {
            kestro::SetBarShadow(*FBar, true);
            ASSERT_TRUE(FBar->TextShadow());
            FBar->SetTextShadowColor(0x3050E0); // a light red, as the framework's colours are BGR
        }
    }

    kestro::BarView View(QRgb Window, bool Opaque) const {
        const ComposeCase& c = GetParam();
        kestro::BarView v;
        v.Size =
            c.Orientation == Qt::Horizontal ? QSize(120, c.Thickness) : QSize(c.Thickness, 120);
        v.Scale = c.Scale;
        v.Value = 50;
        v.Orientation = c.Orientation;
        v.Mirrored = c.Mirrored;
        if (c.Caption) v.Text = "50%";
        QFont f("DejaVu Sans");
        f.setPixelSize(8);
        v.Font = f;
        v.Palette.setColor(QPalette::Window, QColor(Window));
        v.Palette.setColor(QPalette::WindowText, Qt::black);
        v.Opaque = Opaque;
        return v;
    }

    std::unique_ptr<TKestroBar> FBar;
};

// Premultiplied P over B, rounded as the platform's blends round.
QRgb Over(QRgb P, QRgb B) {
    const int inv = 255 - qAlpha(P);
    auto ch = [&](int p, int b) { return p + (inv * b + 127) / 255; };
    return qRgb(ch(qRed(P), qRed(B)), ch(qGreen(P), qGreen(B)), ch(qBlue(P), qBlue(B)));
}

int Distance(QRgb A, QRgb B) {
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                     std::abs(qBlue(A) - qBlue(B))});
}

TEST_P(ComposesOver, AnyBackgroundAsTheOpaquePictureOverIt) {
    const ComposeCase& c = GetParam();
    // A black caption keeps its colour over every one of these windows;
    // without one, black and white tell every alpha apart.
    const std::vector<QRgb> windows =
        c.Caption ? std::vector<QRgb>{qRgb(255, 255, 255), qRgb(200, 200, 200), qRgb(250, 225, 170)}
                  : std::vector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(30, 200, 90)};
    std::vector<QImage> opaque;
    for (QRgb w : windows)
        opaque.push_back(kestro::RenderBar(*FBar, View(w, true)));
    // The caption's pixels: where it changes the opaque picture.
    kestro::BarView plain = View(windows[0], true);
    plain.Text.clear();
    const QImage bare = kestro::RenderBar(*FBar, plain);
    const QImage image = kestro::RenderBar(*FBar, View(qRgb(90, 60, 160), false));
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(image.size(), opaque[0].size());
    ASSERT_EQ(image.devicePixelRatio(), c.Scale);
    int clear = 0, partly = 0, inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p))
                << "not premultiplied at " << x << "," << y;
            const bool caption = opaque[0].pixel(x, y) != bare.pixel(x, y);
            inked += caption;
            clear += qAlpha(p) == 0;
            partly += qAlpha(p) > 0 && qAlpha(p) < 255 && !caption;
            // Pictures blended once over the background come back exactly;
            // the caption's edges within the rounding of its coverage.
            for (std::size_t i = 0; i < windows.size(); ++i)
                ASSERT_LE(Distance(Over(p, windows[i]), opaque[i].pixel(x, y)), caption ? 2 : 0)
                    << "at " << x << "," << y << " over " << std::hex << windows[i]
                    << (caption ? " (caption)" : "");
        }
    EXPECT_GT(clear, 0) << "nothing shows what lies beneath";
    EXPECT_GT(partly, 0) << "no half-clear pixel kept its alpha";
    if (c.Caption) {
        EXPECT_GT(inked, 0) << "no caption drawn";
    }
}

// Where the pictures leave pixels clear, nothing of the bar is left: the
// skin's corners, and the bands round pictures thinner than the bar.
TEST_P(ComposesOver, TheCornersAndTheBandsAreClear) {
    const ComposeCase& c = GetParam();
    const QImage drawn = kestro::RenderBar(*FBar, View(qRgb(90, 60, 160), false));
    // A standing bar is the flat picture turned a quarter clockwise, its fill
    // growing from the bottom: turned back, it lies flat with the fill's end
    // on the right.
    const bool flat = c.Orientation == Qt::Horizontal;
    const QImage image = flat ? drawn : drawn.transformed(QTransform().rotate(-90));
    const bool doneOnTheRight = flat ? c.Mirrored : !c.Mirrored;
    const int dt = vcl::ScaledLength(kThick, c.Scale);
    const int top = (image.height() - dt) / 2;
    for (int x : {0, image.width() - 1})
        for (int y : {top, top + dt - 1}) {
            // The done end of the animated bar is covered by its pattern.
            const bool patterned = c.Ani && (x == 0) != doneOnTheRight;
            if (patterned) continue;
            EXPECT_EQ(image.pixel(x, y), 0u) << "corner " << x << "," << y;
        }
    for (int y = 0; y < image.height(); ++y) {
        if (y == top) y += dt;
        if (y >= image.height()) break;
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), 0u) << "band at " << x << "," << y;
    }
}

// A disabled bar is faded where its pictures cover it and keeps their
// coverage: clear where they leave it clear, half where they are half, and
// where they cover it whole, the opaque picture's faded colours.
TEST_P(ComposesOver, ADisabledBarKeepsThePicturesCoverage) {
    const ComposeCase& c = GetParam();
    kestro::BarView v = View(qRgb(90, 60, 160), true);
    v.Text.clear(); // the pictures alone
    v.Enabled = false;
    v.Palette.setColor(QPalette::Disabled, QPalette::Window, QColor(210, 200, 190));
    const QImage opaque = kestro::RenderBar(*FBar, v);
    v.Opaque = false;
    const QImage image = kestro::RenderBar(*FBar, v);
    const bool flat = c.Orientation == Qt::Horizontal;
    const int dt = vcl::ScaledLength(kThick, c.Scale);
    const int top = ((flat ? image.height() : image.width()) - dt) / 2;
    int half = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Standing, turned clockwise: the flat picture's top row is
            // the right column.
            const int across = flat ? y : image.width() - 1 - x;
            if (across < top || across >= top + dt) {
                ASSERT_EQ(p, 0u) << "band at " << x << "," << y;
            }
            if (qAlpha(p) == 255) {
                ASSERT_EQ(p, opaque.pixel(x, y)) << "at " << x << "," << y;
            }
            ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p));
            half += qAlpha(p) == qAlpha(kHalfClear);
        }
    EXPECT_GT(half, 0) << "no half-clear pixel kept its alpha";
    if (flat && !c.Mirrored) {
        EXPECT_EQ(image.pixel(image.width() - 1, top), 0u) << "the rest's end corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, ComposesOver, ::testing::ValuesIn(ComposeCases()),
                         [](const ::testing::TestParamInfo<ComposeCase>& i) {
                             return i.param.Name;
                         });

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No QApplication: the Qt Quick face has none.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
