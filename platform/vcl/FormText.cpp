// Reader and writer of text form files. A hand-written recursive-descent
// reader: the format is small, and the messages must name the line, object and
// property, which a generic parser would not give. Recursion is bounded by
// kMaxDepth, and every read checks the end of the input first. Reader and
// writer stay in one file because they must share one lexical grammar
// (identifiers, numbers, floats) for a written tree to read back equal.
#include "platform/vcl/FormText.h"

#include "platform/vcl/SysUtils.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>
#include <stdlib.h>

namespace vcl::dfm {

namespace {

// windows-1252 0x80..0x9F; the five undefined bytes map to the C1 controls of
// the same value, as the system's own conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Strings longer than this are written as `+` continued chunks of this length.
constexpr std::size_t kStringChunk = 64;
// 32 bytes make 64 hex digits, as wide as a full string chunk.
constexpr std::size_t kBinaryBytesPerLine = 32;

// The ranges are spelled out instead of calling isalpha, so the program's locale has no say in
// what counts as a name.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Returns -1 for anything that is not a hex digit; the scanning loops use that as their stop sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Words that start or end an object, so no property may be called that.
bool IsKeyword(std::string_view word) {
    // The whole word is compared, so a dotted path such as Font.End is still a property name.
    return SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline") ||
           SameText(word, "end");
}

// Length of the identifier at s[p], dotted segments included when `dotted`;
// 0 when there is none. A dot must be followed by another segment.
std::size_t ScanIdent(std::string_view s, std::size_t p, bool dotted) {
    // q runs ahead one segment at a time. For "Font.Height" with dotted set the result is 11. For
    // "Font." the second round finds no segment, so q is 5 and 5 - 0 - 1 = 4 leaves the dot for
    // the caller to trip over. A leading digit gives 0.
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

// Comparing against the full size rejects trailing characters: "Font." scans as 4 of 5.
bool IsIdent(std::string_view s, bool dotted) {
    return !s.empty() && ScanIdent(s, 0, dotted) == s.size();
}

// Scans a decimal number at s[p]: -?digits(.digits*)?([eE][+-]?digits)?
// with an optional type letter (s, c, d) after it, which makes it a float.
// Returns the end of the digits, or npos when the spelling is broken (`1e`,
// `-x`); `type` is the letter in lower case, or 0.
std::size_t ScanNumber(std::string_view s, std::size_t p, bool& isFloat, char& type) {
    // The type letter is reported but not included in the returned end. "1.5s" gives 3 with type
    // s, so the caller can cut out "1.5" and must step over the letter itself. "12d" counts as a
    // float although it has no dot.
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
        // An exponent mark without digits is an error rather than the end of the number, so "1e"
        // does not read as 1 followed by a word.
        if (q >= s.size() || !IsDigit(s[q])) return std::string_view::npos;
        while (q < s.size() && IsDigit(s[q]))
            ++q;
    }
    if (q < s.size()) {
        // Setting bit 0x20 folds an ASCII capital to lower case, so S and s give the same type.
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
    // Created once, on the first call, and kept for the life of the program.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (cLocale == locale_t(nullptr)) return false;
    const std::string copy(text); // strtold needs the terminator
    char* end = nullptr;
    value = strtold_l(copy.c_str(), &end, cLocale);
    // Both tests matter: the pointer shows that the whole text was used, and isfinite turns an
    // overflow such as 1e5000 into a failure. Callers run ScanNumber first, so spellings like inf
    // or hex floats, which strtold would take, do not get here.
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// ---------------------------------------------------------------- reader

class Reader {
public:
    // The text is viewed, not copied, so it must stay alive during the read. The resulting tree
    // holds its own strings.
    explicit Reader(std::string_view text) : s(text) {}

    Object ReadRoot() {
        // Checked before any parsing, so an oversized input costs nothing but this test.
        if (s.size() > kMaxInputSize)
            Fail(1, "input larger than " + std::to_string(kMaxInputSize) + " bytes");
        SkipSpace();
        Object root;
        // Taken after the leading white space, so the root's line is that of its keyword.
        const int startLine = line;
        const std::string_view word = ReadWord(false);
        if (!ReadObjectKeyword(word, root.kind))
            Fail(startLine, "expected 'object', 'inherited' or 'inline'");
        ReadObject(root, startLine, 0);
        SkipSpace();
        // A second root object is an error as well, and so is a NUL, which SkipSpace does not
        // pass.
        if (p < s.size()) Fail(line, "unexpected text after the end of the root object");
        return root;
    }

private:
    std::string_view s;
    std::size_t p = 0;
    // Only SkipSpace advances it. That is enough because no other token may contain a line end; a
    // quoted string stops with an error there.
    int line = 1;
    std::string object;   // object being read, for messages
    std::string property; // property path being read, for messages

    [[noreturn]] void Fail(int atLine, const std::string& what) const {
        std::string message = "Line " + std::to_string(atLine) + ": " + what;
        if (!property.empty()) message += " in property '" + property + "'";
        if (!object.empty())
            message += (property.empty() ? " in object '" : " of object '") + object + "'";
        throw Exception(message);
    }

    bool AtEnd() const { return p >= s.size(); }
    // Returns NUL at the end of input as well as for a real NUL, so code that must tell them apart
    // asks AtEnd too.
    char Peek() const { return p < s.size() ? s[p] : '\0'; }

    // Control characters count as white space, as in the framework; a NUL
    // does not, since it never belongs in a text file.
    void SkipSpace() {
        while (p < s.size()) {
            // A CR LF pair counts once: the CR adds nothing when an LF follows, and the LF then
            // adds the line. The cast to unsigned keeps bytes from 0x80 up from comparing as
            // negative and being skipped as white space.
            const char c = s[p];
            if (c == '\n') {
                ++line;
            } else if (c == '\r') {
                if (p + 1 >= s.size() || s[p + 1] != '\n') ++line; // a lone CR ends a line too
            } else if (c == '\0' || static_cast<unsigned char>(c) > ' ') {
                return;
            }
            ++p;
        }
    }

    // Printable characters are quoted and the rest are given by number. A NUL inside the text
    // therefore reads "character #0", not "end of input".
    std::string Describe(char c) const {
        if (c == '\0' && AtEnd()) return "end of input";
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E) return "character #" + std::to_string(u);
        return std::string("'") + c + "'";
    }

    [[noreturn]] void Unexpected(const char* expected) const {
        Fail(line, "unexpected " + Describe(Peek()) + ", expected " + expected);
    }

    // Returns an empty view and does not move when there is no identifier. The view points into
    // the input, so it stays valid while parsing goes on.
    std::string_view ReadWord(bool dotted) {
        const std::size_t n = ScanIdent(s, p, dotted);
        const std::string_view word = s.substr(p, n);
        p += n;
        return word;
    }

    std::string_view ExpectWord(bool dotted, const char* expected) {
        const std::string_view word = ReadWord(dotted);
        if (word.empty()) Unexpected(expected);
        return word;
    }

    // kind is left untouched when the word is no object keyword, so callers may use it only after
    // a true result.
    static bool ReadObjectKeyword(std::string_view word, ObjectKind& kind) {
        if (SameText(word, "object"))
            kind = ObjectKind::Object;
        else if (SameText(word, "inherited"))
            kind = ObjectKind::Inherited;
        else if (SameText(word, "inline"))
            kind = ObjectKind::Inline;
        else
            return false;
        return true;
    }

    // Objects, lists and collections share this one count, since each of them recurses. The root
    // is level 1, and a list in one of its properties is level 2.
    void Enter(int depth) const {
        if (depth > kMaxDepth)
            Fail(line, "nesting too deep (more than " + std::to_string(kMaxDepth) + " levels)");
    }

    // Called before an element is added, so exactly kMaxItems elements are still accepted.
    template <class V> void CheckCount(const V& items, const char* what) const {
        if (items.size() >= kMaxItems)
            Fail(line, std::string("too many ") + what + " (more than " +
                           std::to_string(kMaxItems) + ")");
    }

    // `[n]` after an object's class or after `item`.
    int ReadIndex() {
        ++p; // '['
        SkipSpace();
        // Only digits are taken, so a sign ends up as a bad index, as do empty brackets and a
        // number too large for int.
        const std::size_t start = p;
        while (p < s.size() && IsDigit(s[p]))
            ++p;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + p, value);
        if (start == p || ec != std::errc() || ptr != s.data() + p) Fail(line, "bad index");
        SkipSpace();
        if (Peek() != ']') Unexpected("']'");
        ++p;
        return value;
    }

    // After the keyword: `Name: TClass [n]` or `TClass [n]`, properties,
    // children, `end`.
    void ReadObject(Object& obj, int startLine, int depth) {
        Enter(depth + 1);
        obj.line = startLine;
        // Kept so that errors found after a child object are again reported under its parent. Fail
        // builds its message before unwinding, so a throw needs no restoring.
        const std::string outerObject = object;
        const std::string outerProperty = property;
        property.clear();
        SkipSpace();
        // The first word may be a name or a class; the colon decides. "Button1: TButton" sets
        // both, while a lone "TButton" is a class without a name.
        const std::string_view first = ExpectWord(false, "an object name or class name");
        SkipSpace();
        if (Peek() == ':') {
            ++p;
            obj.name = first;
            object = obj.name;
            SkipSpace();
            obj.className = ExpectWord(false, "a class name");
        } else {
            obj.className = first;
            // An unnamed object appears in messages as ": TButton", the form the writer uses too.
            object = ": " + obj.className;
        }
        SkipSpace();
        if (Peek() == '[') obj.index = ReadIndex();

        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(line,
                     "missing 'end' of the object begun on line " + std::to_string(startLine));
            const int wordLine = line;
            // Read as a dotted word because property names may be paths such as Font.Height; end
            // and the object keywords come through the same call.
            const std::string_view word = ExpectWord(true, "a property, an object or 'end'");
            if (SameText(word, "end")) break;
            ObjectKind kind;
            if (ReadObjectKeyword(word, kind)) {
                CheckCount(obj.children, "child objects");
                // The reference stays valid during the recursion, because nothing is added to
                // obj.children until ReadObject returns.
                Object& child = obj.children.emplace_back();
                child.kind = kind;
                ReadObject(child, wordLine, depth + 1);
                continue;
            }
            // Once a child has been read, the object takes no more properties. The writer keeps
            // the same order.
            if (!obj.children.empty())
                Fail(wordLine, "property '" + std::string(word) + "' after the child objects");
            CheckCount(obj.properties, "properties");
            // A repeated name is not rejected: both entries are kept in stream order, and
            // FindProperty returns the first.
            obj.properties.push_back(ReadProperty(word, wordLine, depth + 1, std::string()));
        }
        object = outerObject;
        property = outerProperty;
    }

