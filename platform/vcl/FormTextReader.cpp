// A hand-written recursive-descent reader: the format is small, and the
// messages must name the line, object and property, which a generic parser
// would not give. Recursion is bounded by kMaxDepth, and every read checks the
// end of the input first.
#include "platform/vcl/FormTextReader.h"

#include "platform/vcl/FormGrammar.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TextEncoding.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

namespace vcl::dfm {

namespace {

using namespace grammar;

// Works through the text with a single cursor, `p`, and no backtracking: each Read method starts
// with the cursor on its construct and leaves it just past it. Errors throw through Fail, so a
// half-built tree never reaches the caller. The cursor and the memory totals are not reset between
// calls, so one Reader serves one ReadRoot.
class Reader {
public:
    // The text is viewed, not copied, so it must outlive the Reader. The words ReadWord returns
    // are slices of it.
    explicit Reader(std::string_view text) : s(text) {}

    Object ReadRoot() {
        if (s.size() > kMaxInputSize)
            Fail(1, "input larger than " + std::to_string(kMaxInputSize) + " bytes");
        // Must be set before anything is charged: `budget` starts at 0, so the first Charge would
        // fail. The size check above also bounds this product.
        budget = kTreeBytesPerInputByte * s.size() + kTreeBaseBytes;
        // Editors may start a UTF-8 file with a byte-order mark.
        if (s.substr(0, 3) == "\xEF\xBB\xBF") p = 3;
        SkipSpace();
        Object root;
        // Taken after the white space, so that the root's line is that of its keyword and not of
        // blank lines before it.
        const int startLine = line;
        const std::string_view word = ReadWord(false);
        if (!ReadObjectKeyword(word, root.kind))
            Fail(startLine, "expected 'object', 'inherited' or 'inline'");
        // The root sits at depth 0 and ReadObject enters depth + 1, so the root counts as level 1.
        ReadObject(root, startLine, 0);
        SkipSpace();
        // SkipSpace stops at a NUL, so trailing NUL bytes are refused here like other leftover
        // text.
        if (p < s.size()) Fail(line, "unexpected text after the end of the root object");
        return root;
    }

private:
    std::string_view s;
    std::size_t p = 0;
    // Advanced in SkipSpace alone. That is enough because a quoted string may not contain a line
    // break; a new token that could span lines would have to count them itself.
    int line = 1;
    // This and `property` are read by Fail. ReadObject and ReadProperty save the outer values and
    // put them back when they finish, so messages follow the nesting.
    std::string object;     // object being read, for messages
    std::string property;   // property path being read, for messages
    std::size_t budget = 0; // bytes the tree may take
    std::size_t used = 0;   // bytes the tree takes so far

    // Memory accounting: every container's buffer and every string's heap
    // part is charged as it grows, so the check sees the true peak, and
    // finished containers give back their spare capacity.
    void Charge(std::size_t bytes) {
        used += bytes;
        if (used > budget)
            Fail(line, "the form needs more than " + std::to_string(budget) + " bytes of memory (" +
                           std::to_string(kTreeBytesPerInputByte) + " per byte of its text)");
    }

    // Charges just the added slots: a vector going from capacity 4 to 8 is charged for 4 elements.
    // `capacityBefore` must be read before the insertion.
    template <class V> void ChargeGrowth(const V& v, std::size_t capacityBefore) {
        if (v.capacity() > capacityBefore)
            Charge((v.capacity() - capacityBefore) * sizeof(typename V::value_type));
    }

    // shrink_to_fit is only a request, so the refund is worked out from the capacity actually
    // left. The container must have grown through Add; otherwise this would subtract bytes that
    // were never charged.
    template <class V> void Trim(V& v) {
        const std::size_t before = v.capacity();
        v.shrink_to_fit();
        used -= (before - v.capacity()) * sizeof(typename V::value_type);
    }

