// The percentage caption: its text, where and how it is drawn per alignment,
// cutting at its rectangle, and the shadowed-text look-up in both kinds of
// common-controls module.
#include "drawing/ProgressCaption.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/win/Manifest.h"
#include "tests/progress_support.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace progresstest;

// ---------------------------------------------------------------- text

struct TextCase {
    int Position, Width;
    const char* Expected;
};

class CaptionText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CaptionText, IsTheTruncatedPercentage) {
    const TextCase c = GetParam();
    std::string caption = "stale";
    UpdateCaption(caption, c.Position, c.Width);
    EXPECT_EQ(caption, c.Expected) << c.Position << " of " << c.Width;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionText,
    ::testing::Values(TextCase{118, 350, "33%"}, TextCase{0, 350, "0%"}, TextCase{349, 350, "99%"},
                      TextCase{350, 350, "100%"}, TextCase{400, 350, "114%"},
                      TextCase{-5, 350, "-1%"}, TextCase{-3, 350, "0%"}, TextCase{118, 175, "67%"},
                      TextCase{50, -100, "-50%"},
                      // No width, no percentage: the caption empties.
                      TextCase{118, 0, ""}, TextCase{0, 0, ""},
                      // Last positions whose product fits 32 bits, and the first beyond.
                      TextCase{21474836, 1, "2147483600%"}, TextCase{-21474836, 1, "-2147483600%"},
                      TextCase{21474837, 1, "2147483700%"}, TextCase{-21474837, 1, "-2147483700%"},
                      TextCase{INT_MAX, 350, "613566756%"}, TextCase{INT_MIN, 350, "-613566756%"},
                      TextCase{INT_MAX, -1, "-214748364700%"},
                      TextCase{INT_MIN, -1, "214748364800%"}, TextCase{INT_MIN, INT_MIN, "100%"},
                      TextCase{1, INT_MAX, "0%"}),
    [](const auto& i) {
        return testsupport::ParamName(std::to_string(i.param.Position) + " of " +
                                      std::to_string(i.param.Width));
    });

// ---------------------------------------------------------------- drawing

const Px kWhite{255, 255, 255, 255};

// A white surface with a canvas on it and the text calls recorded.
class CaptionPaint : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGui();
        surface.Fill(kWhite);
        canvas.SetHandle(surface.dc());
        font.SetColor(vcl::clBlack);
        font.SetName("DejaVu Sans");
        font.SetHeight(-12);
        caption_testing::SetTextCallObserver(
            [this](const caption_testing::TTextCall& c) { calls.push_back(c); });
    }
    void TearDown() override {
        caption_testing::SetTextCallObserver(nullptr);
        canvas.SetHandle(nullptr);
        win::testing::SetManifestOverride(std::nullopt);
        win::testing::ResetModules();
    }
    static void UseCommonControls6(bool On) {
        win::testing::SetManifestOverride(Manifest(On));
        win::testing::ResetModules();
    }
    int TextWidth(const std::string& s) {
        canvas.SetFont(&font);
        return canvas.TextWidth(s);
    }
    // Alignment as the stored byte, so values outside the enum can be tried.
    static caption::ETextAlignment Align(int Alignment) {
        return static_cast<caption::ETextAlignment>(Alignment);
    }
    TCaptionLayout Layout(int Alignment, int Position = 118, int XOffset = 4) const {
        return TCaptionLayout{Position, 350, 20, XOffset, Align(Alignment), false, vcl::clRed};
    }

    PixelSurface surface{350, -20};
    vcl::TCanvas canvas;
    vcl::TFont font;
    std::vector<caption_testing::TTextCall> calls;
};

struct AlignCase {
    int Alignment;
    win::UINT Flags;
};

class CaptionAlignment : public CaptionPaint, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(CaptionAlignment, RectangleIsTheInsetBarAndFlagsFollowAlignment) {
    const AlignCase c = GetParam();
    PaintCaption(canvas, &font, "33%", Layout(c.Alignment));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Shadowed);
    EXPECT_EQ(calls[0].Text, "33%");
    EXPECT_EQ(calls[0].Flags, c.Flags);
    EXPECT_EQ(calls[0].Rect.left, 4);
    EXPECT_EQ(calls[0].Rect.top, 0);
    EXPECT_EQ(calls[0].Rect.right, 346);
    EXPECT_EQ(calls[0].Rect.bottom, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionAlignment,
    ::testing::Values(AlignCase{0, 0x24}, AlignCase{1, 0x26}, AlignCase{2, 0x25},
                      // Values outside the enum are placed like the left edge.
                      AlignCase{7, 0x24}, AlignCase{255, 0x24}, AlignCase{-1, 0x24}),
    [](const auto& i) {
        return testsupport::ParamName("alignment " + std::to_string(i.param.Alignment));
    });

