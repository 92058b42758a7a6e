// Fonts, DrawTextA, GetTextExtentPoint32A and the common-controls
// DrawShadowText: placement, clipping, background modes and code pages.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/Manifest.h"
#include "platform/win/QtFont.h"
#include "platform/win/Windows.h"
#include "tests/win_util.h"

using namespace win;
using testsupport::PixelSurface;
using testsupport::Px;
using win::testing::SimdPath;
using wintest::Name;
using wintest::PathScope;
using wintest::ShadowRoutine;

namespace {

// Draws text through the layer's GDI-style calls into small pixel surfaces and judges the pixels
// read back. Placement and clipping are checked by the bounding box of the ink, other cases by
// comparing with Qt's own drawText on a QImage or with a second surface drawn another way. Canvas
// supplies a white surface with a font selected, and its measured extent gives the expected
// positions. The shadow tests draw with the routine from ShadowRoutine, which they first check for
// null. Fonts are put out of the device context before they are deleted.
HFONT MakeFont(const char* face, LONG height, LONG weight = FW_NORMAL,
               BYTE charSet = DEFAULT_CHARSET) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charSet;
    // The copy stops one short of the array, and the record was zeroed, so even a face name that
    // is too long stays terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

// Bounding box and number of changed pixels. With no ink the box stays inside out (left INT_MAX,
// right INT_MIN), so check count before trusting the edges.
struct Ink {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // inclusive
    int count = 0;
};

// Pixels whose colour differs from the background.
Ink FindInk(const PixelSurface& d, Px bg, int fromX = 0, int fromY = 0, int toX = -1,
            int toY = -1) {
    Ink ink;
    // A negative limit means the surface's edge. The limits are exclusive, while the box returned
    // is inclusive.
    if (toX < 0) toX = d.width();
    if (toY < 0) toY = d.height();
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x) {
            const Px p = d.Get(x, y);
            // Alpha is left out of the comparison, so a pixel counts as ink by its colour alone.
            if (p.b == bg.b && p.g == bg.g && p.r == bg.r) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

constexpr Px kWhite{255, 255, 255, 255};

// A white canvas with a font selected and transparent text.
struct Canvas {
    // A negative h makes a top-down bitmap. Transparent mode keeps the text's box from being
    // painted along with the glyphs, which would spoil the ink measurements.
    Canvas(int w, int h, LONG fontHeight = -16, int bpp = 32) : dib(w, h, bpp) {
        dib.Fill(kWhite);
        font = MakeFont("Open Sans", fontHeight);
        old = SelectObject(dib.dc(), font);
        SetBkMode(dib.dc(), TRANSPARENT);
    }
    // The earlier font goes back first, since a font must not be deleted while it is selected. The
    // surface is a member and is destroyed after this body, so its DC is still valid here.
    ~Canvas() {
        SelectObject(dib.dc(), old);
        DeleteObject(font);
    }
    // Size of the text in the font now selected, from which the tests work out where DrawTextA has
    // to place it.
    SIZE Extent(const char* s) const {
        SIZE sz{};
        GetTextExtentPoint32A(dib.dc(), s, static_cast<int>(std::strlen(s)), &sz);
        return sz;
    }
    PixelSurface dib;
    HFONT font;
    // What the DC held before font was selected.
    HGDIOBJ old;
};

} // namespace

TEST(DrawText, PlacesTheTextByTheFlags) {
    struct Case {
        const char* what;
        UINT flags;
    };
    const Case cases[] = {
        {"left, top", DT_SINGLELINE},
        {"left, vcenter", DT_SINGLELINE | DT_VCENTER},
        {"right, vcenter", DT_SINGLELINE | DT_VCENTER | DT_RIGHT},
        {"centre, vcenter", DT_SINGLELINE | DT_VCENTER | DT_CENTER},
        {"centre, bottom", DT_SINGLELINE | DT_BOTTOM | DT_CENTER},
    };
    // 160 by 40 pixels with a margin on every side, so misplaced ink lands on the canvas and is
    // seen.
    const RECT rect{20, 10, 180, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas cv(200, 60);
        const SIZE ext = cv.Extent("Hello 33%");
        // The text must be wide enough for the tolerances of a few pixels below to tell the
        // alignments apart.
        ASSERT_GT(ext.cx, 20);
        RECT r = rect;
        const int got = DrawTextA(cv.dib.dc(), "Hello 33%", -1, &r, c.flags);
        int x = rect.left;
        // For a text 60 wide, centring gives 20 + (160 - 60) / 2 = 70, and right alignment gives
        // 180 - 60 = 120.
        if (c.flags & DT_CENTER) x = rect.left + (rect.right - rect.left - ext.cx) / 2;
        if (c.flags & DT_RIGHT) x = rect.right - ext.cx;
        int y = rect.top;
        if (c.flags & DT_VCENTER) y = rect.top + (rect.bottom - rect.top - ext.cy) / 2;
        if (c.flags & DT_BOTTOM) y = rect.bottom - ext.cy;
        EXPECT_EQ(got, (c.flags & (DT_VCENTER | DT_BOTTOM)) ? y - rect.top + ext.cy : ext.cy);
        const Ink ink = FindInk(cv.dib, kWhite);
        ASSERT_GT(ink.count, 0);
        // Ink starts at the text's origin and ends at its advance (a pixel of
        // side bearing either way), inside its line box.
        EXPECT_GE(ink.left, x - 1);
        EXPECT_LE(ink.left, x + 3);
        EXPECT_LE(ink.right, x + ext.cx);
        EXPECT_GE(ink.right, x + ext.cx - 4);
        EXPECT_GE(ink.top, y);
        EXPECT_LE(ink.bottom, y + ext.cy - 1);
        // Ink has to begin in the upper half of the line box, which catches a line that was placed
        // too low.
        EXPECT_LE(ink.top, y + ext.cy / 2);
    }
}

TEST(DrawText, CutsOffAtTheRectangle) {
    for (UINT flags : {DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                       DT_SINGLELINE | DT_VCENTER | DT_RIGHT}) {
        SCOPED_TRACE(flags);
        Canvas cv(120, 40, -20);
        RECT r{30, 12, 70, 26}; // narrower and lower than the text
        DrawTextA(cv.dib.dc(), "WWWWWWWWWW", -1, &r, flags);
        const Ink all = FindInk(cv.dib, kWhite);
        ASSERT_GT(all.count, 0);
        EXPECT_GE(all.left, 30);
        // The rectangle's right and bottom edges are exclusive: 70 and 26 make column 69 and row
        // 25 the last that may be drawn.
        EXPECT_LE(all.right, 69);
        EXPECT_GE(all.top, 12);
        EXPECT_LE(all.bottom, 25);
        // The text fills the rectangle's width, so it really was cut.
        EXPECT_LE(all.left, 31);
        EXPECT_GE(all.right, 68);
    }
}

TEST(DrawText, NoClipLetsTheTextOut) {
    Canvas cv(120, 40, -20);
    RECT r{30, 12, 70, 26};
    // Same text and rectangle as in the clipping test. Centred, it has to spill over both sides.
    DrawTextA(cv.dib.dc(), "WWWWWWWWWW", -1, &r,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP);
    const Ink ink = FindInk(cv.dib, kWhite);
    EXPECT_LT(ink.left, 30);
    EXPECT_GT(ink.right, 69);
}

// The scratch copy in and the copy back run on each instruction set in turn,
// over pixels whose colours and alpha bytes differ in every column and row.
// As on the platform, each pixel the text changes is left with alpha byte 0
// and every other pixel keeps its own; every set draws the same as the
// portable routines. 83 columns: wide groups and a tail.
TEST(DrawText, ZeroesTheAlphaByteOfTheChangedPixelsOnEveryPath) {
    // Alpha runs from 1 to 255 and is never 0 here, so a 0 read back can only come from the
    // drawing.
    const auto before = [](int x, int y) {
        return Px{static_cast<std::uint8_t>(200 + y), static_cast<std::uint8_t>(255 - x), 240,
                  static_cast<std::uint8_t>((x * 3 + y * 7) % 255 + 1)};
    };
    const DRAWSHADOWTEXT shadow = ShadowRoutine();
    ASSERT_NE(shadow, nullptr);
    struct Case {
        const char* what;
        void (*draw)(HDC, RECT*, DRAWSHADOWTEXT);
        // Guards against a pass where nothing was drawn. The opaque case asks for far more,
        // because its whole text box is filled.
        int minChanged; // the text's pixels at the least
    };
    // A compile-time constant, so the lambdas below can use it without a capture; with a capture
    // they would not convert to plain function pointers.
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    const Case cases[] = {
        {"text over the picture",
         [](HDC dc, RECT* r, DRAWSHADOWTEXT) { DrawTextA(dc, "Keep it", -1, r, flags); }, 20},
        {"text on its own background",
         [](HDC dc, RECT* r, DRAWSHADOWTEXT) {
             SetBkMode(dc, OPAQUE);
             SetBkColor(dc, RGB(10, 20, 30));
             DrawTextA(dc, "Keep it", -1, r, flags);
         },
         300},
        {"shadowed text",
         [](HDC dc, RECT* r, DRAWSHADOWTEXT s) {
             s(dc, u"Keep it", static_cast<UINT>(-1), r, flags, RGB(200, 0, 0), RGB(0, 0, 90), 2,
               1);
         },
         20},
    };
    for (const Case& c : cases) {
        // Filled by the first path, which must therefore be Scalar, and then compared with the
        // result of each later one.
        std::vector<Px> scalar;
        for (SimdPath path :
             {SimdPath::Scalar, SimdPath::Sse2, SimdPath::Avx2, SimdPath::Avx512, SimdPath::Best}) {
            PathScope scope(path);
            SCOPED_TRACE(std::string(c.what) + " on " + Name(path));
            Canvas cv(83, 30);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 83; ++x)
                    cv.dib.Set(x, y, before(x, y));
            RECT r{0, 0, 83, 30};
            // Differs from the picture in all three channels (red 200 against 240, green 0 against
            // at least 173, blue 0 against at least 200), so a fully covered pixel counts as
            // changed.
            SetTextColor(cv.dib.dc(), RGB(200, 0, 0));
            c.draw(cv.dib.dc(), &r, shadow);
            std::vector<Px> got;
            int changed = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 83; ++x) {
                    const Px p = cv.dib.Get(x, y);
                    const Px old = before(x, y);
                    // Decided by colour alone, so that the alpha byte can be tested against it: 0
                    // where the colour changed, the old value elsewhere.
                    const bool same = p.b == old.b && p.g == old.g && p.r == old.r;
                    changed += !same;
                    ASSERT_EQ(p.a, same ? old.a : 0) << x << "," << y;
                    got.push_back(p);
                }
            ASSERT_GE(changed, c.minChanged);
            if (scalar.empty())
                scalar = got;
            else
                EXPECT_EQ(got, scalar);
        }
    }
}

