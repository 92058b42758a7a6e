/*
 * Turns a live component and what it owns into a dfm::Object tree, and on request into form text.
 * Starting at the root, a stored component gets a header, then its stored properties, then its
 * children, and joins its parent's node once complete. Sub-objects are flattened into dotted
 * property names on the same node. Ownership by the root decides which components are stored.
 */
#include "platform/vcl/FormWriter.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Strings.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>

namespace vcl {

namespace {

class Writer {
public:
    explicit Writer(TComponent* Root) : FRoot(Root) {}

    dfm::Object WriteRoot() {
        dfm::Object obj = Header(FRoot);
        WriteProperties(obj, FRoot, "");
        WriteChildren(obj, FRoot, true);
        return obj;
    }

private:
    // Kind and index keep their defaults, so components come out as plain `object` without `[n]`.
    static dfm::Object Header(TComponent* C) {
        dfm::Object obj;
        obj.name = C->Name();
        obj.className = C->ClassName();
        return obj;
    }

    // Stores controls under their parent and, for the root alone, the owned components that have
    // no parent. A button on a panel is thus stored in the panel's node and skipped in the second
    // loop, even though the root owns both.
    void WriteChildren(dfm::Object& Obj, TComponent* C, bool IsRoot) {
        if (auto* w = dynamic_cast<TWinControl*>(C)) {
            // A control with another owner is passed over together with the controls inside it.
            for (TControl* child : w->ControlList())
                if (child->Owner() == FRoot) WriteChild(Obj, child);
        }
        if (!IsRoot) return;
        for (TComponent* owned : FRoot->Components()) {
            auto* control = dynamic_cast<TControl*>(owned);
            // Parented controls were stored with their parents.
            if (control && control->Parent()) continue;
            WriteChild(Obj, owned);
        }
    }

    void WriteChild(dfm::Object& Obj, TComponent* C) {
        // What a nameless control parents is dropped with it, since the root's second loop skips
        // parented controls.
        if (C->Name().empty()) return; // cannot be read back under a name
        dfm::Object child = Header(C);
        WriteProperties(child, C, "");
        WriteChildren(child, C, false);
        Obj.children.push_back(std::move(child));
    }

    void WriteProperties(dfm::Object& Obj, TObject* Instance, const std::string& Prefix) {
        for (const TPropInfo* p : Instance->ClassType()->Properties()) {
            if (!p->IsStored(Instance)) continue;
            const std::string name = Prefix + p->Name;
            switch (p->Kind) {
            case tkClass: {
                TPersistent* sub = p->GetObject ? p->GetObject(Instance) : nullptr;
                if (!sub) break;
                // Tested before the general case so that the lines go out as one list, such as
                // `Items.Strings`, rather than as properties of the list object.
                if (auto* strings = dynamic_cast<TStrings*>(sub)) {
                    if (strings->Count() == 0) break;
                    dfm::List list;
                    list.items.resize(strings->List().size());
                    for (std::size_t i = 0; i < list.items.size(); ++i)
                        list.items[i].data.emplace<std::u16string>(
                            dfm::FromUtf8(strings->List()[i]));
                    Add(Obj, name + ".Strings", dfm::Value(std::move(list)));
                    break;
                }
                // An empty picture is what a new bitmap holds anyway.
                if (auto* bmp = dynamic_cast<TBitmap*>(sub); bmp && bmp->Empty()) break;
                // Recursion with the longer prefix: `Font` holding `Height` yields `Font.Height`
                // on this same node.
                WriteProperties(Obj, sub, name + ".");
                break;
            }
            case tkMethod: {
                std::string handler = HandlerName(p->GetValue(Instance).AsMethod().Code);
                // A handler set in code has no name a stream could bind again.
                if (!handler.empty()) Add(Obj, name, dfm::Value(dfm::Ident{handler}));
                break;
            }
            case tkComponentRef: {
                TComponent* target = p->GetValue(Instance).AsComponent();
                if (!target || target->Name().empty()) break;
                // The root and the components it owns go by their bare name. Another is written
                // with its owner, such as `Form1.Thing`, and is left out when it has no owner or
                // the owner has no name.
                std::string ref = target->Name();
                if (target != FRoot && target->Owner() != FRoot) {
                    if (!target->Owner() || target->Owner()->Name().empty()) break;
                    ref = target->Owner()->Name() + "." + ref;
                }
                Add(Obj, name, dfm::Value(dfm::Ident{ref}));
                break;
            }
            default:
                Add(Obj, name, ToDfm(*p, p->GetValue(Instance)));
                break;
            }
        }
    }

    static void Add(dfm::Object& Obj, std::string Name, dfm::Value Value) {
        dfm::Property prop;
        prop.name = std::move(Name);
        prop.value = std::move(Value);
        Obj.properties.push_back(std::move(prop));
    }

    // Chooses by what the value holds at run time, not by the property's declared kind. An integer
    // becomes an identifier when the map has a name for it and stays a number otherwise.
    static dfm::Value ToDfm(const TPropInfo& P, const TValue& V) {
        const TValue::Storage& d = V.Data();
        if (auto* i = std::get_if<std::int64_t>(&d)) {
            std::string ident;
            if (P.IdentMap && P.IdentMap->IntToIdent && P.IdentMap->IntToIdent(*i, ident))
                return dfm::Value(dfm::Ident{ident});
            return dfm::Value(*i);
        }
        // Without a kept spelling or a type letter, the text writer derives the digits from the
        // value.
        if (auto* f = std::get_if<double>(&d))
            return dfm::Value(dfm::Float{static_cast<long double>(*f), {}});
        if (auto* b = std::get_if<bool>(&d)) return dfm::Value(dfm::Ident{*b ? "True" : "False"});
        if (auto* s = std::get_if<std::string>(&d)) return dfm::Value(dfm::FromUtf8(*s));
        if (auto* id = std::get_if<TIdent>(&d)) return dfm::Value(dfm::Ident{id->Name});
        if (auto* set = std::get_if<TIdentSet>(&d)) return dfm::Value(dfm::Set{set->Names});
        if (auto* bytes = std::get_if<TBytes>(&d)) return dfm::Value(dfm::Binary{*bytes});
        throw Exception("Property " + P.Name + " holds " + V.ToString() +
                        ", which a stream cannot store");
    }

    TComponent* FRoot;
};

} // namespace

dfm::Object WriteComponent(TComponent* Root) {
    if (!Root) throw Exception("No component to write");
    return Writer(Root).WriteRoot();
}

std::string WriteComponentText(TComponent* Root, dfm::LineBreak LineBreak) {
    return dfm::WriteText(WriteComponent(Root), LineBreak);
}

} // namespace vcl
