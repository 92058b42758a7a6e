// Colours, TFont, TBrush and TCanvas.
#include "platform/vcl/Graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using namespace vcl;

// Checks colour values and their text forms, then fonts, then drawing on a canvas, against numbers
// worked out by hand. Two byte orders meet here: a TColor is 0x00BBGGRR, while Pixel packs bitmap
// bytes as 0x00RRGGBB, so red is 0x0000FF in the first and 0xFF0000 in the second. The canvas
// tests draw into a TBitmap through its own canvas, so no window is needed; the bitmap gets its
// size first, then the brush or font is set, then the canvas draws or measures.
TEST(Colors, PlainColoursPassThroughAndSystemColoursResolve) {
    struct Case {
        TColor in;
        TColor out;
    };
    // The offscreen platform pins system colours to the classic values.
    const Case cases[] = {
        {clRed, 0x0000FF},         {0x00123456, 0x00123456}, {clWhite, 0xFFFFFF},
        {clBtnFace, 0xF0F0F0},     {clWindow, 0xFFFFFF},     {clWindowText, 0x000000},
        {clHighlight, 0xFF9933},   {clGrayText, 0x6D6D6D},   {clNone, clNone},
        {SysColor(0xFF), clBlack},
    };
    // Two entries are edge cases: clNone comes back unchanged, and the system index 0xFF, which
    // has no colour behind it, falls back to black.
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRGB(c.in), c.out) << std::hex << c.in;
}

TEST(Colors, IdentifiersRoundTrip) {
    struct Case {
        TColor color;
        const char* text;
    };
    const Case cases[] = {
        {clBtnFace, "clBtnFace"}, {clWhite, "clWhite"},      {clNavy, "clNavy"},
        {clNone, "clNone"},       {0x0051361E, "$0051361E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToString(c.color), c.text);
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    }
    EXPECT_EQ(StringToColor("5322270"), 0x0051361E);
    EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
    // The refused inputs cover a missing number after $ or a minus sign, trailing letters, and
    // overflow: $123456789 has nine hex digits and 99999999999 is above 0xFFFFFFFF, so neither
    // fits 32 bits.
    for (const char* bad : {"", "$", "clNoSuch", "12x", "$123456789", "99999999999", "-"})
        EXPECT_THROW(StringToColor(bad), Exception) << bad;
}

TEST(Font, DefaultsAndSizeHeightConversion) {
    TFont f;
    EXPECT_EQ(f.Name(), "MS Sans Serif");
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Color(), clWindowText);
    EXPECT_EQ(f.Charset(), DEFAULT_CHARSET);
    struct Case {
        int size;
        int height;
    };
    // The heights fit 96 pixels and 72 points to the inch: 10 * 96 / 72 = 13.33 gives -13, and
    // back, 13 * 72 / 96 = 9.75 gives 10. The way back must round to nearest, as truncating would
    // return 9.
    const Case cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {0, 0}, {-8, 11}};
    for (const Case& c : cases) {
        f.SetSize(c.size);
        EXPECT_EQ(f.Height(), c.height) << c.size;
        EXPECT_EQ(f.Size(), c.size) << c.size;
    }
    f.SetSize(INT_MAX); // computed in 64 bits, clamped
    EXPECT_EQ(f.Height(), -INT_MAX);
}

TEST(Font, AssignCopiesEveryAttribute) {
    // Each attribute is changed alone, so an Assign that forgets one fails
    // exactly that case.
    struct Case {
        const char* what;
        std::function<void(TFont&)> change;
        std::function<bool(const TFont&, const TFont&)> same;
    };
    const Case cases[] = {
        {"Name", [](TFont& f) { f.SetName("Segoe UI"); },
         [](const TFont& a, const TFont& b) { return a.Name() == b.Name(); }},
        {"Height", [](TFont& f) { f.SetHeight(-12); },
         [](const TFont& a, const TFont& b) { return a.Height() == b.Height(); }},
        {"Style",
         [](TFont& f) {
             f.SetStyle({fsItalic, fsUnderline});
         },
         [](const TFont& a, const TFont& b) { return a.Style() == b.Style(); }},
        {"Color", [](TFont& f) { f.SetColor(0x0051361E); },
         [](const TFont& a, const TFont& b) { return a.Color() == b.Color(); }},
        {"Charset", [](TFont& f) { f.SetCharset(RUSSIAN_CHARSET); },
         [](const TFont& a, const TFont& b) { return a.Charset() == b.Charset(); }},
        {"Pitch", [](TFont& f) { f.SetPitch(fpFixed); },
         [](const TFont& a, const TFont& b) { return a.Pitch() == b.Pitch(); }},
    };
    for (const Case& c : cases) {
        TFont source, dest;
        c.change(source);
        // Without a difference here, the check after Assign would pass even if nothing was copied.
        ASSERT_FALSE(c.same(source, dest)) << c.what << " did not change";
        int changes = 0;
        // Hooked to dest alone and before Assign, so the count of 1 means one notice for the whole
        // copy, not one for each attribute.
        dest.OnChange = [&](TObject*) { ++changes; };
        dest.Assign(&source);
        EXPECT_TRUE(c.same(source, dest)) << c.what;
        EXPECT_EQ(changes, 1) << c.what;
    }
}

