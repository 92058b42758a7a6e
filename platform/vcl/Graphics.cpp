// Colours, TFont, TBrush and TCanvas (TBitmap is in Bitmap.cpp).
//
// System colours come from the running Qt palette where Qt has a real
// platform theme. On the offscreen and minimal platforms (tests, snapshots)
// and without an application object they are the classic Windows defaults,
// so pixels there do not depend on the machine.
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace vcl {

// ---- colours --------------------------------------------------------------

namespace {

struct ColorName {
    TColor Value;
    const char* Name;
};

constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

// Classic Windows defaults (Windows 7 standard scheme), 0x00BBGGRR by index.
constexpr TColor kClassicSysColors[31] = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0xD1B499, // 2 active caption
    0xDBCDBF, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xFCF7F4, // 11 inactive border
    0xABABAB, // 12 app workspace
    0xFF9933, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 gray text
    0x000000, // 18 button text
    0x544E43, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 info text
    0xE1FFFF, // 24 info background
    0x000000, // 25 (unused)
    0xCC6600, // 26 hot light
    0xEAD1B9, // 27 gradient active caption
    0xF2E4D7, // 28 gradient inactive caption
    0xFF9933, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

bool UsePlatformPalette() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return false;
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

bool PaletteColor(int index, TColor& out) {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role;
    switch (index) {
    case 4:
    case 15:
    case 30:
        role = QPalette::Button;
        break;
    case 5:
        role = QPalette::Base;
        break;
    case 7:
    case 8:
        role = QPalette::WindowText;
        break;
    case 13:
    case 29:
        role = QPalette::Highlight;
        break;
    case 14:
        role = QPalette::HighlightedText;
        break;
    case 16:
        role = QPalette::Dark;
        break;
    case 17:
        group = QPalette::Disabled;
        role = QPalette::Text;
        break;
    case 18:
        role = QPalette::ButtonText;
        break;
    case 20:
        role = QPalette::Light;
        break;
    case 21:
        role = QPalette::Shadow;
        break;
    case 22:
        role = QPalette::Midlight;
        break;
    case 23:
        role = QPalette::ToolTipText;
        break;
    case 24:
        role = QPalette::ToolTipBase;
        break;
    case 26:
        role = QPalette::Link;
        break;
    default:
        return false;
    }
    const QColor c = QGuiApplication::palette().color(group, role);
    out = static_cast<TColor>(static_cast<unsigned>(c.red()) |
                              (static_cast<unsigned>(c.green()) << 8) |
                              (static_cast<unsigned>(c.blue()) << 16));
    return true;
}

} // namespace

TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    int index = static_cast<int>(static_cast<std::uint32_t>(Color) & 0xFF);
    TColor out = 0;
    if (UsePlatformPalette() && PaletteColor(index, out)) return out;
    if (index < static_cast<int>(std::size(kClassicSysColors))) return kClassicSysColors[index];
    return clBlack;
}

bool ColorToIdent(std::int64_t Color, std::string& Ident) {
    for (const auto& c : kColorNames) {
        if (c.Value == Color) {
            Ident = c.Name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const std::string& Ident, std::int64_t& Color) {
    for (const auto& c : kColorNames) {
        if (SameText(Ident, c.Name)) {
            Color = c.Value;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor Color) {
    std::string ident;
    if (ColorToIdent(Color, ident)) return ident;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(Color));
    return buf;
}

TColor StringToColor(const std::string& S) {
    std::int64_t v = 0;
    if (IdentToColor(S, v)) return static_cast<TColor>(v);
    std::string digits = S;
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        digits.erase(0, 1);
        base = 16;
    }
    if (digits.empty() || digits.size() > 11) throw Exception("'" + S + "' is not a valid colour");
    bool negative = base == 10 && digits[0] == '-';
    std::size_t i = negative ? 1 : 0;
    if (i == digits.size()) throw Exception("'" + S + "' is not a valid colour");
    std::int64_t acc = 0;
    for (; i < digits.size(); ++i) {
        int d;
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[i])));
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            throw Exception("'" + S + "' is not a valid colour");
        acc = acc * base + d; // at most 11 digits: cannot overflow int64
    }
    if (negative) acc = -acc;
    // Hex covers the full 32 bits (system colours); decimal must fit TColor.
    if (base == 16) {
        if (acc > 0xFFFFFFFFLL) throw Exception("'" + S + "' is not a valid colour");
        return static_cast<TColor>(static_cast<std::uint32_t>(acc));
    }
    if (acc < INT32_MIN || acc > INT32_MAX) throw Exception("'" + S + "' is not a valid colour");
    return static_cast<TColor>(acc);
}

const TIdentMap& ColorIdents() {
    static const TIdentMap map{&IdentToColor, &ColorToIdent};
    return map;
}

