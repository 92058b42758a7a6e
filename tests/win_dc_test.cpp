// Device contexts, DIB sections, object selection and deletion, fills and
// pattern brushes, and the opaque copy a window's picture leaves in.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/WindowHost.h"
#include "platform/win/Windows.h"
#include "tests/win_util.h"

using namespace win;
using testsupport::PixelSurface;
using testsupport::Px;
using win::testing::SimdPath;
using wintest::kPaths;
using wintest::Name;
using wintest::PathScope;

namespace {

// These tests drive the GDI calls from the outside: each makes its own bitmaps, brushes and device
// contexts, acts on them, then compares return values or raw pixels with values worked out
// independently. The flow is the usual one: a DIB section or PixelSurface supplies memory, a DC
// draws into it, a brush supplies the colour or tile, and FillRect writes. Objects must leave the
// DC that holds them before they can be deleted, so teardown restores the old object or deletes
// the DC first. Info builds the plain uncompressed header used here, where the sign of the height
// sets the row order.
BITMAPINFO Info(LONG w, LONG h, WORD bpp) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = bpp;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

} // namespace

// A negative height asks for top-down rows, yet GetObjectA must report the height as positive, so
// the expected value is negated for those cases.
TEST(DibSection, LayoutIsReportedAndPixelsStartZero) {
    struct Case {
        LONG w, h;
        WORD bpp;
        LONG stride;
    };
    // The last column is the row size in bytes, rounded up to a multiple of four. A row of 17
    // pixels at 24 bits is 51 bytes, so 52; a row of 3 is 9 bytes, so 12; at 32 bits no rounding
    // is ever needed, as in 5 * 4 = 20.
    const Case cases[] = {{1, 1, 24, 4},  {3, 2, 24, 12},       {4, -3, 24, 12},
                          {5, 5, 32, 20}, {350, -40, 32, 1400}, {17, 17, 24, 52}};
    for (const Case& c : cases) {
        const BITMAPINFO bi = Info(c.w, c.h, c.bpp);
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bmp, nullptr);
        ASSERT_NE(bits, nullptr);
        BITMAP bm{};
        ASSERT_EQ(GetObjectA(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidth, c.w);
        EXPECT_EQ(bm.bmHeight, c.h < 0 ? -c.h : c.h);
        EXPECT_EQ(bm.bmWidthBytes, c.stride);
        EXPECT_EQ(bm.bmBitsPixel, c.bpp);
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBits, bits);
        const auto* p = static_cast<const unsigned char*>(bits);
        // The reported height is used because c.h may be negative, and converting that to size_t
        // would give a huge count. The zero check covers the padding bytes as well as the pixels.
        const std::size_t bytes =
            static_cast<std::size_t>(c.stride) * static_cast<std::size_t>(bm.bmHeight);
        EXPECT_EQ(std::count(p, p + bytes, 0), static_cast<long>(bytes));
        EXPECT_EQ(DeleteObject(bmp), TRUE);
    }
}

TEST(DibSection, BottomUpRowsAreReversedInMemory) {
    // Fill the top row through a DC, then look at memory directly.
    for (LONG h : {2, -2}) {
        const BITMAPINFO bi = Info(1, h, 32);
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const RECT top{0, 0, 1, 1};
        EXPECT_EQ(FillRect(dc, &top, red), 1);
        const auto* p = static_cast<const unsigned char*>(bits);
        // Drawing coordinates count down from the top whatever the layout. With height 2 the top
        // row is the second one in memory, so its red byte is at 1 * 4 + 2 = 6; with height -2 it
        // is the first, at offset 2. Red sits at offset 2 because the bytes run blue, green, red,
        // alpha.
        const int memRow = h > 0 ? 1 : 0;
        EXPECT_EQ(p[memRow * 4 + 2], 255) << h;
        // The other row must still hold the zero it was created with, which shows that the
        // one-pixel rectangle did not reach it.
        EXPECT_EQ(p[(1 - memRow) * 4 + 2], 0) << h;
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
        DeleteObject(red);
    }
}