// Each line must look exactly as Qt's own drawText puts it at the same
// baseline over the same pixels, the first time and again when its shaping
// is reused, with fonts and texts alternating between calls. The background
// differs in every column and row, so a shifted copy would show.
TEST(DrawText, SameAsQtsDrawTextEveryTimeAndForEveryFont) {
    struct Case {
        const char* face;
        LONG height, weight;
        BYTE italic, underline, strikeOut, quality;
        const char* text;
    };
    // The first three alternate weight and text at one height. The control character's string is
    // split in two because in "\x01c" the c would be read as part of the hex escape. The last text
    // has bytes above 0x7F, which must go through the code page.
    const Case cases[] = {
        {"Segoe UI", -12, FW_NORMAL, 0, 0, 0, DEFAULT_QUALITY, "33%"},
        {"Segoe UI", -12, FW_BOLD, 0, 0, 0, DEFAULT_QUALITY, "Position 118 of 350"},
        {"Segoe UI", -12, FW_NORMAL, 0, 0, 0, DEFAULT_QUALITY, "34%"},
        {"Open Sans", -17, FW_NORMAL, 1, 0, 0, DEFAULT_QUALITY, "ffi AV To Wa"},
        {"Open Sans", -15, FW_NORMAL, 0, 1, 0, DEFAULT_QUALITY, "Under line"},
        {"Open Sans", -15, FW_NORMAL, 0, 0, 1, DEFAULT_QUALITY, "Struck out"},
        {"Tahoma", 20, FW_NORMAL, 0, 0, 0, NONANTIALIASED_QUALITY, "No smoothing 42%"},
        {"Segoe UI", -14, FW_NORMAL, 0, 0, 0, DEFAULT_QUALITY,
         "a\tb\x01"
         "c"},
        {"Segoe UI", -14, FW_NORMAL, 0, 0, 0, DEFAULT_QUALITY, "\xe4\xf6\xfc \xdf \x80"},
    };
    const int w = 260, h = 40, left = 7, top = 5;
    // The second round repeats each text and font after the others have been drawn in between.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " '" << c.text << "'");
            LOGFONTA lf{};
            lf.lfHeight = c.height;
            lf.lfWeight = c.weight;
            lf.lfItalic = c.italic;
            lf.lfUnderline = c.underline;
            lf.lfStrikeOut = c.strikeOut;
            lf.lfQuality = c.quality;
            std::strncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
            auto background = [](int x, int y) {
                return Px{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(255 - 5 * y),
                          static_cast<std::uint8_t>(x * 7 + y), 255};
            };
            PixelSurface dib(w, h, 32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    dib.Set(x, y, background(x, y));
            QImage want(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Px p = dib.Get(x, y);
                    // Copied from the surface as read back, so both pictures start from the same
                    // pixels.
                    want.setPixel(x, y, qRgb(p.r, p.g, p.b));
                }
            // Both sides take their font from the same record through ToQFont, so a difference
            // below comes from the drawing and not from the choice of font.
            const QFont font = ToQFont(lf);
            {
                // The block ends the painter before the image is read.
                QPainter painter(&want);
                painter.setFont(font);
                painter.setPen(QColor(20, 40, 220));
                // Qt wants the baseline where DrawTextA takes the top of the line, so the ascent
                // is added.
                painter.drawText(QPointF(left, top + QFontMetrics(font).ascent()),
                                 detail::DecodeAnsi(c.text, static_cast<int>(std::strlen(c.text)),
                                                    DEFAULT_CHARSET));
            }
            HFONT f = CreateFontIndirectA(&lf);
            HGDIOBJ old = SelectObject(dib.dc(), f);
            SetBkMode(dib.dc(), TRANSPARENT);
            SetTextColor(dib.dc(), RGB(20, 40, 220));
            RECT r{left, top, w, h};
            // Qt's side isn't clipped to a rectangle, so DT_NOCLIP is needed for glyphs that reach
            // left of or above the origin.
            DrawTextA(dib.dc(), c.text, -1, &r, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
            SIZE extent{};
            ASSERT_TRUE(GetTextExtentPoint32A(dib.dc(), c.text,
                                              static_cast<int>(std::strlen(c.text)), &extent));
            // The measured width must be the advance of the decoded text, in agreement with what
            // was drawn.
            EXPECT_EQ(extent.cx,
                      QFontMetrics(font).horizontalAdvance(detail::DecodeAnsi(
                          c.text, static_cast<int>(std::strlen(c.text)), DEFAULT_CHARSET)));
            SelectObject(dib.dc(), old);
            DeleteObject(f);
            int wrong = 0, inked = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Px p = dib.Get(x, y);
                    const QRgb q = want.pixel(x, y);
                    // Only colours are compared, as the RGB32 image carries no alpha to compare
                    // with.
                    if (p.r != qRed(q) || p.g != qGreen(q) || p.b != qBlue(q)) ++wrong;
                    if (!(p == background(x, y))) ++inked;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(inked, 0);
        }
}

// Text drawn one call after another with what changes between a bar's
// paints (text, font, colour, background, size of the area): each call
// gives what Qt's drawText gives on that call's own pixels, whatever was
// drawn before it, and leaves every pixel it did not change as it was,
// alpha byte included. A large caption comes before smaller ones, so that
// nothing of an earlier call can show through in a later, smaller one.
TEST(DrawText, EachCallDependsOnlyOnItsOwnTextFontColourAndPixels) {
    struct Step {
        LONG height;
        LONG weight;
        COLORREF colour;
        const char* text;
        int shade; // the background's base
    };
    // From the second step to the sixth, each changes one thing: the text, then the weight, the
    // colour and the background. Something wrongly kept from the step before would then give a
    // wrong picture.
    const Step steps[] = {
        {-30, FW_BOLD, RGB(250, 10, 10), "Position 118 of 350 (wide)", 0},
        {-12, FW_NORMAL, RGB(10, 10, 250), "33%", 90},
        {-12, FW_NORMAL, RGB(10, 10, 250), "34%", 90},
        {-12, FW_BOLD, RGB(10, 10, 250), "34%", 90},
        {-12, FW_BOLD, RGB(0, 160, 0), "34%", 90},
        {-12, FW_BOLD, RGB(0, 160, 0), "34%", 160},
        {-20, FW_NORMAL, RGB(30, 30, 30), "7%", 40},
    };
    const int w = 300, h = 44;
    for (const Step& st : steps) {
        SCOPED_TRACE(::testing::Message()
                     << "'" << st.text << "' height " << st.height << " shade " << st.shade);
        // Alpha varies too, so a byte that is overwritten or moved shows up.
        const auto background = [&](int x, int y) {
            return Px{static_cast<std::uint8_t>(st.shade + x % 60),
                      static_cast<std::uint8_t>(st.shade + 3 * y),
                      static_cast<std::uint8_t>(255 - st.shade - x % 40),
                      static_cast<std::uint8_t>(x + y + 1)};
        };
        PixelSurface dib(w, h, 32);
        QImage want(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px p = background(x, y);
                dib.Set(x, y, p);
                want.setPixel(x, y, qRgb(p.r, p.g, p.b));
            }
        LOGFONTA lf{};
        lf.lfHeight = st.height;
        lf.lfWeight = st.weight;
        std::strncpy(lf.lfFaceName, "Segoe UI", LF_FACESIZE - 1);
        const QFont font = ToQFont(lf);
        // Latin-1 is enough because the texts are plain ASCII.
        const QString text = QString::fromLatin1(st.text);
        const int advance = QFontMetrics(font).horizontalAdvance(text);
        const int lineHeight = QFontMetrics(font).height();
        {
            QPainter painter(&want);
            painter.setFont(font);
            painter.setPen(
                QColor(GetRValue(st.colour), GetGValue(st.colour), GetBValue(st.colour)));
            // The halves are cut to whole pixels: for an advance of 25, (300 - 25) / 2 gives 137,
            // and DT_CENTER must start at the same column.
            painter.drawText(
                QPointF((w - advance) / 2, (h - lineHeight) / 2 + QFontMetrics(font).ascent()),
                text);
        }
        HFONT f = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dib.dc(), f);
        SetBkMode(dib.dc(), TRANSPARENT);
        SetTextColor(dib.dc(), st.colour);
        // The whole surface, so clipping at the rectangle cuts just where the edge of the QImage
        // does, even if the wide caption doesn't fit.
        RECT r{0, 0, w, h};
        DrawTextA(dib.dc(), st.text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        SelectObject(dib.dc(), old);
        DeleteObject(f);
        int inked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px p = dib.Get(x, y);
                const QRgb q = want.pixel(x, y);
                // Alpha is set to 0 on both sides to compare colours alone; it has its own check
                // against the old pixel below.
                ASSERT_EQ((Px{p.b, p.g, p.r, 0}), (Px{static_cast<std::uint8_t>(qBlue(q)),
                                                      static_cast<std::uint8_t>(qGreen(q)),
                                                      static_cast<std::uint8_t>(qRed(q)), 0}))
                    << "at " << x << "," << y;
                const Px was = background(x, y);
                const bool changed = p.b != was.b || p.g != was.g || p.r != was.r;
                ASSERT_EQ(p.a, changed ? 0 : was.a) << "alpha at " << x << "," << y;
                inked += changed ? 1 : 0;
            }
        EXPECT_GT(inked, 0);
    }
}

