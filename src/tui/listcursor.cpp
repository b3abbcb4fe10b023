/*
 * Moves a cursor held by value and returns the changed copy. The line steps do not check the
 * list's ends, so callers must; scrolled alone clamps, and pastAnEnd tells beforehand whether it
 * would.
 */
#include "tui/listcursor.h"

#include <algorithm>

namespace kegl::tui {

ListCursor lineUp(ListCursor c) {
    --c.line;
    c.top = std::min(c.top, c.line);
    return c;
}

ListCursor lineDown(ListCursor c) {
    ++c.line;
    c.top = std::max(c.top, c.line - c.rows + 1);
    return c;
}

ListCursor viewFrom(ListCursor c, int top) {
    c.line = top + c.screenLine() - 1;
    c.top = top;
    return c;
}

ListCursor scrolled(ListCursor c, int lines) {
    c.top = std::clamp(c.top + lines, 1, c.lastTop());
    c.line = c.top;
    return c;
}

bool pastAnEnd(const ListCursor& c, int lines) {
    const int top = c.top + lines;
    return top < 1 || top + c.rows - 1 > c.lastLine();
}

}  // namespace kegl::tui