TEST_F(CaptionPaint, InkSitsWhereTheAlignmentPutsIt) {
    const int w = TextWidth("100%");
    ASSERT_GT(w, 10);
    struct Case {
        int Alignment;
        int InkFromAtLeast, InkFromAtMost, InkToAtLeast, InkToAtMost;
    };
    // Left hugs x = 4, right ends before x = 346, centre is centred on 175,
    // and nothing shows outside the rectangle 4..345.
    const Case cases[] = {{0, 4, 7, 4 + w - 6, 4 + w},
                          {1, 346 - w, 346 - w + 6, 340, 345},
                          {2, 175 - w / 2 - 3, 175 - w / 2 + 4, 175 + w / 2 - 6, 175 + w / 2 + 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("alignment " + std::to_string(c.Alignment));
        surface.Fill(kWhite);
        PaintCaption(canvas, &font, "100%", Layout(c.Alignment));
        const Extent e = InkColumns(surface, 0, 20, kWhite);
        ASSERT_GE(e.First, 0) << "no text drawn";
        EXPECT_GE(e.First, c.InkFromAtLeast);
        EXPECT_LE(e.First, c.InkFromAtMost);
        EXPECT_GE(e.Last, c.InkToAtLeast);
        EXPECT_LE(e.Last, c.InkToAtMost);
    }
}

TEST_F(CaptionPaint, PositionAlignmentNarrowsButNeverBelowTheTextWidth) {
    const int w = TextWidth("33%");
    ASSERT_GT(w, 15);
    struct Case {
        int Position, XOffset, Right;
    };
    const Case cases[] = {
        {118, 5, 118},         // room enough: the rectangle ends at the fill
        {5 + w, 5, 5 + w},     // exactly the text width
        {5 + w - 1, 5, 5 + w}, // one short: widened to the text
        {20, 5, 5 + w},        // the text is wider than 15 (asserted below)
        {0, 5, 5 + w},         {-40, 5, 5 + w},
        {400, 5, 400}, // not limited to the inset right edge
        {118, 0, 118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.Position));
        calls.clear();
        PaintCaption(canvas, &font, "33%", Layout(3, c.Position, c.XOffset));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Flags, 0x25u);
        EXPECT_EQ(calls[0].Rect.left, c.XOffset);
        EXPECT_EQ(calls[0].Rect.right, c.Right);
    }
}

// On a high-density screen the caption is drawn in a device font whose size
// is rounded on its own (11 pixels at scale 1.5 become 17, x1.545), so the
// narrowed rectangle has to fit the text as drawn. Drawing the recorded call
// again without clipping gives the same pixels exactly when nothing was cut.
TEST_F(CaptionPaint, PositionAlignmentNeverCutsTheCaptionAtAnyScale) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0})
        for (const int height : {-11, -12, -13})
            for (const char* text : {"0%", "7%", "33%", "100%"})
                for (const int position : {0, 9, 20, 26, 118}) {
                    SCOPED_TRACE(::testing::Message() << "scale " << scale << " font " << height
                                                      << " " << text << " at " << position);
                    const int w = vcl::ScaledLength(350, scale), h = vcl::ScaledLength(20, scale);
                    PixelSurface drawn(w, -h), unclipped(w, -h);
                    drawn.Fill(kWhite);
                    unclipped.Fill(kWhite);
                    vcl::SetDCScale(drawn.dc(), scale);
                    vcl::SetDCScale(unclipped.dc(), scale);
                    vcl::TCanvas on;
                    on.SetHandle(drawn.dc());
                    font.SetHeight(height);
                    calls.clear();
                    PaintCaption(on, &font, text,
                                 TCaptionLayout{position, 350, 20, 5, caption::ptaPosition, false,
                                                vcl::clRed});
                    on.SetHandle(nullptr);
                    ASSERT_EQ(calls.size(), 1u);

                    vcl::TCanvas again;
                    again.SetHandle(unclipped.dc());
                    again.SetFont(&font);
                    win::SetBkMode(again.Handle(), win::TRANSPARENT);
                    win::RECT r = calls[0].Rect;
                    win::DrawTextA(again.Handle(), text, -1, &r, calls[0].Flags | win::DT_NOCLIP);
                    again.SetHandle(nullptr);

                    ASSERT_GE(InkColumns(unclipped, 0, h, kWhite).First, 0) << "no text drawn";
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            ASSERT_EQ(drawn.Get(x, y), unclipped.Get(x, y))
                                << "cut at device pixel " << x << "," << y << ", rectangle "
                                << r.left << ".." << r.right;
                }
}

