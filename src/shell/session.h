// A session: runs of the program one after the other (a restart begins a new
// one from the very beginning) until it ends, and whatever way it ends, the
// unsaved books are not lost.
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "shell/program.h"

namespace kegl::shell {

struct SessionResult {
    int status = 0;       // the program's exit status
    std::string message;  // to show once the terminal is restored; may be empty
};

// Start-up, then the menu loop until the program ends.
RunEnd runProgram(Program& p);

using RunFunction = std::function<RunEnd(Program&)>;

// Runs the program (run, runProgram unless a test gives another) until it
// ends. A restart goes back to the start directory first. A run that ends
// without the End command - a hang-up or termination signal (status 128 +
// the signal), input that ended, a fault nothing else caught - first keeps a
// league with unsaved changes in a rescue file (league/rescue.h) in the
// current directory, or in the start directory should that fail, and the
// message says where. Temporary files of a save cut short are removed on the
// way out.
SessionResult runSession(platform::Console& console, const StartOptions& options,
                         const RunFunction& run = runProgram);

// Keeps the league of p when it has unsaved changes; what the user is told
// about it (empty when nothing was unsaved).
std::string rescueUnsavedLeague(const Program& p);

}  // namespace kegl::shell