    // After the name: `= value`. `prefix` locates a collection item's
    // property within its collection for messages.
    Property ReadProperty(std::string_view name, int nameLine, int depth,
                          const std::string& prefix) {
        // Saved because a collection's properties nest inside another property, and errors after
        // them belong to the outer one again.
        const std::string outerProperty = property;
        Property prop;
        prop.name = name;
        prop.line = nameLine;
        // The prefix goes into messages only, as in Columns[2].Width; prop.name stays plain Width.
        property = prefix + prop.name;
        SkipSpace();
        if (Peek() != '=') Unexpected("'='");
        ++p;
        SkipSpace();
        prop.value = ReadValue(depth);
        property = outerProperty;
        return prop;
    }

    // The first character alone picks the kind of value. Lists and collections receive the depth
    // because they can contain further values.
    Value ReadValue(int depth) {
        const char c = Peek();
        if (AtEnd()) Fail(line, "unexpected end of input, expected a value");
        if (c == '-' || IsDigit(c)) return ReadNumber();
        if (c == '$') return ReadHex();
        if (c == '\'' || c == '#') return ReadString();
        if (c == '[') return ReadSet();
        if (c == '(') return ReadList(depth);
        if (c == '{') return ReadBinary();
        if (c == '<') return ReadCollection(depth);
        // Words such as True or nil come back as plain identifiers, and a dotted name is allowed
        // for references like Form1.Table1. Their meaning is left to whoever applies the tree.
        if (IsIdentStart(c)) return Ident{std::string(ReadWord(true))};
        Unexpected("a value");
    }

