#include "tui/screen.h"

#include <algorithm>

namespace kegl::tui {

namespace {
constexpr int kCells = platform::kScreenRows * platform::kScreenCols;

// The screen is one run of cells, as in screen memory: a write that passes
// the end of a row lands at the start of the next. Cells outside the
// screen are dropped.
Cell* cellAt(ScreenImage& s, int linear) {
    return (linear >= 0 && linear < kCells) ? &s.cells[linear] : nullptr;
}
int linearOf(int row, int col) { return (row - 1) * platform::kScreenCols + (col - 1); }
}  // namespace

void writeText(Toolkit& tk, int row, int col, int attr, const std::string& text) {
    int at = linearOf(row, col);
    for (unsigned char c : text) {
        if (Cell* cell = cellAt(tk.screen, at)) *cell = Cell{c, static_cast<std::uint8_t>(attr)};
        ++at;
    }
}

void writeTextDown(Toolkit& tk, int row, int col, int attr, const std::string& text) {
    int at = linearOf(row, col);
    for (unsigned char c : text) {
        if (Cell* cell = cellAt(tk.screen, at)) *cell = Cell{c, static_cast<std::uint8_t>(attr)};
        at += platform::kScreenCols;
    }
}

void fillRect(Toolkit& tk, const Rect& rect, int attr, int ch) {
    if (rect.height <= 0 || rect.width <= 0) return;
    const Cell fill{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)};
    for (int r = 0; r < rect.height; ++r) {
        int at = linearOf(rect.row + r, rect.col);
        for (int c = 0; c < rect.width; ++c)
            if (Cell* cell = cellAt(tk.screen, at + c)) *cell = fill;
    }
}

std::vector<Cell> saveRect(const Toolkit& tk, const Rect& rect) {
    std::vector<Cell> out;
    if (rect.height <= 0 || rect.width <= 0) return out;
    out.reserve(static_cast<std::size_t>(rect.height) * rect.width);
    for (int r = 0; r < rect.height; ++r) {
        int at = linearOf(rect.row + r, rect.col);
        for (int c = 0; c < rect.width; ++c) {
            int i = at + c;
            out.push_back(i >= 0 && i < kCells ? tk.screen.cells[i] : Cell{' ', 7});
        }
    }
    return out;
}

void restoreRect(Toolkit& tk, const Rect& rect, const std::vector<Cell>& cells) {
    if (rect.height <= 0 || rect.width <= 0) return;
    std::size_t k = 0;
    for (int r = 0; r < rect.height; ++r) {
        int at = linearOf(rect.row + r, rect.col);
        for (int c = 0; c < rect.width && k < cells.size(); ++c, ++k)
            if (Cell* cell = cellAt(tk.screen, at + c)) *cell = cells[k];
    }
}

void scrollRect(Toolkit& tk, const Rect& rect, int attr, int lines, int direction) {
    // As the video BIOS does it: the rectangle is clipped to the screen.
    int top = std::max(rect.row, 1), left = std::max(rect.col, 1);
    int bottom = std::min(rect.row + rect.height - 1, platform::kScreenRows);
    int right = std::min(rect.col + rect.width - 1, platform::kScreenCols);
    if (top > bottom || left > right) return;
    int h = bottom - top + 1;
    const Cell blank{' ', static_cast<std::uint8_t>(attr)};
    if (lines <= 0 || lines >= h) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) tk.screen.at(r, c) = blank;
        return;
    }
    bool down = direction == 1;
    if (!down) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                tk.screen.at(r, c) = r + lines <= bottom ? tk.screen.at(r + lines, c) : blank;
    } else {
        for (int r = bottom; r >= top; --r)
            for (int c = left; c <= right; ++c)
                tk.screen.at(r, c) = r - lines >= top ? tk.screen.at(r - lines, c) : blank;
    }
}

void setCursor(Toolkit& tk, int row, int col) {
    tk.screen.cursor.row = row;
    tk.screen.cursor.col = col;
}

void showCursor(Toolkit& tk, bool visible) { tk.screen.cursor.visible = visible; }

void setCursorShape(Toolkit& tk, platform::CursorShape shape) { tk.screen.cursor.shape = shape; }

std::string rowText(const ScreenImage& screen, int row, int col, int width) {
    std::string out;
    for (int c = col; c < col + width && c <= platform::kScreenCols; ++c)
        out.push_back(static_cast<char>(screen.at(row, c).ch));
    return out;
}

}  // namespace kegl::tui
