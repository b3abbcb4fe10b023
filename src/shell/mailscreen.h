// Print > E-mail Sheets: the week's sheets by e-mail from the program, as
// keglomat mail sends them.
#pragma once

#include "league/command.h"
#include "shell/program.h"

namespace kegl::shell {

// Command 405: asks which sheets and, for the standings, the comment
// lines; sends each bowler with an address the message, showing
// "Sending 3 of 18" (Esc stops after the message under way: the rest are
// logged as not sent), and lists the failures at the end. The set-up is
// keglomat mail's; what is wrong with it is listed and nothing is sent.
league::Next emailSheetsCommand(Program& p);

}  // namespace kegl::shell