    // Strings: only what lies outside the object itself counts.
    template <class S> void ChargeString(const S& str) {
        // The capacity of an empty string is what fits inside the string object. If that is 15, a
        // 10-character name costs nothing, while a capacity of 30 is charged as 31 characters, the
        // terminator included. Call this once, when the string has its final value, since nothing
        // is refunded for strings.
        static const std::size_t inPlace = S().capacity();
        if (str.capacity() > inPlace) Charge((str.capacity() + 1) * sizeof(typename S::value_type));
    }

    // The returned reference holds until the next Add or Trim on the same container. Arguments are
    // evaluated before the call, so an element that is itself being read joins the container only
    // once it has been read completely.
    template <class V, class... A> auto& Add(V& v, A&&... args) {
        const std::size_t before = v.capacity();
        auto& added = v.emplace_back(std::forward<A>(args)...);
        ChargeGrowth(v, before);
        return added;
    }

    [[noreturn]] void Fail(int atLine, const std::string& what) const {
        std::string message = "Line " + std::to_string(atLine) + ": " + what;
        if (!property.empty()) message += " in property '" + property + "'";
        if (!object.empty())
            message += (property.empty() ? " in object '" : " of object '") + object + "'";
        throw Exception(message);
    }

    bool AtEnd() const { return p >= s.size(); }
    // Gives '\0' both at the end and for a real NUL in the text, so callers that must tell the two
    // apart also test AtEnd.
    char Peek() const { return p < s.size() ? s[p] : '\0'; }

    // Control characters count as white space, as in the framework; a NUL
    // does not, since it never belongs in a text file.
    void SkipSpace() {
        while (p < s.size()) {
            // The comparison below uses the unsigned value; as a signed char, bytes from 0x80 up
            // could be negative and pass for white space.
            const char c = s[p];
            if (c == '\n') {
                ++line;
            } else if (c == '\r') {
                // In a CR LF pair the CR passes uncounted and the LF adds the one line.
                if (p + 1 >= s.size() || s[p + 1] != '\n') ++line; // a lone CR ends a line too
            } else if (c == '\0' || static_cast<unsigned char>(c) > ' ') {
                return;
            }
            ++p;
        }
    }

    // Characters that would not show in a message are given by number: a tab becomes "character
    // #9". A NUL inside the text becomes "character #0", distinct from the end of input.
    std::string Describe(char c) const {
        if (c == '\0' && AtEnd()) return "end of input";
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E) return "character #" + std::to_string(u);
        return std::string("'") + c + "'";
    }

    [[noreturn]] void Unexpected(const char* expected) const {
        Fail(line, "unexpected " + Describe(Peek()) + ", expected " + expected);
    }

    // Does not skip white space first. An empty result means that no identifier starts here, and
    // the cursor has then not moved. `dotted` is set where paths such as Font.Style may occur:
    // property names and identifier values.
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

    // Returns false and leaves `kind` untouched for other words, so ReadObject can go on to treat
    // the word as a property name.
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

    // Objects, lists and collections share this limit. Depth is passed by value, so there is
    // nothing to undo on the way out. A list in a property of the root is level 2, and a list
    // inside that one is level 3.
    void Enter(int depth) const {
        if (depth > kMaxDepth)
            Fail(line, "nesting too deep (more than " + std::to_string(kMaxDepth) + " levels)");
    }

    // Call before adding: the test is `>=`, so exactly kMaxItems elements are allowed.
    template <class V> void CheckCount(const V& items, const char* what) const {
        if (items.size() >= kMaxItems)
            Fail(line, std::string("too many ") + what + " (more than " +
                           std::to_string(kMaxItems) + ")");
    }

