// The user's command interpreter, run interactively for a temporary exit
// from the program.
#pragma once

#include <string>

namespace kegl::platform {

// $SHELL when it is set and not empty, else /bin/sh.
std::string commandInterpreter();

// Runs the interpreter with no command on the program's terminal and waits
// until the user leaves it. Meanwhile the program ignores the keyboard's
// signals (Ctrl-C, Ctrl-\, Ctrl-Z), which are the interpreter's; afterwards
// it takes the terminal's foreground back should the interpreter have kept
// it. The interpreter's exit status: 127 when it could not be started, as
// a shell says of a command it cannot find; -1 when no process could be made
// or it was ended by a signal.
int runCommandInterpreter();

}  // namespace kegl::platform
