#include "drawing/DrawAlphaSlices.h"

#include <algorithm>
#include <cstdint>

const win::BLENDFUNCTION BlendTemplate = {win::AC_SRC_OVER, 0, 0, win::AC_SRC_ALPHA};

void DrawAlphaSlices(win::HDC Dest, int DestX, int DestY, int DestWidth, win::HDC Source, int SrcX,
                     int SrcY, int SrcWidth, int Height, int Margin, unsigned char Alpha) {
    win::BLENDFUNCTION Blend = BlendTemplate;
    Blend.SourceConstantAlpha = Alpha;
    // Rectangles are passed on untested: the blend call refuses impossible
    // ones slice by slice. The sums are taken in 64 bits and clamped to the
    // int range, so extreme inputs neither overflow nor wrap round into a
    // plausible rectangle.
    auto I = [](long long V) { return win::ClampToInt(V); };
    const long long M = Margin;
    win::GdiAlphaBlend(Dest, DestX, DestY, Margin, Height, Source, SrcX, SrcY, Margin, Height,
                       Blend);
    win::GdiAlphaBlend(Dest, I(DestX + M), DestY, I(DestWidth - 2 * M), Height, Source, I(SrcX + M),
                       SrcY, I(SrcWidth - 2 * M), Height, Blend);
    win::GdiAlphaBlend(Dest, I(static_cast<long long>(DestX) + DestWidth - M), DestY, Margin,
                       Height, Source, I(static_cast<long long>(SrcX) + SrcWidth - M), SrcY, Margin,
                       Height, Blend);
}