    // `[n]` after an object's class or after `item`.
    int ReadIndex() {
        // The caller has already seen the '['.
        ++p; // '['
        SkipSpace();
        const std::size_t start = p;
        while (p < s.size() && IsDigit(s[p]))
            ++p;
        int value = 0;
        // Only digits were scanned, so a sign is refused, as are empty brackets. A number beyond
        // the range of int, such as 2147483648, sets `ec` and is refused too.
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
        const std::string outerObject = object;
        const std::string outerProperty = property;
        property.clear();
        SkipSpace();
        // Whether this word is a name or a class is known only once a ':' does or does not follow.
        // Until then `object` still holds the parent, so an error here is reported against the
        // parent.
        const std::string_view first = ExpectWord(false, "an object name or class name");
        SkipSpace();
        if (Peek() == ':') {
            ++p;
            obj.name = first;
            ChargeString(obj.name);
            object = obj.name;
            SkipSpace();
            obj.className = ExpectWord(false, "a class name");
        } else {
            obj.className = first;
            object = ": " + obj.className;
        }
        ChargeString(obj.className);
        SkipSpace();
        if (Peek() == '[') obj.index = ReadIndex();

        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(line,
                     "missing 'end' of the object begun on line " + std::to_string(startLine));
            // Kept because reading the value or child may move `line` well past the word.
            const int wordLine = line;
            const std::string_view word = ExpectWord(true, "a property, an object or 'end'");
            if (SameText(word, "end")) break;
            ObjectKind kind;
            // Tested before the property case, so the three object keywords cannot serve as
            // property names.
            if (ReadObjectKeyword(word, kind)) {
                CheckCount(obj.children, "child objects");
                // The child is filled in place. The reference stays good during the recursion
                // because that adds to the child's own lists and not to `obj.children`.
                Object& child = Add(obj.children);
                child.kind = kind;
                ReadObject(child, wordLine, depth + 1);
                continue;
            }
            // All properties must come before the first child: a `Caption = 'x'` after a nested
            // object's `end` is an error.
            if (!obj.children.empty())
                Fail(wordLine, "property '" + std::string(word) + "' after the child objects");
            CheckCount(obj.properties, "properties");
            Add(obj.properties, ReadProperty(word, wordLine, depth + 1, std::string()));
        }
        // Both lists are complete now, so their spare capacity can go back to the budget before
        // the parent reads on.
        Trim(obj.properties);
        Trim(obj.children);
        object = outerObject;
        property = outerProperty;
    }

    // After the name: `= value`. `prefix` locates a collection item's
    // property within its collection for messages.
    Property ReadProperty(std::string_view name, int nameLine, int depth,
                          const std::string& prefix) {
        const std::string outerProperty = property;
        Property prop;
        prop.name = name;
        ChargeString(prop.name);
        prop.line = nameLine;
        // The path is for messages; the tree keeps the bare name. With the prefix `Columns[0].`, a
        // property `Width` is reported as `Columns[0].Width`, and nested collections lengthen the
        // path further.
        property = prefix + prop.name;
        SkipSpace();
        if (Peek() != '=') Unexpected("'='");
        ++p;
        SkipSpace();
        prop.value = ReadValue(depth);
        property = outerProperty;
        return prop;
    }