TEST(Font, HandleFollowsChanges) {
    TFont f;
    win::HFONT h1 = f.Handle();
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(f.Handle(), h1); // cached
    f.SetHeight(-20);
    win::HFONT h2 = f.Handle();
    ASSERT_NE(h2, nullptr);
    win::LOGFONTA lf{};
    ASSERT_GT(win::GetObjectA(h2, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, -20);
    f.SetStyle({fsBold});
    ASSERT_GT(win::GetObjectA(f.Handle(), sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfWeight, win::FW_BOLD);
}

// A 32-bit bitmap filled by a canvas and read back pixel by pixel.
std::uint32_t Pixel(TBitmap& b, int x, int y) {
    // Four bytes a pixel, starting blue, green, red, so the bitmap must be pf32bit. x and y are
    // not checked against its size.
    const std::uint8_t* p = b.ScanLine(y) + x * 4;
    return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

TEST(Canvas, FillRectUsesTheBrushColourThroughColorToRGB) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(4, 3);
    b.Canvas()->Brush()->SetColor(clBtnFace);
    b.Canvas()->FillRect(Rect(0, 0, 4, 3));
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(Rect(1, 1, 3, 2));
    EXPECT_EQ(Pixel(b, 0, 0), 0xF0F0F0u);
    EXPECT_EQ(Pixel(b, 1, 1), 0xFF0000u); // read back as RGB
    EXPECT_EQ(Pixel(b, 2, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(b, 3, 1), 0xF0F0F0u);
    EXPECT_EQ(Pixel(b, 1, 2), 0xF0F0F0u);
}

TEST(Canvas, PatternBrushTilesFromTheBrushOrigin) {
    // A 3 x 1 tile with three distinct columns shows any misplaced tiling.
    TBitmap tile;
    tile.SetPixelFormat(pf24bit);
    tile.SetSize(3, 1);
    const std::uint8_t colours[3][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}; // BGR
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c)
            tile.ScanLine(0)[x * 3 + c] = colours[x][c];
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(7, 2);
    TCanvas* canvas = b.Canvas();
    canvas->Brush()->SetBitmap(&tile);
    // Moves the brush origin one pixel right, after the brush is set and before the fill, which
    // must draw with this origin still in place.
    win::SetBrushOrgEx(canvas->Handle(), 1, 0, nullptr);
    canvas->FillRect(Rect(0, 0, 7, 2));
    const std::uint32_t rgb[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    // Column x shows tile column (x - 1) mod 3. C++ keeps the sign in %, so 3 is added: x = 0
    // gives -1, then 2, the blue column. The tile is one row high, so both rows match.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(Pixel(b, x, y), rgb[((x - 1) % 3 + 3) % 3]) << x << "," << y;
}

TEST(Canvas, TextWidthGrowsWithTheText) {
    TBitmap b;
    b.SetSize(10, 10);
    TCanvas* c = b.Canvas();
    int previous = c->TextWidth("");
    EXPECT_EQ(previous, 0);
    for (const char* text : {"1", "10", "100", "100%"}) {
        int w = c->TextWidth(text);
        EXPECT_GT(w, previous) << text;
        previous = w;
    }
    EXPECT_GT(c->TextHeight("Xg"), 0);
    // A larger font measures wider.
    int small = c->TextWidth("33%");
    c->Font()->SetHeight(-24);
    EXPECT_GT(c->TextWidth("33%"), small);
}

TEST(Canvas, HandleCarriesTheFontColourAsText) {
    TBitmap b;
    b.SetSize(2, 2);
    TCanvas* c = b.Canvas();
    c->Font()->SetColor(clHighlight);
    // Handle is asked for again after each colour change. GetTextColor uses the same byte order as
    // TColor, so nothing is swapped as in Pixel.
    EXPECT_EQ(win::GetTextColor(c->Handle()), 0xFF9933u);
    TFont other;
    other.SetColor(0x00112233);
    c->SetFont(&other);
    EXPECT_EQ(win::GetTextColor(c->Handle()), 0x00112233u);
}

} // namespace