    // A number must not run into a word: `12px` is a typo, not 12 and `px`.
    void CheckNumberEnd() const {
        // The dot catches spellings such as 1.5.2, where the scan stops before the second dot.
        // ReadHex uses the same check.
        if (p < s.size() && (IsIdentChar(s[p]) || s[p] == '.')) Fail(line, "bad number");
    }

    Value ReadNumber() {
        bool isFloat = false;
        char type = 0;
        const std::size_t end = ScanNumber(s, p, isFloat, type);
        if (end == std::string_view::npos) Fail(line, "bad number");
        const std::string_view text = s.substr(p, end - p);
        // Steps over the type letter, which text does not contain.
        p = end + (type ? 1 : 0);
        CheckNumberEnd();
        if (isFloat) {
            Float f;
            if (!ParseFloat(text, f.value)) Fail(line, "number out of range");
            // The original spelling is kept beside the value, so that 1.50 can be written back as
            // 1.50.
            f.text = text;
            f.type = type;
            return f;
        }
        std::int64_t v = 0;
        // from_chars takes the minus sign itself, so the full int64 range is accepted and anything
        // beyond it fails.
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || ptr != text.data() + text.size())
            Fail(line, "integer out of range");
        return v;
    }

    Value ReadHex() {
        ++p; // '$'
        std::uint64_t v = 0;
        const std::size_t start = p;
        for (int d; p < s.size() && (d = HexDigit(s[p])) >= 0; ++p) {
            // Tested before the shift: a value up to INT64_MAX / 16 still fits after one more
            // digit. The largest input is therefore $7FFFFFFFFFFFFFFF, and $FFFFFFFFFFFFFFFF is an
            // error, not -1.
            if (v > (static_cast<std::uint64_t>(INT64_MAX) >> 4))
                Fail(line, "integer out of range");
            v = v << 4 | static_cast<std::uint64_t>(d);
        }
        if (p == start) Fail(line, "bad number");
        CheckNumberEnd();
        return static_cast<std::int64_t>(v);
    }

