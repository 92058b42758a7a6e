// The lexical grammar of form text: identifiers, keywords and numbers. The
// reader and the writer both use it, so that whatever the writer spells reads
// back as the same token.
#pragma once

#include <cstddef>
#include <string_view>

namespace vcl::dfm::grammar {

inline bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// The digit's value, or -1 when `c` is not a hex digit.
inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Words that start or end an object, so no property may be called that.
bool IsKeyword(std::string_view word);

// Length of the identifier at s[p], dotted segments included when `dotted`;
// 0 when there is none. A dot must be followed by another segment.
std::size_t ScanIdent(std::string_view s, std::size_t p, bool dotted);

// True when all of `s` is one identifier.
bool IsIdent(std::string_view s, bool dotted);

// Scans a decimal number at s[p]: -?digits(.digits*)?([eE][+-]?digits)?
// with an optional type letter (s, c, d) after it, which makes it a float.
// Returns the end of the digits, or npos when the spelling is broken (`1e`,
// `-x`); `type` is the letter in lower case, or 0.
std::size_t ScanNumber(std::string_view s, std::size_t p, bool& isFloat, char& type);

// Reads a float spelling in the C locale; false unless all of `text` is a
// finite number.
bool ParseFloat(std::string_view text, long double& value);

} // namespace vcl::dfm::grammar
