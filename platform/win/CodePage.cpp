// The tables themselves are in CodePageTables.h, shared with the form-text
// reader; Qt 6 converts only UTF and Latin-1 without ICU.
#include "platform/win/CodePage.h"

#include "platform/win/CodePageTables.h"

#include <cstdint>

namespace win::detail {

QString DecodeAnsi(const char* text, int length, BYTE charSet) {
    QString out;
    if (text == nullptr || length <= 0) return out;
    out.resize(length);
    const bool cyrillic = charSet == RUSSIAN_CHARSET;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        out[i] = QChar(cyrillic ? Cp1251ToUtf16(c) : Cp1252ToUtf16(c));
    }
    return out;
}

} // namespace win::detail
