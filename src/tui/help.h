// The help viewer: pages of the help file shown in their own windows.
#pragma once

#include "tui/helpfile.h"

namespace kegl::tui {

struct Toolkit;

// 1 after a scrollable topic, 0 after any other, -1 when the help file
// cannot be opened (lastKey then holds the negative DOS error code). A topic
// that is damaged shows nothing; the first time in a run the message box
// says that the help file is damaged.
int showHelp(Toolkit& tk, int topic);

}  // namespace kegl::tui