TEST(DrawText, TextColourIsUsed) {
    Canvas cv(80, 30, -24);
    RECT r{0, 0, 80, 30};
    SetTextColor(cv.dib.dc(), RGB(0, 0, 255));
    DrawTextA(cv.dib.dc(), "III", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    bool fullBlue = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const Px p = cv.dib.Get(x, y);
            // White has blue at 255 already, so mixing in blue lowers red and green and leaves
            // blue the largest.
            EXPECT_GE(p.b, p.r); // blends of blue over white, nothing else
            // A pixel wholly inside a stem has to carry the text colour itself; blended edges
            // alone would not prove the colour.
            fullBlue = fullBlue || (p.b == 255 && p.r == 0 && p.g == 0);
        }
    EXPECT_TRUE(fullBlue);
}

TEST(DrawText, OpaqueModeFillsTheTextBoxTransparentDoesNot) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode);
        Canvas cv(100, 40);
        SetBkMode(cv.dib.dc(), mode);
        SetBkColor(cv.dib.dc(), RGB(0, 255, 0));
        const SIZE ext = cv.Extent("Box");
        RECT r{10, 0, 90, 40};
        DrawTextA(cv.dib.dc(), "Box", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        // The box that centring must give: the rectangle is 80 wide starting at column 10, and 40
        // high.
        const int x = 10 + (80 - ext.cx) / 2, y = (40 - ext.cy) / 2;
        int green = 0, greenOutside = 0;
        for (int py = 0; py < 40; ++py)
            for (int px = 0; px < 100; ++px) {
                const Px p = cv.dib.Get(px, py);
                const bool isGreen = p.g == 255 && p.r == 0 && p.b == 0;
                const bool inBox = px >= x && px < x + ext.cx && py >= y && py < y + ext.cy;
                green += isGreen;
                greenOutside += isGreen && !inBox;
                // In opaque mode each pixel of the box is background, glyph or a blend of the two,
                // so no white may be left.
                if (mode == OPAQUE && inBox) {
                    EXPECT_FALSE(p == kWhite) << px << "," << py;
                }
            }
        EXPECT_EQ(greenOutside, 0);
        // Glyphs hide part of the green, hence a third of the box as the lower limit and not its
        // full area.
        if (mode == OPAQUE)
            EXPECT_GT(green, ext.cx * ext.cy / 3);
        else
            EXPECT_EQ(green, 0);
    }
}