TEST(DibSection, RefusesWhatItCannotHold) {
    struct Case {
        const char* what;
        BITMAPINFO bi;
        UINT usage;
    };
    // Starts from a header that is otherwise acceptable and changes one field, so a refusal can
    // only come from that field.
    auto with = [](auto change) {
        BITMAPINFO bi = Info(4, 4, 32);
        change(bi.bmiHeader);
        return bi;
    };
    // The size cases probe arithmetic as well as plain range checks. INT_MIN has no positive
    // counterpart in 32 bits, so the height cannot simply be negated, and INT_MAX pixels of 24
    // bits overflow a 32-bit row size before the height even matters.
    const Case cases[] = {
        {"8 bits", Info(4, 4, 8), DIB_RGB_COLORS},
        {"16 bits", Info(4, 4, 16), DIB_RGB_COLORS},
        {"zero width", Info(0, 4, 32), DIB_RGB_COLORS},
        {"negative width", Info(-4, 4, 32), DIB_RGB_COLORS},
        {"zero height", Info(4, 0, 32), DIB_RGB_COLORS},
        {"INT_MIN height", Info(4, INT_MIN, 32), DIB_RGB_COLORS},
        {"INT_MAX by INT_MAX", Info(INT_MAX, INT_MAX, 32), DIB_RGB_COLORS},
        {"INT_MAX wide", Info(INT_MAX, 1, 24), DIB_RGB_COLORS},
        {"bitfields", with([](BITMAPINFOHEADER& h) { h.biCompression = BI_BITFIELDS; }),
         DIB_RGB_COLORS},
        {"two planes", with([](BITMAPINFOHEADER& h) { h.biPlanes = 2; }), DIB_RGB_COLORS},
        {"short header", with([](BITMAPINFOHEADER& h) { h.biSize = 12; }), DIB_RGB_COLORS},
        {"palette usage", Info(4, 4, 32), 1},
    };
    for (const Case& c : cases) {
        // The pointer starts out non-null so that the check below proves the failing call itself
        // cleared it. With nullptr here, a call that left the output untouched would pass too.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &c.bi, c.usage, &bits, nullptr, 0), nullptr) << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
    }
    // The last two calls also pass no place for the bits pointer, so the failure path must cope
    // with a null output argument. The second has a good header and is refused only because it
    // names a section handle, meaning pixels must come from memory the call allocates.
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    int mapping = 0;
    const BITMAPINFO bi = Info(4, 4, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, &mapping, 0), nullptr);
}

// SelectObject hands back the object of the same kind that was held before, and that return value
// is the only way the caller can put it back. Bitmap, brush and font are each swapped in and out
// again, which leaves all four created objects unheld and lets the deletions at the end succeed.
TEST(Objects, SelectReturnsThePreviousAndRestoring) {
    PixelSurface a(2, 2, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO bi = Info(2, 2, 32);
    HBITMAP b1 = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HBITMAP b2 = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HGDIOBJ original = SelectObject(dc, b1);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(dc, b2), b1);
    // Putting the original back returns b2, not b1, since each call reports only the object it
    // displaces.
    EXPECT_EQ(SelectObject(dc, original), b2);

    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_EQ(SelectObject(dc, oldBrush), brush);

    LOGFONTA lf{};
    lf.lfHeight = -12;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    ASSERT_NE(oldFont, nullptr);
    EXPECT_EQ(SelectObject(dc, oldFont), font);

    // A bitmap is drawn on through one DC at a time.
    EXPECT_EQ(SelectObject(dc, a.bitmap()), nullptr);
    // Not a GDI object, or a region: nothing to select.
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(SelectObject(dc, rgn), nullptr);
    // A DC handle passed as the object is refused as well, so SelectObject has to tell kinds of
    // handle apart at run time.
    EXPECT_EQ(SelectObject(dc, dc), nullptr);
    DeleteObject(rgn);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(b1), static_cast<HGDIOBJ>(b2),
                      static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font)})
        EXPECT_EQ(DeleteObject(o), TRUE);
    DeleteDC(dc);
}

