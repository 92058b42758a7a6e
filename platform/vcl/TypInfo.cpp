/*
 * Converts loosely typed property values and keeps a table for each class of its properties,
 * methods and fields, looked up by name without regard to ASCII case. A value is written through
 * TPropInfo::SetValue, which resolves named integer constants, calls the property's setter and
 * adds the property's name to errors. The detail helpers translate enum and set names and check
 * ranges. TClassInfo::Finish builds a class's table on top of its parent's, so the parent has to
 * be complete first; the ClassInfo functions here fetch the parent's table while building their
 * own.
 */
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace vcl {

namespace {

// The case numbers are the positions of the alternatives in TValue::Storage, so adding or
// reordering alternatives there means changing this list too. Position 0 is the empty value.
const char* KindName(const TValue::Storage& v) {
    switch (v.index()) {
    case 0:
        return "nothing";
    case 1:
        return "an integer";
    case 2:
        return "a float";
    case 3:
        return "a boolean";
    case 4:
        return "a string";
    case 5:
        return "an identifier";
    case 6:
        return "a set";
    case 7:
        return "binary data";
    case 8:
        return "a component";
    case 9:
        return "a method";
    }
    return "a value";
}

// Being noreturn, it lets the As functions end in a call to it without returning a value.
[[noreturn]] void Mismatch(const TValue& v, const char* wanted) {
    throw Exception(std::string("Invalid property value: ") + KindName(v.Data()) + " where " +
                    wanted + " is expected");
}

} // namespace

// ---- TValue ---------------------------------------------------------------

std::int64_t TValue::AsInt() const {
    if (auto p = std::get_if<std::int64_t>(&V)) return *p;
    if (auto p = std::get_if<bool>(&V)) return *p ? 1 : 0;
    // 3.0 converts to 3 while 3.5 is refused. The lower bound, -2^63, is allowed but the upper,
    // 2^63, is not, because the largest int64 is one less and no double holds it exactly. The test
    // must precede the cast, which is undefined for values out of range.
    if (auto p = std::get_if<double>(&V)) {
        // Only whole numbers inside the int64 range convert exactly.
        if (std::isfinite(*p) && std::trunc(*p) == *p && *p >= -9.2233720368547758e18 &&
            *p < 9.2233720368547758e18)
            return static_cast<std::int64_t>(*p);
    }
    Mismatch(*this, "an integer");
}

double TValue::AsFloat() const {
    if (auto p = std::get_if<double>(&V)) return *p;
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (auto p = std::get_if<std::int64_t>(&V)) return static_cast<double>(*p);
    Mismatch(*this, "a number");
}

bool TValue::AsBool() const {
    if (auto p = std::get_if<bool>(&V)) return *p;
    // True and False are also accepted as identifiers, in any letter case, and so are the integers
    // 0 and 1. Any other number, such as 2, is a mismatch and not taken as true.
    if (auto p = std::get_if<TIdent>(&V)) {
        if (SameText(p->Name, "True")) return true;
        if (SameText(p->Name, "False")) return false;
    }
    if (auto p = std::get_if<std::int64_t>(&V)) {
        if (*p == 0 || *p == 1) return *p == 1;
    }
    Mismatch(*this, "True or False");
}

const std::string& TValue::AsString() const {
    if (auto p = std::get_if<std::string>(&V)) return *p;
    Mismatch(*this, "a string");
}

const std::string& TValue::AsIdent() const {
    if (auto p = std::get_if<TIdent>(&V)) return p->Name;
    Mismatch(*this, "an identifier");
}

const std::vector<std::string>& TValue::AsSet() const {
    if (auto p = std::get_if<TIdentSet>(&V)) return p->Names;
    Mismatch(*this, "a set");
}

const TBytes& TValue::AsBytes() const {
    if (auto p = std::get_if<TBytes>(&V)) return *p;
    Mismatch(*this, "binary data");
}

TComponent* TValue::AsComponent() const {
    if (auto p = std::get_if<TComponent*>(&V)) return *p;
    // An empty value reads as a nil reference, unlike in the other conversions, where it is a
    // mismatch.
    if (IsEmpty()) return nullptr;
    Mismatch(*this, "a component");
}

const TMethod& TValue::AsMethod() const {
    if (auto p = std::get_if<TMethod>(&V)) return *p;
    Mismatch(*this, "a method");
}

std::string TValue::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            // Default stream precision keeps six significant digits, so 1234567.0 comes out as
            // 1.23457e+06.
            std::ostringstream s;
            s << v;
            return s.str();
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return "'" + v + "'"; }
        std::string operator()(const TIdent& v) const { return v.Name; }
        std::string operator()(const TIdentSet& v) const {
            std::string r = "[";
            for (std::size_t i = 0; i < v.Names.size(); ++i)
                r += (i ? ", " : "") + v.Names[i];
            return r + "]";
        }
        std::string operator()(const TBytes& v) const {
            // Appended, not "{" + std::string&&: GCC 12 at -O3 reports a
            // false -Wrestrict inside that operator.
            std::string r = "{";
            r += std::to_string(v.size());
            return r + " bytes}";
        }
        std::string operator()(TComponent* v) const { return v ? v->Name() : "nil"; }
        std::string operator()(const TMethod& v) const {
            // A method with code but no name shows as <bound>; with neither it is nil.
            return v.Name.empty() ? (v.Code ? "<bound>" : "nil") : v.Name;
        }
    };
    return std::visit(Visitor{}, V);
}