TEST(DrawText, EmptyTextAndCountsDrawOnlyWhatIsAsked) {
    Canvas a(100, 30), b(100, 30);
    RECT r{0, 0, 100, 30};
    const auto before = a.dib.Snapshot();
    // Empty text still reports a height, although no pixel changes.
    EXPECT_GT(DrawTextA(a.dib.dc(), "", -1, &r, DT_SINGLELINE), 0);
    EXPECT_EQ(a.dib.Snapshot(), before);
    // A count of 0 draws nothing even though the string isn't empty; -1 reads up to the
    // terminator.
    DrawTextA(a.dib.dc(), "Hello", 0, &r, DT_SINGLELINE);
    EXPECT_EQ(a.dib.Snapshot(), before);
    DrawTextA(a.dib.dc(), "Hello", 2, &r, DT_SINGLELINE);
    DrawTextA(b.dib.dc(), "He", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(a.dib.Snapshot(), b.dib.Snapshot());
}

TEST(DrawText, BottomUpAndTopDownBitmapsLookTheSame) {
    // A positive height stores the rows bottom-up, a negative one top-down. Get takes the same
    // coordinates for both, so the pictures can be compared directly.
    Canvas up(60, 20, -14), down(60, -20, -14);
    for (Canvas* c : {&up, &down}) {
        RECT r{0, 0, 60, 20};
        DrawTextA(c->dib.dc(), "Row", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(up.dib.Get(x, y), down.dib.Get(x, y)) << x << "," << y;
}

TEST(DrawText, TwentyFourBitTarget) {
    // Three bytes a pixel and no alpha byte, so the target has a different layout from the 32-bit
    // ones above.
    Canvas cv(60, 20, -14, 24);
    RECT r{0, 0, 60, 20};
    EXPECT_GT(DrawTextA(cv.dib.dc(), "24", -1, &r, DT_SINGLELINE | DT_VCENTER), 0);
    EXPECT_GT(FindInk(cv.dib, kWhite).count, 0);
}

TEST(DrawText, MultipleLinesWithoutSingleLine) {
    Canvas cv(60, 60, -14);
    RECT r{0, 0, 60, 60};
    const int h = cv.Extent("A").cy;
    // Carriage return and line feed together make one break. Counted apart they would give a third
    // line and a larger result.
    EXPECT_EQ(DrawTextA(cv.dib.dc(), "A\r\nB", -1, &r, DT_LEFT), 2 * h);
    EXPECT_GT(FindInk(cv.dib, kWhite, 0, h, 60, 2 * h).count, 0); // second line
}

TEST(DrawText, BadInputsAreRefused) {
    Canvas cv(20, 20);
    RECT r{0, 0, 20, 20};
    HDC freed = CreateCompatibleDC(nullptr);
    DeleteDC(freed);
    // A device context without a surface selected into it: a valid handle, but nothing to draw on.
    HDC bare = CreateCompatibleDC(nullptr);
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &r, 0), 0);
    EXPECT_EQ(DrawTextA(freed, "x", -1, &r, 0), 0);
    EXPECT_EQ(DrawTextA(bare, "x", -1, &r, 0), 0);
    // A live handle of the wrong kind.
    EXPECT_EQ(DrawTextA(reinterpret_cast<HDC>(cv.font), "x", -1, &r, 0), 0);
    EXPECT_EQ(DrawTextA(cv.dib.dc(), nullptr, -1, &r, 0), 0);
    EXPECT_EQ(DrawTextA(cv.dib.dc(), "x", -1, nullptr, 0), 0);
    // Of the negative counts, -1 has a meaning for DrawTextA and -2 has none.
    EXPECT_EQ(DrawTextA(cv.dib.dc(), "x", -2, &r, 0), 0);
    SIZE sz{};
    EXPECT_EQ(GetTextExtentPoint32A(nullptr, "x", 1, &sz), FALSE);
    // Measuring has no "up to the terminator" count, so here -1 is refused too.
    EXPECT_EQ(GetTextExtentPoint32A(cv.dib.dc(), "x", -1, &sz), FALSE);
    EXPECT_EQ(GetTextExtentPoint32A(cv.dib.dc(), nullptr, 1, &sz), FALSE);
    EXPECT_EQ(GetTextExtentPoint32A(cv.dib.dc(), "x", 1, nullptr), FALSE);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    DeleteDC(bare);
}

TEST(DrawText, ExtremeRectanglesStayInside) {
    // Any rectangle, however far out: no ink outside it, and with DT_NOCLIP
    // no failure (the sanitizer build checks the memory accesses).
    const int v[] = {INT_MIN, -100, 0, 5, 20, INT_MAX};
    Canvas cv(30, 30, -20);
    for (int a : v)
        for (int b : v)
            for (UINT flags : {DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                               DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, DT_LEFT}) {
                cv.dib.Fill(kWhite);
                RECT r{a, a, b, b};
                DrawTextA(cv.dib.dc(), "WWWW", -1, &r, flags);
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 30; ++x)
                        if (x < a || x >= b || y < a || y >= b) {
                            ASSERT_EQ(cv.dib.Get(x, y), kWhite) << x << "," << y << " rect " << a
                                                                << ".." << b << " flags " << flags;
                        }
                // A fresh copy, so the second call doesn't depend on what the first did to its
                // rectangle.
                RECT again{a, a, b, b};
                DrawTextA(cv.dib.dc(), "WWWW", -1, &again, flags | DT_NOCLIP);
            }
    // A rectangle covering everything does show the text.
    cv.dib.Fill(kWhite);
    // The width INT_MAX - INT_MIN doesn't fit in an int, so placement has to cope with it. The
    // reference canvas below shows that the same text does leave ink when it starts at 0.
    RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    DrawTextA(cv.dib.dc(), "WWWW", -1, &all, DT_SINGLELINE | DT_LEFT);
    RECT atZero{0, 0, 30, 30};
    Canvas ref(30, 30, -20);
    DrawTextA(ref.dib.dc(), "WWWW", -1, &atZero, DT_SINGLELINE | DT_LEFT);
    EXPECT_EQ(FindInk(cv.dib, kWhite).count, 0); // it starts at INT_MIN, far left
    EXPECT_GT(FindInk(ref.dib, kWhite).count, 0);
}

