// The pop-up pick list: one entry per line with a highlight bar, scrolling
// by line and by page. Element 0 of the list is the window's title.
#pragma once

#include <span>
#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

// A window of height rows (the frame included) and width + 4 columns at
// (row, col) over entries 1..count of the list; centred writes each entry
// centred on its line.
struct PickListOptions {
    int row = 1;
    int col = 1;
    int height = 3;
    int width = 1;
    bool centred = false;
    int count = 0;
};

// choice: the entry highlighted first (0 = the first), on return the entry
// chosen or 0 after Esc. lastKey becomes 0 on Enter and is left alone on
// Esc. count is lowered to the list's last element when larger.
void popList(Toolkit& tk, const PickListOptions& options, int& choice, std::span<const std::string> list,
             const PickColours& colours);
// The same over the shared item list, in the pick-list colours.
void popList(Toolkit& tk, const PickListOptions& options, int& choice);

}  // namespace kegl::tui
