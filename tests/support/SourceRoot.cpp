/*
 * Resolves each root from its environment variable, else from a default path.
 */
#include "tests/support/SourceRoot.h"

#include <cstdlib>

namespace testsupport {

namespace {

std::filesystem::path FromEnvironment(const char* Name, const std::filesystem::path& Otherwise) {
    const char* value = std::getenv(Name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::filesystem::path(value) : Otherwise;
}

} // namespace

std::filesystem::path SourceRoot() {
    return FromEnvironment("PD_SOURCE", PD_SOURCE_DIR);
}

std::filesystem::path CorpusRoot() {
    // Without PD_CORPUS, a PD_SOURCE override moves the corpus too.
    return FromEnvironment("PD_CORPUS", SourceRoot() / "tests" / "data" / "corpus");
}

} // namespace testsupport
