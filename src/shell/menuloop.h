// The menu loop: re-read the menu, set its entries to match the league, run
// the bar, dispatch the command chosen, and come back.
#pragma once

#include <string>

#include "league/command.h"
#include "shell/program.h"

namespace kegl::shell {

using league::Next;

// The loop until the program ends; every failure of a file, directory or
// printer operation inside a command is caught here by the error trap, and
// so is any other fault of a command (as an internal error, code 51).
// SessionEnd and the window stack's FatalError pass through.
RunEnd menuLoop(Program& p);

// Re-reads the menu file (three tries) and shows the opening page once;
// false when the menu file could not be read and the program must end. A
// damaged menu file is not used: the installed one is taken instead, with a
// message, and without one the program ends.
bool rebuildMenu(Program& p);
// Whether menu tables hold every entry the loop and its commands rely on.
bool menuHasCommands(const tui::MenuTables& tables);
// One pass of the loop: menu states, the bar, the status line, the command.
Next loopTop(Program& p);
Next dispatch(Program& p, int code);
// Row 25: the directory last chosen and the keys' reminder.
void writeStatusLine(Program& p);
// The way back of most commands (and of one the error trap abandons): the
// mid-season start and the form's help topic end with the command.
Next returnToLoop(Program& p);
// The End command's question; Next::End when the user said Yes.
Next endProgram(Program& p);
// "Data has not been saved, Continue anyway?" when data is unsaved; true
// when the command goes on.
bool askUnsavedData(Program& p);

// The error trap: closes what is half done, names the failure and resumes
// the loop; true when the user ended the program after a fatal failure.
bool errorTrap(Program& p, int code);

}  // namespace kegl::shell
