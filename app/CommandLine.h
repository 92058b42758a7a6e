// The program's command line: --help and --version, and the options Qt's
// application object takes for itself (-platform, -style, ...), which are
// left in place for it. Anything else is refused before a window is made, so
// a mistyped option fails fast instead of being ignored.
#pragma once

#include <string>

namespace app {

struct TCommandLine {
    enum EAction { caRun, caHelp, caVersion, caError };
    EAction Action = caRun;
    // For caError: what was wrong, one line, without the program name.
    std::string Message;
};

TCommandLine ParseCommandLine(int Argc, const char* const* Argv);

// The text --help prints, ending in a newline.
std::string HelpText();

} // namespace app
