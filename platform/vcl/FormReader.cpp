/*
 * Applies a parsed form tree to a live root component and cleans up when a step throws. Text and
 * resource input both end in ReadComponent, which runs a fresh Reader for that one tree. The
 * Reader walks the tree depth first, an object's properties before its children, and queues
 * component references until all objects exist; then it resolves them and calls Loaded. Its lists
 * of created objects, loading objects, filled fields and pending references grow along the walk,
 * because Rollback has nothing else to tell it what to undo.
 */
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Strings.h"
#include "platform/vcl/SysUtils.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

// Splits at each dot and keeps empty parts, so the result has at least one element and
// ApplyProperty can take back() without a check. "Font.Height" gives Font and Height.
std::vector<std::string> SplitPath(const std::string& Path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = Path.find('.', start);
        parts.push_back(
            Path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// The article is part of the text, so it drops straight into the error messages below. The last
// return serves a value outside the listed enumerators.
const char* ValueKindText(dfm::ValueKind Kind) {
    switch (Kind) {
    case dfm::ValueKind::Int:
        return "an integer";
    case dfm::ValueKind::Float:
        return "a float";
    case dfm::ValueKind::String:
        return "a string";
    case dfm::ValueKind::Ident:
        return "an identifier";
    case dfm::ValueKind::Set:
        return "a set";
    case dfm::ValueKind::List:
        return "a list";
    case dfm::ValueKind::Binary:
        return "binary data";
    case dfm::ValueKind::Collection:
        return "a collection";
    }
    return "a value";
}

// A failure inside one property: the reader adds line, object and property.
struct PropertyError {
    // The struct has no base class, so a handler for Exception or std::exception does not match
    // it; ReadProperty catches it by its own type.
    std::string Message;
};

class Reader {
public:
    // An instance serves one read: FCreated, FLoaded and FFields stay filled afterwards, and a
    // second read would act on stale entries.
    explicit Reader(TComponent* Root) : FRoot(Root) {}

    void Read(const dfm::Object& Tree) {
        // Taken before ReadRoot, which may name the root, so that Rollback can give the old name
        // back.
        const std::string oldName = FRoot->Name();
        try {
            ReadRoot(Tree);
            ResolveReferences();
            // Loaded may look at any object, so it waits until all are read.
            for (TComponent* c : FLoaded) {
                c->Loaded();
                // Clears the flag where Loaded left it set, so csLoading is off afterwards
                // whatever an override does.
                if (c->ComponentState().Contains(csLoading)) c->SetLoading(false);
            }
        } catch (...) {
            // Reached for any exception type, failures in Loaded included. The rethrow hands the
            // caller the original error.
            Rollback(oldName);
            throw;
        }
    }

private:
    struct Fixup {
        TComponent* Component; // whose property it is (state, messages)
        TObject* Instance;     // the object carrying the property
        const TPropInfo* Prop;
        std::string Path;
        // As spelled in the stream, possibly with the root's name in front; FindTarget takes it
        // apart.
        std::string Target;
        int Line;
    };

    [[noreturn]] static void Fail(int Line, const std::string& Message) {
        throw Exception("Line " + std::to_string(Line) + ": " + Message);
    }

    // An unnamed component is shown by its class, for example <TButton>.
    std::string Where(TComponent* C) const {
        if (!C->Name().empty()) return C->Name();
        return "<" + C->ClassName() + ">";
    }

    void ReadRoot(const dfm::Object& Tree) {
        const TClassInfo* cls = FRoot->ClassType();
        bool classFits = false;
        // The stream may name the root's class or an ancestor of it, so a TForm2 derived from
        // TForm1 can read a TForm1 stream. A stream written for a descendant is refused.
        for (const TClassInfo* c = cls; c; c = c->Parent())
            if (SameText(c->Name(), Tree.className)) classFits = true;
        if (!classFits)
            Fail(Tree.line, "Stream class " + Tree.className + " does not fit " + cls->Name());
        // The flags go up before the first setter runs. The root enters FLoaded first, which puts
        // it at the head of the Loaded calls and lets Rollback clear its flags.
        FRoot->SetLoading(true);
        FRoot->SetReading(true);
        FLoaded.push_back(FRoot);
        if (!Tree.name.empty() && FRoot->Name().empty()) NameRoot(Tree);
        ReadBody(FRoot, Tree, dynamic_cast<TWinControl*>(FRoot));
        FRoot->SetReading(false);
    }

    // A second instance of the same form may not take the name twice among
    // its owner's components; it gets a numbered one as a designer would.
    void NameRoot(const dfm::Object& Tree) {
        TComponent* owner = FRoot->Owner();
        std::string name = Tree.name;
        // With Form1 taken, the loop tries Form1_1, Form1_2 and so on until a name is free.
        // Without an owner there is nothing to clash with and the stream's name is used as it is.
        // The bound on n keeps the search finite.
        for (int n = 1; owner && owner->FindComponent(name) && n < 10000; ++n)
            name = Tree.name + "_" + std::to_string(n);
        try {
            FRoot->SetName(name);
        } catch (const Exception& e) {
            Fail(Tree.line, e.Message());
        }
    }

    // ParentControl is the nearest windowed control around C. When C is windowed itself it takes
    // over for the children; otherwise they get the one passed in, which is null under a root that
    // is no windowed control.
    void ReadBody(TComponent* C, const dfm::Object& Obj, TWinControl* ParentControl) {
        for (const dfm::Property& p : Obj.properties)
            ReadProperty(C, p);
        TWinControl* inner = dynamic_cast<TWinControl*>(C);
        if (!inner) inner = ParentControl;
        for (const dfm::Object& child : Obj.children)
            ReadChild(child, inner);
    }

    void ReadChild(const dfm::Object& Obj, TWinControl* ParentControl) {
        TComponent* c = nullptr;
        if (Obj.kind == dfm::ObjectKind::Inherited) {
            // An ancestor made it already; the stream only changes it.
            c = FRoot->FindComponent(Obj.name);
            if (!c) Fail(Obj.line, "Inherited component " + Obj.name + " not found");
            // The stream's class may be the component's own or a registered ancestor. A class that
            // is not registered passes only when its name equals the component's own.
            if (!SameText(c->ClassName(), Obj.className) &&
                !(GetClass(Obj.className) && c->InheritsFrom(*GetClass(Obj.className))))
                Fail(Obj.line, "Inherited component " + Obj.name + " is not a " + Obj.className);
            c->SetLoading(true);
            c->SetReading(true);
            // Entered in FLoaded but not in FCreated, so Rollback resets its flags and does not
            // delete it.
            FLoaded.push_back(c);
        } else {
            const TClassInfo* cls = GetClass(Obj.className);
            if (!cls)
                Fail(Obj.line, "Class " + Obj.className + " not found (object " + Obj.name + ")");
            if (!cls->Factory()) Fail(Obj.line, "Class " + Obj.className + " cannot be created");
            try {
                // The root must be the owner: Rollback looks for the object among the root's
                // components before it deletes it.
                c = cls->Create(FRoot);
            } catch (const Exception& e) {
                Fail(Obj.line, "Cannot create " + Obj.name + ": " + e.Message());
            }
            // Recorded before the steps that can fail, so a bad name or a throwing setter still
            // gets the object freed.
            FCreated.push_back(c);
            FLoaded.push_back(c);
            c->SetLoading(true);
            c->SetReading(true);
            try {
                c->SetName(Obj.name);
                // The published field is optional; without one the component is still created. A
                // field that was set is noted so that Rollback can null it.
                if (const TFieldInfo* f = FRoot->ClassType()->FindField(Obj.name)) {
                    f->Set(FRoot, c);
                    FFields.push_back(f);
                }
                // Parenting comes before ReadBody, so the property setters already run with the
                // parent in place.
                if (auto* control = dynamic_cast<TControl*>(c); control && ParentControl)
                    control->SetParent(ParentControl);
            } catch (const Exception& e) {
                Fail(Obj.line, "Error creating " + Obj.name + ": " + e.Message());
            }
        }
        ReadBody(c, Obj, ParentControl);
        // Only csReading ends here. csLoading stays on until the Loaded pass in Read, after the
        // references are resolved.
        c->SetReading(false);
    }

    void ReadProperty(TComponent* C, const dfm::Property& P) {
        try {
            ApplyProperty(C, P);
        } catch (const PropertyError& e) {
            Fail(P.line, "Error reading " + Where(C) + "." + P.name + ": " + e.Message);
        } catch (const Exception& e) {
            Fail(P.line, "Error reading " + Where(C) + "." + P.name + ": " + e.Message());
        } catch (const std::exception& e) {
            Fail(P.line, "Error reading " + Where(C) + "." + P.name + ": " + e.what());
        }
    }

    void ApplyProperty(TComponent* C, const dfm::Property& P) {
        std::vector<std::string> path = SplitPath(P.name);
        TObject* obj = C;
        // Stops one part short: the parts before the last must be class properties that hold an
        // object, and the last is the property to set. For Font.Height it runs once and moves obj
        // from C to the font.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const TPropInfo* sub = obj->ClassType()->FindProperty(path[i]);
            if (!sub) throw PropertyError{"Property " + path[i] + " does not exist"};
            if (sub->Kind != tkClass)
                throw PropertyError{"Property " + path[i] + " has no sub-properties"};
            TPersistent* next = sub->GetObject(obj);
            if (!next) throw PropertyError{"Property " + path[i] + " is not assigned"};
            obj = next;
        }
        const std::string& name = path.back();
        // Tested before the property lookup, so a string list needs no published property called
        // Strings.
        if (auto* strings = dynamic_cast<TStrings*>(obj); strings && SameText(name, "Strings")) {
            ReadStrings(strings, P.value);
            return;
        }
        const TPropInfo* prop = obj->ClassType()->FindProperty(name);
        if (!prop) throw PropertyError{"Property " + name + " does not exist"};
        switch (prop->Kind) {
        case tkClass:
            throw PropertyError{"Property " + name + " is an object; set its properties instead"};
        case tkMethod: {
            const auto* ident = P.value.As<dfm::Ident>();
            if (!ident)
                throw PropertyError{std::string("Invalid property value: ") +
                                    ValueKindText(P.value.Kind()) +
                                    " where an event handler name is expected"};
            // The lookup is on the root's class even when the event belongs to a nested object,
            // and the handler is bound to the root instance.
            const TMethodInfo* m = FRoot->ClassType()->FindMethod(ident->name);
            if (!m)
                throw PropertyError{"Event handler " + ident->name + " not found in " +
                                    FRoot->ClassName()};
            // The name comes from the method table, not from the stream, so HandlerName later
            // returns the declared spelling.
            TNotifyEvent code = TNamedHandler{m->Name, m->Bind(FRoot)};
            prop->SetValue(obj, TValue(TMethod{m->Name, std::move(code)}));
            return;
        }
        case tkComponentRef: {
            const auto* ident = P.value.As<dfm::Ident>();
            if (!ident)
                throw PropertyError{std::string("Invalid property value: ") +
                                    ValueKindText(P.value.Kind()) +
                                    " where a component name is expected"};
            // Needs no target, so it is set at once instead of being queued.
            if (SameText(ident->name, "nil")) {
                prop->SetValue(obj, TValue(static_cast<TComponent*>(nullptr)));
                return;
            }
            // The target may come later in the stream.
            FFixups.push_back(Fixup{C, obj, prop, P.name, ident->name, P.line});
            return;
        }
        default:
            // The value goes over by its kind in the stream; whether it fits the property is left
            // to SetValue.
            prop->SetValue(obj, ToValue(P.value));
            return;
        }
    }

    // The As results are dereferenced unchecked because Kind has just named the alternative.
    // Floats narrow to double and strings go from UTF-16 to UTF-8.
    static TValue ToValue(const dfm::Value& V) {
        switch (V.Kind()) {
        case dfm::ValueKind::Int:
            return TValue(*V.As<std::int64_t>());
        case dfm::ValueKind::Float:
            return TValue(static_cast<double>(V.As<dfm::Float>()->value));
        case dfm::ValueKind::String:
            return TValue(dfm::ToUtf8(*V.As<std::u16string>()));
        case dfm::ValueKind::Ident:
            return TValue::Ident(V.As<dfm::Ident>()->name);
        case dfm::ValueKind::Set:
            return TValue::Set(V.As<dfm::Set>()->members);
        case dfm::ValueKind::Binary:
            return TValue(V.As<dfm::Binary>()->bytes);
        case dfm::ValueKind::List:
        case dfm::ValueKind::Collection:
            break;
        }
        throw PropertyError{std::string("Invalid property value: ") + ValueKindText(V.Kind()) +
                            " is not supported here"};
    }

    static void ReadStrings(TStrings* Strings, const dfm::Value& V) {
        const auto* list = V.As<dfm::List>();
        if (!list)
            throw PropertyError{std::string("Invalid property value: ") + ValueKindText(V.Kind()) +
                                " where a list of strings is expected"};
        // Collected in full before SetList, so a bad item raises while the target list is still
        // untouched.
        std::vector<std::string> lines;
        lines.reserve(list->items.size());
        for (const dfm::Value& item : list->items) {
            const auto* s = item.As<std::u16string>();
            if (!s)
                throw PropertyError{std::string("Invalid list item: ") +
                                    ValueKindText(item.Kind()) + " where a string is expected"};
            lines.push_back(dfm::ToUtf8(*s));
        }
        Strings->SetList(std::move(lines));
    }

    TComponent* FindTarget(const std::string& Name) const {
        std::string_view n = Name;
        std::size_t dot = n.find('.');
        if (dot != std::string_view::npos) {
            // "Form1.Thing": only references into this root can be resolved.
            if (!SameText(n.substr(0, dot), FRoot->Name())) return nullptr;
            n = n.substr(dot + 1);
        }
        // The root is not among its own components, so a reference back to it needs this test.
        if (!FRoot->Name().empty() && SameText(n, FRoot->Name())) return FRoot;
        return FRoot->FindComponent(std::string(n));
    }

    void ResolveReferences() {
        for (const Fixup& f : FFixups) {
            TComponent* target = FindTarget(f.Target);
            if (!target)
                Fail(f.Line, "Error reading " + Where(f.Component) + "." + f.Path +
                                 ": Unresolved reference to " + f.Target);
            // ReadChild and ReadRoot cleared csReading when the component's body ended. It is
            // raised again so that the setter sees the same state as during the walk, then put
            // back.
            bool wasReading = f.Component->ComponentState().Contains(csReading);
            f.Component->SetReading(true);
            try {
                f.Prop->SetValue(f.Instance, TValue(target));
            } catch (const Exception& e) {
                f.Component->SetReading(wasReading);
                Fail(f.Line,
                     "Error reading " + Where(f.Component) + "." + f.Path + ": " + e.Message());
            }
            f.Component->SetReading(wasReading);
        }
        FFixups.clear();
    }

    void Rollback(const std::string& OldName) {
        // Fields go first, while the objects still exist, so that none is left pointing at a freed
        // one. Errors are swallowed here and at the name below, so cleanup goes on and the
        // original exception survives.
        for (const TFieldInfo* f : FFields) {
            try {
                f->Set(FRoot, nullptr);
            } catch (...) {
            }
        }
        // Newest first, so children go before their parents; skip anything
        // that an earlier deletion took with it.
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
            // Asked again for each object, since the delete before it may have changed the list.
            const auto& owned = FRoot->Components();
            if (std::find(owned.begin(), owned.end(), *it) != owned.end()) delete *it;
        }
        for (TComponent* c : FLoaded) {
            // Created objects are gone by now, so their pointers are compared but not followed.
            // The root and inherited components live on and get their flags cleared.
            if (c != FRoot && std::find(FCreated.begin(), FCreated.end(), c) != FCreated.end())
                continue;
            c->SetReading(false);
            c->SetLoading(false);
        }
        if (FRoot->Name() != OldName) {
            try {
                FRoot->SetName(OldName);
            } catch (...) {
            }
        }
    }

    TComponent* FRoot;
    std::vector<TComponent*> FCreated;
    std::vector<TComponent*> FLoaded;
    std::vector<const TFieldInfo*> FFields;
    std::vector<Fixup> FFixups;
};

} // namespace

