// The object model of the framework: TObject, TPersistent and TComponent
// (ownership, names, component state, removal notification) and the
// notify-event type. Classes made by name and the palette are in
// ClassRegistry.h.
#pragma once

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TObject;
class TPersistent;
class TComponent;

// Maps identifiers to integers for integer properties (colours, charsets,
// cursors). Both directions return false when there is no match.
struct TIdentMap {
    bool (*IdentToInt)(const std::string& Ident, std::int64_t& Value) = nullptr;
    bool (*IntToIdent)(std::int64_t Value, std::string& Ident) = nullptr;
};

class TClassInfo;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Every class that has its own class info declares it with this macro in its
// public section and defines `const vcl::TClassInfo& T::ClassInfo()` (usually
// built with TClassInfo::Make<T>, see TypInfo.h). A class without its own
// info reports the nearest base's name and properties.
#define VCL_CLASSINFO()                                                                            \
    static const ::vcl::TClassInfo& ClassInfo();                                                   \
    const ::vcl::TClassInfo* ClassType() const override {                                          \
        return &ClassInfo();                                                                       \
    }

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassInfo& ClassInfo();
    virtual const TClassInfo* ClassType() const { return &ClassInfo(); }
    std::string ClassName() const;
    // True when this object's class is `info` or derives from it.
    bool InheritsFrom(const TClassInfo& info) const;
};

class TPersistent : public TObject {
public:
    VCL_CLASSINFO()

    // Copies Source into this object. The base asks Source's AssignTo and
    // raises "Cannot assign a <Source class> to a <this class>" when neither
    // side knows how (Source null reads as "nil").
    virtual void Assign(TPersistent* Source);

protected:
    // Lets a source that knows its target's class do the copy; the base raises.
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source);
};

enum TComponentStateFlag {
    csLoading, // between the start of reading a stream and Loaded
    csReading, // while a stream sets this component's properties
    csWriting,
    csDestroying, // the destructor has started
    csDesigning,  // the component lives in a designer
    csFreeNotification,
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    VCL_CLASSINFO()

    explicit TComponent(TComponent* AOwner);
    // Frees the owned components, newest first; then every component that
    // asked for FreeNotification, the owner and the owner's other components
    // receive Notification(this, opRemove). Receivers get the call while the
    // base part of this object is still alive; they should only compare the
    // pointer or unlink from it (the derived parts have already gone).
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Component(int Index) const;
    int ComponentIndex() const;
    // Case-insensitive search among the owned components; null when absent.
    TComponent* FindComponent(const std::string& AName) const;

    const std::string& Name() const { return FName; }
    // An empty name or a valid identifier that no other component of the
    // owner uses (case-insensitive); anything else raises Exception.
    virtual void SetName(const std::string& NewName);

    TComponentState ComponentState() const { return FComponentState; }

    // Used by the stream reader (and a designer) to mark the phases of
    // loading. csLoading is cleared by Loaded, csReading by SetReading(false).
    void SetReading(bool Value);
    void SetLoading(bool Value);
    void SetDesigning(bool Value);

    // AComponent receives Notification(this, opRemove) when this component
    // goes, and this one is told when AComponent goes. Components with the
    // same owner are told through the owner anyway.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    // Called once after the whole stream has been applied; clears csLoading.
    virtual void Loaded();

    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }

protected:
    // Overrides must call the base: it forwards the notice to every owned
    // component and drops a free-notification link to a component that goes.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    void Include(TComponentStateFlag Flag) { FComponentState.Include(Flag); }
    void Exclude(TComponentStateFlag Flag) { FComponentState.Exclude(Flag); }
    void SetComponentState(TComponentState State) { FComponentState = State; }
    // Marks csDestroying; derived destructors call it first so that setters
    // reached while tearing down can tell.
    void Destroying() { Include(csDestroying); }
    // Deletes every owned component, newest first.
    void DestroyComponents();

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void NotifyRemoval(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    TComponentState FComponentState;
    std::intptr_t FTag = 0;
};

} // namespace vcl
