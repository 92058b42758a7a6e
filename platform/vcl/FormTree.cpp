/*
 * Supplies the names of value kinds, deep equality over the form tree, and lookup by name.
 * Comparison recurses from an object through its properties, values and children, and the order of
 * entries counts at every level.
 */
#include "platform/vcl/FormTree.h"

#include "platform/vcl/SysUtils.h"

namespace vcl::dfm {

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
    return "?";
}

bool operator==(const Float& a, const Float& b) {
    return a.value == b.value && a.type == b.type;
}
bool operator==(const Ident& a, const Ident& b) {
    return a.name == b.name;
}
bool operator==(const Set& a, const Set& b) {
    return a.members == b.members;
}
bool operator==(const List& a, const List& b) {
    return a.items == b.items;
}
bool operator==(const Binary& a, const Binary& b) {
    return a.bytes == b.bytes;
}
bool operator==(const CollectionItem& a, const CollectionItem& b) {
    return a.index == b.index && a.properties == b.properties;
}
bool operator==(const Collection& a, const Collection& b) {
    return a.items == b.items;
}
// std::variant compares which alternative is held before its content, so the integer 1 and the
// float 1.0 differ.
bool operator==(const Value& a, const Value& b) {
    return a.data == b.data;
}
// Names compare exactly here, while FindProperty ignores case: `Left` and `left` find the same
// property but make two properties unequal.
bool operator==(const Property& a, const Property& b) {
    return a.name == b.name && a.value == b.value;
}
bool operator==(const Object& a, const Object& b) {
    return a.kind == b.kind && a.name == b.name && a.className == b.className &&
           a.index == b.index && a.properties == b.properties && a.children == b.children;
}

// Returns the first match, or null. The pointer leads into `properties`, so adding or removing
// entries there can leave it dangling.
const Property* Object::FindProperty(std::string_view propertyName) const {
    for (const Property& prop : properties)
        if (SameText(prop.name, propertyName)) return &prop;
    return nullptr;
}

const Object* Object::FindChild(std::string_view childName) const {
    for (const Object& child : children)
        if (SameText(child.name, childName)) return &child;
    return nullptr;
}

} // namespace vcl::dfm
