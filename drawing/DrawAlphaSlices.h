// Three-slice alpha blit: a strip of a premultiplied 32-bit image drawn at any
// width without distorting its ends. Fixed caps of Margin columns are copied
// 1:1 and the middle is stretched to fill the rest.
#pragma once

#include "drawing/WinApi.h"

// Exactly three GdiAlphaBlend calls, always all three, in the order left cap,
// middle, right cap, each with BlendTemplate carrying Alpha. Inputs are not
// checked: a slice the platform refuses (negative size, source outside the
// image) draws nothing and the others are still drawn.
void DrawAlphaSlices(win::HDC Dest, int DestX, int DestY, int DestWidth, win::HDC Source, int SrcX,
                     int SrcY, int SrcWidth, int Height, int Margin, unsigned char Alpha);

// AC_SRC_OVER, 0, 0, AC_SRC_ALPHA. Every blend copies it and sets
// SourceConstantAlpha in the copy.
extern const win::BLENDFUNCTION BlendTemplate;
