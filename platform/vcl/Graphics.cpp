// TFont, TBrush and TCanvas (colours are in Colors.cpp, TBitmap in
// Bitmap.cpp).
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vcl {

namespace {

// Implements fonts, brushes and a canvas on top of GDI handles that are made lazily. An attribute
// change drops the cached handle and fires OnChange; a canvas that has a device context answers by
// selecting the new objects into it. The canvas remembers the objects the context came with and
// puts them back before it lets go of the context or is destroyed. Drawing and measuring go
// through TCanvas::Handle, which obtains a context if needed and brings its state up to date.
struct CharsetName {
    int Value;
    const char* Name;
};
// Serves both directions of the lookup. The name is what form files contain, so
// win::HANGUL_CHARSET is read and written as HANGEUL_CHARSET.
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

// Ignores case. On failure Value is left as it was.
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
    // Static because the property tables keep the address of this map.
    static const TIdentMap map{&IdentToCharset, &CharsetToIdent};
    return map;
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
    // The font must no longer be selected in a device context here; TCanvas deselects it before
    // its members are destroyed.
    if (FHandle) win::DeleteObject(FHandle);
}

void TFont::Assign(TPersistent* Source) {
    if (auto* f = dynamic_cast<TFont*>(Source)) {
        // Assigning a font to itself changes nothing and fires no event.
        if (f == this) return;
        // Fields are copied directly, as each setter would fire OnChange with the font half
        // copied. The handle and the listener are not copied: this font makes its own handle when
        // asked.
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
    // An empty name is ignored and the current one stays.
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
    // Height -11 at 96 pixels per inch gives 8 points. A positive cell height gives a negative
    // size: 16 gives -12.
    int s = MulDiv(FHeight, 72, FPixelsPerInch);
    // Negating INT_MIN would overflow, so the nearest value is returned.
    return s == INT_MIN ? INT_MAX : -s;
}

void TFont::SetSize(int Value) {
    // 8 points at 96 pixels per inch is 10.67, so the height becomes -11, and Size turns that back
    // into 8. A negative Value gives a positive cell height.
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
        // Zeroed first, so the fields not set here ask GDI for its defaults.
        win::LOGFONTA lf{};
        lf.lfHeight = FHeight;
        lf.lfWeight = FStyle.Contains(fsBold) ? win::FW_BOLD : win::FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
        lf.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = FCharset;
        // The Windows values FIXED_PITCH (1), VARIABLE_PITCH (2) and DEFAULT_PITCH (0).
        lf.lfPitchAndFamily = FPitch == fpFixed ? 1 : FPitch == fpVariable ? 2 : 0;
        // The face name field has a fixed size; a longer name is cut to leave room for the
        // terminating zero.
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
    // Cleared before OnChange, since a listener calling Handle would otherwise get the old font
    // back.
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
        // Only the pointer is copied, so both brushes now refer to the same bitmap, which neither
        // owns.
        FBitmap = b->FBitmap;
        FStyle = b->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
    // An equal colour is skipped only if the brush is already plain: setting clWhite on a clear or
    // patterned white brush still turns it solid.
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
    // Colour and bitmap are kept, so going from bsClear back to bsSolid brings back the earlier
    // pattern or colour.
    FStyle = Value;
    Changed();
}

win::HBRUSH TBrush::Handle() {
    if (!FHandle && FStyle != bsClear) {
        // An empty bitmap has no picture to repeat, so the brush falls back to its colour.
        if (FBitmap && !FBitmap->Empty())
            FHandle = win::CreatePatternBrush(FBitmap->Handle());
        else
            FHandle = win::CreateSolidBrush(ToColorRef(FColor));
    }
    return FHandle;
}

void TBrush::Changed() {
    win::HBRUSH old = FHandle;
    // As for the font, cleared first so that a listener's call of Handle builds the new brush.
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
    // Without a context nothing is selected and no GDI object is made. Replacing this handler on
    // the canvas's font or brush cuts the canvas off from their changes.
    FFont->OnChange = [this](TObject*) {
        if (FHandle) RequiredState();
    };
    FBrush->OnChange = [this](TObject*) {
        if (FHandle) RequiredState();
    };
}

TCanvas::~TCanvas() {
    // The handlers capture this canvas, so they go before its state is taken down.
    FFont->OnChange = nullptr;
    FBrush->OnChange = nullptr;
    // The font and brush are members and are freed after this body, when the context must no
    // longer hold them. The context itself is not deleted here.
    DeselectHandles();
}

void TCanvas::SetHandle(win::HDC Value) {
    if (Value != FHandle) {
        // The old context gets its originals back while FHandle still names it. Passing null just
        // releases it.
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
    // Makes the next RequiredState record the originals afresh, as it may meet another context.
    FSelected = false;
    FStockFont = FStockBrush = nullptr;
}

win::HDC TCanvas::Handle() {
    // An override may have called SetHandle; if it did not, FHandle stays null and the caller gets
    // null.
    if (!FHandle) CreateHandle();
    if (FHandle) RequiredState();
    return FHandle;
}

// Needs a context in FHandle. Later calls also get back the previously selected objects, but only
// the first ones are kept as originals.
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
        // The brush was clear at the first selection, so the original brush is handed back only
        // now.
        FStockBrush = oldBrush;
    }
    // Set each time, because a colour change keeps the same font handle and would not show
    // otherwise.
    win::SetTextColor(FHandle, ToColorRef(FFont->Color()));
}

void TCanvas::FillRect(const TRect& R) {
    win::HDC dc = Handle();
    win::HBRUSH b = FBrush->Handle();
    // A clear brush has no handle, so nothing is filled.
    if (!dc || !b) return;
    win::RECT r{R.Left, R.Top, R.Right, R.Bottom};
    win::FillRect(dc, &r, b);
}

namespace {
int TextLength(const std::string& Text) {
    // GDI takes the length as int; an oversized string is capped instead of turning negative.
    return static_cast<int>(std::min<std::size_t>(Text.size(), INT_MAX));
}
} // namespace

int TCanvas::TextWidth(const std::string& Text) {
    win::SIZE sz{0, 0};
    win::HDC dc = Handle();
    // A missing context or a failed measurement counts as width 0.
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
    // An empty rectangle serves as the anchor point: DT_NOCLIP lets the text run beyond it, and
    // DT_SINGLELINE keeps line breaks from starting new lines.
    win::RECT r{X, Y, X, Y};
    win::DrawTextA(dc, Text.c_str(), TextLength(Text), &r, win::DT_NOCLIP | win::DT_SINGLELINE);
}

} // namespace vcl
