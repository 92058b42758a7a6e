// Tree -> form text, in the framework's own layout.
#pragma once

#include "platform/vcl/FormTree.h"

#include <string>

namespace vcl::dfm {

enum class LineBreak { CRLF, LF };

// Writes in the framework's layout: two spaces per level, strings over 64
// characters broken into `+` continued lines, binary blocks as lines of 64 hex
// digits. CRLF by default, the line end such files are saved with. Raises if
// the tree holds something the text cannot spell (a bad identifier, a float
// that is not finite, nesting deeper than kMaxDepth).
std::string WriteText(const Object& root, LineBreak lineBreak = LineBreak::CRLF);

} // namespace vcl::dfm
