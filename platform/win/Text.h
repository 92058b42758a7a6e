// Fonts and text output shared by DrawTextA and the common-controls module.
#pragma once

#include <QFont>

#include "platform/win/Windows.h"

namespace win::detail {

// The Qt font a LOGFONTA stands for (see Text.cpp for the mapping).
QFont ToQFont(const LOGFONTA& logFont);

// The body of the common-controls DrawShadowText export.
int DrawShadowTextImpl(HDC hdc, LPCWSTR text, UINT count, RECT* rect, DWORD format,
                       COLORREF textColor, COLORREF shadowColor, int dx, int dy);

} // namespace win::detail