// Walks through an object's life in order: refused while held, still working after the refusal,
// deletable once another object takes its place or the DC goes away. The bitmap is released by the
// first route, the brush and font by the second.
TEST(Objects, DeleteRefusesWhatADcStillHolds) {
    const BITMAPINFO bi = Info(2, 2, 32);
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HBRUSH brush = CreateSolidBrush(0);
    LOGFONTA lf{};
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldFont = SelectObject(dc, font);
    EXPECT_EQ(DeleteObject(bmp), FALSE);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    EXPECT_EQ(DeleteObject(font), FALSE);
    // Still usable after the refusals.
    const RECT r{0, 0, 2, 2};
    // The refused deletions must have changed nothing. This fill needs both the bitmap and the
    // brush intact, so it would fail if either had been half torn down.
    EXPECT_EQ(FillRect(dc, &r, brush), 1);
    SelectObject(dc, oldBmp);
    EXPECT_EQ(DeleteObject(bmp), TRUE);
    EXPECT_EQ(DeleteObject(bmp), FALSE); // already gone
    // Deleting the DC lets go of what it held.
    DeleteDC(dc);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(font), TRUE);
    // The stock objects a new DC starts with survive any DeleteObject.
    EXPECT_EQ(DeleteObject(oldBrush), TRUE);
    // TRUE for a stock object means the request was accepted, not that the object went away. The
    // next lines prove it: a fresh DC still starts with the very same brush handle, so stock
    // objects are shared between DCs and must outlive them.
    EXPECT_EQ(DeleteObject(oldFont), TRUE);
    HDC dc2 = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc2, CreateSolidBrush(0)), oldBrush);
    // Selecting the stock brush back returns the unnamed brush made on the line above, and that
    // return value is the only handle left to delete it by.
    DeleteObject(SelectObject(dc2, oldBrush));
    EXPECT_EQ(DeleteObject(dc2), FALSE); // a DC is not a GDI object
    EXPECT_EQ(DeleteDC(dc2), TRUE);
    EXPECT_EQ(DeleteDC(dc2), FALSE);
}

// Feeds each call null, a handle already deleted, the address of something that was never a
// handle, and a live handle of the wrong kind. Each must report its own failure value: FALSE,
// nullptr, 0 or CLR_INVALID. None may read through the pointer before knowing it is a live object,
// since an address such as 0x10000 need not be mapped.
TEST(Objects, BadHandlesAreRefused) {
    HDC freedDc = CreateCompatibleDC(nullptr);
    DeleteDC(freedDc);
    HBRUSH freedBrush = CreateSolidBrush(0);
    DeleteObject(freedBrush);
    int local = 0;
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    const HDC dcs[] = {nullptr, freedDc, reinterpret_cast<HDC>(&local), reinterpret_cast<HDC>(rgn),
                       reinterpret_cast<HDC>(std::uintptr_t{0x10000})};
    HBRUSH brush = CreateSolidBrush(0);
    const RECT r{0, 0, 1, 1};
    POINT pt{};
    for (HDC dc : dcs) {
        EXPECT_EQ(DeleteDC(dc), FALSE);
        // The brush is valid throughout this loop, so every failure here is due to the DC. After
        // the loop the roles are swapped: the DC is good and the brush or rectangle is at fault.
        EXPECT_EQ(SelectObject(dc, brush), nullptr);
        EXPECT_EQ(FillRect(dc, &r, brush), 0);
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
        EXPECT_EQ(SetBrushOrgEx(dc, 1, 1, &pt), FALSE);
        EXPECT_EQ(GetBrushOrgEx(dc, &pt), FALSE);
    }
    const HGDIOBJ objs[] = {nullptr, freedBrush, &local,
                            reinterpret_cast<HGDIOBJ>(std::uintptr_t{4})};
    for (HGDIOBJ o : objs) {
        EXPECT_EQ(DeleteObject(o), FALSE);
        BITMAP bm{};
        EXPECT_EQ(GetObjectA(o, sizeof bm, &bm), 0);
    }
    // The cast satisfies the compiler only. The handle is live but names a brush, so the kind must
    // be checked at run time.
    EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(brush)), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    PixelSurface d(2, 2, 32);
    EXPECT_EQ(FillRect(d.dc(), &r, freedBrush), 0);
    EXPECT_EQ(FillRect(d.dc(), nullptr, brush), 0);
    EXPECT_EQ(FillRect(d.dc(), &r, reinterpret_cast<HBRUSH>(d.bitmap())), 0);
    // A DC without a bitmap of its own has nothing to fill.
    HDC bare = CreateCompatibleDC(nullptr);
    EXPECT_EQ(FillRect(bare, &r, brush), 0);
    DeleteDC(bare);
    DeleteObject(brush);
    DeleteObject(rgn);
}

