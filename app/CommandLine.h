// The program's command line: --help and --version, and the options Qt's
// application object takes for itself (-platform, -style, ...), which are
// handed on to it. Anything else is refused before a window is made, so
// a mistyped option fails fast instead of being ignored.
#pragma once

#include <string>
#include <vector>

namespace app {

struct TCommandLine {
    enum EAction { caRun, caHelp, caVersion, caError };
    EAction Action = caRun;
    // For caError: what was wrong, one line, without the program name.
    std::string Message;
    // For caRun: the arguments for Qt's application object, the program name
    // first. Qt reads most of its options only as a name followed by a
    // separate value, so "-platform=offscreen" comes out as "-platform",
    // "offscreen"; given as it was typed, Qt would silently ignore it.
    std::vector<std::string> QtArguments;
};

TCommandLine ParseCommandLine(int Argc, const char* const* Argv);

// The text --help prints, ending in a newline.
std::string HelpText();

} // namespace app
