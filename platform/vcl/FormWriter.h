// Storing live components as a form tree (see FormText.h), the inverse of
// FormReader: what the reader makes of the result is the same set of objects
// with the same property values.
//
// Per object, every published property whose value differs from its default
// is stored, in published order: sub-objects as dotted paths (Font.Height),
// string lists as `Items.Strings`, bitmaps as `Data`, events as the names of
// the handlers they were bound by, references by component name. Children
// follow the properties: the controls a windowed control parents, in their
// order, and at the root also the components it owns that are not controls.
#pragma once

#include "platform/vcl/Classes.h"
#include "platform/vcl/FormText.h"

#include <string>

namespace vcl {

dfm::Object WriteComponent(TComponent* Root);
std::string WriteComponentText(TComponent* Root, dfm::LineBreak LineBreak = dfm::LineBreak::CRLF);

} // namespace vcl
