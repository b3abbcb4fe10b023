// Commands beside the league's arithmetic: the option switches, the colours,
// the temporary exit to the command interpreter, the picture and the
// printed user's guide.
#pragma once

#include "league/command.h"
#include "shell/program.h"

namespace kegl::shell {

using league::Next;

// 503..509: flips or sets one option; the ticks follow at the next pass.
Next optionSwitch(Program& p, int code);
// 502: the message windows' colours.
Next messageColours(Program& p);
// 501: the menu colours, kept in the menu file.
Next colourCommand(Program& p);
// 204: the picture until a key, then the desktop again.
Next showPicture(Program& p);
// 105: the command interpreter until the user leaves it, then the desktop
// as at start-up.
Next dosShell(Program& p);
// 404: the program's document on the printer, line by line.
Next printDocument(Program& p);

}  // namespace kegl::shell
