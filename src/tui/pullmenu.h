// The pull-down menu bar.
#pragma once

#include "tui/toolkit.h"
#include "tui/widget.h"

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

// The bar as it waits: the title highlighted, whether its drop-down (or,
// for a title without entries, the blank placeholder) is open, the entry
// highlighted in it, and once it is done the choice.
struct MenuBarState {
    int menu = 1;
    int entry = 0;
    bool dropped = false;
    bool cursor = false;  // the drop-down has a selectable entry highlighted
    int choice = 0;
    bool operator==(const MenuBarState&) const = default;
};

// Where a choice starts the bar: on title menu (0 counts as 1), with its
// drop-down open when the entry is not 0.
MenuBarState startMenuBar(const MenuTables& tables, int choice);
// One key, upper-cased, on the bar or in the open drop-down; F1 asks for
// the help topic of the title or the entry highlighted. Enter chooses
// (lastKey 0); Esc leaves a drop-down for the bar, and the bar (or a title
// without entries) with choice 0 (lastKey 27).
Stepped<MenuBarState> stepMenuBar(const MenuTables& tables, MenuBarState s, const platform::Key& key);

}  // namespace kegl::tui
