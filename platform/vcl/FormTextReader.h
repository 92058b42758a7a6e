// Form text -> tree. Bytes 0x80..0xFF between quotes are taken as
// windows-1252, the code page such files were saved in. `$` hex spells an
// integer up to INT64_MAX and never wraps to a negative one. Keywords (object,
// inherited, inline, end, item) match without regard to case.
//
// Every error raises vcl::Exception with a message that starts "Line N: " and
// names the object and property where there is one.
#pragma once

#include "platform/vcl/FormTree.h"

#include <string_view>

namespace vcl::dfm {

// Reads one root object; nothing but white space may follow its `end`.
Object ReadText(std::string_view text);

} // namespace vcl::dfm