// The first call of each setter reveals the default of a fresh DC: black text, white background,
// opaque mode, brush origin (0, 0). Since each setter returns the old value, a second call is
// enough to read back what the first one stored.
TEST(DcState, SettersReturnThePreviousValue) {
    PixelSurface d(1, 1, 32);
    EXPECT_EQ(SetTextColor(d.dc(), RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(d.dc(), RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(d.dc(), RGB(7, 7, 7)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(d.dc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(d.dc(), 7), 0); // no such mode: refused, unchanged
    EXPECT_EQ(SetBkMode(d.dc(), OPAQUE), TRANSPARENT);
    // Starts at (9, 9) so that reading zeros afterwards proves the call wrote the old origin.
    POINT prev{9, 9};
    EXPECT_EQ(SetBrushOrgEx(d.dc(), 5, -3, &prev), TRUE);
    EXPECT_EQ(prev.x, 0);
    EXPECT_EQ(prev.y, 0);
    // The previous origin is optional, and extreme origins are stored unclamped. Fills must
    // therefore cope with such values when they line up a tile.
    EXPECT_EQ(SetBrushOrgEx(d.dc(), INT_MIN, INT_MAX, nullptr), TRUE);
    POINT now{};
    EXPECT_EQ(GetBrushOrgEx(d.dc(), &now), TRUE);
    EXPECT_EQ(now.x, INT_MIN);
    EXPECT_EQ(now.y, INT_MAX);
}

// ----------------------------------------------------------------- fills

TEST(FillRectSolid, WritesColourOnlyInsideTheClippedRectangle) {
    struct Case {
        const char* what;
        RECT r;
    };
    // A rectangle that covers no pixels is still a success, so the expected return is 1 in every
    // case. The extremes case matters because right minus left does not fit in an int, so clipping
    // has to come before any width is computed.
    const Case cases[] = {
        {"inside", {1, 1, 3, 2}},
        {"over every edge", {-5, -5, 50, 50}},
        {"empty", {2, 2, 2, 4}},
        {"inverted", {3, 3, 1, 1}},
        {"outside", {10, 0, 20, 4}},
        {"extremes", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"bottom-right corner", {3, 3, 4, 4}},
    };
    for (int bpp : {24, 32}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(bpp));
            PixelSurface d(4, 4, bpp);
            d.Fill(Px{1, 2, 3, 77});
            HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
            EXPECT_EQ(FillRect(d.dc(), &c.r, brush), 1);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    // Left and top are inside, right and bottom are not: {1, 1, 3, 2} covers only
                    // (1, 1) and (2, 1). For the inverted {3, 3, 1, 1} no x is both at least 3 and
                    // below 1, so nothing is expected to change.
                    const bool in =
                        x >= c.r.left && x < c.r.right && y >= c.r.top && y < c.r.bottom;
                    // Px lists blue first, so RGB(200, 100, 50) reads back as {50, 100, 200}. A
                    // solid fill keeps the target's alpha of 77 at 32 bits; a 24-bit surface
                    // stores no alpha and reads as 255.
                    const Px want =
                        in ? Px{50, 100, 200, static_cast<std::uint8_t>(bpp == 32 ? 77 : 255)}
                           : Px{1, 2, 3, static_cast<std::uint8_t>(bpp == 32 ? 77 : 255)};
                    EXPECT_EQ(d.Get(x, y), want) << x << "," << y;
                }
            DeleteObject(brush);
        }
    }
}

TEST(FillRectSolid, RowPaddingOf24BitBitmapsIsLeftAlone) {
    PixelSurface d(3, 2, 24); // 9 bytes of pixels, 3 of padding per row
    // Marks the whole buffer, padding included, with a value the fill never writes. A row fill
    // that rounded its byte count up from 9 to 12 would overwrite the marks at offsets 9 to 11 and
    // 21 to 23.
    std::memset(d.bits(), 0xCD, static_cast<std::size_t>(d.stride()) * 2);
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    const RECT r{0, 0, 3, 2};
    FillRect(d.dc(), &r, brush);
    for (int y = 0; y < 2; ++y)
        for (int p = 9; p < 12; ++p)
            EXPECT_EQ(d.bits()[y * 12 + p], 0xCD);
    DeleteObject(brush);
}

namespace {

// A 3x2 tile whose pixels all differ: red = 10 * column + 1, green = row + 1.
std::unique_ptr<PixelSurface> Tile(int bpp) {
    auto t = std::make_unique<PixelSurface>(3, 2, bpp);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t->Set(
                x, y,
                Px{0, static_cast<std::uint8_t>(y + 1), static_cast<std::uint8_t>(10 * x + 1), 0});
    return t;
}

// The remainder with the sign taken out, for m above zero. In C++ -1 % 3 is -1, so adding 3 and
// reducing again gives 2, the tile column just left of the origin. A non-negative a passes through
// unchanged: 4 gives 1, then 4, then 1.
long long Mod(long long a, long long m) {
    return ((a % m) + m) % m;
}

} // namespace

// Over pixels of alpha 99: every filled pixel ends with alpha 0.
TEST(FillRectPattern, TileCornerFallsOnEveryOriginMultiple) {
    // The list mixes origins inside the tile, beyond it, negative and at the ends of the int
    // range.
    const int origins[] = {0, 1, 5, 3, -1, -4, 7, INT_MIN, INT_MAX};
    auto tile = Tile(24);
    HBRUSH brush = CreatePatternBrush(tile->bitmap());
    ASSERT_NE(brush, nullptr);
    for (int ox : origins)
        for (int oy : {0, 1, -3, INT_MAX}) {
            SCOPED_TRACE(std::to_string(ox) + "," + std::to_string(oy));
            PixelSurface d(8, 5, 32);
            d.Fill(Px{0, 0, 0, 99});
            SetBrushOrgEx(d.dc(), ox, oy, nullptr);
            const RECT r{0, 0, 8, 5};
            ASSERT_EQ(FillRect(d.dc(), &r, brush), 1);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Widened before subtracting, because 0 - INT_MIN is 2147483648 and does not
                    // fit in an int. That value leaves 2 when divided by 3, so pixel 0 must show
                    // tile column 2, whose red is 21.
                    const long long tx = Mod(static_cast<long long>(x) - ox, 3);
                    const long long ty = Mod(static_cast<long long>(y) - oy, 2);
                    const Px want{0, static_cast<std::uint8_t>(ty + 1),
                                  static_cast<std::uint8_t>(10 * tx + 1), 0};
                    ASSERT_EQ(d.Get(x, y), want) << x << "," << y;
                }
        }
    DeleteObject(brush);
}