TEST_F(CaptionPaint, PositionAlignmentWithATwentyFourPixelText) {
    // A font size at which the caption is exactly 24 pixels wide.
    int height = 0;
    for (int h = -6; h >= -40 && height == 0; --h) {
        font.SetHeight(h);
        if (TextWidth("33%") == 24) height = h;
    }
    ASSERT_NE(height, 0) << "no size gives a 24-pixel caption";
    struct Case {
        int Position, Right;
    };
    // 118: room enough, the rectangle ends at the fill; 20 and 0: the text
    // does not fit between 5 and the fill, the rectangle is the text's width.
    for (const Case c : {Case{118, 118}, Case{20, 29}, Case{0, 29}, Case{29, 29}, Case{28, 29}}) {
        calls.clear();
        PaintCaption(canvas, &font, "33%", Layout(3, c.Position, 5));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Rect.left, 5) << c.Position;
        EXPECT_EQ(calls[0].Rect.right, c.Right) << c.Position;
    }
}

// The caption is drawn without filling its background: on a coloured bar
// only glyph pixels change, and none of them turns into an opaque box.
TEST_F(CaptionPaint, TextLeavesTheBackgroundBetweenGlyphs) {
    const Px kBlue{200, 60, 20, 255};
    for (bool shadow : {false, true}) {
        SCOPED_TRACE(shadow ? "shadowed" : "plain");
        UseCommonControls6(shadow);
        ASSERT_EQ(LoadShadowText(), shadow);
        surface.Fill(kBlue);
        TCaptionLayout layout = Layout(2);
        layout.TextShadow = shadow;
        PaintCaption(canvas, &font, "100%", layout);
        int changed = 0, kept = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 350; ++x) {
                const Px p = surface.Get(x, y);
                if (p == kBlue) {
                    ++kept;
                    continue;
                }
                ++changed;
                // Glyph pixels mix black text (or the red shadow) with the
                // blue: no channel ever rises above the background's.
                EXPECT_LE(p.g, kBlue.g) << x << "," << y;
            }
        EXPECT_GT(changed, 20) << "no text drawn";
        // The text's cell is at least 20 rows by the text width: most of
        // it must still be the background.
        EXPECT_GT(kept, 350 * 20 - 400);
    }
}

TEST_F(CaptionPaint, ExtremeInsetsGiveClampedEdgesWithoutOverflow) {
    const int w = TextWidth("1%");
    struct Case {
        int Alignment, Position, XOffset;
        win::LONG Right;
    };
    const Case cases[] = {
        {0, 0, INT_MIN, INT_MAX},       // 350 - INT_MIN does not fit
        {0, 0, INT_MAX, 350 - INT_MAX}, // fits: an empty rectangle
        {3, 0, INT_MAX, INT_MAX},       // inset + text width does not fit
        {3, INT_MIN, 0, w},             // far left fill: widened to the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("inset " + std::to_string(c.XOffset) + ", position " +
                     std::to_string(c.Position));
        calls.clear();
        PaintCaption(canvas, &font, "1%", Layout(c.Alignment, c.Position, c.XOffset));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Rect.left, c.XOffset);
        EXPECT_EQ(calls[0].Rect.right, c.Right);
    }
}

TEST_F(CaptionPaint, PositionAlignmentCentresTheInkOverTheFill) {
    const int w = TextWidth("33%");
    PaintCaption(canvas, &font, "33%", Layout(3, 118, 5));
    Extent e = InkColumns(surface, 0, 20, kWhite);
    ASSERT_GE(e.First, 0);
    EXPECT_NEAR((e.First + e.Last) / 2.0, (5 + 118) / 2.0, 3.0);

    // A fill shorter than the text: the text starts at the inset.
    surface.Fill(kWhite);
    PaintCaption(canvas, &font, "33%", Layout(3, 0, 5));
    e = InkColumns(surface, 0, 20, kWhite);
    ASSERT_GE(e.First, 0);
    EXPECT_GE(e.First, 5);
    EXPECT_LE(e.First, 7);
    EXPECT_LE(e.Last, 5 + w);
}