namespace {

struct CharsetName {
    int Value;
    const char* Name;
};
constexpr CharsetName kCharsets[] = {
    {win::ANSI_CHARSET, "ANSI_CHARSET"},
    {win::DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {win::SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {win::MAC_CHARSET, "MAC_CHARSET"},
    {win::SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {win::HANGUL_CHARSET, "HANGEUL_CHARSET"},
    {win::GB2312_CHARSET, "GB2312_CHARSET"},
    {win::CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {win::GREEK_CHARSET, "GREEK_CHARSET"},
    {win::TURKISH_CHARSET, "TURKISH_CHARSET"},
    {win::HEBREW_CHARSET, "HEBREW_CHARSET"},
    {win::ARABIC_CHARSET, "ARABIC_CHARSET"},
    {win::BALTIC_CHARSET, "BALTIC_CHARSET"},
    {win::RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {win::EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {win::OEM_CHARSET, "OEM_CHARSET"},
};

bool IdentToCharset(const std::string& Ident, std::int64_t& Value) {
    for (const auto& c : kCharsets) {
        if (SameText(Ident, c.Name)) {
            Value = c.Value;
            return true;
        }
    }
    return false;
}
bool CharsetToIdent(std::int64_t Value, std::string& Ident) {
    for (const auto& c : kCharsets) {
        if (c.Value == Value) {
            Ident = c.Name;
            return true;
        }
    }
    return false;
}

// a * b / c rounded half away from zero, in 64 bits, clamped to int.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    std::int64_t n = static_cast<std::int64_t>(a) * b;
    std::int64_t d = c;
    bool negative = (n < 0) != (d < 0);
    std::int64_t an = n < 0 ? -n : n;
    std::int64_t ad = d < 0 ? -d : d;
    std::int64_t q = (an + ad / 2) / ad;
    if (negative) q = -q;
    return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN, INT_MAX));
}

} // namespace

const TIdentMap& CharsetIdents() {
    static const TIdentMap map{&IdentToCharset, &CharsetToIdent};
    return map;
}

win::COLORREF ToColorRef(TColor Color) {
    return static_cast<win::COLORREF>(ColorToRGB(Color)) & 0x00FFFFFFu;
}

// ---- TFont ----------------------------------------------------------------

const TClassInfo& TFont::ClassInfo() {
    // Stream order is alphabetical, as the form files store fonts; a stored
    // font is stored whole, so Charset, Color, Height, Name and Style have no
    // defaults.
    static const TClassInfo info =
        TClassInfo::Make<TFont>("TFont", &TPersistent::ClassInfo())
            .Int("Charset", &TFont::Charset, &TFont::SetCharset, std::nullopt, &CharsetIdents())
            .Int("Color", &TFont::Color, &TFont::SetColor, std::nullopt, &ColorIdents())
            .Int("Height", &TFont::Height, &TFont::SetHeight)
            .String("Name", &TFont::Name, &TFont::SetName)
            .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"},
                  fpDefault)
            .Int("Size", &TFont::Size, &TFont::SetSize)
            .Unpublished()
            .Set("Style", &TFont::Style, &TFont::SetStyle,
                 {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
            .Build();
    return info;
}

TFont::TFont() = default;

TFont::~TFont() {
    if (FHandle) win::DeleteObject(FHandle);
}

void TFont::Assign(TPersistent* Source) {
    if (auto* f = dynamic_cast<TFont*>(Source)) {
        if (f == this) return;
        FName = f->FName;
        FHeight = f->FHeight;
        FStyle = f->FStyle;
        FColor = f->FColor;
        FCharset = f->FCharset;
        FPitch = f->FPitch;
        FPixelsPerInch = f->FPixelsPerInch;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TFont::SetName(const std::string& Value) {
    if (Value.empty() || Value == FName) return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

int TFont::Size() const {
    int s = MulDiv(FHeight, 72, FPixelsPerInch);
    return s == INT_MIN ? INT_MAX : -s;
}

void TFont::SetSize(int Value) {
    int h = MulDiv(Value, FPixelsPerInch, 72);
    SetHeight(h == INT_MIN ? INT_MAX : -h);
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    // The colour is not part of the GDI font: keep the handle.
    if (OnChange) OnChange(this);
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

win::HFONT TFont::Handle() {
    if (!FHandle) {
        win::LOGFONTA lf{};
        lf.lfHeight = FHeight;
        lf.lfWeight = FStyle.Contains(fsBold) ? win::FW_BOLD : win::FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
        lf.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = FCharset;
        lf.lfPitchAndFamily = FPitch == fpFixed ? 1 : FPitch == fpVariable ? 2 : 0;
        std::size_t n = std::min<std::size_t>(FName.size(), win::LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, FName.data(), n);
        lf.lfFaceName[n] = '\0';
        FHandle = win::CreateFontIndirectA(&lf);
    }
    return FHandle;
}

void TFont::Changed() {
    // Listeners (a canvas) select the new font first, so the old one is no
    // longer selected anywhere when it is deleted.
    win::HFONT old = FHandle;
    FHandle = nullptr;
    if (OnChange) OnChange(this);
    if (old) win::DeleteObject(old);
}

// ---- TBrush ---------------------------------------------------------------

const TClassInfo& TBrush::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TBrush>("TBrush", &TPersistent::ClassInfo())
            .Int("Color", &TBrush::Color, &TBrush::SetColor, clWhite, &ColorIdents())
            .Enum("Style", &TBrush::Style, &TBrush::SetStyle, {"bsSolid", "bsClear"}, bsSolid)
            .Build();
    return info;
}

TBrush::TBrush() = default;

TBrush::~TBrush() {
    if (FHandle) win::DeleteObject(FHandle);
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* b = dynamic_cast<TBrush*>(Source)) {
        if (b == this) return;
        FColor = b->FColor;
        FBitmap = b->FBitmap;
        FStyle = b->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
    if (Value == FColor && !FBitmap && FStyle == bsSolid) return;
    FColor = Value;
    FBitmap = nullptr;
    FStyle = bsSolid;
    Changed();
}

void TBrush::SetBitmap(TBitmap* Value) {
    // Always rebuilt: the pattern is a copy of the picture as it is now.
    FBitmap = Value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

win::HBRUSH TBrush::Handle() {
    if (!FHandle && FStyle != bsClear) {
        if (FBitmap && !FBitmap->Empty())
            FHandle = win::CreatePatternBrush(FBitmap->Handle());
        else
            FHandle = win::CreateSolidBrush(ToColorRef(FColor));
    }
    return FHandle;
}

void TBrush::Changed() {
    win::HBRUSH old = FHandle;
    FHandle = nullptr;
    if (OnChange) OnChange(this);
    if (old) win::DeleteObject(old);
}

// ---- TCanvas --------------------------------------------------------------

const TClassInfo& TCanvas::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TCanvas>("TCanvas", &TPersistent::ClassInfo()).Build();
    return info;
}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()) {
    FFont->OnChange = [this](TObject*) {
        if (FHandle) RequiredState();
    };
    FBrush->OnChange = [this](TObject*) {
        if (FHandle) RequiredState();
    };
}

TCanvas::~TCanvas() {
    FFont->OnChange = nullptr;
    FBrush->OnChange = nullptr;
    DeselectHandles();
}

void TCanvas::SetHandle(win::HDC Value) {
    if (Value != FHandle) {
        DeselectHandles();
        FHandle = Value;
    }
    if (FHandle) RequiredState();
}

void TCanvas::DeselectHandles() {
    if (FHandle && FSelected) {
        if (FStockFont) win::SelectObject(FHandle, FStockFont);
        if (FStockBrush) win::SelectObject(FHandle, FStockBrush);
    }
    FSelected = false;
    FStockFont = FStockBrush = nullptr;
}

win::HDC TCanvas::Handle() {
    if (!FHandle) CreateHandle();
    if (FHandle) RequiredState();
    return FHandle;
}

void TCanvas::RequiredState() {
    win::HGDIOBJ oldFont = win::SelectObject(FHandle, FFont->Handle());
    win::HGDIOBJ oldBrush = nullptr;
    if (win::HBRUSH b = FBrush->Handle()) oldBrush = win::SelectObject(FHandle, b);
    if (!FSelected) {
        // The first selection into this DC hands back its originals.
        FStockFont = oldFont;
        FStockBrush = oldBrush;
        FSelected = true;
    } else if (!FStockBrush) {
        FStockBrush = oldBrush;
    }
    win::SetTextColor(FHandle, ToColorRef(FFont->Color()));
}

void TCanvas::FillRect(const TRect& R) {
    win::HDC dc = Handle();
    win::HBRUSH b = FBrush->Handle();
    if (!dc || !b) return;
    win::RECT r{R.Left, R.Top, R.Right, R.Bottom};
    win::FillRect(dc, &r, b);
}

namespace {
int TextLength(const std::string& Text) {
    return static_cast<int>(std::min<std::size_t>(Text.size(), INT_MAX));
}
} // namespace

int TCanvas::TextWidth(const std::string& Text) {
    win::SIZE sz{0, 0};
    win::HDC dc = Handle();
    if (!dc || !win::GetTextExtentPoint32A(dc, Text.c_str(), TextLength(Text), &sz)) return 0;
    return sz.cx;
}

int TCanvas::TextHeight(const std::string& Text) {
    win::SIZE sz{0, 0};
    win::HDC dc = Handle();
    if (!dc || !win::GetTextExtentPoint32A(dc, Text.c_str(), TextLength(Text), &sz)) return 0;
    return sz.cy;
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    win::HDC dc = Handle();
    if (!dc) return;
    win::SetBkMode(dc, win::TRANSPARENT);
    win::RECT r{X, Y, X, Y};
    win::DrawTextA(dc, Text.c_str(), TextLength(Text), &r, win::DT_NOCLIP | win::DT_SINGLELINE);
}

} // namespace vcl