// Rows long enough for the tile to repeat many times and for wide stores,
// starting anywhere in the tile, over pixels whose alpha bytes all differ:
// the filled ones end with alpha 0, the others keep theirs. Each
// instruction set in turn.
TEST(FillRectPattern, LongRowsRepeatTheTileAndZeroOnlyTheFilledAlphaBytes) {
    for (SimdPath path : kPaths)
        for (int tw : {3, 11})
            for (int width : {1, 4, 5, 9, 37})
                for (int left : {0, 3})
                    for (int ox : {0, 2, -7}) {
                        // The scope object lives to the end of this iteration, so it has to be
                        // made before the fill it is meant to steer.
                        PathScope scope(path);
                        SCOPED_TRACE(::testing::Message()
                                     << Name(path) << " tile " << tw << " width " << width
                                     << " left " << left << " origin " << ox);
                        // Blue holds the tile column and green the row plus one, so a wrong pixel
                        // names the tile position it came from. The widest tile gives a red of 10
                        // * 10 + 1 = 101, well within a byte.
                        PixelSurface tile(tw, 2, 24);
                        for (int y = 0; y < 2; ++y)
                            for (int x = 0; x < tw; ++x)
                                tile.Set(x, y,
                                         Px{static_cast<std::uint8_t>(x),
                                            static_cast<std::uint8_t>(y + 1),
                                            static_cast<std::uint8_t>(10 * x + 1), 0});
                        HBRUSH brush = CreatePatternBrush(tile.bitmap());
                        // The widest run starts at 3 and ends at 40, so untouched pixels remain to
                        // its right and an overrun would show. The alpha x * 5 + y + 1 runs from 1
                        // to 223: it never wraps, never repeats and is never already 0, so each
                        // zeroed byte is visible.
                        PixelSurface d(45, 3, 32);
                        for (int y = 0; y < 3; ++y)
                            for (int x = 0; x < 45; ++x)
                                d.Set(x, y,
                                      Px{200, 200, 200, static_cast<std::uint8_t>(x * 5 + y + 1)});
                        SetBrushOrgEx(d.dc(), ox, 0, nullptr);
                        const RECT r{left, 0, left + width, 3};
                        ASSERT_EQ(FillRect(d.dc(), &r, brush), 1);
                        for (int y = 0; y < 3; ++y)
                            for (int x = 0; x < 45; ++x) {
                                const auto a = static_cast<std::uint8_t>(x * 5 + y + 1);
                                const long long tx = Mod(static_cast<long long>(x) - ox, tw);
                                const Px want = x >= left && x < left + width
                                                    ? Px{static_cast<std::uint8_t>(tx),
                                                         static_cast<std::uint8_t>(y % 2 + 1),
                                                         static_cast<std::uint8_t>(10 * tx + 1), 0}
                                                    : Px{200, 200, 200, a};
                                ASSERT_EQ(d.Get(x, y), want) << x << "," << y;
                            }
                        DeleteObject(brush);
                    }
}

