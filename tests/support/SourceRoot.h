// Where the tests find the committed files they compare with: PD_SOURCE and
// PD_CORPUS in the environment (CTest sets both), else the tree the tests were
// built from, so a test program run by hand finds them too.
#pragma once

#include <filesystem>

namespace testsupport {

// The source tree's root.
std::filesystem::path SourceRoot();

// The BMP and form-file corpora (tests/data/corpus).
std::filesystem::path CorpusRoot();

} // namespace testsupport