    // The limit counts UTF-16 units, so a character outside the basic plane uses two.
    void Append(std::u16string& out, char16_t c, int startLine) const {
        if (out.size() >= kMaxStringLength)
            Fail(startLine,
                 "string longer than " + std::to_string(kMaxStringLength) + " characters");
        out.push_back(c);
    }

    // Quoted runs and #nn codes with nothing between them, then optional
    // `+` continuations of the same.
    Value ReadString() {
        std::u16string out;
        for (;;) {
            // Taken again for each piece after a +, so an error names the line of that piece.
            const int startLine = line;
            bool any = false;
            for (;;) {
                const char c = Peek();
                if (p < s.size() && c == '\'') {
                    const std::size_t open = p++;
                    for (;;) {
                        // A quoted run may not cross a line end; longer text is continued with +.
                        if (p >= s.size() || s[p] == '\n' || s[p] == '\r') {
                            p = open;
                            Fail(startLine, "unterminated string");
                        }
                        const auto b = static_cast<unsigned char>(s[p++]);
                        if (b == '\'') {
                            // Two quotes in a row stand for one quote, so 'It''s' reads as It's. A
                            // single quote closes the run.
                            if (p < s.size() && s[p] == '\'') {
                                ++p;
                            } else {
                                break;
                            }
                        }
                        // Bytes are taken as windows-1252, not UTF-8. Byte 0x80 takes table entry
                        // 0, U+20AC, while bytes from 0xA0 up equal their Unicode value.
                        Append(out, b < 0x80 ? b : b < 0xA0 ? kCp1252High[b - 0x80] : b, startLine);
                    }
                } else if (p < s.size() && c == '#') {
                    ++p;
                    // #65 and #$41 both give A. A code is one UTF-16 unit, so a character outside
                    // the basic plane takes two, such as #55357#56832.
                    const bool hex = Peek() == '$';
                    if (hex) ++p;
                    std::uint32_t code = 0;
                    const std::size_t start = p;
                    for (int d; p < s.size() &&
                                (d = hex ? HexDigit(s[p]) : (IsDigit(s[p]) ? s[p] - '0' : -1)) >= 0;
                         ++p) {
                        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                        // Checked after each digit, so a long run of digits fails early and cannot
                        // wrap the 32-bit value.
                        if (code > 0xFFFF) Fail(line, "character code out of range");
                    }
                    if (p == start) Fail(line, "bad character code");
                    Append(out, static_cast<char16_t>(code), startLine);
                } else {
                    break;
                }
                any = true;
            }
            // Can only happen after a +, because ReadValue calls here on a quote or a #.
            if (!any) Unexpected("a string after '+'");
            SkipSpace();
            // White space without a + ends the string. In a list, 'a' 'b' is therefore two items,
            // while 'a'#13'b' is one.
            if (Peek() != '+') break;
            ++p;
            SkipSpace();
        }
        return out;
    }

    Value ReadSet() {
        ++p; // '['
        Set set;
        SkipSpace();
        // The empty set is handled apart because the loop demands a member. That also makes a
        // trailing comma, as in [a,], an error.
        if (Peek() == ']' && !AtEnd()) {
            ++p;
            return set;
        }
        for (;;) {
            SkipSpace();
            CheckCount(set.members, "set members");
            set.members.emplace_back(ExpectWord(false, "a set member"));
            SkipSpace();
            const char c = Peek();
            if (AtEnd() || (c != ',' && c != ']')) Unexpected("',' or ']'");
            ++p;
            if (c == ']') return set;
        }
    }