// Each instruction set's row routine in turn.
TEST(FillRectSolid, LongRowsKeepEachAlphaByte) {
    // The counterpart of the pattern test above: a solid fill must carry every alpha byte through,
    // where a pattern fill clears it. Widths 3, 4 and 5 sit around a group of four pixels, and 37
    // leaves one over after nine groups. The alphas reach 44 * 5 + 1 = 221, so none wraps.
    for (SimdPath path : kPaths)
        for (int width : {1, 3, 4, 5, 8, 37})
            for (int left : {0, 1, 6}) {
                PathScope scope(path);
                PixelSurface d(45, 2, 32);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 45; ++x)
                        d.Set(x, y, Px{1, 2, 3, static_cast<std::uint8_t>(x * 5 + y)});
                HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
                const RECT r{left, 0, left + width, 2};
                ASSERT_EQ(FillRect(d.dc(), &r, brush), 1);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 45; ++x) {
                        const auto a = static_cast<std::uint8_t>(x * 5 + y);
                        const bool in = x >= left && x < left + width;
                        const Px want = in ? Px{50, 100, 200, a} : Px{1, 2, 3, a};
                        ASSERT_EQ(d.Get(x, y), want) << Name(path) << " width " << width << " left "
                                                     << left << " at " << x << "," << y;
                    }
                DeleteObject(brush);
            }
}

// Pins the direction of the shift with literal numbers instead of Mod. Red alone identifies the
// column, as 10 * column + 1. Pixel 0 lies one left of the origin and so shows the tile's last
// column, 21.
TEST(FillRectPattern, OriginOneShiftsTheTileOnePixelRight) {
    auto tile = Tile(24);
    HBRUSH brush = CreatePatternBrush(tile->bitmap());
    PixelSurface d(4, 1, 32);
    SetBrushOrgEx(d.dc(), 1, 0, nullptr);
    const RECT r{0, 0, 4, 1};
    FillRect(d.dc(), &r, brush);
    // Columns show tile columns 2, 0, 1, 2.
    EXPECT_EQ(d.Get(0, 0).r, 21);
    EXPECT_EQ(d.Get(1, 0).r, 1);
    EXPECT_EQ(d.Get(2, 0).r, 11);
    EXPECT_EQ(d.Get(3, 0).r, 21);
    DeleteObject(brush);
}

TEST(FillRectPattern, PartialRectanglesStayAlignedToTheOrigin) {
    // Two fills split at x = 4 join without a seam, as the bar's halves do.
    auto tile = Tile(24);
    HBRUSH brush = CreatePatternBrush(tile->bitmap());
    PixelSurface whole(9, 2, 32), split(9, 2, 32);
    for (PixelSurface* d : {&whole, &split})
        SetBrushOrgEx(d->dc(), 2, 0, nullptr);
    // The split falls inside a tile on purpose. With origin 2, pixel 4 must show column (4 - 2)
    // mod 3 = 2; a fill that restarted the tile at its rectangle's left edge would show column 0
    // and the snapshots would differ.
    const RECT all{0, 0, 9, 2}, left{0, 0, 4, 2}, right{4, 0, 9, 2};
    FillRect(whole.dc(), &all, brush);
    FillRect(split.dc(), &left, brush);
    FillRect(split.dc(), &right, brush);
    EXPECT_EQ(whole.Snapshot(), split.Snapshot());
    DeleteObject(brush);
}