TEST(Fonts, MissingFamiliesBecomeOpenSans) {
    Canvas cv(10, 10);
    // The width of a fixed sentence stands for the family: fonts that resolve to the same family
    // give the same number.
    auto width = [&](const char* face) {
        HFONT f = MakeFont(face, -20);
        HGDIOBJ old = SelectObject(cv.dib.dc(), f);
        SIZE sz{};
        GetTextExtentPoint32A(cv.dib.dc(), "The quick brown fox", 19, &sz);
        SelectObject(cv.dib.dc(), old);
        DeleteObject(f);
        return sz.cx;
    };
    const LONG open = width("Open Sans");
    EXPECT_EQ(width("Segoe UI"), open);
    EXPECT_EQ(width("Tahoma"), open);
    EXPECT_EQ(width("MS Sans Serif"), open);
    EXPECT_EQ(width(""), open);
    // Needs DejaVu Sans on the machine that runs the test; without it the fallback would make the
    // widths equal.
    EXPECT_NE(width("DejaVu Sans"), open); // an installed family is used as it is
}

TEST(Fonts, HeightSignChoosesEmOrCell) {
    Canvas cv(10, 10);
    // Gives the size of one word at a given height and weight, with the font put out and deleted
    // again on each call.
    auto extent = [&](LONG height, LONG weight = FW_NORMAL) {
        HFONT f = MakeFont("Open Sans", height, weight);
        HGDIOBJ old = SelectObject(cv.dib.dc(), f);
        SIZE sz{};
        GetTextExtentPoint32A(cv.dib.dc(), "Hamburgefonts", 13, &sz);
        SelectObject(cv.dib.dc(), old);
        DeleteObject(f);
        return sz;
    };
    for (LONG h : {12, 20, 40}) {
        // A positive height is that of the whole cell, so the line comes out at that number, give
        // or take a pixel of rounding.
        EXPECT_NEAR(extent(h).cy, h, 1) << "cell height " << h;
        // A negative height sets the em, and the line is taller than that. The same number
        // therefore gives larger glyphs than as a cell height, which the width check confirms.
        EXPECT_GT(extent(-h).cy, h) << "em height " << h;
        EXPECT_LT(extent(h).cx, extent(-h).cx);
    }
    EXPECT_GT(extent(-20, FW_BOLD).cx, extent(-20).cx);
    // Hostile heights are clamped, not trusted.
    for (LONG h : {INT_MIN, INT_MAX, 0}) {
        const SIZE sz = extent(h);
        EXPECT_GT(sz.cy, 0);
        EXPECT_LT(sz.cy, 10000);
    }
}

