// Start-up of a run: banner, information window, desktop, command line.
#pragma once

#include <string>

#include "shell/program.h"

namespace kegl::shell {

// Everything from the banner to the help settings, before the menu is read.
void startUp(Program& p);
// The desktop window from the command line's colour; also after the DOS
// shell and the picture.
void drawDesktop(Program& p);
// The directory part of the command line: everything before its first blank.
std::string commandLineDirectory(const std::string& commandLine);
void enterCommandLineDirectory(Program& p);

}  // namespace kegl::shell
