// The small screen services used everywhere: the error tone, the message
// box and the "Press any key" box.
#pragma once

#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

// The error tone: the falling sweep, whatever the sound setting.
void beep(Toolkit& tk);
// A message in a box that waits for a key; silent: no error tone first.
void messageBox(Toolkit& tk, const std::string& text, bool silent = false);
// The "Press any key" box; waits for a key.
void pressAnyKey(Toolkit& tk);

}  // namespace kegl::tui