TEST(CodePages, EightBitTextIsDecodedByTheFontsCharset) {
    struct Case {
        unsigned char byte;
        BYTE charSet;
        char16_t want;
    };
    // The same byte reads differently by charset: 0x80 is the euro sign under ANSI and U+0402
    // under Russian, where the euro sign is 0x88. DEFAULT_CHARSET gives the ANSI results here, and
    // 0x81, which has no character in that page, keeps its own value.
    const Case cases[] = {
        {'A', ANSI_CHARSET, u'A'},       {'A', RUSSIAN_CHARSET, u'A'},
        {0x80, ANSI_CHARSET, 0x20AC},    {0x80, RUSSIAN_CHARSET, 0x0402},
        {0x9F, DEFAULT_CHARSET, 0x0178}, {0x88, RUSSIAN_CHARSET, 0x20AC},
        {0xC0, ANSI_CHARSET, 0x00C0},    {0xC0, RUSSIAN_CHARSET, 0x0410},
        {0xFF, DEFAULT_CHARSET, 0x00FF}, {0xFF, RUSSIAN_CHARSET, 0x044F},
        {0xB9, RUSSIAN_CHARSET, 0x2116}, {0xA8, RUSSIAN_CHARSET, 0x0401},
        {0x81, ANSI_CHARSET, 0x0081},    {0x25, RUSSIAN_CHARSET, u'%'},
    };
    for (const Case& c : cases) {
        // One byte without a terminator, so decoding has to go by the length given.
        const char text[1] = {static_cast<char>(c.byte)};
        const QString s = detail::DecodeAnsi(text, 1, c.charSet);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.at(0).unicode(), c.want)
            << std::hex << int(c.byte) << " charset " << std::dec << int(c.charSet);
    }
}

