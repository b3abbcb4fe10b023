// The highlight over a list that a window shows some lines of at a time,
// in one column or several: the pick list, the grid menu, the help viewer
// and the report viewer move it. Lines and columns count from 1.
#pragma once

namespace kegl::tui {

struct ListCursor {
    int count = 0;    // entries
    int columns = 1;  // entries on a line
    int rows = 1;     // lines in view
    int line = 1;     // the highlighted line
    int column = 1;   // its column
    int top = 1;      // the first line in view
    bool operator==(const ListCursor&) const = default;

    int lastLine() const { return columns > 0 ? (count + columns - 1) / columns : count; }
    int entry() const { return (line - 1) * columns + column; }
    int screenLine() const { return line - top + 1; }
    // The first line in view when the last line is at the bottom.
    int lastTop() const { return lastLine() - rows + 1 > 1 ? lastLine() - rows + 1 : 1; }
};

// One line up or down; the view follows a highlight that leaves it.
ListCursor lineUp(ListCursor c);
ListCursor lineDown(ListCursor c);
// The view from line `top`, the highlight on the screen line it was on.
ListCursor viewFrom(ListCursor c, int top);
// The view moved by `lines` (a viewer's, without a highlight), kept between
// the first line and lastTop(). pastAnEnd: whether the view asked for
// would have started before the first line or run past the last.
ListCursor scrolled(ListCursor c, int lines);
bool pastAnEnd(const ListCursor& c, int lines);

}  // namespace kegl::tui
