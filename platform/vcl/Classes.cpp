/*
 * Implements assignment between persistent objects and the ownership tree of components. Owners
 * hold their children in a list and delete them on destruction, while free-notification links
 * connect components across owners. Both routes end in Notification, which passes a notice down
 * the owned subtree so that holders can drop their pointers. The destructor depends on order: the
 * destroying flag first, then linked components, then children, and the owner last.
 */
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vcl {

namespace {

// Accepts letters, digits and underscores with no leading digit: "Edit1" passes, "1Edit" and the
// empty string do not.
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

void TPersistent::Assign(TPersistent* Source) {
    if (Source) {
        // The source gets the second chance to copy. If it doesn't override AssignTo, the base
        // version calls back to this object's AssignError, so the message still names source and
        // target the right way round.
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

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Has to come first: Notification drops free-notification links only for a component that
    // already carries csDestroying.
    Destroying();
    // Tell everyone linked to us while our list is unwound one by one, so a
    // receiver that unlinks itself in Notification does not upset the loop.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& theirs = other->FFreeNotifies;
        // The link is cut on the other side before the call, so the other component's own
        // destructor won't later reach this freed object.
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // Children are gone by now. RemoveComponent takes this object off the owner's list before
    // notifying, so the notice goes only to the remaining siblings and their subtrees.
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
        // Finding itself is allowed, so a change of case alone, such as "Edit1" to "edit1",
        // succeeds.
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
    // Recurses through the whole owned subtree. Insertion doesn't copy the flag, so components
    // added later need their own call.
    for (TComponent* c : FComponents)
        c->SetDesigning(Value);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Watched even when both share an owner: either may leave the owner
    // later, and the owner's word would then no longer reach it.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
        return;
    // Links are mutual: each list holds the other component. That is why checking one list for
    // duplicates is enough.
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
    // The name is checked before the old owner lets go, so a clash raises with both owners
    // unchanged.
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
        throw Exception("A component named " + AComponent->FName + " already exists");
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    // Clears FOwner before anyone is told, so a receiver that calls RemoveComponent again returns
    // at the guard above.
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
        // Reads the back afresh on each pass because one deletion may lead to others. The loop
        // ends only because each destructor shrinks the list through RemoveComponent.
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
        // An entry in the copy may already be freed, so its pointer is only compared with the live
        // list and not dereferenced until it is found there.
        if (std::find(FComponents.begin(), FComponents.end(), c) == FComponents.end()) continue;
        c->Notification(AComponent, Operation);
    }
}

void TComponent::Loaded() {
    Exclude(csLoading);
}

} // namespace vcl
