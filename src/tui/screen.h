// Direct access to the 80 x 25 text screen. None of these moves the cursor;
// text runs on into the next row; nothing is written outside the screen.
#pragma once

#include <string>
#include <vector>

#include "tui/toolkit.h"

namespace kegl::tui {

// A rectangle of the screen: its top row, left column and size. Small
// enough to pass by value, in registers.
struct Rect {
    int row = 1;
    int col = 1;
    int height = 0;
    int width = 0;
    bool operator==(const Rect&) const = default;
};

void writeText(Toolkit& tk, int row, int col, int attr, const std::string& text);
void writeTextDown(Toolkit& tk, int row, int col, int attr, const std::string& text);
void fillRect(Toolkit& tk, Rect r, int attr, int ch);
// Cells of the rectangle, row by row.
std::vector<Cell> saveRect(const Toolkit& tk, Rect r);
void restoreRect(Toolkit& tk, Rect r, const std::vector<Cell>& cells);
// direction 1 scrolls down, anything else up; lines 0 blanks the rectangle.
void scrollRect(Toolkit& tk, Rect r, int attr, int lines, int direction);

// The cursor.
void setCursor(Toolkit& tk, int row, int col);
void showCursor(Toolkit& tk, bool visible);
void setCursorShape(Toolkit& tk, platform::CursorShape shape);

// The text of a screen row as code page 437 bytes (for tests and tools).
std::string rowText(const ScreenImage& screen, int row, int col = 1, int width = 80);

}  // namespace kegl::tui
