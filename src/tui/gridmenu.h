// The grid menu: the entries of a list in several columns (file names, for
// instance) with a highlight moved over the grid.
#pragma once

#include <span>
#include <string>

#include "tui/listcursor.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// A window of height rows (the frame included) and columns x colWidth + 4
// columns at (row, col), the title centred on its top edge; entry i (from 1)
// lies on grid line ceil(i / columns), in grid column (i - 1) mod columns + 1.
struct GridMenuOptions {
    int row = 1;
    int col = 1;
    int height = 3;
    int columns = 1;
    int colWidth = 1;
    std::string title{};
    int helpTopic = 0;  // shown by F1
};

// The highlight on entry 1 of `count` entries in `columns`, `rows` lines in
// view.
ListCursor startGridMenu(int count, int columns, int rows);
// One key; only a key's last character counts. A page move (Home, End,
// PgUp, PgDn) draws the grid anew, and never leaves the highlight on an
// empty place of the last line. F1 asks for help; Enter (lastKey 0) and
// Esc (27) end it on the entry under the highlight.
Stepped<ListCursor> stepGridMenu(ListCursor c, const platform::Key& key);

// The highlight starts on entry 1; the entry under it when the grid was
// left, with Enter (key 0) or Esc (27).
Pick gridMenu(Toolkit& tk, const GridMenuOptions& options, std::span<const std::string> entries,
              const PickColours& colours);

}  // namespace kegl::tui