    // Items are separated by white space alone and may be of any kind, including further lists.
    Value ReadList(int depth) {
        // Checked before the items are read, which is what bounds the recursion through ReadValue.
        Enter(depth + 1);
        const int startLine = line;
        ++p; // '('
        List list;
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(line, "missing ')' of the list begun on line " + std::to_string(startLine));
            if (Peek() == ')') {
                ++p;
                return list;
            }
            CheckCount(list.items, "list items");
            list.items.push_back(ReadValue(depth + 1));
        }
    }

    Value ReadBinary() {
        const int startLine = line;
        ++p; // '{'
        Binary bin;
        // Holds the first digit of a byte until the second arrives, and -1 between bytes. It
        // survives white space, so {4 1} is the single byte 0x41 and line breaks may fall
        // anywhere.
        int high = -1;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail(startLine, "unterminated binary block");
            if (s[p] == '}') break;
            const int d = HexDigit(s[p]);
            if (d < 0) Fail(line, "bad hex: " + Describe(s[p]) + " in a binary block");
            ++p;
            if (high < 0) {
                high = d;
                continue;
            }
            if (bin.bytes.size() >= kMaxBinarySize)
                Fail(startLine,
                     "binary block larger than " + std::to_string(kMaxBinarySize) + " bytes");
            bin.bytes.push_back(static_cast<std::uint8_t>(high << 4 | d));
            high = -1;
        }
        // A digit left without its partner is an error, not a byte padded with zero.
        if (high >= 0) Fail(line, "bad hex: odd number of digits in a binary block");
        ++p;
        return bin;
    }

    // `< item [n] props end item ... end >`
    Value ReadCollection(int depth) {
        Enter(depth + 1);
        const int startLine = line;
        ++p; // '<'
        Collection coll;
        const std::string owner = property;
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(line,
                     "missing '>' of the collection begun on line " + std::to_string(startLine));
            if (Peek() == '>') {
                ++p;
                return coll;
            }
            const int itemLine = line;
            // Anything other than an item or the closing bracket stops here, including a word that
            // is missing altogether, for which ReadWord returns an empty view.
            if (!SameText(ReadWord(false), "item")) Fail(itemLine, "expected 'item' or '>'");
            CheckCount(coll.items, "collection items");
            CollectionItem& item = coll.items.emplace_back();
            item.line = itemLine;
            // The number is the item's position, not its written index: the third item of Columns
            // gives the prefix "Columns[2].". For a nested collection the owner already carries
            // such a prefix, so the full path builds up.
            const std::string prefix = owner + "[" + std::to_string(coll.items.size() - 1) + "].";
            SkipSpace();
            if (Peek() == '[') item.index = ReadIndex();
            for (;;) {
                SkipSpace();
                if (AtEnd())
                    Fail(line,
                         "missing 'end' of the item begun on line " + std::to_string(itemLine));
                const int nameLine = line;
                // Items hold properties only, so a nested object line fails here on the missing
                // '='.
                const std::string_view word = ExpectWord(true, "a property or 'end'");
                if (SameText(word, "end")) break;
                CheckCount(item.properties, "properties");
                item.properties.push_back(ReadProperty(word, nameLine, depth + 1, prefix));
            }
        }
    }
};

// ---------------------------------------------------------------- writer

class Writer {
public:
    explicit Writer(LineBreak lineBreak) : eol(lineBreak == LineBreak::CRLF ? "\r\n" : "\n") {}

    // Moves the text out and leaves the Writer empty; WriteText makes a new one for each tree.
    std::string Write(const Object& root) {
        WriteObject(root, 0);
        return std::move(out);
    }

private:
    const char* eol;
    std::string out;
    std::string object; // for messages

    [[noreturn]] void Fail(const std::string& what) const {
        throw Exception("Cannot write form text: " + what +
                        (object.empty() ? "" : " in object '" + object + "'"));
    }

    // Ends the open line and leaves it empty, so the caller starts the next one with its own
    // indent.
    void Flush(std::string& line) {
        out += line;
        out += eol;
        line.clear();
    }