TEST_F(CaptionPaint, TextIsCutAtTheRectangle) {
    // Width 18 with inset 4 leaves a rectangle of 10 columns for "100%".
    ASSERT_GT(TextWidth("100%"), 12);
    for (int alignment : {0, 1, 2}) {
        SCOPED_TRACE("alignment " + std::to_string(alignment));
        surface.Fill(kWhite);
        TCaptionLayout l{0, 18, 20, 4, Align(alignment), false, vcl::clRed};
        PaintCaption(canvas, &font, "100%", l);
        const Extent e = InkColumns(surface, 0, 20, kWhite);
        ASSERT_GE(e.First, 0);
        EXPECT_GE(e.First, 4);
        EXPECT_LE(e.Last, 13);
    }
    // Rows outside the rectangle stay clear too.
    surface.Fill(kWhite);
    TCaptionLayout low{0, 350, 4, 4, caption::ptaLeft, false, vcl::clRed};
    PaintCaption(canvas, &font, "100%", low);
    for (int y = 4; y < 20; ++y)
        for (int x = 0; x < 350; ++x)
            ASSERT_EQ(surface.Get(x, y), kWhite) << x << "," << y;
}

TEST_F(CaptionPaint, UsesTheControlFontAndItsColour) {
    font.SetColor(vcl::clBlue);
    canvas.Font()->SetColor(vcl::clRed);
    PaintCaption(canvas, &font, "100%", Layout(0));
    EXPECT_EQ(canvas.Font()->Color(), vcl::clBlue);
    bool blue = false;
    for (int y = 0; y < 20 && !blue; ++y)
        for (int x = 0; x < 350 && !blue; ++x) {
            const Px p = surface.Get(x, y);
            blue = p.b > 200 && p.r < 80 && p.g < 80;
        }
    EXPECT_TRUE(blue) << "no pixel in the font colour";
}

TEST_F(CaptionPaint, EmptyCaptionReachesTheTextCallAndDrawsNothing) {
    PaintCaption(canvas, &font, "", Layout(2));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "");
    EXPECT_EQ(InkColumns(surface, 0, 20, kWhite).First, -1);
}

TEST_F(CaptionPaint, ShadowedPathPassesColoursAndOffsets) {
    UseCommonControls6(true);
    ASSERT_TRUE(LoadShadowText());
    TCaptionLayout l = Layout(0);
    l.TextShadow = true;
    l.TextShadowColor = vcl::clBtnFace; // a system colour reaches the call as RGB
    font.SetColor(vcl::clWindowText);
    PaintCaption(canvas, &font, "57%", l);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Shadowed);
    EXPECT_EQ(calls[0].Text, "57%");
    EXPECT_EQ(calls[0].Flags, 0x24u);
    EXPECT_EQ(calls[0].TextColor, static_cast<win::COLORREF>(vcl::ColorToRGB(vcl::clWindowText)));
    EXPECT_EQ(calls[0].ShadowColor, static_cast<win::COLORREF>(vcl::ColorToRGB(vcl::clBtnFace)));
    EXPECT_EQ(calls[0].XOffset, 2);
    EXPECT_EQ(calls[0].YOffset, 1);
    EXPECT_GE(InkColumns(surface, 0, 20, kWhite).First, 4);
}

// What is drawn, not what is said to be passed: the shadowed caption is the
// system routine's own output for the same text, rectangle and colours with
// the shadow 2 pixels right and 1 down.
TEST_F(CaptionPaint, ShadowIsOffsetTwoRightAndOneDown) {
    UseCommonControls6(true);
    ASSERT_TRUE(LoadShadowText());
    win::HMODULE module = win::LoadLibraryA("comctl32.dll");
    ASSERT_NE(module, nullptr);
    const auto routine =
        reinterpret_cast<win::DRAWSHADOWTEXT>(win::GetProcAddress(module, "DrawShadowText"));
    ASSERT_NE(routine, nullptr);

    TCaptionLayout l = Layout(0);
    l.TextShadow = true;
    l.TextShadowColor = vcl::clRed;
    PaintCaption(canvas, &font, "57%", l);

    // The same call made directly onto a fresh surface, at the given offsets.
    auto direct = [&](int dx, int dy) {
        auto out = std::make_unique<PixelSurface>(350, -20);
        out->Fill(kWhite);
        vcl::TCanvas c;
        c.SetHandle(out->dc());
        c.SetFont(&font);
        win::HDC dc = c.Handle();
        win::SetBkMode(dc, win::TRANSPARENT);
        win::RECT r{4, 0, 346, 20};
        routine(dc, u"57%", static_cast<win::UINT>(-1), &r, 0x24,
                static_cast<win::COLORREF>(vcl::ColorToRGB(font.Color())),
                static_cast<win::COLORREF>(vcl::ColorToRGB(vcl::clRed)), dx, dy);
        c.SetHandle(nullptr);
        return out;
    };
    auto differs = [](const PixelSurface& a, const PixelSurface& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!(a.Get(x, y) == b.Get(x, y))) return true;
        return false;
    };
    const auto expected = direct(2, 1);
    ASSERT_TRUE(differs(*expected, *direct(1, 2))) << "swapped offsets draw the same pixels";
    ASSERT_GE(InkColumns(*expected, 0, 20, kWhite).First, 0) << "nothing drawn";
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 350; ++x)
            ASSERT_EQ(surface.Get(x, y), expected->Get(x, y)) << x << "," << y;
}

