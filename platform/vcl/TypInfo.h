// Run-time type information: per class one table of published properties
// (what a form stream, a writer or a designer may read and set), plus for
// form classes the published methods (event handlers bound by name) and
// published fields (filled with the component of the same name).
//
// A class builds its table once, in its static ClassInfo():
//
//   const vcl::TClassInfo& TMyBar::ClassInfo() {
//       static const vcl::TClassInfo info =
//           vcl::TClassInfo::Make<TMyBar>("TMyBar", &vcl::TCustomControl::ClassInfo())
//               .Int("Position", &TMyBar::Position, &TMyBar::SetPosition, 0)
//               .Enum("Style", &TMyBar::Style, &TMyBar::SetStyle, {"psA", "psB"}, 0)
//               .Publish("Font")
//               .Build();
//       return info;
//   }
//
// Values are always written through the class's setter, never into fields.
#pragma once

#include "platform/vcl/Classes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace vcl {

enum class TTypeKind {
    tkInteger,     // integral value; may carry identifiers (clBtnFace, RUSSIAN_CHARSET)
    tkEnumeration, // one of a list of names; bool is False/True
    tkSet,         // a subset of a list of element names
    tkString,
    tkFloat,
    tkClass,        // an owned persistent sub-object (Font, Images), read in place
    tkComponentRef, // a reference to another component, streamed by name
    tkMethod,       // an event, bound to a handler by the handler's name
    tkBinary,       // opaque bytes (a bitmap's Data)
};
using enum TTypeKind;

struct TIdent {
    std::string Name;
    friend bool operator==(const TIdent&, const TIdent&) = default;
};
struct TIdentSet {
    std::vector<std::string> Names;
    friend bool operator==(const TIdentSet&, const TIdentSet&) = default;
};
// An event value: the handler's name (empty when not known) and the bound code.
struct TMethod {
    std::string Name;
    TNotifyEvent Code;
    friend bool operator==(const TMethod& a, const TMethod& b) {
        return a.Name == b.Name && static_cast<bool>(a.Code) == static_cast<bool>(b.Code);
    }
};

// A property value in transit between a stream and a setter.
class TValue {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, bool, std::string, TIdent,
                                 TIdentSet, TBytes, TComponent*, TMethod>;
    TValue() = default;
    TValue(std::int64_t v) : V(v) {}
    TValue(int v) : V(static_cast<std::int64_t>(v)) {}
    TValue(double v) : V(v) {}
    TValue(bool v) : V(v) {}
    TValue(std::string v) : V(std::move(v)) {}
    TValue(const char* v) : V(std::string(v)) {}
    TValue(TIdent v) : V(std::move(v)) {}
    TValue(TIdentSet v) : V(std::move(v)) {}
    TValue(TBytes v) : V(std::move(v)) {}
    TValue(TComponent* v) : V(v) {}
    TValue(TMethod v) : V(std::move(v)) {}

    static TValue Ident(std::string name) { return TValue(TIdent{std::move(name)}); }
    static TValue Set(std::vector<std::string> names) {
        return TValue(TIdentSet{std::move(names)});
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(V); }
    template <typename T> bool Is() const { return std::holds_alternative<T>(V); }

    // Each accessor raises Exception when the value holds another kind.
    // AsInt also takes a bool (0/1) or a float with no fraction in range;
    // AsBool also takes the identifiers True/False and 0/1.
    std::int64_t AsInt() const;
    double AsFloat() const; // also an integer
    bool AsBool() const;
    const std::string& AsString() const;
    const std::string& AsIdent() const;
    const std::vector<std::string>& AsSet() const;
    const TBytes& AsBytes() const;
    TComponent* AsComponent() const;
    const TMethod& AsMethod() const;

