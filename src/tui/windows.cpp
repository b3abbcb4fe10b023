/*
 * Keeps a stack of text windows on tk.screen. openWindow places the box, saves the cells it will
 * cover in encoded form, records it and has drawBox paint it; closeWindow puts the saved cells
 * back and pops the record. The images lie one behind the other in saveArea, so windows close in
 * the reverse order of opening. The title, clear and print functions work on the top window alone,
 * by its record.
 */
#include "tui/windows.h"

#include "tui/rle.h"
#include "tui/screen.h"

namespace kegl::tui {

namespace {

// A whole growth takes about this long, however many steps the box has: it
// is seen to grow, and the user is not kept waiting. At most this many of
// its steps are shown, so that a large box does not send its frame to the
// terminal over and over.
constexpr int kGrowthMs = 20;
constexpr int kGrowthFrames = 5;
constexpr int kShadowAttr = 136;

// The first call only marks the stack as started and empties it; the mode is looked at from the
// second call on.
void checkVideoMode(Toolkit& tk) {
    if (!tk.windows.started) {
        tk.windows.started = true;
        tk.windows.count = 0;
        return;
    }
    const int mode = tk.console.videoMode();
    if (mode != 2 && mode != 3 && mode != 7) throw FatalError("Not a supported video mode.");
}

}  // namespace

// A style of 256 or more carries one character for the whole frame in its low byte: 298 is 256 +
// 42, a frame of '*'. The tables list the four corners, then top, bottom and side; 0 and unknown
// styles give blanks.
FrameChars frameChars(int s) {
    if (s >= 256) {
        const int c = s & 0xFF;
        return {c, c, c, c, c, c, c};
    }
    switch (s) {
        case 1: return {218, 191, 192, 217, 196, 196, 179};
        case 2: return {201, 187, 200, 188, 205, 205, 186};
        case 3: return {214, 183, 211, 189, 196, 196, 186};
        case 4: return {213, 184, 212, 190, 205, 205, 179};
        case 5: return {176, 176, 176, 176, 176, 176, 176};
        case 6: return {177, 177, 177, 177, 177, 177, 177};
        case 7: return {178, 178, 178, 178, 178, 178, 178};
        case 8: return {219, 219, 219, 219, 219, 219, 219};
        case 9: return {223, 223, 32, 32, 223, 32, 32};
        case 10: return {223, 223, 220, 220, 223, 220, 32};
        case 11: return {196, 196, 196, 196, 196, 196, 32};
        case 12: return {205, 205, 205, 205, 205, 205, 32};
        case 13: return {179, 179, 179, 179, 32, 32, 179};
        case 14: return {186, 186, 186, 186, 32, 32, 186};
        case 15: return {17, 191, 192, 217, 196, 196, 179};
        case 16: return {17, 187, 200, 188, 205, 205, 186};
        default: return {32, 32, 32, 32, 32, 32, 32};
    }
}

void drawFrame(Toolkit& tk, Rect r, int attr, int frameStyle) {
    const FrameChars f = frameChars(frameStyle);
    const int row = r.row, col = r.col, height = r.height, width = r.width;
    if (width - 2 > 0) {
        fillRect(tk, {row, col + 1, 1, width - 2}, attr, f.top);
        fillRect(tk, {row + height - 1, col + 1, 1, width - 2}, attr, f.bottom);
    }
    // The sides start on the top row and run over its corners, so the corners are drawn last.
    if (height - 1 > 0) {
        fillRect(tk, {row, col, height - 1, 1}, attr, f.side);
        fillRect(tk, {row, col + width - 1, height - 1, 1}, attr, f.side);
    }
    fillRect(tk, {row, col, 1, 1}, attr, f.tl);
    fillRect(tk, {row, col + width - 1, 1, 1}, attr, f.tr);
    fillRect(tk, {row + height - 1, col, 1, 1}, attr, f.bl);
    fillRect(tk, {row + height - 1, col + width - 1, 1, 1}, attr, f.br);
}

// Blanks outside the box hide what lies beneath, to the lower left (1), lower right (2), upper
// left (3) or upper right (4). With 2, a box at row 5, column 10, 4 high and 20 wide gets column
// 30 on rows 6 to 9 and row 9 on columns 11 to 30. savedRectOf must cover these strips, or closing
// would leave them behind.
void drawShadow(Toolkit& tk, Rect r, int shadow) {
    const int row = r.row, col = r.col, height = r.height, width = r.width;
    switch (shadow) {
        case 1:
            fillRect(tk, {row + 1, col - 1, height, 1}, kShadowAttr, ' ');
            fillRect(tk, {row + height, col - 1, 1, width}, kShadowAttr, ' ');
            break;
        case 2:
            fillRect(tk, {row + 1, col + width, height, 1}, kShadowAttr, ' ');
            fillRect(tk, {row + height, col + 1, 1, width}, kShadowAttr, ' ');
            break;
        case 3:
            fillRect(tk, {row - 1, col - 1, height, 1}, kShadowAttr, ' ');
            fillRect(tk, {row - 1, col - 1, 1, width}, kShadowAttr, ' ');
            break;
        case 4:
            fillRect(tk, {row - 1, col + width, height, 1}, kShadowAttr, ' ');
            fillRect(tk, {row - 1, col + 1, 1, width}, kShadowAttr, ' ');
            break;
        default: break;
    }
}

void drawBox(Toolkit& tk, const Box& box) {
    const int row = box.row, col = box.col, height = box.height, width = box.width;
    const int attr = box.attr, frameStyle = box.frameStyle;
    // The current rectangle: top/left inclusive, bottom/right one past the end.
    int top = row, bottom = row + height, left = col, right = col + width;
    // Growth starts at a corner (2, 4, 7, 9), at an edge (3 top, 5 left, 6 right, 8 bottom) or,
    // for values not listed, at the centre; 0 has the full size at once. From the centre, height 5
    // starts with the single row at row + 2, height 4 with none.
    switch (box.explode) {
        case 0: break;
        case 2: bottom = row; right = col; break;
        case 3: bottom = row; break;
        case 4: bottom = row; left = col + width; break;
        case 5: right = col; break;
        case 6: left = col + width; break;
        case 7: top = row + height; right = col; break;
        case 8: top = row + height; break;
        case 9: top = row + height; left = col + width; break;
        default:
            top = row + height / 2;
            bottom = row + height - height / 2;
            left = col + width / 2;
            right = col + width - width / 2;
            break;
    }
    // Columns a step, more for a wide box so that both directions finish at about the same time:
    // 20 wide and 10 high gives 20 / 10 + 1 = 3.
    int step = height != 0 ? width / height + 1 : 4;
    if (step > 4) step = 4;
    struct Edges {
        int top, bottom, left, right;
    };
    // Moves each edge one step outwards, no further than the full size, and tells whether that is
    // reached.
    const auto grow = [&](Edges& r) {
        if (r.top > row) --r.top;
        if (r.bottom < row + height) ++r.bottom;
        if (r.left > col) r.left = r.left - step < col ? col : r.left - step;
        if (r.right < col + width) r.right = r.right + step > col + width ? col + width : r.right + step;
        return r.top == row && r.bottom == row + height && r.left == col && r.right == col + width;
    };
    // The steps before the full size, counted first to spread the shown
    // ones and the time evenly over them.
    Edges r{top, bottom, left, right};
    int steps = 0;
    // The probe is a copy, so counting leaves r at its start.
    for (Edges probe = r; !grow(probe);) ++steps;
    const int frames = steps < kGrowthFrames ? steps : kGrowthFrames;
    const int pauseMs = frames > 0 ? kGrowthMs / frames : 0;
    for (int i = 1;; ++i) {
        const bool last = grow(r);
        const int h = r.bottom - r.top, w = r.right - r.left;
        if (frameStyle != 0)
            fillRect(tk, {r.top + 1, r.left + 1, h - 2, w - 2}, attr, ' ');
        else
            fillRect(tk, {r.top, r.left, h, w}, attr, ' ');
        drawFrame(tk, {r.top, r.left, h, w}, attr, frameStyle);
        if (box.shadow != 0) drawShadow(tk, {r.top, r.left, h, w}, box.shadow);
        // The full size is left for a later present. Leaving here also avoids the division below
        // when steps is 0. With 12 steps and 5 frames, steps 3, 5, 8, 10 and 12 are shown, with 4
        // ms after each.
        if (last) break;
        // Step i is shown when it brings the count of shown steps up by one.
        if (i * frames / steps == (i - 1) * frames / steps) continue;
        tk.console.present(tk.screen);
        if (tk.snowCheck == 0) tk.console.pause(pauseMs);
    }
}

// The window plus the row and column its shadow takes. Saving and restoring must use the same
// rectangle, or the decoded cells would land in the wrong places.
Rect savedRectOf(Rect w, int shadow) {
    const int row = w.row, col = w.col, height = w.height, width = w.width;
    switch (shadow) {
        case 1: return {row, col - 1, height + 1, width + 1};
        case 2: return {row, col, height + 1, width + 1};
        case 3: return {row - 1, col - 1, height + 1, width + 1};
        case 4: return {row - 1, col, height + 1, width + 1};
        default: return {row, col, height, width};
    }
}

void openWindow(Toolkit& tk, const Box& box) {
    checkVideoMode(tk);
    const int row = box.row, col = box.col, height = box.height, width = box.width, shadow = box.shadow;
    WindowStack& ws = tk.windows;
    // Entry 0 is unused, so count is also the index of the top record.
    if (ws.count >= kMaxWindows) throw FatalError("Too many windows.");

    int r = row < 1 ? 1 : row;
    int c = col < 1 ? 1 : col;
    // A window reaching past row 25 or column 80 moves back to end one short of it: row 20 with
    // height 10 becomes 15, covering rows 15 to 24.
    if (row + height > 26) r = 25 - height;
    if (col + width > 81) c = 80 - width;
    // Column 1 stays free for a shadow on the left, row 25 for one below.
    if (shadow != 0) {
        if (c == 1) c = 2;
        if (row + height > 25) r = 25 - height;
    }

    // Must come before the drawing: these are the cells closeWindow puts back.
    const std::vector<Cell> cells = saveRect(tk, savedRectOf({r, c, height, width}, shadow));

    int start = 0;
    if (ws.count > 0) {
        const WindowRecord& below = ws.records[ws.count];
        // The division drops an odd byte, which the 2 spare words make up for: 101 bytes from word
        // 0 give word 52, byte 104.
        start = below.saveStart + (below.attrBytes + below.charBytes) / 2 + 2;
    }
    ++ws.count;
    WindowRecord& rec = ws.records[ws.count];
    rec = WindowRecord{};
    rec.row = r;
    rec.col = c;
    rec.height = height;
    rec.width = width;
    rec.shadow = shadow;
    rec.saveStart = start;

    // Attributes are encoded first and characters appended behind them; closeWindow needs both
    // lengths to find the two planes.
    std::vector<std::uint8_t> plane(cells.size()), encoded;
    for (std::size_t i = 0; i < cells.size(); ++i) plane[i] = cells[i].attr;
    encodePlane(plane, kAttrMarker, encoded);
    rec.attrBytes = static_cast<int>(encoded.size());
    for (std::size_t i = 0; i < cells.size(); ++i) plane[i] = cells[i].ch;
    encodePlane(plane, kCharMarker, encoded);
    rec.charBytes = static_cast<int>(encoded.size()) - rec.attrBytes;

    const std::size_t at = 2 * static_cast<std::size_t>(start);
    if (ws.saveArea.size() < at + encoded.size()) ws.saveArea.resize(at + encoded.size());
    std::copy(encoded.begin(), encoded.end(), ws.saveArea.begin() + static_cast<std::ptrdiff_t>(at));

    rec.attr = box.attr;
    rec.frameStyle = box.frameStyle;
    openSound(tk);
    // Drawn where the record says, not where the caller asked, so that later writes and the
    // closing meet the same cells.
    Box placed = box;
    placed.row = r;
    placed.col = c;
    drawBox(tk, placed);
}

// The image dates from the opening, so anything written beneath the window since then is lost.
void closeWindow(Toolkit& tk) {
    checkVideoMode(tk);
    WindowStack& ws = tk.windows;
    if (ws.count <= 0) throw FatalError("No window to remove.");
    const WindowRecord& rec = ws.records[ws.count];
    const Rect sr = savedRectOf({rec.row, rec.col, rec.height, rec.width}, rec.shadow);
    const std::size_t cells = static_cast<std::size_t>(sr.height > 0 && sr.width > 0 ? sr.height * sr.width : 0);
    const std::uint8_t* base = ws.saveArea.data() + 2 * static_cast<std::size_t>(rec.saveStart);
    const auto attrs = decodePlane(base, static_cast<std::size_t>(rec.attrBytes), kAttrMarker, cells);
    const auto chars = decodePlane(base + rec.attrBytes, static_cast<std::size_t>(rec.charBytes), kCharMarker, cells);
    std::vector<Cell> image(std::min(attrs.size(), chars.size()));
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = Cell{chars[i], attrs[i]};
    restoreRect(tk, sr, image);
    --ws.count;
    closeSound(tk);
}

// keep must not be negative: closing an empty stack throws.
void closeWindowsDownTo(Toolkit& tk, int keep) {
    while (tk.windows.count > keep) closeWindow(tk);
}

// Rounds twice / 2 with ties going to the even neighbour: 35 and 37 both give 18, -3 gives -2.
int halfToEven(int twice) {
    // twice is 2x; for odd values x lies halfway between two integers.
    const int lo = (twice >= 0 ? twice : twice - 1) / 2;  // floor(x)
    if (twice % 2 == 0) return twice / 2;
    return (lo % 2 == 0) ? lo : lo + 1;
}

// Positions 1 to 3 are left, centre and right on the top row, 4 to 6 the same on the bottom row, 7
// and 8 run down the left and right side. A window must be open, as top() is otherwise the zeroed
// entry 0. In a window at column 10, 20 wide, a centred title of 5 characters starts at 35 / 2,
// rounded to 18.
void windowTitle(Toolkit& tk, int position, const std::string& text) {
    const WindowRecord& w = tk.windows.top();
    const int len = static_cast<int>(text.size());
    const int centredCol = halfToEven(2 * w.col + w.width - len);
    const int centredRow = halfToEven(2 * w.row + w.height - len);
    const int bottom = w.row + w.height - 1;
    switch (position) {
        case 1: writeText(tk, w.row, w.col + 2, w.attr, text); break;
        case 2: writeText(tk, w.row, centredCol, w.attr, text); break;
        case 3: writeText(tk, w.row, w.col + w.width - len - 2, w.attr, text); break;
        case 4: writeText(tk, bottom, w.col + 2, w.attr, text); break;
        case 5: writeText(tk, bottom, centredCol, w.attr, text); break;
        case 6: writeText(tk, bottom, w.col + w.width - len - 2, w.attr, text); break;
        case 7: writeTextDown(tk, centredRow, w.col, w.attr, text); break;
        case 8: writeTextDown(tk, centredRow, w.col + w.width - 1, w.attr, text); break;
        default: break;
    }
}

// A frame and the title on it stay; only style 0 is blanked to the edge.
void clearWindow(Toolkit& tk) {
    const WindowRecord& w = tk.windows.top();
    if (w.frameStyle != 0)
        fillRect(tk, {w.row + 1, w.col + 1, w.height - 2, w.width - 2}, w.attr, ' ');
    else
        fillRect(tk, {w.row, w.col, w.height, w.width}, w.attr, ' ');
}

// Offsets count from the window's corner, so with a frame the first cell inside is 1, 1. Nothing
// here cuts the text at the window's edge.
void windowPrint(Toolkit& tk, int rowOffset, int colOffset, int attr, const std::string& text) {
    const WindowRecord& w = tk.windows.top();
    writeText(tk, w.row + rowOffset, w.col + colOffset, attr, text);
}

void windowPrintCentred(Toolkit& tk, int rowOffset, int attr, const std::string& text) {
    const WindowRecord& w = tk.windows.top();
    writeText(tk, w.row + rowOffset, halfToEven(2 * w.col + w.width - static_cast<int>(text.size())), attr, text);
}

void windowWrite(Toolkit& tk, int rowOffset, int colOffset, const std::string& text) {
    windowPrint(tk, rowOffset, colOffset, tk.windows.top().attr, text);
}

void windowWriteCentred(Toolkit& tk, int rowOffset, const std::string& text) {
    windowPrintCentred(tk, rowOffset, tk.windows.top().attr, text);
}

void speakerClick(Toolkit& tk) { tk.console.sound(platform::Sound::Click); }

// Modes other than 1 to 3 are silent; closeSound differs in mode 3 alone.
void openSound(Toolkit& tk) {
    switch (tk.soundMode) {
        case 1: speakerClick(tk); break;
        case 2: tk.console.sound(platform::Sound::Beep); break;
        case 3: tk.console.sound(platform::Sound::SweepUp); break;
        default: break;
    }
}

void closeSound(Toolkit& tk) {
    switch (tk.soundMode) {
        case 1: speakerClick(tk); break;
        case 2: tk.console.sound(platform::Sound::Beep); break;
        case 3: tk.console.sound(platform::Sound::SweepDown); break;
        default: break;
    }
}

}  // namespace kegl::tui
