// The few Windows API types, constants and calls the program is written
// against, implemented on Qt so that the same drawing code runs on Linux.
// Names, layouts and signatures follow the Windows headers; everything lives
// in namespace win so this header can sit beside the real one.
//
// Handles are looked up in a table of live objects before use: a null, freed
// or foreign handle is refused with FALSE / 0 / null, never dereferenced.
// Single GUI thread; no call is thread-safe.
#pragma once

#include <cstdint>

namespace win {

// ---------------------------------------------------------------- base types
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using CHAR = char;
using WCHAR = char16_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using LPVOID = void*;
using LPCSTR = const CHAR*;
using LPSTR = CHAR*;
using LPCWSTR = const WCHAR*;
using COLORREF = DWORD; // 0x00BBGGRR

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handle types, distinct as with STRICT so that a brush cannot be
// passed where a font is expected; HGDIOBJ takes any GDI object.
struct HDC__;
struct HBITMAP__;
struct HFONT__;
struct HBRUSH__;
struct HRGN__;
struct HWND__;
struct HINSTANCE__;
struct HRSRC__;
using HDC = HDC__*;
using HBITMAP = HBITMAP__*;
using HFONT = HFONT__*;
using HBRUSH = HBRUSH__*;
using HRGN = HRGN__*;
using HWND = HWND__*;
using HMODULE = HINSTANCE__*;
using HINSTANCE = HINSTANCE__*;
using HRSRC = HRSRC__*;
using HGDIOBJ = void*;
using HGLOBAL = void*;
// void (*)() is the generic function pointer the compilers accept casts to
// and from without a warning; cast to the routine's type as on Windows.
using FARPROC = void (*)();

// ---------------------------------------------------------------- structures
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // > 0: bottom-up rows in memory, < 0: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    LONG lfHeight; // < 0: character (em) height in pixels, > 0: cell height
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
static_assert(sizeof(BLENDFUNCTION) == 4, "BLENDFUNCTION is passed by value as 4 bytes");

// ---------------------------------------------------------------- constants
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

// Mapping modes: MM_TEXT draws one device pixel per logical unit; in
// MM_ISOTROPIC the viewport and window extents scale both axes alike.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;

constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
constexpr DWORD TBS_FIXEDLENGTH = 0x0040;

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE MAC_CHARSET = 77;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE EASTEUROPE_CHARSET = 238;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// Region kinds returned by the region calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Integer resource names and types are passed as pointers whose value is
// below 0x10000, as on Windows.
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id));
}
inline bool IS_INTRESOURCE(LPCSTR p) {
    return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0;
}

inline const LPCSTR RT_RCDATA = MAKEINTRESOURCEA(10);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCEA(14);
inline const LPCSTR RT_MANIFEST = MAKEINTRESOURCEA(24);

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// ---------------------------------------------------------------- DCs, objects
HDC CreateCompatibleDC(HDC); // the argument is ignored: every DC is a memory DC
BOOL DeleteDC(HDC);
// 24- or 32-bit BI_RGB sections only; rows DWORD-aligned; new pixels zero.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO*, UINT usage, void** bits, void* section,
                         DWORD offset);
int GetObjectA(HGDIOBJ, int size, void* out); // BITMAP for a bitmap, LOGFONTA for a font
HGDIOBJ SelectObject(HDC, HGDIOBJ);           // bitmap, font or brush; returns the previous
BOOL DeleteObject(HGDIOBJ);                   // FALSE while selected into a DC
HBRUSH CreateSolidBrush(COLORREF);
// The brush keeps its own copy of the tile, as on Windows: later changes to
// the bitmap do not change the brush.
HBRUSH CreatePatternBrush(HBITMAP);
// The stand-in's own call, not Windows': gives a bitmap denser pictures of
// itself, each `ratio` (> 1) device pixels per pixel of the bitmap and at
// least as large. A blend from the bitmap, and a pattern brush made from it
// afterwards, onto a DC mapped at a scale above 1 read the one that fits the
// scale best (the lowest ratio at or above it, else the highest), its
// rectangle mapped by the ratio of its size to the bitmap's. Scale 1 and
// below read the bitmap itself. Refused (FALSE, nothing changed) for an
// unknown bitmap, an entry that is the bitmap itself, unknown, of another
// pixel format, smaller or with a ratio not above 1. Count 0 clears them.
constexpr int MAX_BITMAPDENSITIES = 8; // a handful covers 1.25x ... 4x
struct BITMAPDENSITY {
    HBITMAP bitmap;
    double ratio;
};
BOOL SetBitmapDensities(HBITMAP, const BITMAPDENSITY* denser, int count);
int FillRect(HDC, const RECT*, HBRUSH);
COLORREF SetTextColor(HDC, COLORREF);
COLORREF GetTextColor(HDC);
int SetBkMode(HDC, int);
int GetBkMode(HDC);
COLORREF SetBkColor(HDC, COLORREF);
COLORREF GetBkColor(HDC);
BOOL SetBrushOrgEx(HDC, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC, POINT*);
BOOL GdiFlush();
// Logical units to device pixels. Only MM_TEXT and MM_ISOTROPIC with
// positive extents (no mirrored axes, no origins); a device coordinate is
// round(logical * viewport / window). The extents are ignored in MM_TEXT.
int SetMapMode(HDC, int mode); // returns the previous mode, 0 on failure
int GetMapMode(HDC);
BOOL SetWindowExtEx(HDC, int x, int y, SIZE* previous);
BOOL GetWindowExtEx(HDC, SIZE*);
BOOL SetViewportExtEx(HDC, int x, int y, SIZE* previous);
BOOL GetViewportExtEx(HDC, SIZE*);
BOOL LPtoDP(HDC, POINT*, int count);

