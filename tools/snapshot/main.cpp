// snapshot [--scale S] --<mode> <out.png>   renders a sheet of pictures (see --help)
#include "tools/snapshot/Snapshot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: snapshot [--scale S] --<mode> <out.png>\n"
                         "  --scale S   device pixels per logical pixel, 0.25 to 8 (default 1)\n"
                         "modes:\n");
    for (const snapshot::TMode& m : snapshot::Modes())
        std::fprintf(stderr, "  --%-10s %s\n", m.Name.c_str(), m.Help.c_str());
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    int first = 1;
    if (argc == 5 && std::string(argv[1]) == "--scale") {
        char* end = nullptr;
        const double scale = std::strtod(argv[2], &end);
        // Rejects text without a number, trailing characters as in "2x", and the "nan" and "inf"
        // that strtod accepts; a NaN would slip through both range comparisons.
        if (end == argv[2] || *end != '\0' || !std::isfinite(scale) || scale < 0.25 || scale > 8)
            return Usage();
        snapshot::SetScale(scale);
        // With the option present, the mode is argv[3] and the output path argv[4].
        first = 3;
    } else if (argc != 3) {
        return Usage();
    }
    const std::string arg = argv[first];
    const std::string out = argv[first + 1];
    for (const snapshot::TMode& m : snapshot::Modes())
        if (arg == "--" + m.Name) {
            // Has to precede the mode, whose builder makes controls and may test for the
            // application object. A bad command line reaches Usage without starting the GUI.
            snapshot::StartGui(argc, argv);
            return m.Fn(out);
        }
    return Usage();
}