TEST_F(CaptionPaint, ShadowIsDrawnInTheShadowColour) {
    UseCommonControls6(true);
    ASSERT_TRUE(LoadShadowText());
    TCaptionLayout l = Layout(0);
    l.TextShadow = true;
    l.TextShadowColor = vcl::clRed;
    PaintCaption(canvas, &font, "88%", l);
    int red = 0, dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 350; ++x) {
            const Px p = surface.Get(x, y);
            if (p.r > 180 && p.g < 120 && p.b < 120) ++red;
            if (p.r < 60 && p.g < 60 && p.b < 60) ++dark;
        }
    EXPECT_GT(red, 0) << "no shadow pixels";
    EXPECT_GT(dark, 0) << "no text pixels";
}

TEST_F(CaptionPaint, ShadowedPathWithoutTheRoutineDrawsNothing) {
    UseCommonControls6(false);
    ASSERT_FALSE(LoadShadowText());
    const char16_t text[] = u"50%";
    win::RECT r{0, 0, 350, 20};
    EXPECT_EQ(ShadowTextOut(surface.dc(), text, -1, &r, 0x24, 0, 0xFF, 2, 1), 0);
    TCaptionLayout l = Layout(0);
    l.TextShadow = true;
    PaintCaption(canvas, &font, "50%", l);
    EXPECT_EQ(InkColumns(surface, 0, 20, kWhite).First, -1);
}

// ---------------------------------------------------------------- look-up and switching

TEST_F(CaptionPaint, EachLookUpReplacesTheEntry) {
    const char16_t text[] = u"50%";
    win::RECT r{0, 0, 350, 20};
    UseCommonControls6(true);
    EXPECT_TRUE(LoadShadowText());
    EXPECT_NE(ShadowTextOut(surface.dc(), text, -1, &r, 0x24, 0, 0xFF, 2, 1), 0);
    UseCommonControls6(false);
    EXPECT_FALSE(LoadShadowText());
    EXPECT_EQ(ShadowTextOut(surface.dc(), text, -1, &r, 0x24, 0, 0xFF, 2, 1), 0);
    UseCommonControls6(true);
    EXPECT_TRUE(LoadShadowText());
}

TEST_F(CaptionPaint, SwitchingLooksUpTheShadowRoutineOnlyWhenTheValueChanges) {
    struct Step {
        bool Available; // what the system offers at this step
        bool Value;     // what the setter is given
        bool Acts;      // false: returned at once
        bool After;     // the stored flag afterwards
    };
    const Step steps[] = {
        {false, false, false, false}, // unchanged
        {false, true, true, false},   // looked up, missing: falls back, still repaints
        {true, true, true, true},     // looked up again: now found
        {false, true, false, true},   // unchanged: no look-up, stays true
        {false, false, true, false},
    };
    bool shadow = false;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        UseCommonControls6(s.Available);
        EXPECT_EQ(SwitchTextShadow(shadow, s.Value), s.Acts);
        EXPECT_EQ(shadow, s.After);
    }
}

TEST_F(CaptionPaint, SwitchingOffKeepsTheEntry) {
    UseCommonControls6(true);
    bool shadow = false;
    ASSERT_TRUE(SwitchTextShadow(shadow, true));
    ASSERT_TRUE(shadow);
    ASSERT_TRUE(SwitchTextShadow(shadow, false));
    const char16_t text[] = u"50%";
    win::RECT r{0, 0, 350, 20};
    EXPECT_NE(ShadowTextOut(surface.dc(), text, -1, &r, 0x24, 0, 0xFF, 2, 1), 0);
}

} // namespace
