// The pop-up pick list: one entry per line with a highlight bar, scrolling
// by line and by page. Element 0 of the list is the window's title.
#pragma once

#include <span>
#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

// A window of height rows and width + 4 columns at (row, col); centred
// non-zero centres each entry on its line. choice: the entry highlighted
// first (0 = the first), on return the entry chosen or 0 after Esc.
// lastKey becomes 0 on Enter and is left alone on Esc. count is lowered to
// the list's last element when larger.
void popList(Toolkit& tk, int row, int col, int height, int width, int centred, int& choice,
             std::span<const std::string> list, int count, const PickColours& colours);
// The same over the shared item list, in the pick-list colours.
void popList(Toolkit& tk, int row, int col, int height, int width, int centred, int& choice, int count);

}  // namespace kegl::tui
