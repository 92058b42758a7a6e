// Which common-controls module the running program gets depends on its
// manifest (resource type 24, id 1): version 6 only when the manifest names
// a dependency on "Microsoft.Windows.Common-Controls" with major version 6.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win {

// True when the manifest XML declares a dependentAssembly whose
// assemblyIdentity has name "Microsoft.Windows.Common-Controls" and a version
// whose major part is 6. Malformed XML declares nothing.
bool ManifestRequestsCommonControls6(std::string_view xml);

namespace testing {
// Use this text instead of the compiled-in manifest (nullopt: back to the
// compiled-in one). Takes effect at the next decision, see ResetModules.
void SetManifestOverride(std::optional<std::string> xml);
// Forget loaded modules and the common-controls decision, so the next
// LoadLibraryA("comctl32.dll") reads the manifest again. Handles and routine
// pointers obtained before stay callable but modules are loaded afresh.
void ResetModules();
} // namespace testing

} // namespace win
