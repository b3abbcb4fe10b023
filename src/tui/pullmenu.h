// The pull-down menu bar.
#pragma once

#include "tui/toolkit.h"

namespace kegl::tui {

// choice: where to start (menu x 100 + entry; entry 0 starts on the bar)
// and, on return, the entry chosen, menu x 100 for a title without a
// drop-down, or 0 after Esc (lastKey 27).
void runMenuBar(Toolkit& tk, int& choice, const MenuColours& colours);

// The colours an entry is drawn in: its text, its hot letter, and a
// separator in a drop-down without side lines.
struct ItemColours {
    int attr = 0;
    int hotAttr = 0;
    int separatorAttr = 0;
};

// Draws an entry into row `item` of the top window (the drop-down).
void displayItem(Toolkit& tk, int menu, int item, int frameStyle, const ItemColours& colours);

bool isSelectable(std::uint8_t state);

}  // namespace kegl::tui
