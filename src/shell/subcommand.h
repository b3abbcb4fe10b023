// What the subcommands of the command line ("keglomat sheet ...") share:
// what one is given to work with, how its words are read (CLI11), and how
// it words a failure.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace kegl::platform {
class DosError;
}

namespace kegl::league {
struct League;
}

namespace kegl::shell {

// Where a subcommand reads and writes, and where the installation keeps its
// files.
struct CommandIo {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    std::string installDataDir;
};

// What the words after a subcommand's name ask for.
struct SubcommandCall {
    bool help = false;  // -h or --help: print the subcommand's usage
    std::string error;  // a misuse: what was wrong, told as "keglomat NAME: error"
    // Otherwise the work itself: its messages go to io.err, and it gives the
    // exit status (0 done, 1 failed).
    std::function<int(const CommandIo&)> run;
};

// One subcommand: a row of the table in cmdline.cpp and a module that reads
// its words and does its work.
struct Subcommand {
    std::string_view name;      // its words on the command line: "sheet", "roster export"
    std::string_view synopsis;  // what follows the name in the program's usage
    std::string_view summary;   // for the program's usage; lines end with "\n"
    std::string (*usage)();     // the whole text of keglomat NAME --help
    SubcommandCall (*parse)(const std::vector<std::string>& words);
};

struct WordsRead {
    bool help = false;
    std::string error;  // a misuse, in the program's words; empty when none
};

// Reads `words` into what the options and positionals declared on `app` are
// bound to, as every command of the program reads its words: -h and --help
// ask for the usage; the last of a repeated option counts; an unknown
// option or an option without its value is a misuse. CLI11 prints nothing.
WordsRead readWords(CLI::App& app, const std::vector<std::string>& words);

// Why a file could not be read or written: the system's own words for its
// failures ("no such file or directory", "permission denied", "no space left
// on device"), the program's for what it refuses itself (a device where a
// file belongs, a file that is damaged).
std::string failureCause(const platform::DosError& e);

// Writes all of `bytes` to `out` and flushes it; the cause when that failed,
// empty when it went through.
std::string writeAll(std::FILE* out, std::string_view bytes);

// The league of a week or start file, read as the program loads one;
// throws DosError when it is missing or damaged.
league::League readLeagueFile(const std::string& path);
// The league written whole as a league file, as a save writes it (lines
// ended by CR LF); throws DosError when that fails, with `path` as it was.
void writeLeagueFile(const std::string& path, const league::League& league);

// A text of code page 437 bytes written as writeAll writes it: a file or a
// pipe takes the bytes as they are, a terminal the characters as the
// screen shows them (platform/terminaltext), so that a control byte in a
// name never reaches it.
std::string writeText(std::FILE* out, std::string_view cp437);

// A name ending in .KGL, in any case: what the file list offers as a week.
bool hasLeagueFileName(const std::string& path);

// Why a command may not write its output `target`: it is one of the files
// the command reads (`inputs`, their links followed), or, for an output
// that is no league file, its name ends in .KGL and the file list would
// offer it as a week. Empty when it may be written.
std::string outputRefused(const std::string& target, const std::vector<std::string>& inputs, bool leagueFile);

}  // namespace kegl::shell
