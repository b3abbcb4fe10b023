// The program's arguments: the options every Linux program answers, and
// the command line of the program proper (a directory and a desktop colour).
#pragma once

#include <string>
#include <vector>

namespace kegl::shell {

enum class CommandAction {
    Run,      // start the program with `commandLine`
    Help,     // print the usage to standard output, exit 0
    Version,  // print the version, exit 0
    Misuse,   // print `error` and the usage to standard error, exit 2
    Sheet,    // write a sheet without the screen: `sheetArgs` are its words
};

struct Command {
    CommandAction action = CommandAction::Run;
    std::string commandLine;  // the words joined by blanks, as DOS gave them
    std::string error;
    std::vector<std::string> sheetArgs;
};

// `args` are the words after the program's name. A word starting with "-"
// is an option; "--" ends the options, so a directory may start with "-"
// (or be called "sheet"). A first word "sheet" asks for a sheet.
Command parseCommand(const std::vector<std::string>& args);

std::string usageText();
std::string versionText();

}  // namespace kegl::shell
