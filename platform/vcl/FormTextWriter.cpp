// The writer spells numbers and identifiers through the same grammar the
// reader scans with, so that a written tree reads back equal.
#include "platform/vcl/FormTextWriter.h"

#include "platform/vcl/FormGrammar.h"
#include "platform/vcl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace vcl::dfm {

namespace {

using namespace grammar;

// Strings longer than this are written as `+` continued chunks of this length.
constexpr std::size_t kStringChunk = 64;
constexpr std::size_t kBinaryBytesPerLine = 32;

// Holds the text of one call. Finished lines gather in `out`, while the line being built travels
// down as a `line` reference: WriteProperty opens it, WriteValue extends it and the caller flushes
// it. That lets a closing `)`, `>` or `}` land right behind the last value.
class Writer {
public:
    explicit Writer(LineBreak lineBreak) : eol(lineBreak == LineBreak::CRLF ? "\r\n" : "\n") {}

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

    void Flush(std::string& line) {
        out += line;
        out += eol;
        line.clear();
    }

    static std::string Indent(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

    void Enter(int depth) const {
        if (depth > kMaxDepth)
            Fail("nesting too deep (more than " + std::to_string(kMaxDepth) + " levels)");
    }

    void WriteObject(const Object& obj, int depth) {
        // The root sits at depth 0 but counts as level 1, so an object at depth 63 passes and one
        // at depth 64 raises. Lists and collections add to the same count.
        Enter(depth + 1);
        const std::string outer = object;
        // Set before the identifier checks so that their messages name this object, and put back
        // at the end for the parent. A nameless object shows as its class.
        object = obj.name.empty() ? ": " + obj.className : obj.name;
        if (!obj.name.empty() && !IsIdent(obj.name, false))
            Fail("bad object name '" + obj.name + "'");
        if (!IsIdent(obj.className, false)) Fail("bad class name '" + obj.className + "'");
        const int indent = 2 * depth;
        std::string line = Indent(indent);
        line += obj.kind == ObjectKind::Inherited ? "inherited "
                : obj.kind == ObjectKind::Inline  ? "inline "
                                                  : "object ";
        if (!obj.name.empty()) line += obj.name + ": ";
        line += obj.className;
        if (obj.index) WriteIndex(line, *obj.index);
        Flush(line);
        for (const Property& prop : obj.properties)
            WriteProperty(prop, indent + 2, depth + 1);
        for (const Object& child : obj.children)
            WriteObject(child, depth + 1);
        line = Indent(indent) + "end";
        Flush(line);
        object = outer;
    }

    void WriteIndex(std::string& line, int index) const {
        if (index < 0) Fail("negative index " + std::to_string(index));
        line += " [" + std::to_string(index) + "]";
    }

    void WriteProperty(const Property& prop, int indent, int depth) {
        if (!IsIdent(prop.name, true) || IsKeyword(prop.name))
            Fail("bad property name '" + prop.name + "'");
        std::string line = Indent(indent) + prop.name + " = ";
        WriteValue(prop.value, indent, depth, line);
        Flush(line);
    }

    // Appends `v` to the open `line`; what it leaves in `line` is the last,
    // unfinished line, so the caller can close a list or collection on it.
    void WriteValue(const Value& v, int indent, int depth, std::string& line) {
        // As returns null when the type does not match, so the dereferences below rely on
        // ValueKind keeping the order of the variant's alternatives. A new kind needs its place in
        // both and a case here.
        switch (v.Kind()) {
        case ValueKind::Int:
            line += std::to_string(*v.As<std::int64_t>());
            break;
        case ValueKind::Float:
            line += FloatText(*v.As<Float>());
            break;
        case ValueKind::String:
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

    // Prefers the spelling the number was read with. Text "1.50" with value 1.5 gives 1.50; once
    // the value is changed to 2 the old text no longer matches, to_chars gives 2 and the result is
    // 2.0.
    std::string FloatText(const Float& f) const {
        if (f.type != 0 && f.type != 's' && f.type != 'c' && f.type != 'd')
            Fail("bad float type '" + std::string(1, f.type) + "'");
        const std::string letter = f.type ? std::string(1, f.type) : std::string();
        bool isFloat = false;
        char type = 0;
        // Receives what the old text denotes. The test below compares sign bits as well, since 0.0
        // == -0.0 holds and a lost minus would go unnoticed. A NaN equals nothing and falls
        // through.
        long double spelled = 0;
        // Without a letter the spelling itself must say float, or it would
        // read back as an integer.
        if (!f.text.empty() && ScanNumber(f.text, 0, isFloat, type) == f.text.size() &&
            (isFloat || f.type) && type == 0 && ParseFloat(f.text, spelled) && spelled == f.value &&
            std::signbit(spelled) == std::signbit(f.value))
            return f.text + letter;
        // to_chars would spell infinity as inf, which has no point and would leave here as inf.0.
        if (!std::isfinite(f.value)) Fail("a float that is not finite");
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f.value);
        if (ec != std::errc()) Fail("a float that does not fit");
        std::string text(buf, end);
        const std::size_t e = text.find('e');
        if (e == std::string::npos) {
            if (text.find('.') == std::string::npos)
                text += ".0"; // else it would read back as an integer
            return text + letter;
        }
        // 1e-05 -> 1E-5
        std::string exponent = text.substr(e + 1);
        // An exponent already marks the number as a float, so no .0 is added. For 1e+20 the
        // mantissa 1 is kept, the plus is dropped and the result is 1E20.
        text.resize(e);
        text += 'E';
        std::size_t i = 0;
        if (exponent[i] == '+' || exponent[i] == '-') {
            if (exponent[i] == '-') text += '-';
            ++i;
        }
        while (i + 1 < exponent.size() && exponent[i] == '0')
            ++i;
        return text + exponent.substr(i) + letter;
    }

    // Closes the quote before a # code and reopens it after. Printable ASCII other than the
    // apostrophe is quoted and the rest goes out by number, so the result is pure ASCII: it's
    // becomes 'it'#39's', and U+00E9 becomes #233.
    static std::string Encode(std::u16string_view text) {
        if (text.empty()) return "''";
        std::string r;
        bool quoted = false;
        for (const char16_t c : text) {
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

    // A long string starts on the line after the property name: 150 code units give chunks of 64,
    // 64 and 22. A surrogate pair may fall across two chunks, as Encode spells code units one by
    // one.
    void WriteString(std::u16string_view text, int indent, std::string& line) {
        if (text.size() <= kStringChunk) {
            line += Encode(text);
            return;
        }
        Flush(line);
        for (std::size_t i = 0; i < text.size(); i += kStringChunk) {
            line = Indent(indent + 2) + Encode(text.substr(i, kStringChunk));
            // Returns with the last chunk still open in `line`. Using >= keeps a string of exactly
            // 128 units from ending in a `+` with nothing behind it.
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
            // True for byte 0 too, so the digits start below the opening brace. 33 bytes give one
            // line of 64 digits and one of 2, closed by the brace.
            if (i % kBinaryBytesPerLine == 0) {
                Flush(line);
                line = Indent(indent + 2);
            }
            line += kHex[bin.bytes[i] >> 4];
            line += kHex[bin.bytes[i] & 15];
        }
        line += '}';
    }

    void WriteList(const List& list, int indent, int depth, std::string& line) {
        Enter(depth + 1);
        line += '(';
        // Flushing at the start of an item, not after it, leaves the last one open for the closing
        // parenthesis. An empty list stays on the property's line as `()`.
        for (const Value& item : list.items) {
            Flush(line);
            line = Indent(indent + 2);
            WriteValue(item, indent + 2, depth + 1, line);
        }
        line += ')';
    }

    // Items sit two columns inside the property and their own properties two further. The last
    // `end` stays open, so the block closes as `end>`, and an empty collection is `<>`.
    void WriteCollection(const Collection& coll, int indent, int depth, std::string& line) {
        Enter(depth + 1);
        line += '<';
        for (const CollectionItem& item : coll.items) {
            Flush(line);
            line = Indent(indent + 2) + "item";
            if (item.index) WriteIndex(line, *item.index);
            Flush(line);
            for (const Property& prop : item.properties)
                WriteProperty(prop, indent + 4, depth + 1);
            line = Indent(indent + 2) + "end";
        }
        line += '>';
    }
};

} // namespace

std::string WriteText(const Object& root, LineBreak lineBreak) {
    return Writer(lineBreak).Write(root);
}

} // namespace vcl::dfm