    static std::string Indent(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

    // Counts levels just as the reader does, so a tree that passes here is not too deep to read
    // back.
    void Enter(int depth) const {
        if (depth > kMaxDepth)
            Fail("nesting too deep (more than " + std::to_string(kMaxDepth) + " levels)");
    }

    void WriteObject(const Object& obj, int depth) {
        Enter(depth + 1);
        const std::string outer = object;
        object = obj.name.empty() ? ": " + obj.className : obj.name;
        // Names are checked before anything is written for the object. A name with a space or a
        // dot would produce text that the reader cannot take apart again.
        if (!obj.name.empty() && !IsIdent(obj.name, false))
            Fail("bad object name '" + obj.name + "'");
        if (!IsIdent(obj.className, false)) Fail("bad class name '" + obj.className + "'");
        // Two spaces for each object level; properties sit one step further in.
        const int indent = 2 * depth;
        std::string line = Indent(indent);
        line += obj.kind == ObjectKind::Inherited ? "inherited "
                : obj.kind == ObjectKind::Inline  ? "inline "
                                                  : "object ";
        if (!obj.name.empty()) line += obj.name + ": ";
        line += obj.className;
        // Tests whether an index is present, not its value, so [0] is written too.
        if (obj.index) WriteIndex(line, *obj.index);
        Flush(line);
        // Properties must come before the children, because the reader refuses them afterwards.
        for (const Property& prop : obj.properties)
            WriteProperty(prop, indent + 2, depth + 1);
        for (const Object& child : obj.children)
            WriteObject(child, depth + 1);
        line = Indent(indent) + "end";
        Flush(line);
        object = outer;
    }

    void WriteIndex(std::string& line, int index) const {
        // The reader accepts digits only, so a negative index could not be read back.
        if (index < 0) Fail("negative index " + std::to_string(index));
        line += " [" + std::to_string(index) + "]";
    }

    void WriteProperty(const Property& prop, int indent, int depth) {
        // A property called End would read back as the end of its object, so keywords are refused
        // along with malformed names.
        if (!IsIdent(prop.name, true) || IsKeyword(prop.name))
            Fail("bad property name '" + prop.name + "'");
        std::string line = Indent(indent) + prop.name + " = ";
        // The value continues on the line holding the name and may flush it on the way; whatever
        // is still open gets flushed here.
        WriteValue(prop.value, indent, depth, line);
        Flush(line);
    }

    // Appends `v` to the open `line`; what it leaves in `line` is the last,
    // unfinished line, so the caller can close a list or collection on it.
    void WriteValue(const Value& v, int indent, int depth, std::string& line) {
        // Words that cannot be scanned again as identifiers raise here, both for plain identifiers
        // and for set members.
        switch (v.Kind()) {
        case ValueKind::Int:
            line += std::to_string(*v.As<std::int64_t>());
            break;
        case ValueKind::Float:
            line += FloatText(*v.As<Float>());
            break;
        case ValueKind::String:
            // Kinds that can span lines receive the indent, and those that can nest receive the
            // depth as well.
            WriteString(*v.As<std::u16string>(), indent, line);
            break;
        case ValueKind::Ident: {
            const std::string& name = v.As<Ident>()->name;
            if (!IsIdent(name, true)) Fail("bad identifier '" + name + "'");
            line += name;
            break;
        }
        case ValueKind::Set: {
            line += '[';
            bool first = true;
            for (const std::string& m : v.As<Set>()->members) {
                if (!IsIdent(m, false)) Fail("bad set member '" + m + "'");
                if (!first) line += ", ";
                line += m;
                first = false;
            }
            line += ']';
            break;
        }
        case ValueKind::List:
            WriteList(*v.As<List>(), indent, depth, line);
            break;
        case ValueKind::Binary:
            WriteBinary(*v.As<Binary>(), indent, line);
            break;
        case ValueKind::Collection:
            WriteCollection(*v.As<Collection>(), indent, depth, line);
            break;
        }
    }

    std::string FloatText(const Float& f) const {
        if (f.type != 0 && f.type != 's' && f.type != 'c' && f.type != 'd')
            Fail("bad float type '" + std::string(1, f.type) + "'");
        // The letter is appended after the digits in both paths below, whether the stored spelling
        // is kept or a new one is made.
        const std::string letter = f.type ? std::string(1, f.type) : std::string();
        bool isFloat = false;
        char type = 0;
        // The stored spelling is reused only if it still parses to the stored value. After a
        // change to value alone, the old text is ignored and a new spelling is made. The sign bits
        // are compared because -0.0 equals 0.0.
        long double spelled = 0;
        // Without a letter the spelling itself must say float, or it would
        // read back as an integer.
        if (!f.text.empty() && ScanNumber(f.text, 0, isFloat, type) == f.text.size() &&
            (isFloat || f.type) && type == 0 && ParseFloat(f.text, spelled) && spelled == f.value &&
            std::signbit(spelled) == std::signbit(f.value))
            return f.text + letter;
        // The format has no spelling for infinity or NaN; a NaN always arrives here, since it
        // equals no parsed value.
        if (!std::isfinite(f.value)) Fail("a float that is not finite");
        char buf[64];
        // Without a precision, to_chars gives the shortest spelling that reads back as the same
        // value, independent of the locale.
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f.value);
        if (ec != std::errc()) Fail("a float that does not fit");
        std::string text(buf, end);
        const std::size_t e = text.find('e');
        // No exponent: 5 comes out as "5" and is written as 5.0.
        if (e == std::string::npos) {
            if (text.find('.') == std::string::npos)
                text += ".0"; // else it would read back as an integer
            return text + letter;
        }
        // 1e-05 -> 1E-5
        std::string exponent = text.substr(e + 1);
        text.resize(e);
        text += 'E';
        std::size_t i = 0;
        // A plus sign is dropped, so 1e+20 becomes 1E20; a minus is kept.
        if (exponent[i] == '+' || exponent[i] == '-') {
            if (exponent[i] == '-') text += '-';
            ++i;
        }
        // Strips leading zeros but leaves the last digit. For "-05", i starts at 1 behind the
        // sign, stops at 2, and 5 remains.
        while (i + 1 < exponent.size() && exponent[i] == '0')
            ++i;
        return text + exponent.substr(i) + letter;
    }