// ---- TPropInfo ------------------------------------------------------------

TValue TPropInfo::GetValue(TObject* Instance) const {
    if (!Get) throw Exception("Property " + Name + " cannot be read as a value");
    return Get(Instance);
}

void TPropInfo::SetValue(TObject* Instance, const TValue& Value) const {
    if (!Set) throw Exception("Property " + Name + " is read-only");
    try {
        // Only integer properties have their identifiers resolved here, through the property's own
        // IdentMap. Enum and boolean identifiers go to the setter as they are. Without a map, or
        // with a name it does not know, the value is refused.
        if (Kind == tkInteger && Value.Is<TIdent>()) {
            std::int64_t v = 0;
            if (!IdentMap || !IdentMap->IdentToInt || !IdentMap->IdentToInt(Value.AsIdent(), v))
                throw Exception("Invalid property value: " + Value.AsIdent());
            Set(Instance, TValue(v));
            return;
        }
        Set(Instance, Value);
    } catch (const Exception& e) {
        // Say which property it was unless the message already does.
        if (e.Message().find(Name) != std::string::npos) throw;
        // An unknown constant in Color, say, ends up as "Error setting property Color: Invalid
        // property value: ..." followed by the identifier. Exceptions of other types pass through
        // unchanged.
        throw Exception("Error setting property " + Name + ": " + e.Message());
    }
}

bool TPropInfo::IsStored(TObject* Instance) const {
    // StoredFn can only veto; when it agrees, the remaining tests still decide. Class, binary and
    // method properties are stored without a default comparison, and so is a property that has no
    // default. Otherwise the current value is compared: a Tag of 0 is left out, a Tag of 5 is
    // stored.
    if (StoredFn && !StoredFn(Instance)) return false;
    if (Kind == tkClass || Kind == tkBinary || Kind == tkMethod) return true;
    if (!Default) return true;
    return !(GetValue(Instance) == *Default);
}

namespace detail {

// Both bounds are inclusive. The value is returned unchanged so that the check can stand inside an
// expression.
std::int64_t CheckRange(const TPropInfo& P, std::int64_t v) {
    if (v < P.MinValue || v > P.MaxValue)
        throw Exception("Property " + P.Name + ": value " + std::to_string(v) + " out of range");
    return v;
}

// An enum value is its position in Names, so the names must be listed in the order of the C++
// enumerators: "cbGrayed" is third in the check box's State and gives 2. A number is accepted too,
// if it lies in the property's range.
std::int64_t EnumOrdinal(const TPropInfo& P, const TValue& V) {
    if (V.Is<TIdent>()) {
        for (std::size_t i = 0; i < P.Names.size(); ++i)
            if (SameText(P.Names[i], V.AsIdent())) return static_cast<std::int64_t>(i);
        throw Exception("Property " + P.Name + ": invalid value " + V.AsIdent());
    }
    return CheckRange(P, V.AsInt());
}

// Bit i stands for Names[i], so bits 5 with names A, B, C gives A and C. The limit of 32 keeps the
// shift within the width of the word; set bits without a name are left out.
std::vector<std::string> SetNames(const TPropInfo& P, std::uint32_t Bits) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < P.Names.size() && i < 32; ++i)
        if (Bits & (std::uint32_t{1} << i)) r.push_back(P.Names[i]);
    return r;
}

// The reverse of SetNames. An empty set gives 0, a repeated element sets the same bit again, and
// an unknown one raises an exception.
std::uint32_t SetBits(const TPropInfo& P, const TValue& V) {
    std::uint32_t bits = 0;
    for (const std::string& n : V.AsSet()) {
        bool found = false;
        for (std::size_t i = 0; i < P.Names.size() && i < 32; ++i) {
            if (SameText(P.Names[i], n)) {
                bits |= std::uint32_t{1} << i;
                found = true;
            }
        }
        if (!found) throw Exception("Property " + P.Name + ": invalid set element " + n);
    }
    return bits;
}

