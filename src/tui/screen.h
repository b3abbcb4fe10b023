// Direct access to the 80 x 25 text screen. None of these moves the cursor;
// text runs on into the next row; nothing is written outside the screen.
#pragma once

#include <string>
#include <vector>

#include "tui/toolkit.h"

namespace kegl::tui {

void writeText(Toolkit& tk, int row, int col, int attr, const std::string& text);
void writeTextDown(Toolkit& tk, int row, int col, int attr, const std::string& text);
void fillRect(Toolkit& tk, int row, int col, int height, int width, int attr, int ch);
// Cells of the rectangle, row by row.
std::vector<Cell> saveRect(const Toolkit& tk, int row, int col, int height, int width);
void restoreRect(Toolkit& tk, int row, int col, int height, int width, const std::vector<Cell>& cells);
// direction 1 scrolls down, anything else up; lines 0 blanks the rectangle.
void scrollRect(Toolkit& tk, int row, int col, int height, int width, int attr, int lines, int direction);

// The cursor.
void setCursor(Toolkit& tk, int row, int col);
void showCursor(Toolkit& tk, bool visible);
void setCursorShape(Toolkit& tk, platform::CursorShape shape);

// The text of a screen row as code page 437 bytes (for tests and tools).
std::string rowText(const ScreenImage& screen, int row, int col = 1, int width = 80);

}  // namespace kegl::tui
