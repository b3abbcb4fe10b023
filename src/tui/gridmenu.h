// The grid menu: the entries of a list in several columns (file names, for
// instance) with a highlight moved over the grid. Element 0 of the list is
// the window's title.
#pragma once

#include <span>
#include <string>

#include "tui/listcursor.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// A window of height rows (the frame included) and columns x colWidth + 4
// columns at (row, col) over entries 1..count of the list; entry i lies on
// grid line ceil(i / columns), in grid column (i - 1) mod columns + 1.
struct GridMenuOptions {
    int row = 1;
    int col = 1;
    int height = 3;
    int columns = 1;
    int colWidth = 1;
    int count = 0;
};

// The highlight on entry 1 of `count` entries in `columns`, `rows` lines in
// view.
ListCursor startGridMenu(int count, int columns, int rows);
// One key; only a key's last character counts. A page move (Home, End,
// PgUp, PgDn) draws the grid anew, and never leaves the highlight on an
// empty place of the last line. F1 asks for help; Enter (lastKey 0) and
// Esc (27) end it on the entry under the highlight.
Stepped<ListCursor> stepGridMenu(ListCursor c, const platform::Key& key);

// The highlight starts on entry 1; on return choice is the entry under it.
void gridMenu(Toolkit& tk, const GridMenuOptions& options, int& choice, std::span<const std::string> list,
              const PickColours& colours);
// The same over the shared item list, in the pick-list colours.
void gridMenu(Toolkit& tk, const GridMenuOptions& options, int& choice);

}  // namespace kegl::tui