    // A short readable form, used in error messages and by writers.
    std::string ToString() const;
    const Storage& Data() const { return V; }
    friend bool operator==(const TValue&, const TValue&) = default;

private:
    Storage V;
};

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = tkInteger;
    // Enumeration and set element names: ordinal i is Names[i].
    std::vector<std::string> Names;
    // Integer limits the setter accepts (the C++ type's range).
    std::int64_t MinValue = INT64_MIN;
    std::int64_t MaxValue = INT64_MAX;
    const TIdentMap* IdentMap = nullptr;
    // tkClass: the sub-object's class. tkComponentRef: the required class.
    const TClassInfo* PropClass = nullptr;
    // Nullopt: no default, the value is always stored.
    std::optional<TValue> Default;
    // Declaration order within the whole chain (bases first).
    int Order = 0;

    std::function<TValue(TObject*)> Get;
    // Null for a read-only property (a tkClass property is read in place).
    std::function<void(TObject*, const TValue&)> Set;
    // tkClass: the sub-object, read and written in place.
    std::function<TPersistent*(TObject*)> GetObject;
    // Extra condition for storing (e.g. Font only while ParentFont is off).
    std::function<bool(TObject*)> StoredFn;

    // Reads through the getter; raises for a tkClass property.
    TValue GetValue(TObject* Instance) const;
    // Converts Value to the property's kind (identifier names, integer
    // range, True/False) and calls the setter; raises Exception with the
    // property's name when the value does not fit or the property is
    // read-only.
    void SetValue(TObject* Instance, const TValue& Value) const;
    // Whether a writer stores this property: StoredFn allows it and the
    // value differs from the default (or there is no default).
    bool IsStored(TObject* Instance) const;
};

using TComponentFactory = TComponent* (*)(TComponent* AOwner);

struct TMethodInfo {
    std::string Name;
    std::function<TNotifyEvent(TObject* Instance)> Bind;
};

struct TFieldInfo {
    std::string Name;
    const TClassInfo* FieldClass = nullptr; // may be null (any component)
    // Stores Value in the field; raises when Value is not of the field's class.
    std::function<void(TObject* Instance, TComponent* Value)> Set;
};

template <typename T> class TClassBuilder;

class TClassInfo {
public:
    template <typename T> static TClassBuilder<T> Make(std::string Name, const TClassInfo* Parent);

    const std::string& Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    // Null for a class that cannot be created by the registry.
    TComponentFactory Factory() const { return FFactory; }
    TComponent* Create(TComponent* AOwner) const; // raises when no factory
    bool InheritsFrom(const TClassInfo& Other) const;

    // The published properties of the whole chain, bases first, in order.
    const std::vector<const TPropInfo*>& Properties() const { return FAll; }
    // Case-insensitive; null when not published on this class.
    const TPropInfo* FindProperty(const std::string& Name) const;
    // Also finds properties declared but not published (for republishing).
    const TPropInfo* FindDeclared(const std::string& Name) const;
    const TMethodInfo* FindMethod(const std::string& Name) const;
    const TFieldInfo* FindField(const std::string& Name) const;
    const std::vector<TMethodInfo>& Methods() const { return FMethods; }
    const std::vector<TFieldInfo>& Fields() const { return FFields; }

private:
    template <typename T> friend class TClassBuilder;
    void Finish();

    std::string FName;
    const TClassInfo* FParent = nullptr;
    TComponentFactory FFactory = nullptr;
    std::vector<std::shared_ptr<TPropInfo>> FOwn; // declared here (published or not)
    std::vector<std::string> FPublished;          // names published here, in order
    std::vector<const TPropInfo*> FAll;
    std::vector<TMethodInfo> FMethods; // own and inherited
    std::vector<TFieldInfo> FFields;   // own and inherited
};

namespace detail {
template <typename T> T* Cast(TObject* Instance, const std::string& ClassName) {
    auto* t = dynamic_cast<T*>(Instance);
    if (!t) throw Exception("Object is not a " + ClassName);
    return t;
}
template <typename T> const std::vector<std::string>& EmptyNames() {
    static const std::vector<std::string> names;
    return names;
}
std::int64_t CheckRange(const TPropInfo& P, std::int64_t v);
std::int64_t EnumOrdinal(const TPropInfo& P, const TValue& V);
std::vector<std::string> SetNames(const TPropInfo& P, std::uint32_t Bits);
std::uint32_t SetBits(const TPropInfo& P, const TValue& V);
void CheckPublish(const TClassInfo& Info, const std::string& Name);
} // namespace detail

