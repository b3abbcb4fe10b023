// The pop-up pick list: one entry per line with a highlight bar, scrolling
// by line and by page. Element 0 of the list is the window's title.
#pragma once

#include <span>
#include <string>

#include "tui/listcursor.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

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

// The pick list as it waits: the highlight, and once it is done the entry
// chosen (0 after Esc).
struct PickListState {
    ListCursor cursor;
    int choice = 0;
    bool operator==(const PickListState&) const = default;
};

// Where the highlight starts over `count` entries with `rows` in view:
// `choice` (0 = the first) on its line of a page, the last page kept full.
PickListState startPickList(int count, int rows, int choice);
// One key. Only a key's last character counts, so a typed capital H moves
// up like the Up arrow. Up and Down at either end of the list sound the
// error tone; F1 asks for help; Enter chooses (lastKey 0), Esc chooses
// nothing and leaves lastKey alone.
Stepped<PickListState> stepPickList(PickListState s, const platform::Key& key);

// choice: the entry highlighted first (0 = the first), on return the entry
// chosen or 0 after Esc. count is lowered to the list's last element when
// larger.
void popList(Toolkit& tk, const PickListOptions& options, int& choice, std::span<const std::string> list,
             const PickColours& colours);
// The same over the shared item list, in the pick-list colours.
void popList(Toolkit& tk, const PickListOptions& options, int& choice);

}  // namespace kegl::tui
