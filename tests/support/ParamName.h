// Names of value-parameterised test cases: one readable, stable gtest name
// per case, made of letters, digits and underscores only, so that a failing
// case keeps its name from one build to the next.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

// Letters and digits stand as they are; a run of white space becomes one
// underscore; the punctuation of form texts and numbers is spelled out, so
// that "[]" and "[ ]" or "12" and "-12" keep apart; any other byte is
// spelled as x and its two hex digits. Empty text is named "Empty", and
// digits alone get "Num" before them.
inline std::string ParamName(std::string_view Text) {
    struct Spelling {
        char Ch;
        const char* Word;
    };
    static constexpr Spelling kWords[] = {
        {'\'', "Q"},    {'#', "Hash"},  {'$', "Hex"},   {'-', "Minus"}, {'+', "Plus"},
        {'.', "Dot"},   {',', "Comma"}, {'(', "LPar"},  {')', "RPar"},  {'[', "LBr"},
        {']', "RBr"},   {'{', "LCurl"}, {'}', "RCurl"}, {'<', "Lt"},    {'>', "Gt"},
        {':', "Colon"}, {'=', "Eq"},    {'%', "Pct"},   {'/', "Slash"}, {'_', "_"},
    };
    std::string out;
    bool space = false;
    for (const char ch : Text) {
        const auto u = static_cast<unsigned char>(ch);
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r') {
            space = true;
            continue;
        }
        if (space && !out.empty()) out += '_';
        space = false;
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            out += ch;
            continue;
        }
        const char* word = nullptr;
        for (const Spelling& s : kWords)
            if (s.Ch == ch) word = s.Word;
        if (word) {
            out += word;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", u);
            out += hex;
        }
    }
    if (out.empty()) return "Empty";
    // A name of digits alone would read as the number gtest gives an
    // unnamed case.
    if (out.find_first_not_of("0123456789") == std::string::npos) return "Num" + out;
    return out;
}

// A number as a case name: -2.5 is "Minus2Dot5".
inline std::string ParamName(long double Value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6Lg", Value);
    return ParamName(std::string_view(text));
}

} // namespace testsupport
