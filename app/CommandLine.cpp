/*
 * Sorts the program's arguments, left to right, into one TCommandLine that tells the caller to
 * run, print something or report an error. Options found in the two Qt tables are collected for Qt
 * in a uniform form: one dash, with a value as a separate entry. The first help, version or faulty
 * argument ends the parse at once, so whatever follows it is not looked at.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {
namespace {

// Qt's own options (application object, GUI application object and the X11
// platform plugin), which Qt removes from the arguments when it starts.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "geometry",
    "qwindowicon",     "icon",
    "qwindowtitle",    "title",
    "display",         "name",
    "session",         "style",
    "stylesheet",      "qmljsdebugger"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "sync",
                                                      "nograb",  "dograb",      "testability"};

bool Contains(const auto& List, std::string_view Name) {
    return std::find(List.begin(), List.end(), Name) != List.end();
}

// Starts from a fresh TCommandLine, so Qt arguments collected before are dropped: "-reverse
// --help" gives caHelp with QtArguments empty.
TCommandLine Answer(TCommandLine::EAction Action, std::string Message = {}) {
    TCommandLine line;
    line.Action = Action;
    line.Message = std::move(Message);
    return line;
}

TCommandLine Error(std::string Message) {
    return Answer(TCommandLine::caError, std::move(Message));
}

} // namespace

TCommandLine ParseCommandLine(int Argc, const char* const* Argv) {
    TCommandLine line;
    line.QtArguments.emplace_back(Argc > 0 && Argv[0] ? Argv[0] : "ProgressDemo");
    for (int i = 1; i < Argc; ++i) {
        const std::string_view arg = Argv[i] ? Argv[i] : "";
        if (arg == "--help" || arg == "-h") return Answer(TCommandLine::caHelp);
        if (arg == "--version") return Answer(TCommandLine::caVersion);
        // Refuses plain words, the empty string and a lone "-"; the length test also makes reading
        // arg[1] below valid.
        if (arg.size() < 2 || arg[0] != '-')
            return Error("unexpected argument '" + std::string(arg) + "'");

        // Qt takes its options with one dash or two, and a value either as
        // the next argument or after '='.
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        const std::size_t eq = name.find('=');
        const bool inlineValue = eq != std::string_view::npos;
        if (inlineValue) name = name.substr(0, eq);
        if (Contains(kQtOptionsWithValue, name)) {
            std::string value;
            if (inlineValue) {
                // Everything after the first '=' is the value, so "--title=a=b" gives "-title",
                // "a=b", and "-title=" gives an empty value.
                value = std::string(arg.substr(arg.find('=') + 1));
            } else {
                // The next argument is taken whatever it looks like: in "-style --help" the style
                // is "--help" and no help is shown.
                if (++i >= Argc) return Error("option '" + std::string(arg) + "' needs a value");
                value = Argv[i] ? Argv[i] : "";
            }
            line.QtArguments.push_back("-" + std::string(name));
            line.QtArguments.push_back(std::move(value));
            continue;
        }
        // A flag takes no value, so "-reverse=1" falls through to the unknown option error.
        if (Contains(kQtFlags, name) && !inlineValue) {
            line.QtArguments.push_back("-" + std::string(name));
            continue;
        }
        return Error("unknown option '" + std::string(arg) + "'");
    }
    return line;
}

std::string HelpText() {
    return "Usage: ProgressDemo [options]\n"
           "Shows two self-painted progress bars, driven by a track bar.\n"
           "\n"
           "Options:\n"
           "  -h, --help        show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "Qt's own options are taken as well, for example:\n"
           "  -platform NAME    window system plugin (xcb, wayland, offscreen, ...)\n"
           "  -style NAME       style of the standard controls (Fusion, ...)\n"
           "  -reverse          right-to-left layout\n";
}

} // namespace app