// ----------------------------------------------------------------- shadow text

TEST(ShadowText, IsTheTextOverItsDisplacedShadow) {
    const DRAWSHADOWTEXT shadow = ShadowRoutine();
    ASSERT_NE(shadow, nullptr);
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    Canvas a(120, 40, -18), b(120, 40, -18);
    RECT r{0, 0, 120, 40};
    // Black text with a red shadow, two pixels right and one down; a count of -1 reads up to the
    // terminator.
    EXPECT_GT(shadow(a.dib.dc(), u"57%", static_cast<UINT>(-1), &r, flags, RGB(0, 0, 0),
                     RGB(255, 0, 0), 2, 1),
              0);
    // The same by hand: red text moved by (2, 1), black text over it.
    RECT moved{2, 1, 122, 41};
    // The shadow comes first so that the text covers it where they overlap.
    SetTextColor(b.dib.dc(), RGB(255, 0, 0));
    DrawTextA(b.dib.dc(), "57%", -1, &moved, flags);
    SetTextColor(b.dib.dc(), RGB(0, 0, 0));
    DrawTextA(b.dib.dc(), "57%", -1, &r, flags);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            differing += !(a.dib.Get(x, y) == b.dib.Get(x, y));
    EXPECT_EQ(differing, 0);
    // And the red shows right of and below the black.
    Ink red, black;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const Px p = a.dib.Get(x, y);
            // Only pure red and pure black are counted. Blended edge pixels are skipped, as they
            // belong to neither shape clearly.
            Ink* ink = (p.r == 255 && p.g == 0)             ? &red
                       : (p.r == 0 && p.g == 0 && p.b == 0) ? &black
                                                            : nullptr;
            if (ink == nullptr) continue;
            ink->right = std::max(ink->right, x);
            ink->bottom = std::max(ink->bottom, y);
        }
    // Both shapes are the same glyphs, so their outermost full pixels lie apart by exactly the
    // shadow's offset.
    EXPECT_EQ(red.right - black.right, 2);
    EXPECT_EQ(red.bottom - black.bottom, 1);
}