    // The first character alone picks the kind of value, so the caller must have skipped white
    // space. There is no special case for words: `True` becomes an Ident just as `clRed` does.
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
        if (IsIdentStart(c)) {
            Ident ident{std::string(ReadWord(true))};
            ChargeString(ident.name);
            return ident;
        }
        Unexpected("a value");
    }

    // A number must not run into a word: `12px` is a typo, not 12 and `px`.
    void CheckNumberEnd() const {
        // The '.' is refused as well, so `$1.5` does not end quietly after the 1.
        if (p < s.size() && (IsIdentChar(s[p]) || s[p] == '.')) Fail(line, "bad number");
    }

    Value ReadNumber() {
        bool isFloat = false;
        char type = 0;
        const std::size_t end = ScanNumber(s, p, isFloat, type);
        if (end == std::string_view::npos) Fail(line, "bad number");
        const std::string_view text = s.substr(p, end - p);
        // A type letter, if present, stands at `end`: it is left out of `text` but must be stepped
        // over.
        p = end + (type ? 1 : 0);
        CheckNumberEnd();
        if (isFloat) {
            Float f;
            if (!ParseFloat(text, f.value)) Fail(line, "number out of range");
            f.text = text;
            ChargeString(f.text);
            f.type = type;
            return f;
        }
        std::int64_t v = 0;
        // from_chars takes the minus sign itself, so -9223372036854775808 can be read, while
        // 9223372036854775808 is out of range.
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
            // Checked before the shift, which then cannot go past INT64_MAX: $7FFFFFFFFFFFFFFF is
            // accepted, $8000000000000000 is refused at its last digit. Leading zeros do no harm,
            // and the result is never negative.
            if (v > (static_cast<std::uint64_t>(INT64_MAX) >> 4))
                Fail(line, "integer out of range");
            v = v << 4 | static_cast<std::uint64_t>(d);
        }
        if (p == start) Fail(line, "bad number");
        CheckNumberEnd();
        return static_cast<std::int64_t>(v);
    }

    // `out` spans all the pieces joined by '+', so the limit applies to the whole string, while
    // `startLine` is the line of the current piece.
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
            const int startLine = line;
            bool any = false;
            for (;;) {
                const char c = Peek();
                if (p < s.size() && c == '\'') {
                    const std::size_t open = p++;
                    for (;;) {
                        // A line break inside the quotes is an error, so long strings must be
                        // split with '+'.
                        if (p >= s.size() || s[p] == '\n' || s[p] == '\r') {
                            p = open;
                            Fail(startLine, "unterminated string");
                        }
                        const auto b = static_cast<unsigned char>(s[p++]);
                        if (b == '\'') {
                            // Two quotes stand for one: the second is skipped and the first is
                            // appended below, so 'It''s' gives It's.
                            if (p < s.size() && s[p] == '\'') {
                                ++p;
                            } else {
                                break;
                            }
                        }
                        Append(out, FromCp1252(b), startLine);
                    }
                } else if (p < s.size() && c == '#') {
                    ++p;
                    // `#65` and `#$41` both give the letter A.
                    const bool hex = Peek() == '$';
                    if (hex) ++p;
                    std::uint32_t code = 0;
                    const std::size_t start = p;
                    for (int d; p < s.size() &&
                                (d = hex ? HexDigit(s[p]) : (IsDigit(s[p]) ? s[p] - '0' : -1)) >= 0;
                         ++p) {
                        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                        // Tested at each digit, so `code` cannot overflow however many digits
                        // follow. A character above 0xFFFF has to be written as two codes, its
                        // surrogate pair.
                        if (code > 0xFFFF) Fail(line, "character code out of range");
                    }
                    if (p == start) Fail(line, "bad character code");
                    Append(out, static_cast<char16_t>(code), startLine);
                } else {
                    break;
                }
                any = true;
            }
            // ReadValue enters only on a quote or '#', so the first round finds something; only a
            // round after a '+' can come up empty.
            if (!any) Unexpected("a string after '+'");
            // The search for '+' may cross line ends, so 'abc' on one line and + 'def' on the next
            // make one string. Without a '+', the skipped white space does not matter to the
            // callers.
            SkipSpace();
            if (Peek() != '+') break;
            ++p;
            SkipSpace();
        }
        // Shrunk before charging, so the budget bears the kept size and not the spare room left by
        // push_back.
        out.shrink_to_fit();
        ChargeString(out);
        return out;
    }

    Value ReadSet() {
        ++p; // '['
        Set set;
        SkipSpace();
        // Handles `[]` apart because the loop demands a member each time round. For the same
        // reason `[a,]` is refused.
        if (Peek() == ']' && !AtEnd()) {
            ++p;
            return set;
        }
        for (;;) {
            SkipSpace();
            CheckCount(set.members, "set members");
            ChargeString(Add(set.members, ExpectWord(false, "a set member")));
            SkipSpace();
            const char c = Peek();
            if (AtEnd() || (c != ',' && c != ']')) Unexpected("',' or ']'");
            ++p;
            if (c == ']') {
                Trim(set.members);
                return set;
            }
        }
    }

    Value ReadList(int depth) {
        Enter(depth + 1);
        const int startLine = line;
        ++p; // '('
        List list;
        for (;;) {
            // Items are separated by white space alone; a comma would reach ReadValue and fail.
            // `(1 (2 3))` has two items, the second a list.
            SkipSpace();
            if (AtEnd())
                Fail(line, "missing ')' of the list begun on line " + std::to_string(startLine));
            if (Peek() == ')') {
                ++p;
                Trim(list.items);
                return list;
            }
            CheckCount(list.items, "list items");
            Add(list.items, ReadValue(depth + 1));
        }
    }

    Value ReadBinary() {
        const int startLine = line;
        ++p; // '{'
        Binary bin;
        const auto put = [&](int byte) {
            if (bin.bytes.size() >= kMaxBinarySize)
                Fail(startLine,
                     "binary block larger than " + std::to_string(kMaxBinarySize) + " bytes");
            bin.bytes.push_back(static_cast<std::uint8_t>(byte));
        };
        int high = -1;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail(startLine, "unterminated binary block");
            if (s[p] == '}') break;
            // Pairs may be taken only when no digit is waiting, or every byte after it would be
            // put together from the wrong halves.
            if (high < 0) {
                // The usual line: digit pairs one after the other.
                const std::size_t start = p;
                int h = 0, l = 0;
                while (p + 1 < s.size() && (h = HexDigit(s[p])) >= 0 &&
                       (l = HexDigit(s[p + 1])) >= 0) {
                    put(h << 4 | l);
                    p += 2;
                }
                if (p != start) continue;
            }
            const int d = HexDigit(s[p]);
            if (d < 0) Fail(line, "bad hex: " + Describe(s[p]) + " in a binary block");
            ++p;
            // A digit whose partner lies beyond white space waits in `high`. For `0A F`, a line
            // break, then `F`, the fast loop stores 0x0A, the first F waits as 15, and the next
            // one completes 0xFF.
            if (high < 0) {
                high = d;
                continue;
            }
            put(high << 4 | d);
            high = -1;
        }
        if (high >= 0) Fail(line, "bad hex: odd number of digits in a binary block");
        ++p;
        bin.bytes.shrink_to_fit();
        // Charged once at the end instead of during growth; until then kMaxBinarySize bounds the
        // block. Elements are single bytes, so the capacity is the byte count.
        Charge(bin.bytes.capacity());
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
                Trim(coll.items);
                return coll;
            }
            const int itemLine = line;
            // An empty word fails this comparison too, so a stray symbol gets the same message.
            if (!SameText(ReadWord(false), "item")) Fail(itemLine, "expected 'item' or '>'");
            CheckCount(coll.items, "collection items");
            CollectionItem& item = Add(coll.items);
            item.line = itemLine;
            // Counts positions from 0, whatever index the item gives in brackets: the first item
            // of `Columns` is `Columns[0].`.
            const std::string prefix = owner + "[" + std::to_string(coll.items.size() - 1) + "].";
            SkipSpace();
            if (Peek() == '[') item.index = ReadIndex();
            for (;;) {
                SkipSpace();
                if (AtEnd())
                    Fail(line,
                         "missing 'end' of the item begun on line " + std::to_string(itemLine));
                const int nameLine = line;
                const std::string_view word = ExpectWord(true, "a property or 'end'");
                // This `end` closes the item; the collection itself goes on until '>'.
                if (SameText(word, "end")) break;
                // Reserved words name no property, here as in an object's body
                // where they start a child; the writer refuses them as well.
                if (IsKeyword(word))
                    Fail(nameLine, "bad property name '" + std::string(word) + "'");
                CheckCount(item.properties, "properties");
                Add(item.properties, ReadProperty(word, nameLine, depth + 1, prefix));
            }
            Trim(item.properties);
        }
    }
};

} // namespace

// Uses a fresh Reader for each call, so nothing carries over between texts. The tree holds its own
// copies of names and values, so `text` need not outlive the call. Bad input throws an Exception.
Object ReadText(std::string_view text) {
    return Reader(text).ReadRoot();
}

} // namespace vcl::dfm
