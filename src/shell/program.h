// One run of the program: the league, the run's session beside it, the
// toolkit and the shell's own state.
// Starting again from the very beginning means building a new Program.
#pragma once

#include <string>

#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::shell {

struct StartOptions {
    // The command line as DOS gave it: the words after the program's name,
    // joined by blanks.
    std::string commandLine;
    // Where the installation keeps its own files (menu, help, lane
    // schedules, picture, document), tried after the start directory.
    std::string installDataDir;
    // Shorter pauses for the animation of the opening banner (tests).
    bool quickBanner = false;
};

struct ShellState {
    int choice = 0;         // menu x 100 + entry, kept between passes
    int firstPass = 0;      // 1 once the loop found an empty league
    int menuRetries = 0;    // failed reads of the menu file
    bool openingPage = false;
    std::string statusLine;  // the directory shown on row 25
    bool menuDamageTold = false;  // the damaged menu file of the start folder was named
};

struct Program {
    Program(platform::Console& console, StartOptions opts) : tk(console), options(std::move(opts)) {
        session.installDataDir = options.installDataDir;
    }

    tui::Toolkit tk;
    league::League league;
    league::Session session;
    ShellState shell;
    StartOptions options;
};

// How a run ended.
enum class RunEnd {
    Ended,            // through the End command
    MenuFileMissing,  // the menu definition file could not be read
    Restart,          // start again from the very beginning
};

// The name under which one of the program's own files is found: in the start
// directory, else in the installation's data directory.
std::string programFile(const Program& p, const std::string& name);

}  // namespace kegl::shell
