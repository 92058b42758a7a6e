// Conversions at the edges of form text: the tree holds UTF-16, the framework
// passes UTF-8, and the files themselves hold windows-1252 bytes.
#pragma once

#include "platform/win/CodePageTables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl::dfm {

// Unpaired surrogates become U+FFFD; malformed UTF-8 becomes one U+FFFD per
// bad byte.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// One byte of a windows-1252 file as a UTF-16 code unit.
constexpr char16_t FromCp1252(std::uint8_t byte) noexcept {
    return win::Cp1252ToUtf16(byte);
}

} // namespace vcl::dfm