TEST(ShadowText, ShadowIsCutAtTheRectangleToo) {
    const DRAWSHADOWTEXT shadow = ShadowRoutine();
    ASSERT_NE(shadow, nullptr);
    Canvas cv(120, 40, -20);
    // Right alignment ends the text at column 60, so a shadow moved by 5 would run past the edge
    // if it weren't cut.
    RECT r{30, 10, 60, 25};
    shadow(cv.dib.dc(), u"WWWWWWWW", static_cast<UINT>(-1), &r,
           DT_SINGLELINE | DT_VCENTER | DT_RIGHT, RGB(0, 0, 0), RGB(255, 0, 0), 5, 5);
    const Ink ink = FindInk(cv.dib, kWhite);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, 30);
    EXPECT_LE(ink.right, 59);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 24);
}

TEST(ShadowText, CountsAndBadInputs) {
    const DRAWSHADOWTEXT shadow = ShadowRoutine();
    ASSERT_NE(shadow, nullptr);
    Canvas a(60, 30), b(60, 30);
    RECT r{0, 0, 60, 30};
    // A count of 2 must limit the text and its shadow alike, so the result equals drawing "12" up
    // to its terminator.
    shadow(a.dib.dc(), u"12345", 2, &r, DT_SINGLELINE, 0, RGB(0, 0, 255), 1, 1);
    shadow(b.dib.dc(), u"12", static_cast<UINT>(-1), &r, DT_SINGLELINE, 0, RGB(0, 0, 255), 1, 1);
    EXPECT_EQ(a.dib.Snapshot(), b.dib.Snapshot());
    EXPECT_EQ(shadow(nullptr, u"x", 1, &r, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(shadow(a.dib.dc(), nullptr, 1, &r, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(shadow(a.dib.dc(), u"x", 1, nullptr, 0, 0, 0, 1, 1), 0);
    // As a signed number this count is INT_MIN; of the counts with the top bit set, just the one
    // equal to -1 is used here to mean the whole string.
    EXPECT_EQ(shadow(a.dib.dc(), u"x", 0x80000000u, &r, 0, 0, 0, 1, 1), 0);
    // Offsets at both ends of the int range: adding INT_MAX to the bottom edge, 30, would
    // overflow.
    shadow(a.dib.dc(), u"x", 1, &r, 0, 0, 0, INT_MIN, INT_MAX); // must not crash
}