// As recorded on the platform: a 32-bit tile whose alpha bytes are 0xFF
// fills a 32-bit bitmap with the tile's colours and alpha 0x00, for brush
// origins from -1 to 19. A tile's own alpha bytes do not matter. Over a
// bitmap already opaque, on each instruction set.
TEST(FillRectPattern, ThirtyTwoBitTileGivesItsColoursWithAlphaZero) {
    const int origins[] = {-1, 0, 1, 2, 3, 7, 11, 16, 19};
    for (SimdPath path : kPaths)
        for (std::uint8_t tileAlpha : {std::uint8_t{0xFF}, std::uint8_t{0}})
            for (int ox : origins) {
                PathScope scope(path);
                SCOPED_TRACE(::testing::Message()
                             << Name(path) << " tile alpha " << int{tileAlpha} << " origin " << ox);
                PixelSurface tile(5, 3, 32);
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 5; ++x)
                        tile.Set(x, y,
                                 Px{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(y),
                                    static_cast<std::uint8_t>(200 - x), tileAlpha});
                HBRUSH brush = CreatePatternBrush(tile.bitmap());
                PixelSurface d(23, 4, 32);
                // Starting from alpha 0xFF makes the expected 0 provable: a fill that left the
                // alpha byte alone would be caught for either tile alpha.
                d.Fill(Px{9, 9, 9, 0xFF});
                SetBrushOrgEx(d.dc(), ox, ox, nullptr);
                const RECT r{0, 0, 23, 4};
                ASSERT_EQ(FillRect(d.dc(), &r, brush), 1);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 23; ++x) {
                        // Works for origins to the right of the pixel too. With ox = 19 and x = 0,
                        // -19 reduces to column 1, so blue is 40 and red 199.
                        const auto tx = static_cast<int>(Mod(x - ox, 5));
                        const auto ty = static_cast<std::uint8_t>(Mod(y - ox, 3));
                        const Px want{static_cast<std::uint8_t>(40 * tx), ty,
                                      static_cast<std::uint8_t>(200 - tx), 0};
                        ASSERT_EQ(d.Get(x, y), want) << x << "," << y;
                    }
                DeleteObject(brush);
            }
}

TEST(FillRectPattern, BrushKeepsItsOwnCopyOfTheTile) {
    auto tile = Tile(24);
    // The order is the point: the brush is made first, and only then is the tile changed and
    // freed. The expected pixel is the tile's original corner, green 1 and red 1, not the 9s
    // written later.
    HBRUSH brush = CreatePatternBrush(tile->bitmap());
    tile->Set(0, 0, Px{9, 9, 9, 255}); // later changes do not reach the brush
    tile.reset();                      // nor does freeing the bitmap
    PixelSurface d(1, 1, 32);
    const RECT r{0, 0, 1, 1};
    ASSERT_EQ(FillRect(d.dc(), &r, brush), 1);
    EXPECT_EQ(d.Get(0, 0), (Px{0, 1, 1, 0}));
    DeleteObject(brush);
}

// A brush is the bitmap as it was when the brush was made: a bitmap drawn
// on between two brushes gives the second brush the new pixels and leaves
// the first as it was, for 24- and 32-bit tiles and targets. The tile's
// columns and rows all differ, so a stale or shifted tile shows at once.
TEST(FillRectPattern, EachBrushIsTheBitmapAsItWasWhenTheBrushWasMade) {
    // Red alone tells the rounds apart: 200, 160, 120. Blue also shifts by one per round, so even
    // a single stale channel shows.
    const auto tilePixel = [](int x, int y, int round) {
        return Px{static_cast<std::uint8_t>(30 * x + round), static_cast<std::uint8_t>(50 * y + 7),
                  static_cast<std::uint8_t>(200 - 40 * round), 255};
    };
    for (int tileBpp : {24, 32})
        for (int targetBpp : {24, 32}) {
            SCOPED_TRACE(::testing::Message()
                         << tileBpp << "-bit tile, " << targetBpp << "-bit target");
            PixelSurface tile(5, 3, tileBpp);
            HBRUSH brushes[3] = {};
            for (int round = 0; round < 3; ++round) {
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 5; ++x)
                        tile.Set(x, y, tilePixel(x, y, round));
                // The bitmap is still selected into the tile surface's own DC at this point.
                // Making a brush from it must work all the same, because the brush only reads it.
                brushes[round] = CreatePatternBrush(tile.bitmap());
                ASSERT_NE(brushes[round], nullptr);
            }
            // Filled in another order than they were made.
            for (int round : {1, 0, 2}) {
                PixelSurface d(17, 4, targetBpp);
                d.Fill(Px{1, 2, 3, 77});
                SetBrushOrgEx(d.dc(), 2, 1, nullptr);
                const RECT r{1, 0, 16, 4};
                ASSERT_EQ(FillRect(d.dc(), &r, brushes[round]), 1);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 17; ++x) {
                        Px want{1, 2, 3, 77};
                        if (x >= 1 && x < 16) {
                            // The origin is (2, 1), so the first filled pixel, x = 1, lies left of
                            // it and shows column 4, and row 0 shows tile row 2.
                            want = tilePixel(static_cast<int>(Mod(x - 2, 5)),
                                             static_cast<int>(Mod(y - 1, 3)), round);
                            // The tile's own alpha is 255, so this expects the fill to write 0
                            // instead of copying it.
                            want.a = 0;
                        }
                        if (targetBpp == 24) want.a = 0xFF; // no alpha byte to read
                        Px got = d.Get(x, y);
                        if (targetBpp == 24) got.a = 0xFF;
                        ASSERT_EQ(got, want) << "brush " << round << " at " << x << "," << y;
                    }
            }
            for (HBRUSH b : brushes)
                DeleteObject(b);
        }
}

