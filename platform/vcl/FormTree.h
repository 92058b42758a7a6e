// The tree of a form file: objects, their properties and values, as the
// reader builds it and the writer spells it. The tree knows nothing about
// classes or properties; applying it to real components is the stream
// loader's job. Every object, property and collection item keeps the line it
// started on so that the loader can name it in errors.
//
// Strings are kept as UTF-16 code units (std::u16string): `#nnnn` escapes name
// code units directly, so any string a file can spell, lone surrogates
// included, survives a read and a write unchanged. Integers are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vcl::dfm {

// Input limits; each one exceeded raises. kMaxItems bounds the entries of one
// list, set or collection, and the properties or children of one object.
inline constexpr int kMaxDepth = 64;                       // objects, lists and collections nested
inline constexpr std::size_t kMaxInputSize = 64u << 20;    // bytes of form text
inline constexpr std::size_t kMaxStringLength = 16u << 20; // UTF-16 code units
inline constexpr std::size_t kMaxBinarySize = 16u << 20;   // bytes of a { } block
inline constexpr std::size_t kMaxItems = 1'000'000;
// The tree may take at most this many bytes of memory per byte of text (plus
// kTreeBaseBytes), so a small file cannot claim a large tree. Form files
// people write need 2 to 6.
inline constexpr std::size_t kTreeBytesPerInputByte = 16;
inline constexpr std::size_t kTreeBaseBytes = 64u << 10;

struct Value;
struct Property;

// A number with a fraction, an exponent or a type letter. `type` is that
// letter, lower case: 's' single, 'c' currency, 'd' date, or 0 for a plain
// extended value. `text` is the spelling of the number without the letter as
// it was read; the writer reuses it while it still denotes `value`, so a file
// keeps its digits. Equality looks at the value and the type, not the text.
struct Float {
    long double value = 0;
    std::string text;
    char type = 0;
};

// Enumeration values, True/False and component references (`Form1.Thing`).
struct Ident {
    std::string name;
};

struct Set {
    std::vector<std::string> members;
};

struct List {
    std::vector<Value> items;
};

struct Binary {
    std::vector<std::uint8_t> bytes;
};

struct CollectionItem {
    std::optional<int> index; // `item [n]`
    std::vector<Property> properties;
    int line = 0;
};

struct Collection {
    std::vector<CollectionItem> items;
};

enum class ValueKind { Int, Float, String, Ident, Set, List, Binary, Collection };
const char* KindName(ValueKind kind);

struct Value {
    // Alternatives in ValueKind order.
    using Data =
        std::variant<std::int64_t, Float, std::u16string, Ident, Set, List, Binary, Collection>;
    Data data;

    // Defined below Property: building the variant needs every type complete.
    Value() = default;
    Value(std::int64_t v);
    Value(Float v);
    Value(std::u16string v);
    Value(Ident v);
    Value(Set v);
    Value(List v);
    Value(Binary v);
    Value(Collection v);

    ValueKind Kind() const { return static_cast<ValueKind>(data.index()); }
    template <class T> const T* As() const { return std::get_if<T>(&data); }
    template <class T> T* As() { return std::get_if<T>(&data); }
};

struct Property {
    std::string name; // dotted path as written: `Font.Height`
    Value value;
    int line = 0;
};

inline Value::Value(std::int64_t v) : data(v) {}
inline Value::Value(Float v) : data(std::move(v)) {}
inline Value::Value(std::u16string v) : data(std::move(v)) {}
inline Value::Value(Ident v) : data(std::move(v)) {}
inline Value::Value(Set v) : data(std::move(v)) {}
inline Value::Value(List v) : data(std::move(v)) {}
inline Value::Value(Binary v) : data(std::move(v)) {}
inline Value::Value(Collection v) : data(std::move(v)) {}

enum class ObjectKind { Object, Inherited, Inline };

struct Object {
    ObjectKind kind = ObjectKind::Object;
    std::string name; // empty for `object TClass`
    std::string className;
    std::optional<int> index; // `[n]` after the class
    std::vector<Property> properties;
    std::vector<Object> children;
    int line = 0;

    // Names compare without regard to ASCII case, as the language does.
    const Property* FindProperty(std::string_view propertyName) const;
    const Object* FindChild(std::string_view childName) const;
};

// Equality compares content; source lines are ignored so that a tree equals
// the tree read back from its written text.
bool operator==(const Float& a, const Float& b);
bool operator==(const Ident& a, const Ident& b);
bool operator==(const Set& a, const Set& b);
bool operator==(const List& a, const List& b);
bool operator==(const Binary& a, const Binary& b);
bool operator==(const CollectionItem& a, const CollectionItem& b);
bool operator==(const Collection& a, const Collection& b);
bool operator==(const Value& a, const Value& b);
bool operator==(const Property& a, const Property& b);
bool operator==(const Object& a, const Object& b);

} // namespace vcl::dfm