std::string HandlerName(const TNotifyEvent& Event) {
    // target matches the exact stored type, so a TNamedHandler wrapped inside another callable
    // yields an empty name.
    if (const auto* named = Event.target<TNamedHandler>()) return named->Name;
    return {};
}

void ReadComponent(TComponent* Root, const dfm::Object& Tree) {
    if (!Root) throw Exception("No component to read into");
    Reader(Root).Read(Tree);
}

void ReadComponentText(TComponent* Root, std::string_view Text) {
    // TPF0 is the signature at the start of a binary form. Testing it here gives a clear message
    // where the parser would report a syntax error.
    if (Text.size() >= 4 && Text.substr(0, 4) == "TPF0")
        throw Exception("Line 1: Binary form streams are not supported");
    ReadComponent(Root, dfm::ReadText(Text));
}

bool ReadComponentRes(TComponent* Root, const std::string& ResName) {
    win::HRSRC res = win::FindResourceA(nullptr, ResName.c_str(), win::RT_RCDATA);
    // A missing resource is an answer, not an error; problems after this point raise.
    if (!res) return false;
    win::HGLOBAL data = win::LoadResource(nullptr, res);
    win::DWORD size = win::SizeofResource(nullptr, res);
    const void* bytes = win::LockResource(data);
    if (!bytes && size) throw Exception("Resource " + ResName + " cannot be read");
    ReadComponentText(Root, std::string_view(static_cast<const char*>(bytes), size));
    return true;
}

void InitInheritedComponent(TComponent* Instance, const std::string& ResName) {
    if (!ReadComponentRes(Instance, ResName)) throw Exception("Resource " + ResName + " not found");
}

std::string FormResourceName(const std::string& ClassName) {
    std::string r = ClassName;
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

} // namespace vcl
