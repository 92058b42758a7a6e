// 8-bit text to Unicode by the code page that a font's character set names.
#pragma once

#include <QString>

#include "platform/win/Windows.h"

namespace win::detail {

// RUSSIAN_CHARSET decodes as windows-1251; every other character set,
// ANSI and DEFAULT included, as windows-1252. Bytes a code page leaves
// undefined map to the code point of the same value, as Windows does.
QString DecodeAnsi(const char* text, int length, BYTE charSet);

} // namespace win::detail
