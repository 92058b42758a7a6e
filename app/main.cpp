#include "app/CommandLine.h"
#include "app/ProgressDemo.h"
#include "platform/vcl/Application.h"

#include <iostream>
#include <string>
#include <vector>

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
    // Qt takes its own options from here when the application object starts;
    // they live as long as main, as Qt expects of its arguments.
    std::vector<std::string> qtArgs = line.QtArguments;
    std::vector<char*> qtArgv;
    for (std::string& a : qtArgs)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgs.size());
    vcl::Application->SetArguments(qtArgc, qtArgv.data());
    return RunProgressDemo();
}