    static std::string Encode(std::u16string_view text) {
        // Without this the result would be no text at all, which the reader does not accept as a
        // value.
        if (text.empty()) return "''";
        std::string r;
        bool quoted = false;
        for (const char16_t c : text) {
            // Printable ASCII goes inside quotes and everything else becomes a # code, the quote
            // included: It's is written as 'It'#39's'. The output is plain ASCII, so the reader's
            // windows-1252 table plays no part in reading it back.
            if (c >= 0x20 && c < 0x7F && c != '\'') {
                if (!quoted) r += '\'';
                quoted = true;
                r += static_cast<char>(c);
            } else {
                if (quoted) r += '\'';
                quoted = false;
                r += '#';
                r += std::to_string(static_cast<unsigned>(c));
            }
        }
        if (quoted) r += '\'';
        return r;
    }

    // Up to 64 units stay on the property's line. A text of 150 units becomes chunks of 64, 64 and
    // 22 on lines of their own, the first two ending in +. A cut between two surrogates does no
    // harm, since each unit has its own code and the reader joins them again.
    void WriteString(std::u16string_view text, int indent, std::string& line) {
        if (text.size() <= kStringChunk) {
            line += Encode(text);
            return;
        }
        Flush(line);
        for (std::size_t i = 0; i < text.size(); i += kStringChunk) {
            line = Indent(indent + 2) + Encode(text.substr(i, kStringChunk));
            // Leaves the last chunk open, so that a closing bracket or the line end can follow it.
            if (i + kStringChunk >= text.size()) return;
            line += " +";
            Flush(line);
        }
    }

    void WriteBinary(const Binary& bin, int indent, std::string& line) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        line += '{';
        if (bin.bytes.empty()) {
            line += '}';
            return;
        }
        for (std::size_t i = 0; i < bin.bytes.size(); ++i) {
            // True for the first byte too, which sends the line with the opening brace out before
            // any digits. 33 bytes therefore take two lines of digits.
            if (i % kBinaryBytesPerLine == 0) {
                Flush(line);
                line = Indent(indent + 2);
            }
            // High digit first, the order in which ReadBinary pairs them.
            line += kHex[bin.bytes[i] >> 4];
            line += kHex[bin.bytes[i] & 15];
        }
        line += '}';
    }

    void WriteList(const List& list, int indent, int depth, std::string& line) {
        Enter(depth + 1);
        line += '(';
        for (const Value& item : list.items) {
            // Sends out the previous item, or the opening bracket for the first one. The last item
            // stays open, so the closing bracket lands on its line, and an empty list is written
            // as ().
            Flush(line);
            line = Indent(indent + 2);
            WriteValue(item, indent + 2, depth + 1, line);
        }
        line += ')';
    }

    void WriteCollection(const Collection& coll, int indent, int depth, std::string& line) {
        Enter(depth + 1);
        line += '<';
        for (const CollectionItem& item : coll.items) {
            Flush(line);
            line = Indent(indent + 2) + "item";
            if (item.index) WriteIndex(line, *item.index);
            Flush(line);
            // Properties are built in lines of their own, so the open line must already have been
            // flushed here.
            for (const Property& prop : item.properties)
                WriteProperty(prop, indent + 4, depth + 1);
            // Left open, so the last item's end is followed directly by the closing bracket.
            line = Indent(indent + 2) + "end";
        }
        line += '>';
    }
};

} // namespace