TEST(FillRectPattern, EmptyTileFillsNothing) {
    // The placeholder bitmap a fresh DC holds has no pixels to tile.
    HDC dc = CreateCompatibleDC(nullptr);
    PixelSurface d(2, 2, 32);
    const BITMAPINFO bi = Info(1, 1, 32);
    HBITMAP one = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    // A fresh DC's placeholder can be reached only by displacing it, so a throwaway 1x1 bitmap is
    // selected to get its handle back.
    HGDIOBJ stockBitmap = SelectObject(dc, one);
    HBRUSH brush = CreatePatternBrush(static_cast<HBITMAP>(stockBitmap));
    ASSERT_NE(brush, nullptr);
    d.Fill(Px{3, 3, 3, 3});
    const auto before = d.Snapshot();
    const RECT r{0, 0, 2, 2};
    // The fill reports success and leaves the target as it was, so an empty tile has to be treated
    // as nothing to draw, not as an error.
    EXPECT_EQ(FillRect(d.dc(), &r, brush), 1);
    EXPECT_EQ(d.Snapshot(), before);
    // The placeholder goes back first, since deleting a bitmap that the DC still holds would be
    // refused.
    SelectObject(dc, stockBitmap);
    DeleteObject(one);
    DeleteObject(brush);
    DeleteDC(dc);
}

// ------------------------------------------------------- the copy to a window

// A block on its way to the window system: colours as they are, every alpha
// byte 255, only the block's pixels written (the rows' padding is left), on
// each instruction set and at widths with and without a tail.
TEST(OpaqueCopy, SetsEveryAlphaByteAndKeepsTheColours) {
    for (SimdPath path : kPaths)
        for (int width : {1, 3, 4, 5, 8, 9, 37}) {
            PathScope scope(path);
            SCOPED_TRACE(::testing::Message() << Name(path) << " width " << width);
            constexpr int kRows = 3;
            // The two strides differ from each other and from the row's pixel bytes, so using one
            // for both buffers, or assuming packed rows, would misplace the second row.
            const int inStride = width * 4 + 8, outStride = width * 4 + 12;
            std::vector<std::uint8_t> in(static_cast<std::size_t>(inStride) * kRows);
            for (std::size_t i = 0; i < in.size(); ++i)
                in[i] = static_cast<std::uint8_t>(i * 7 + 3);
            std::vector<std::uint8_t> out(static_cast<std::size_t>(outStride) * kRows, 0xCD);
            win::CopyOpaquePixels(out.data(), outStride, in.data(), inStride, width, kRows);
            for (int y = 0; y < kRows; ++y)
                for (int b = 0; b < outStride; ++b) {
                    const std::uint8_t got = out[static_cast<std::size_t>(y * outStride + b)];
                    std::uint8_t want = 0xCD;
                    // For width 1, the first row's input 3, 10, 17, 24 must come out as 3, 10, 17,
                    // 255, followed by twelve untouched 0xCD bytes.
                    if (b < width * 4)
                        want = b % 4 == 3 ? 0xFF : in[static_cast<std::size_t>(y * inStride + b)];
                    ASSERT_EQ(got, want) << "row " << y << " byte " << b;
                }
        }
}