// Builds a class's table. Each Xxx(...) call declares and publishes one
// property; Declare() variants record a property that only descendants
// publish (with Publish(name)).
template <typename T> class TClassBuilder {
public:
    TClassBuilder(std::string Name, const TClassInfo* Parent)
        : FInfo(std::make_unique<TClassInfo>()) {
        FInfo->FName = std::move(Name);
        FInfo->FParent = Parent;
        if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                      !std::is_abstract_v<T>) {
            FInfo->FFactory = [](TComponent* owner) -> TComponent* { return new T(owner); };
        }
    }

    // Integer (any integral or enum-free numeric C++ type; the setter's type
    // range is enforced).
    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& Int(const std::string& Name, G (C::*Get)() const, void (C2::*Set)(A),
                       std::optional<std::int64_t> Default = std::nullopt,
                       const TIdentMap* Map = nullptr) {
        using V = std::decay_t<A>;
        static_assert(std::is_integral_v<V>, "Int needs an integral setter");
        TPropInfo& p = NewProp(Name, tkInteger);
        p.MinValue = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(std::int64_t))
            p.MaxValue = INT64_MAX;
        else
            p.MaxValue = static_cast<std::int64_t>(std::numeric_limits<V>::max());
        p.IdentMap = Map;
        if (Default) p.Default.emplace(*Default);
        Bind(
            p, Get, Set, [](const G& g) { return TValue(static_cast<std::int64_t>(g)); },
            [&p](const TValue& v) { return static_cast<V>(detail::CheckRange(p, v.AsInt())); });
        return *this;
    }

    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& Bool(const std::string& Name, G (C::*Get)() const, void (C2::*Set)(A),
                        std::optional<bool> Default = std::nullopt) {
        TPropInfo& p = NewProp(Name, tkEnumeration);
        p.Names = {"False", "True"};
        if (Default) p.Default.emplace(TIdent{*Default ? "True" : "False"});
        Bind(
            p, Get, Set, [](const G& g) { return TValue::Ident(g ? "True" : "False"); },
            [](const TValue& v) { return v.AsBool(); });
        return *this;
    }

    // Enumeration: ordinal i of the C++ enum is Names[i].
    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& Enum(const std::string& Name, G (C::*Get)() const, void (C2::*Set)(A),
                        std::vector<std::string> Names, std::optional<int> Default = std::nullopt) {
        using V = std::decay_t<A>;
        TPropInfo& p = NewProp(Name, tkEnumeration);
        p.Names = std::move(Names);
        p.MinValue = 0;
        p.MaxValue = static_cast<std::int64_t>(p.Names.size()) - 1;
        if (Default && *Default >= 0 && *Default <= p.MaxValue)
            p.Default.emplace(TIdent{p.Names[static_cast<std::size_t>(*Default)]});
        Bind(
            p, Get, Set,
            [&p](const G& g) {
                const auto i = static_cast<std::int64_t>(g);
                if (i < 0 || i > p.MaxValue) return TValue(i);
                return TValue::Ident(p.Names[static_cast<std::size_t>(i)]);
            },
            [&p](const TValue& v) { return static_cast<V>(detail::EnumOrdinal(p, v)); });
        return *this;
    }

    // Set: the getter/setter work on a TSet<E>; element i is Names[i].
    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& Set(const std::string& Name, G (C::*Get)() const, void (C2::*Set)(A),
                       std::vector<std::string> Names,
                       std::optional<std::vector<std::string>> Default = std::nullopt) {
        using V = std::decay_t<A>;
        TPropInfo& p = NewProp(Name, tkSet);
        p.Names = std::move(Names);
        if (Default) p.Default.emplace(TIdentSet{*Default});
        Bind(
            p, Get, Set, [&p](const G& g) { return TValue::Set(detail::SetNames(p, g.Bits())); },
            [&p](const TValue& v) { return V::FromBits(detail::SetBits(p, v)); });
        return *this;
    }

    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& String(const std::string& Name, G (C::*Get)() const, void (C2::*Set)(A),
                          std::optional<std::string> Default = std::nullopt) {
        TPropInfo& p = NewProp(Name, tkString);
        if (Default) p.Default.emplace(*Default);
        Bind(
            p, Get, Set, [](const G& g) { return TValue(std::string(g)); },
            [](const TValue& v) -> const std::string& { return v.AsString(); });
        return *this;
    }

    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& Float(const std::string& Name, G (C::*Get)() const, void (C2::*Set)(A),
                         std::optional<double> Default = std::nullopt) {
        TPropInfo& p = NewProp(Name, tkFloat);
        if (Default) p.Default.emplace(*Default);
        Bind(
            p, Get, Set, [](const G& g) { return TValue(static_cast<double>(g)); },
            [](const TValue& v) { return static_cast<std::decay_t<A>>(v.AsFloat()); });
        return *this;
    }

    // An owned sub-object (Font, Images). The stream reads its properties in
    // place through the getter; Set (optional) takes a replacement to Assign.
    template <typename C, typename S>
    TClassBuilder& Object(const std::string& Name, S* (C::*Get)() const,
                          const TClassInfo* SubClass) {
        TPropInfo& p = NewProp(Name, tkClass);
        p.PropClass = SubClass;
        p.GetObject = [Get, cls = FInfo->FName](TObject* o) -> TPersistent* {
            return (detail::Cast<T>(o, cls)->*Get)();
        };
        return *this;
    }

    // A reference to another component; the setter receives it only when it
    // is of the setter's class (null clears).
    template <typename C, typename G, typename C2, typename A>
    TClassBuilder& Ref(const std::string& Name, G* (C::*Get)() const, void (C2::*Set)(A*),
                       const TClassInfo* RefClass = nullptr) {
        TPropInfo& p = NewProp(Name, tkComponentRef);
        p.PropClass = RefClass;
        p.Default.emplace(static_cast<TComponent*>(nullptr));
        Bind(
            p, Get, Set, [](G* g) { return TValue(static_cast<TComponent*>(g)); },
            [prop = Name](const TValue& v) {
                TComponent* c = v.AsComponent();
                A* a = c ? dynamic_cast<A*>(c) : nullptr;
                if (c && !a)
                    throw Exception("Invalid property value: " + c->Name() + " for " + prop);
                return a;
            });
        return *this;
    }

    // An event (TNotifyEvent) with getter and setter of the event.
    template <typename C, typename G, typename C2>
    TClassBuilder& Event(const std::string& Name, G (C::*Get)() const,
                         void (C2::*Set)(TNotifyEvent)) {
        TPropInfo& p = NewProp(Name, tkMethod);
        Bind(
            p, Get, Set,
            [](const G& g) {
                return TValue(TMethod{"", g});
            },
            [](const TValue& v) { return v.AsMethod().Code; });
        p.StoredFn = [Get, cls = FInfo->FName](TObject* o) {
            return static_cast<bool>((detail::Cast<T>(o, cls)->*Get)());
        };
        return *this;
    }

    // An event held in a public TNotifyEvent member (OnClick, OnChange).
    template <typename C> TClassBuilder& Event(const std::string& Name, TNotifyEvent C::*Field) {
        TPropInfo& p = NewProp(Name, tkMethod);
        const std::string cls = FInfo->FName;
        p.Get = [Field, cls](TObject* o) {
            return TValue(TMethod{"", detail::Cast<T>(o, cls)->*Field});
        };
        p.Set = [Field, cls](TObject* o, const TValue& v) {
            detail::Cast<T>(o, cls)->*Field = v.AsMethod().Code;
        };
        p.StoredFn = [Field, cls](TObject* o) {
            return static_cast<bool>(detail::Cast<T>(o, cls)->*Field);
        };
        return *this;
    }

    // Opaque bytes: getter writes them, setter reads them.
    template <typename C, typename C2, typename A>
    TClassBuilder& Binary(const std::string& Name, TBytes (C::*Get)() const, void (C2::*Set)(A)) {
        TPropInfo& p = NewProp(Name, tkBinary);
        Bind(
            p, Get, Set, [](TBytes g) { return TValue(std::move(g)); },
            [](const TValue& v) -> const TBytes& { return v.AsBytes(); });
        return *this;
    }

    // The property declared last is kept out of this class's published list:
    // descendants may publish it with Publish(name).
    TClassBuilder& Unpublished() {
        if (!FInfo->FPublished.empty()) FInfo->FPublished.pop_back();
        return *this;
    }
    // Extra storing condition for the property declared last.
    TClassBuilder& StoredWhen(std::function<bool(T*)> Fn) {
        std::string cls = FInfo->FName;
        FInfo->FOwn.back()->StoredFn = [Fn, cls](TObject* o) {
            return Fn(detail::Cast<T>(o, cls));
        };
        return *this;
    }
    // Publishes a property that a base class declared but left unpublished.
    // Raises at build time when no base declares it.
    TClassBuilder& Publish(const std::string& Name);

    // Form classes: an event handler the stream can bind by name.
    template <typename C>
    TClassBuilder& Method(const std::string& Name, void (C::*Handler)(TObject*)) {
        std::string cls = FInfo->FName;
        FInfo->FMethods.push_back(TMethodInfo{Name, [Handler, cls](TObject* o) -> TNotifyEvent {
                                                  C* c = detail::Cast<T>(o, cls);
                                                  return [c, Handler](TObject* s) {
                                                      (c->*Handler)(s);
                                                  };
                                              }});
        return *this;
    }
    // Form classes: a field the stream fills with the component of that name.
    template <typename C, typename F>
    TClassBuilder& Field(const std::string& Name, F* C::*Member,
                         const TClassInfo* FieldClass = nullptr) {
        std::string cls = FInfo->FName;
        std::string field = Name;
        FInfo->FFields.push_back(
            TFieldInfo{Name, FieldClass, [Member, cls, field](TObject* o, TComponent* v) {
                           F* f = v ? dynamic_cast<F*>(v) : nullptr;
                           if (v && !f) throw Exception("Field " + field + " has another class");
                           detail::Cast<T>(o, cls)->*Member = f;
                       }});
        return *this;
    }

    TClassInfo Build();

