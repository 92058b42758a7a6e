#include "app/CommandLine.h"
#include "app/ProgressDemo.h"
#include "platform/vcl/Application.h"

#include <iostream>

int main(int argc, char** argv) {
    const app::TCommandLine line = app::ParseCommandLine(argc, argv);
    switch (line.Action) {
    case app::TCommandLine::caHelp:
        std::cout << app::HelpText();
        return 0;
    case app::TCommandLine::caVersion:
        std::cout << "ProgressDemo " PD_VERSION "\n";
        return 0;
    case app::TCommandLine::caError:
        std::cerr << "ProgressDemo: " << line.Message << " (try --help)\n";
        return 2;
    case app::TCommandLine::caRun:
        break;
    }
    // Qt takes its own options from here when the application object starts.
    vcl::Application->SetArguments(argc, argv);
    return RunProgressDemo();
}
