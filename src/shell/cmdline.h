// The program's arguments: the options every Linux program answers, the
// subcommands that work without the screen, and the command line of the
// program proper (a directory and a desktop colour).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "shell/subcommand.h"

namespace kegl::shell {

enum class CommandAction {
    Run,         // start the program with `commandLine`
    Help,        // print `usage` to standard output, exit 0
    Version,     // print the version, exit 0
    Misuse,      // print `error` and `usage` to standard error, exit 2
    Subcommand,  // `run` does the work without the screen
};

struct Command {
    CommandAction action = CommandAction::Run;
    std::string commandLine;  // the words joined by blanks, as DOS gave them
    std::string error;        // "keglomat: ..." or "keglomat NAME: ..."
    std::string usage;        // the program's, or the subcommand's
    std::function<int(const CommandIo&)> run;
};

// The subcommands the program knows, in the order its usage lists them.
std::span<const Subcommand> subcommands();

// `args` are the words after the program's name. When the first of them
// name a subcommand, the rest are that subcommand's. Otherwise a word
// starting with "-" is an option until "--", after which every word belongs
// to the command line (so a directory may begin with "-" or be called
// "sheet"); every other word is the command line's.
Command parseCommand(const std::vector<std::string>& args, std::span<const Subcommand> table = subcommands());

// Everything but starting the program: prints the usage, the version or the
// misuse, or runs the subcommand. The exit status: 0 done, 1 failed (the
// usage or version could not be written either), 2 misuse.
int runCommand(const Command& command, const CommandIo& io);

std::string usageText(std::span<const Subcommand> table = subcommands());
std::string versionText();

}  // namespace kegl::shell
