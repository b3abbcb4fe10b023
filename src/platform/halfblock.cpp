#include "platform/halfblock.h"

#include <array>
#include <cmath>

namespace kegl::platform {

namespace {

constexpr std::uint8_t kUpperHalf = 223, kLowerHalf = 220;

std::uint8_t attrOf(int fg, int bg) { return static_cast<std::uint8_t>((bg & 7) << 4 | (fg & 15)); }

// The colour most pixels of the box [x0, x1) x [y0, y1) have; on a tie the
// one that reached that count first, scanning row by row.
int boxColour(const Picture& pic, int x0, int x1, int y0, int y1) {
    std::array<int, 16> count{};
    int best = pic.at(x0, y0) & 15;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int c = pic.at(x, y) & 15;
            if (++count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(best)]) best = c;
        }
    return best;
}

}  // namespace

Cell halfBlockCell(int top, int bottom) {
    top &= 15;
    bottom &= 15;
    // One colour: a blank on it. A full block would leave a seam between
    // rows in many terminals' fonts.
    if (top == bottom) return Cell{' ', static_cast<std::uint8_t>(attrOf(0, top) | (top & 8 ? kBrightBackground : 0))};
    if (bottom < 8) return Cell{kUpperHalf, attrOf(top, bottom)};
    if (top < 8) return Cell{kLowerHalf, attrOf(bottom, top)};
    return Cell{kUpperHalf, attrOf(top, bottom & 7)};  // two bright colours: the nearest there is
}

std::vector<Cell> halfBlockCells(const Picture& pic, int cols, int rows) {
    std::vector<Cell> cells;
    if (cols <= 0 || rows <= 0) return cells;
    cells.reserve(static_cast<std::size_t>(cols * rows));
    const int high = rows * 2;
    // Pixel p of n covers the source span [p * size / n, (p + 1) * size / n),
    // at least one pixel wide.
    const auto span = [](int p, int n, int size, int& from, int& to) {
        from = static_cast<int>(static_cast<long>(p) * size / n);
        to = static_cast<int>(static_cast<long>(p + 1) * size / n);
        if (to <= from) to = from + 1;
        if (to > size) to = size, from = size - 1;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int x0, x1, t0, t1, b0, b1;
            span(c, cols, pic.width, x0, x1);
            span(2 * r, high, pic.height, t0, t1);
            span(2 * r + 1, high, pic.height, b0, b1);
            cells.push_back(halfBlockCell(boxColour(pic, x0, x1, t0, t1), boxColour(pic, x0, x1, b0, b1)));
        }
    return cells;
}

ScreenImage pictureScreen(const Picture& pic) {
    ScreenImage screen;
    for (Cell& c : screen.cells) c = Cell{' ', 0};
    screen.cursor.visible = false;
    if (pic.width <= 0 || pic.height <= 0 || pic.pixels.size() < static_cast<std::size_t>(pic.width * pic.height))
        return screen;
    // Half-block pixels are about square; the monitor showed every picture
    // 4 wide to 3 high.
    int rows = kScreenRows;
    int cols = static_cast<int>(std::lround(rows * 2 * 4.0 / 3.0));
    if (cols > kScreenCols) {
        cols = kScreenCols;
        rows = static_cast<int>(std::lround(cols * 3.0 / 4.0 / 2.0));
    }
    const std::vector<Cell> cells = halfBlockCells(pic, cols, rows);
    const int top = (kScreenRows - rows) / 2 + 1, left = (kScreenCols - cols) / 2 + 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) screen.at(top + r, left + c) = cells[static_cast<std::size_t>(r * cols + c)];
    return screen;
}

}  // namespace kegl::platform
