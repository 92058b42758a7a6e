// The program's command line: its own two options, Qt's options passed by,
// and everything else refused with a message.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::TCommandLine;

TCommandLine Parse(std::vector<const char*> Args) {
    Args.insert(Args.begin(), "ProgressDemo");
    return app::ParseCommandLine(static_cast<int>(Args.size()), Args.data());
}

TEST(CommandLine, Actions) {
    struct Case {
        std::vector<const char*> args;
        TCommandLine::EAction action;
    };
    const Case cases[] = {
        {{}, TCommandLine::caRun},
        {{"--help"}, TCommandLine::caHelp},
        {{"-h"}, TCommandLine::caHelp},
        {{"--version"}, TCommandLine::caVersion},
        // Qt's options, with one dash or two, value apart or after '='.
        {{"-platform", "offscreen"}, TCommandLine::caRun},
        {{"--platform", "offscreen"}, TCommandLine::caRun},
        {{"-style", "Fusion", "-reverse"}, TCommandLine::caRun},
        {{"-style=Fusion"}, TCommandLine::caRun},
        {{"-qwindowgeometry", "400x300+10+10", "-display", ":1"}, TCommandLine::caRun},
        // A value that looks like an option is still the value.
        {{"-qwindowtitle", "--help"}, TCommandLine::caRun},
        // Help and version after Qt's options; the first decisive one wins.
        {{"-platform", "xcb", "--version"}, TCommandLine::caVersion},
        {{"--help", "--bogus"}, TCommandLine::caHelp},
        {{"--bogus", "--help"}, TCommandLine::caError},
        // Errors.
        {{"--bogus"}, TCommandLine::caError},
        {{"-"}, TCommandLine::caError},
        {{"--"}, TCommandLine::caError},
        {{"file.dfm"}, TCommandLine::caError},
        {{"--version=2"}, TCommandLine::caError},
        {{"-reverse=1"}, TCommandLine::caError},
        {{"-platformx", "offscreen"}, TCommandLine::caError},
        {{"-platform"}, TCommandLine::caError},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(a) + " ";
        EXPECT_EQ(Parse(c.args).Action, c.action) << shown;
    }
}

TEST(CommandLine, ErrorMessagesNameTheArgumentOnOneLine) {
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-style", "Fusion", "-x"}, "unknown option '-x'"},
        {{"notes.txt"}, "unexpected argument 'notes.txt'"},
        {{"--style"}, "option '--style' needs a value"},
    };
    for (const Case& c : cases) {
        const TCommandLine line = Parse(c.args);
        EXPECT_EQ(line.Action, TCommandLine::caError) << c.message;
        EXPECT_EQ(line.Message, c.message);
        EXPECT_EQ(line.Message.find('\n'), std::string::npos);
    }
}

// Qt reads its options with a value only as the name and then the value, as
// two arguments: what it is handed is always in that form, whatever was typed.
TEST(CommandLine, QtGetsItsOptionsAsNameThenValue) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> qt;
    };
    const Case cases[] = {
        {{}, {"ProgressDemo"}},
        {{"-platform=offscreen"}, {"ProgressDemo", "-platform", "offscreen"}},
        {{"--platform=offscreen"}, {"ProgressDemo", "-platform", "offscreen"}},
        {{"-platform", "offscreen"}, {"ProgressDemo", "-platform", "offscreen"}},
        {{"-display=:1", "-reverse", "-qwindowtitle", "A=B"},
         {"ProgressDemo", "-display", ":1", "-reverse", "-qwindowtitle", "A=B"}},
        // Only the first '=' ends the name; an empty value stays a value.
        {{"-qwindowtitle=x=y", "-style="}, {"ProgressDemo", "-qwindowtitle", "x=y", "-style", ""}},
        {{"-qwindowgeometry=400x300+10+10", "-style", "Fusion"},
         {"ProgressDemo", "-qwindowgeometry", "400x300+10+10", "-style", "Fusion"}},
    };
    for (const Case& c : cases) {
        const TCommandLine line = Parse(c.args);
        ASSERT_EQ(line.Action, TCommandLine::caRun);
        EXPECT_EQ(line.QtArguments, c.qt);
    }
}

TEST(CommandLine, HelpNamesEveryOptionOfItsOwn) {
    const std::string help = app::HelpText();
    EXPECT_EQ(help.rfind("Usage: ProgressDemo", 0), 0u);
    for (const char* option : {"--help", "--version", "-platform", "-style"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.back(), '\n');
}

} // namespace