private:
    // The property lives as long as the class table, so the converters may
    // keep a reference to it.
    TPropInfo& NewProp(const std::string& Name, TTypeKind Kind) {
        auto p = std::make_shared<TPropInfo>();
        p->Name = Name;
        p->Kind = Kind;
        FInfo->FOwn.push_back(p);
        FInfo->FPublished.push_back(Name);
        return *p;
    }

    // Wires a property to its accessors: Out turns what the getter returns
    // into a TValue, In turns a TValue into the setter's argument. The
    // instance is checked to be a T first.
    template <typename Getter, typename Setter, typename Out, typename In>
    void Bind(TPropInfo& P, Getter Get, Setter Set, Out ToValue, In FromValue) {
        const std::string cls = FInfo->FName;
        P.Get = [Get, cls, ToValue](TObject* o) {
            return ToValue((detail::Cast<T>(o, cls)->*Get)());
        };
        P.Set = [Set, cls, FromValue](TObject* o, const TValue& v) {
            (detail::Cast<T>(o, cls)->*Set)(FromValue(v));
        };
    }

    std::unique_ptr<TClassInfo> FInfo;
};

template <typename T>
TClassBuilder<T> TClassInfo::Make(std::string Name, const TClassInfo* Parent) {
    return TClassBuilder<T>(std::move(Name), Parent);
}

template <typename T> TClassBuilder<T>& TClassBuilder<T>::Publish(const std::string& Name) {
    detail::CheckPublish(*FInfo, Name);
    FInfo->FPublished.push_back(Name);
    return *this;
}
template <typename T> TClassInfo TClassBuilder<T>::Build() {
    FInfo->Finish();
    return std::move(*FInfo);
}

} // namespace vcl