const char* KindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Int:
        return "integer";
    case ValueKind::Float:
        return "float";
    case ValueKind::String:
        return "string";
    case ValueKind::Ident:
        return "identifier";
    case ValueKind::Set:
        return "set";
    case ValueKind::List:
        return "list";
    case ValueKind::Binary:
        return "binary";
    case ValueKind::Collection:
        return "collection";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// The spelling is left out, so 1.50 equals 1.5, but the type letter counts. A NaN is unequal to
// itself.
bool operator==(const Float& a, const Float& b) {
    return a.value == b.value && a.type == b.type;
}
// Compares case-sensitively, unlike the SameText lookups in FindProperty and FindChild.
bool operator==(const Ident& a, const Ident& b) {
    return a.name == b.name;
}
// The order of members counts, so [a, b] and [b, a] are different.
bool operator==(const Set& a, const Set& b) {
    return a.members == b.members;
}
bool operator==(const List& a, const List& b) {
    return a.items == b.items;
}
bool operator==(const Binary& a, const Binary& b) {
    return a.bytes == b.bytes;
}
// The source line takes no part here, nor for properties and objects. A tree therefore equals the
// one read back from its written text even when the layout has moved.
bool operator==(const CollectionItem& a, const CollectionItem& b) {
    return a.index == b.index && a.properties == b.properties;
}
bool operator==(const Collection& a, const Collection& b) {
    return a.items == b.items;
}
bool operator==(const Value& a, const Value& b) {
    return a.data == b.data;
}
bool operator==(const Property& a, const Property& b) {
    return a.name == b.name && a.value == b.value;
}
// Descends through properties and children. The order counts in both, so moving a property makes
// two objects unequal.
bool operator==(const Object& a, const Object& b) {
    return a.kind == b.kind && a.name == b.name && a.className == b.className &&
           a.index == b.index && a.properties == b.properties && a.children == b.children;
}

// Matches the name as written, so Font.Height is found under that full path and not under Height.
// The pointer goes into properties and lasts only until that container changes.
const Property* Object::FindProperty(std::string_view propertyName) const {
    for (const Property& prop : properties)
        if (SameText(prop.name, propertyName)) return &prop;
    return nullptr;
}

// Looks at direct children only and does not descend. Null means there is none.
const Object* Object::FindChild(std::string_view childName) const {
    for (const Object& child : children)
        if (SameText(child.name, childName)) return &child;
    return nullptr;
}

Object ReadText(std::string_view text) {
    return Reader(text).ReadRoot();
}

std::string WriteText(const Object& root, LineBreak lineBreak) {
    return Writer(lineBreak).Write(root);
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A high surrogate counts only with a low one right after it. 0xD83D 0xDE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of i consumes the second unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner becomes U+FFFD, because UTF-8 has no valid form for
            // it.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For U+20AC the three bytes are E2 82 AC: the top 4 bits, then 6 and 6.
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // n is the number of bytes that must follow the lead byte, and min the smallest value that
        // needs that length.
        int n = 0;
        std::uint32_t c = 0, min = 0;
        if (b < 0x80) {
            n = 0;
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
            c = b & 0x1Fu;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            c = b & 0x0Fu;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            c = b & 0x07u;
            min = 0x10000;
        } else {
            // Stray continuation bytes, C0, C1 and anything from F5 up cannot start a character.
            out += u'\xFFFD';
            ++i;
            continue;
        }
        // The last byte of the sequence must still lie inside the text, otherwise nothing past the
        // lead byte is read.
        bool ok = i + static_cast<std::size_t>(n) < text.size();
        for (int k = 1; ok && k <= n; ++k) {
            const auto t = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                c = c << 6 | (t & 0x3Fu);
        }
        // Rejects overlong forms, surrogates and values past U+10FFFF. E0 80 80 decodes to 0,
        // which is below its minimum of 0x800.
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\xFFFD';
            // Moves on by one byte only, so what follows is looked at afresh. A cut-off E2 82
            // yields two replacement characters, and a good character behind a bad lead byte is
            // not lost.
            ++i;
            continue;
        }
        // The reverse of ToUtf8: 0x1F600 leaves 0xF600, whose upper part 0x3D gives 0xD83D and
        // whose lower ten bits 0x200 give 0xDE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

} // namespace vcl::dfm
