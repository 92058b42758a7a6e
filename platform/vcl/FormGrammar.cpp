#include "platform/vcl/FormGrammar.h"

#include "platform/vcl/SysUtils.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>
#include <stdlib.h>

namespace vcl::dfm::grammar {

bool IsKeyword(std::string_view word) {
    return SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline") ||
           SameText(word, "end");
}

std::size_t ScanIdent(std::string_view s, std::size_t p, bool dotted) {
    std::size_t q = p;
    for (;;) {
        if (q >= s.size() || !IsIdentStart(s[q]))
            return q == p ? 0 : q - p - 1; // drop a dangling dot
        while (q < s.size() && IsIdentChar(s[q]))
            ++q;
        if (!dotted || q >= s.size() || s[q] != '.') return q - p;
        ++q;
    }
}

bool IsIdent(std::string_view s, bool dotted) {
    return !s.empty() && ScanIdent(s, 0, dotted) == s.size();
}

std::size_t ScanNumber(std::string_view s, std::size_t p, bool& isFloat, char& type) {
    isFloat = false;
    type = 0;
    std::size_t q = p;
    if (q < s.size() && s[q] == '-') ++q;
    if (q >= s.size() || !IsDigit(s[q])) return std::string_view::npos;
    while (q < s.size() && IsDigit(s[q]))
        ++q;
    if (q < s.size() && s[q] == '.') {
        isFloat = true;
        ++q;
        while (q < s.size() && IsDigit(s[q]))
            ++q;
    }
    if (q < s.size() && (s[q] == 'e' || s[q] == 'E')) {
        isFloat = true;
        ++q;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
        if (q >= s.size() || !IsDigit(s[q])) return std::string_view::npos;
        while (q < s.size() && IsDigit(s[q]))
            ++q;
    }
    if (q < s.size()) {
        const char letter = static_cast<char>(s[q] | 0x20);
        if (letter == 's' || letter == 'c' || letter == 'd') {
            isFloat = true;
            type = letter;
        }
    }
    return q;
}

// Always in the C locale: the program may run under a locale whose decimal
// separator is a comma. strtold rather than from_chars because a value below
// the normal range must read as the subnormal it is, not fail.
bool ParseFloat(std::string_view text, long double& value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (cLocale == locale_t(nullptr)) return false;
    const std::string copy(text); // strtold needs the terminator
    char* end = nullptr;
    value = strtold_l(copy.c_str(), &end, cLocale);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

} // namespace vcl::dfm::grammar
