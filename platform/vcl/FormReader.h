// Applying a form tree (see FormText.h) to live components.
//
// The root of the tree is the given component (usually a form). Every nested
// object is created through the class registry, owned by the root, parented
// to the nearest enclosing windowed control, and stored in the root's
// published field of the same name. Each object is marked csLoading and
// csReading while its properties are applied in stream order through the
// setters; `Font.Height`-style paths walk into owned sub-objects, and
// `Items.Strings` fills a string list. Events are bound to the root's
// published handlers by name. Component references are resolved after the
// whole tree is read, then every object gets Loaded, the root first.
//
// Any failure raises vcl::Exception whose message starts "Line N: " and names
// the object and property where there is one. A failed read leaves nothing
// behind: the objects it created are freed and the fields it filled are
// cleared again.
#pragma once

#include "platform/vcl/Classes.h"
#include "platform/vcl/FormText.h"

#include <string>
#include <string_view>

namespace vcl {

// A handler bound by a form stream keeps the name it was bound by, so that a
// writer can store it again (std::function::target<TNamedHandler>()).
struct TNamedHandler {
    std::string Name;
    TNotifyEvent Code;
    void operator()(TObject* Sender) const { Code(Sender); }
};

// The handler name of an event value, empty when it was not bound by name.
std::string HandlerName(const TNotifyEvent& Event);

void ReadComponent(TComponent* Root, const dfm::Object& Tree);
// Parses Text (syntax errors raise with their line) and applies it.
void ReadComponentText(TComponent* Root, std::string_view Text);
// Reads the program's RT_RCDATA resource ResName; false when there is none.
bool ReadComponentRes(TComponent* Root, const std::string& ResName);
// Like ReadComponentRes, but a missing resource raises "Resource X not found".
// Derived form classes call this from their constructor body, once the
// object is complete enough for its fields and handlers to be bound.
void InitInheritedComponent(TComponent* Instance, const std::string& ResName);
// The resource name of a form class: its class name upper-cased
// ("TForm1" -> "TFORM1").
std::string FormResourceName(const std::string& ClassName);

} // namespace vcl
