#include "drawing/ProgressCaption.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// The one entry to the system's shadowed-text routine for every control of
// the process: null until the first look-up, replaced by each look-up.
win::DRAWSHADOWTEXT DrawShadowTextEntry = nullptr;

std::function<void(const caption_testing::TTextCall&)>& TextCallObserver() {
    static std::function<void(const caption_testing::TTextCall&)> Observer;
    return Observer;
}

// Captions are digits, a sign and "%": byte-wise widening is exact for them
// and keeps any other byte as the code point of the same value.
std::u16string Widen(const std::string& Text) {
    std::u16string Wide;
    Wide.reserve(Text.size());
    for (unsigned char C : Text)
        Wide.push_back(static_cast<char16_t>(C));
    return Wide;
}

win::LONG ClampToLong(long long V) {
    return win::ClampToInt(V);
}

} // namespace

void UpdateCaption(std::string& Caption, int Position, int Width) {
    if (Width == 0) {
        Caption.clear();
        return;
    }
    // 64-bit product: exact for every int Position, and the same as the
    // 32-bit result wherever that one does not overflow.
    const long long Percent = static_cast<long long>(Position) * 100 / Width;
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "%lld%%", Percent);
    Caption = Buffer;
}

namespace {

// The caption's rectangle and DrawText flags for a text TextWidth wide.
void CaptionBox(const TCaptionLayout& Layout, long long TextWidth, win::RECT& R, win::UINT& Flags) {
    Flags = win::DT_SINGLELINE | win::DT_VCENTER;
    R = {Layout.TextXOffset, 0, 0, Layout.Height};
    // Edges are computed in 64 bits and clamped, so an extreme inset or
    // position cannot overflow.
    R.right = ClampToLong(static_cast<long long>(Layout.Width) - Layout.TextXOffset);
    switch (Layout.TextAlignment) {
    case caption::ptaRight:
        Flags |= win::DT_RIGHT;
        break;
    case caption::ptaCenter:
        Flags |= win::DT_CENTER;
        break;
    case caption::ptaPosition: { // never narrower than the text
        const long long W = TextWidth;
        const long long Right = static_cast<long long>(Layout.Position) - Layout.TextXOffset >= W
                                    ? Layout.Position
                                    : Layout.TextXOffset + W;
        R.right = ClampToLong(Right);
        if (Layout.Mirrored) {
            // The same box seen from the right end.
            const long long Width = Layout.Width;
            const long long Left = Width - Right;
            R.right = ClampToLong(Width - Layout.TextXOffset);
            R.left = ClampToLong(Left);
        }
        Flags |= win::DT_CENTER;
        break;
    }
    default: // ptaLeft, and any value outside the enum
        break;
    }
}

} // namespace

void PaintCaption(vcl::TCanvas& Canvas, vcl::TFont* Font, const std::string& Caption,
                  const TCaptionLayout& Layout) {
    Canvas.SetFont(Font);
    win::HDC DC = Canvas.Handle();
    win::SetBkMode(DC, win::TRANSPARENT);

    win::RECT R;
    win::UINT Flags;
    CaptionBox(Layout, Layout.TextAlignment == caption::ptaPosition ? Canvas.TextWidth(Caption) : 0,
               R, Flags);

    auto& Observer = TextCallObserver();
    if (Layout.TextShadow) {
        const win::COLORREF TextColor = static_cast<win::COLORREF>(vcl::ColorToRGB(Font->Color()));
        const win::COLORREF ShadowColor =
            static_cast<win::COLORREF>(vcl::ColorToRGB(Layout.TextShadowColor));
        const std::u16string Wide = Widen(Caption);
        if (Observer) Observer({true, Caption, R, Flags, TextColor, ShadowColor, 2, 1});
        ShadowTextOut(DC, Wide.c_str(), -1, &R, Flags, TextColor, ShadowColor, 2, 1);
    } else {
        if (Observer) Observer({false, Caption, R, Flags, 0, 0, 0, 0});
        win::DrawTextA(DC, Caption.c_str(), -1, &R, Flags);
    }
}

void PaintCaption(vcl::TCanvas& Canvas, vcl::TFont* Font, const std::u16string& Caption,
                  const TCaptionLayout& Layout, vcl::TColor TextColor) {
    Canvas.SetFont(Font);
    win::HDC DC = Canvas.Handle();
    win::SetBkMode(DC, win::TRANSPARENT);
    const win::COLORREF Color = static_cast<win::COLORREF>(
        vcl::ColorToRGB(TextColor == vcl::clNone ? Font->Color() : TextColor));

    long long TextWidth = 0;
    if (Layout.TextAlignment == caption::ptaPosition) {
        win::SIZE Size{};
        if (win::GetTextExtentPoint32W(DC, Caption.c_str(), static_cast<int>(Caption.size()),
                                       &Size))
            TextWidth = Size.cx;
    }
    win::RECT R;
    win::UINT Flags;
    CaptionBox(Layout, TextWidth, R, Flags);

    if (Layout.TextShadow) {
        const win::COLORREF ShadowColor =
            static_cast<win::COLORREF>(vcl::ColorToRGB(Layout.TextShadowColor));
        ShadowTextOut(DC, Caption.c_str(), -1, &R, Flags, Color, ShadowColor, 2, 1);
    } else {
        win::SetTextColor(DC, Color);
        win::DrawTextW(DC, Caption.c_str(), -1, &R, Flags);
    }
}

bool LoadShadowText() {
    // Loaded afresh each time and never released; the entry always reflects
    // the latest answer.
    win::HMODULE Module = win::LoadLibraryA("comctl32.dll");
    DrawShadowTextEntry =
        Module
            ? reinterpret_cast<win::DRAWSHADOWTEXT>(win::GetProcAddress(Module, "DrawShadowText"))
            : nullptr;
    return DrawShadowTextEntry != nullptr;
}

int ShadowTextOut(win::HDC DC, win::LPCWSTR Text, int Count, win::RECT* Rect, win::DWORD Flags,
                  win::COLORREF TextColor, win::COLORREF ShadowColor, int XOffset, int YOffset) {
    if (!DrawShadowTextEntry) return 0;
    return DrawShadowTextEntry(DC, Text, static_cast<win::UINT>(Count), Rect, Flags, TextColor,
                               ShadowColor, XOffset, YOffset);
}

bool SwitchTextShadow(bool& TextShadow, bool Value) {
    if (Value == TextShadow) return false;
    TextShadow = Value;
    if (Value) TextShadow = LoadShadowText();
    return true;
}

namespace caption_testing {
void SetTextCallObserver(std::function<void(const TTextCall&)> Observer) {
    TextCallObserver() = std::move(Observer);
}
} // namespace caption_testing