// ---------------------------------------------------------------- text
HFONT CreateFontIndirectA(const LOGFONTA*);
BOOL GetTextExtentPoint32A(HDC, LPCSTR, int count, SIZE*);
// DT_SINGLELINE, DT_LEFT/CENTER/RIGHT, DT_TOP/VCENTER/BOTTOM, DT_NOCLIP;
// count -1 = zero-terminated. Returns the text height, 0 on failure.
int DrawTextA(HDC, LPCSTR, int count, RECT*, UINT format);
// The same for UTF-16 text, any script.
BOOL GetTextExtentPoint32W(HDC, LPCWSTR, int count, SIZE*);
int DrawTextW(HDC, LPCWSTR, int count, RECT*, UINT format);

// DrawShadowText lives in the common-controls module and is reached only
// through LoadLibraryA("comctl32.dll") + GetProcAddress.
using DRAWSHADOWTEXT = int (*)(HDC, LPCWSTR, UINT, RECT*, DWORD, COLORREF, COLORREF, int, int);

// ---------------------------------------------------------------- blending
BOOL GdiAlphaBlend(HDC dst, int xDst, int yDst, int wDst, int hDst, HDC src, int xSrc, int ySrc,
                   int wSrc, int hSrc, BLENDFUNCTION blend);

// ---------------------------------------------------------------- regions, windows
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
BOOL PtInRegion(HRGN, int x, int y);
// On success the window owns the region and frees the one it had.
int SetWindowRgn(HWND, HRGN, BOOL redraw);
// Copies the window's region into an existing region; ERROR when it has none.
int GetWindowRgn(HWND, HRGN);
LONG GetWindowLongA(HWND, int index);
LONG SetWindowLongA(HWND, int index, LONG value); // returns the previous value

// ---------------------------------------------------------------- modules, resources
HMODULE LoadLibraryA(LPCSTR);
FARPROC GetProcAddress(HMODULE, LPCSTR);
BOOL FreeLibrary(HMODULE);
// Resources live in the Qt resource tree at :/res/<type number>/<NAME or id>;
// only the null module (the running program) has any.
HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE, HRSRC);
DWORD SizeofResource(HMODULE, HRSRC);
void* LockResource(HGLOBAL);

// ---------------------------------------------------------------- activation contexts
// The manifest a library brings for the calls it makes itself, as an
// isolation-aware library does: between ActivateActCtx and DeactivateActCtx
// (on the one GUI thread), LoadLibraryA("comctl32.dll") gives the version
// that manifest asks for, whatever the program's own manifest asks.
using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));
struct ACTCTXA {
    DWORD cbSize;    // sizeof(ACTCTXA)
    DWORD dwFlags;   // 0
    LPCSTR lpSource; // the manifest: a file, or a path in the Qt resource tree
};
// INVALID_HANDLE_VALUE when the manifest cannot be read.
HANDLE CreateActCtxA(const ACTCTXA*);
void ReleaseActCtx(HANDLE);
BOOL ActivateActCtx(HANDLE, UINT_PTR* cookie);
// Flags 0; the cookie of the innermost activation.
BOOL DeactivateActCtx(DWORD flags, UINT_PTR cookie);

} // namespace win
