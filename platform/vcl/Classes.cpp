#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vcl {

namespace {

std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool IsValidIdent(const std::string& s) {
    if (s.empty()) return false;
    auto first = static_cast<unsigned char>(s[0]);
    if (!(std::isalpha(first) || first == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u == '_';
    });
}

} // namespace

// ---- TObject / TPersistent ------------------------------------------------

const TClassInfo& TObject::ClassInfo() {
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

void TPersistent::Assign(TPersistent* Source) {
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    std::string from = Source ? Source->ClassName() : "nil";
    throw Exception("Cannot assign a " + from + " to a " + ClassName());
}

// ---- TComponent -----------------------------------------------------------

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

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TComponent::ClassInfo()};
} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Tell everyone linked to us while our list is unwound one by one, so a
    // receiver that unlinks itself in Notification does not upset the loop.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& theirs = other->FFreeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Component(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::SetName(const std::string& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw Exception("'" + NewName + "' is not a valid component name");
    if (FOwner && !NewName.empty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        if (other && other != this)
            throw Exception("A component named " + NewName + " already exists");
    }
    FName = NewName;
}

void TComponent::SetReading(bool Value) {
    if (Value)
        Include(csReading);
    else
        Exclude(csReading);
}

void TComponent::SetLoading(bool Value) {
    if (Value)
        Include(csLoading);
    else
        Exclude(csLoading);
}

void TComponent::SetDesigning(bool Value) {
    if (Value)
        Include(csDesigning);
    else
        Exclude(csDesigning);
    for (TComponent* c : FComponents)
        c->SetDesigning(Value);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Watched even when both share an owner: either may leave the owner
    // later, and the owner's word would then no longer reach it.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
    Include(csFreeNotification);
    AComponent->Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                        FFreeNotifies.end());
    auto& theirs = AComponent->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner == this) return;
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
        throw Exception("A component named " + AComponent->FName + " already exists");
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    Remove(AComponent);
    Notification(AComponent, opRemove);
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent),
                      FComponents.end());
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // The component's destructor removes it from this list and tells the
        // remaining components.
        delete c;
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // A component that only leaves its owner lives on: links to it keep
    // their watch, so they still hear when it is finally destroyed.
    if (Operation == opRemove && AComponent && AComponent->ComponentState().Contains(csDestroying))
        RemoveFreeNotification(AComponent);
    // Copy: a receiver may free or move components while being told.
    std::vector<TComponent*> list = FComponents;
    for (TComponent* c : list) {
        if (c == AComponent) continue;
        if (std::find(FComponents.begin(), FComponents.end(), c) == FComponents.end()) continue;
        c->Notification(AComponent, Operation);
    }
}

void TComponent::Loaded() {
    Exclude(csLoading);
}

// ---- class registry -------------------------------------------------------

namespace {

struct Registry {
    std::map<std::string, const TClassInfo*> classes; // lower-case name
    std::vector<std::string> pages;
    std::map<std::string, std::vector<const TClassInfo*>> palette;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

} // namespace

void RegisterClass(const TClassInfo& Info) {
    auto& r = TheRegistry();
    auto key = Lower(Info.Name());
    auto it = r.classes.find(key);
    if (it != r.classes.end()) {
        if (it->second == &Info) return;
        throw Exception("A class named " + Info.Name() + " already exists");
    }
    r.classes.emplace(key, &Info);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> Infos) {
    for (const TClassInfo* i : Infos)
        if (i) RegisterClass(*i);
}

const TClassInfo* GetClass(const std::string& Name) {
    auto& r = TheRegistry();
    auto it = r.classes.find(Lower(Name));
    return it == r.classes.end() ? nullptr : it->second;
}

const TClassInfo& FindClass(const std::string& Name) {
    const TClassInfo* info = GetClass(Name);
    if (!info) throw Exception("Class " + Name + " not found");
    return *info;
}

void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Infos) {
    auto& r = TheRegistry();
    if (std::find(r.pages.begin(), r.pages.end(), Page) == r.pages.end()) r.pages.push_back(Page);
    auto& list = r.palette[Page];
    for (const TClassInfo* i : Infos) {
        if (!i) continue;
        RegisterClass(*i);
        if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
    }
}

std::vector<const TClassInfo*> PaletteClasses(const std::string& Page) {
    auto& r = TheRegistry();
    auto it = r.palette.find(Page);
    return it == r.palette.end() ? std::vector<const TClassInfo*>{} : it->second;
}

std::vector<std::string> PalettePages() {
    return TheRegistry().pages;
}

} // namespace vcl