void CheckPublish(const TClassInfo& Info, const std::string& Name) {
    // The search starts at the parent and uses FindDeclared, so a property qualifies even if no
    // ancestor has published it.
    if (!Info.Parent() || !Info.Parent()->FindDeclared(Name))
        throw Exception("Class " + Info.Name() + ": no inherited property " + Name + " to publish");
}

} // namespace detail

// ---- TClassInfo -----------------------------------------------------------

TComponent* TClassInfo::Create(TComponent* AOwner) const {
    // A class without a factory can be described and inherited from but not created by way of its
    // table.
    if (!FFactory) throw Exception("Class " + FName + " cannot be created");
    return FFactory(AOwner);
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
    // Classes are compared by the address of their table, which works because each ClassInfo
    // returns one static object. A class counts as inheriting from itself.
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == &Other) return true;
    return false;
}

// Searches only the published properties gathered by Finish; one that is declared but not
// published is found by FindDeclared alone.
const TPropInfo* TClassInfo::FindProperty(const std::string& Name) const {
    for (const TPropInfo* p : FAll)
        if (SameText(p->Name, Name)) return p;
    return nullptr;
}

// Walks from this class upwards, so the declaration nearest to it wins over an ancestor's of the
// same name.
const TPropInfo* TClassInfo::FindDeclared(const std::string& Name) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const auto& p : c->FOwn)
            if (SameText(p->Name, Name)) return p.get();
    return nullptr;
}

// The result points into FMethods, which Finish rebuilds, so a pointer obtained earlier would not
// survive that call.
const TMethodInfo* TClassInfo::FindMethod(const std::string& Name) const {
    for (const auto& m : FMethods)
        if (SameText(m.Name, Name)) return &m;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const std::string& Name) const {
    for (const auto& f : FFields)
        if (SameText(f.Name, Name)) return &f;
    return nullptr;
}

void TClassInfo::Finish() {
    // Starts from a copy of the parent's list of pointers. The TPropInfo objects stay owned by the
    // class that declared them, and their Order is left as it was.
    FAll = FParent ? FParent->FAll : std::vector<const TPropInfo*>{};
    // Own properties are numbered on from the parent's count: after 10 inherited entries they get
    // 10, 11 and so on.
    int order = static_cast<int>(FAll.size());
    for (const auto& p : FOwn)
        p->Order = order++;
    for (const std::string& name : FPublished) {
        const TPropInfo* p = nullptr;
        // A declaration of this class goes before an inherited one. That is how TCheckBox's own
        // TabStop, with its default of true, is used in place of TWinControl's.
        for (const auto& own : FOwn)
            if (SameText(own->Name, name)) p = own.get();
        if (!p && FParent) p = FParent->FindDeclared(name);
        if (!p) throw Exception("Class " + FName + ": unknown property " + name);
        // A redeclared name replaces the inherited entry in place.
        auto it = std::find_if(FAll.begin(), FAll.end(),
                               [&](const TPropInfo* q) { return SameText(q->Name, name); });
        if (it != FAll.end())
            *it = p;
        else
            FAll.push_back(p);
    }
    if (FParent) {
        // The parent's entries are copied, since the parent goes on using them, while this class's
        // own are moved in behind them. Afterwards a single list answers for the whole ancestry
        // and FindMethod and FindField need not climb it.
        std::vector<TMethodInfo> methods = FParent->FMethods;
        for (auto& m : FMethods)
            methods.push_back(std::move(m));
        FMethods = std::move(methods);
        std::vector<TFieldInfo> fields = FParent->FFields;
        for (auto& f : FFields)
            fields.push_back(std::move(f));
        FFields = std::move(fields);
    }
}

// ---- the base classes' tables ----------------------------------------------

const TClassInfo& TObject::ClassInfo() {
    // The root of the chain: its null parent is what ends the walks in InheritsFrom and
    // FindDeclared.
    static const TClassInfo info = TClassInfo::Make<TObject>("TObject", nullptr).Build();
    return info;
}

std::string TObject::ClassName() const {
    return ClassType()->Name();
}

bool TObject::InheritsFrom(const TClassInfo& info) const {
    return ClassType()->InheritsFrom(info);
}

const TClassInfo& TPersistent::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TPersistent>("TPersistent", &TObject::ClassInfo()).Build();
    return info;
}

const TClassInfo& TComponent::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TComponent>("TComponent", &TPersistent::ClassInfo())
            // Streams store the name in the object's header line, never as a
            // property; a stored `Name = ...` still reads.
            .String("Name", &TComponent::Name, &TComponent::SetName)
            .StoredWhen([](TComponent*) { return false; })
            .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
            .Build();
    return info;
}

} // namespace vcl
