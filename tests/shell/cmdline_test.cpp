// The program's arguments: the usual options, and every other word left
// to the program's own command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/cmdline.h"

using namespace kegl::shell;

namespace {

struct Case {
    std::vector<std::string> args;
    CommandAction action;
    std::string commandLine;
};

}  // namespace

TEST(CommandTest, OptionsAndTheProgramsOwnCommandLine) {
    const Case cases[] = {
        {{}, CommandAction::Run, ""},
        {{"/home/league/thursday"}, CommandAction::Run, "/home/league/thursday"},
        {{"/home/league/thursday", "02"}, CommandAction::Run, "/home/league/thursday 02"},
        {{"C:\\LEAGUE", "99"}, CommandAction::Run, "C:\\LEAGUE 99"},
        // A lone "-" is a word, not an option.
        {{"-"}, CommandAction::Run, "-"},
        {{"--help"}, CommandAction::Help, ""},
        {{"-h"}, CommandAction::Help, ""},
        {{"--version"}, CommandAction::Version, ""},
        {{"/home/league", "--version"}, CommandAction::Version, ""},
        {{"-x"}, CommandAction::Misuse, ""},
        {{"--colour=2"}, CommandAction::Misuse, ""},
        {{"/home/league", "-v"}, CommandAction::Misuse, ""},
        // After "--" every word belongs to the command line.
        {{"--", "-odd-folder", "03"}, CommandAction::Run, "-odd-folder 03"},
        {{"--", "--help"}, CommandAction::Run, "--help"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const Command got = parseCommand(c.args);
        EXPECT_EQ(got.action, c.action) << shown;
        if (c.action == CommandAction::Run) {
            EXPECT_EQ(got.commandLine, c.commandLine) << shown;
        }
        if (c.action == CommandAction::Misuse) {
            EXPECT_NE(got.error.find(c.args.back()), std::string::npos) << got.error;
        }
    }
}

TEST(CommandTest, UsageNamesEveryFormAndTheVersionIsTheProjects) {
    const std::string usage = usageText();
    EXPECT_EQ(usage.rfind("usage: keglomat [DIRECTORY] [COLOUR]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("KEGLOMAT_PRINTER"), std::string::npos);
    EXPECT_EQ(versionText(), "keglomat " KEGL_VERSION "\n");
}
