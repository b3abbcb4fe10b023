// The pop-up pick list: one entry per line with a highlight bar, scrolling
// by line and by page, over entries its caller gives.
#pragma once

#include <span>
#include <string>

#include "tui/listcursor.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// A window of height rows (the frame included) and width + 4 columns at
// (row, col), the title centred on its top edge; centred writes each entry
// centred on its line. choice: the entry highlighted first (0 = the first).
struct PickListOptions {
    int row = 1;
    int col = 1;
    int height = 3;
    int width = 1;
    bool centred = false;
    std::string title{};
    int choice = 0;
    int helpTopic = 0;  // shown by F1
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

// The entry chosen, 1..entries (0 and Esc after Esc; lastKey is left as
// it was then, and is 0 after Enter).
Pick popList(Toolkit& tk, const PickListOptions& options, std::span<const std::string> entries,
             const PickColours& colours);

}  // namespace kegl::tui
