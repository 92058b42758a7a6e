// snapshot --<mode> <out.png>   renders a sheet of pictures (see --help)
#include "tools/snapshot/Snapshot.h"

#include <cstdio>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: snapshot --<mode> <out.png>\nmodes:\n");
    for (const snapshot::TMode& m : snapshot::Modes())
        std::fprintf(stderr, "  --%-10s %s\n", m.Name.c_str(), m.Help.c_str());
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string arg = argv[1];
    const std::string out = argv[2];
    for (const snapshot::TMode& m : snapshot::Modes())
        if (arg == "--" + m.Name) {
            snapshot::StartGui(argc, argv);
            return m.Fn(out);
        }
    return Usage();
}
