// Fonts and text output shared by DrawTextA and the common-controls module.
#pragma once

#include "platform/win/QtFont.h"
#include "platform/win/Windows.h"

namespace win::detail {

// The body of the common-controls DrawShadowText export.
int DrawShadowTextImpl(HDC hdc, LPCWSTR text, UINT count, RECT* rect, DWORD format,
                       COLORREF textColor, COLORREF shadowColor, int dx, int dy);

} // namespace win::detail
