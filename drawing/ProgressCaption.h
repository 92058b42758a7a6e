// The percentage caption shared by both progress controls: how its text is
// built, how it is drawn, and the run-time look-up of shadowed text. Each
// control keeps its own caption and settings and calls these from its own
// UpdateCaption() / PaintCaption() members.
#pragma once

#include "drawing/WinApi.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <functional>
#include <string>

namespace caption {
// Where the caption sits in its rectangle; each bar declares its
// ETextAlignment as this type. A stored value outside the four is placed
// like ptaLeft.
enum ETextAlignment : std::uint8_t {
    ptaLeft = 0,     // at the left edge
    ptaRight = 1,    // at the right edge
    ptaCenter = 2,   // centred
    ptaPosition = 3, // centred over the fill, in a narrowed rectangle
};
} // namespace caption

// Caption = Position * 100 / Width (truncated toward zero) followed by "%".
// The product is taken in 64 bits so that any int Position gives its exact
// percentage. Width 0 has no percentage: the caption becomes empty and draws
// nothing until a rebuild with a non-zero width.
void UpdateCaption(std::string& Caption, int Position, int Width);

// Everything PaintCaption needs from the control besides its canvas and font.
struct TCaptionLayout {
    int Position;
    int Width;
    int Height;
    int TextXOffset;
    caption::ETextAlignment TextAlignment;
    bool TextShadow;
    vcl::TColor TextShadowColor;
    // The fill lies at the right end (a mirrored bar): ptaPosition centres
    // over the last Position columns, inset from the right.
    bool Mirrored = false;
};

// Draws Caption onto Canvas in Font (copied into the canvas's font first),
// transparent, single line, vertically centred, cut at the caption rectangle.
// The caller checks ShowText.
void PaintCaption(vcl::TCanvas& Canvas, vcl::TFont* Font, const std::string& Caption,
                  const TCaptionLayout& Layout);
// The same for a caption in any script (UTF-16), in the font's colour
// unless TextColor says otherwise (clNone keeps the font's).
void PaintCaption(vcl::TCanvas& Canvas, vcl::TFont* Font, const std::u16string& Caption,
                  const TCaptionLayout& Layout, vcl::TColor TextColor);

// Looks up DrawShadowText in "comctl32.dll" again on every call and stores the
// answer (null when missing) in the process-wide entry; true when found.
bool LoadShadowText();

// DrawShadowText through the process-wide entry; 0 without drawing while the
// entry is null.
int ShadowTextOut(win::HDC DC, win::LPCWSTR Text, int Count, win::RECT* Rect, win::DWORD Flags,
                  win::COLORREF TextColor, win::COLORREF ShadowColor, int XOffset, int YOffset);

// The TextShadow setter rule. Returns false when Value equals TextShadow
// (the caller returns at once: no look-up, no repaint). Otherwise stores
// Value, replaced by the look-up's answer when it is true, and returns true:
// the caller then repaints unless it is being read from a stream.
bool SwitchTextShadow(bool& TextShadow, bool Value);

namespace caption_testing {
// What PaintCaption handed to its text call. Observing does not replace the
// call: the text is still drawn.
struct TTextCall {
    bool Shadowed; // ShadowTextOut, else DrawTextA
    std::string Text;
    win::RECT Rect;
    win::UINT Flags;
    win::COLORREF TextColor;   // shadowed path only
    win::COLORREF ShadowColor; // shadowed path only
    int XOffset, YOffset;      // shadowed path only
};
// Null (the default) observes nothing.
void SetTextCallObserver(std::function<void(const TTextCall&)> Observer);
} // namespace caption_testing
