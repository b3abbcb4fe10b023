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

// The cells from..to (one past) of the run that lie on the screen.
struct Span {
    int from, to;
};
Span onScreen(int from, int to) { return {std::clamp(from, 0, kCells), std::clamp(to, 0, kCells)}; }
// Where row r of a rectangle starts among its cells, row by row.
int first(int r, Rect rect) { return r * rect.width; }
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

// Each row of a rectangle is a run of cells, and the runs are filled and
// copied whole: windows open and close at every field of an evening.
void fillRect(Toolkit& tk, Rect rect, int attr, int ch) {
    if (rect.height <= 0 || rect.width <= 0) return;
    const Cell fill{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)};
    Cell* const cells = tk.screen.cells.data();
    for (int r = 0; r < rect.height; ++r) {
        const int at = linearOf(rect.row + r, rect.col);
        const Span s = onScreen(at, at + rect.width);
        std::fill(cells + s.from, cells + s.to, fill);
    }
}

std::vector<Cell> saveRect(const Toolkit& tk, Rect rect) {
    if (rect.height <= 0 || rect.width <= 0) return {};
    // Cells off the screen are kept as blanks.
    std::vector<Cell> out(static_cast<std::size_t>(rect.height) * rect.width, Cell{' ', 7});
    const Cell* const cells = tk.screen.cells.data();
    for (int r = 0; r < rect.height; ++r) {
        const int at = linearOf(rect.row + r, rect.col);
        const Span s = onScreen(at, at + rect.width);
        if (s.from < s.to) std::copy(cells + s.from, cells + s.to, out.begin() + (first(r, rect) + s.from - at));
    }
    return out;
}

void restoreRect(Toolkit& tk, Rect rect, const std::vector<Cell>& cells) {
    if (rect.height <= 0 || rect.width <= 0) return;
    Cell* const screen = tk.screen.cells.data();
    const int given = static_cast<int>(cells.size());
    for (int r = 0; r < rect.height && first(r, rect) < given; ++r) {
        const int at = linearOf(rect.row + r, rect.col);
        const Span s = onScreen(at, at + std::min(rect.width, given - first(r, rect)));
        if (s.from < s.to)
            std::copy(cells.begin() + (first(r, rect) + s.from - at), cells.begin() + (first(r, rect) + s.to - at),
                      screen + s.from);
    }
}

void scrollRect(Toolkit& tk, Rect rect, int attr, int lines, int direction) {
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
