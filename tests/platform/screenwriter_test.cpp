/*
 * Checks ScreenWriter from two sides: by what a terminal shows after it takes the bytes, and by
 * the exact bytes themselves. ansiCodes supplies the sequences and plainLook the glyph and pen of
 * each byte; TinyTerminal reads the sequences back into cells, and expectShows compares those
 * cells with the wanted ScreenImage through the same look. A writer sends only what differs from
 * its last update, so a test must first let it draw a base screen before the bytes of a change
 * mean anything. Pen and position likewise carry over from one update to the next, in the writer
 * and in the model.
 */
#include "platform/screenwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace kegl::platform;

std::string csi(int n, char final) { return "\033[" + std::to_string(n) + final; }

// An ANSI terminal's strings, and a look in which each byte is its own
// glyph and each attribute its colours as they stand.
TerminalCodes ansiCodes() {
    TerminalCodes t;
    // The writer counts rows and columns from 0 and ANSI from 1, so moveTo(8, 2) gives
    // "\033[9;3H".
    t.moveTo = [](int r, int c) { return "\033[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H"; };
    t.columnTo = [](int c) { return csi(c + 1, 'G'); };
    t.rowTo = [](int r) { return csi(r + 1, 'd'); };
    t.right = [](int n) { return csi(n, 'C'); };
    t.right1 = "\033[C";
    t.left1 = "\b";
    t.carriageReturn = "\r";
    t.clear = "\033[H\033[2J";
    t.reset = "\033[m";
    // Colours 8 to 15 have a range of their own: 14 becomes 90 + 14 - 8 = 96, while 4 becomes 34.
    t.foreground = [](int c) { return c < 8 ? csi(30 + c, 'm') : csi(90 + c - 8, 'm'); };
    t.background = [](int c) { return c < 8 ? csi(40 + c, 'm') : csi(100 + c - 8, 'm'); };
    t.bold = "\033[1m";
    t.blink = "\033[5m";
    t.reverse = "\033[7m";
    t.alternateOn = "\016";
    t.alternateOff = "\017";
    return t;
}

CellLook plainLook() {
    CellLook look;
    for (int b = 0; b < 256; ++b) {
        // Each glyph has to be one printable byte, because the model fills one cell per byte and
        // would obey a raw backspace or escape instead of showing it.
        look.glyph[static_cast<std::size_t>(b)] = std::string(1, b < 32 || b > 126 ? '?' : static_cast<char>(b));
        Pen& p = look.pen[static_cast<std::size_t>(b)];
        // 0x9E, for example, gives foreground 14, background 1 and blink.
        p.fg = static_cast<short>(b & 15);
        p.bg = static_cast<short>((b >> 4) & 7);
        p.blink = (b & 0x80) != 0;
    }
    // A frame character from the line-drawing set.
    look.glyph[196] = "q";
    // The letter q has the same glyph, so only this flag tells the two apart in a comparison.
    look.alternate[196] = true;
    return look;
}

// A terminal that understands what ansiCodes sends, and nothing else.
struct TinyTerminal {
    struct Shown {
        char ch = ' ';
        Pen pen{};
    };
    int rows, cols;
    std::vector<Shown> cells;
    // Both count from 0. After a write in the last column col equals cols, and the wrap is still
    // to come.
    int row = 0, col = 0;
    Pen pen{};

    TinyTerminal(int r, int c) : rows(r), cols(c), cells(static_cast<std::size_t>(r * c)) {}

    // A sequence must be complete within one string, since nothing of a half-read escape is kept
    // for the next call. The ASSERT macros return from the function on failure, so it has to be
    // void.
    void feed(const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char ch = s[i];
            if (ch == '\033') {
                ASSERT_LT(i + 1, s.size());
                ASSERT_EQ(s[i + 1], '[') << "an escape that is not a control sequence";
                std::size_t j = i + 2;
                // Starting with one 0 makes "\033[m" read as a reset, while "\033[0;96;41m" gives
                // 0, 96 and 41.
                std::vector<int> ps{0};
                for (; j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == ';'); ++j)
                    if (s[j] == ';') ps.push_back(0);
                    else ps.back() = ps.back() * 10 + (s[j] - '0');
                ASSERT_LT(j, s.size());
                control(s[j], ps);
                // The loop's own step then goes past the final letter.
                i = j;
            } else if (ch == '\b') {
                --col;
            } else if (ch == '\r') {
                col = 0;
            } else if (ch == '\016' || ch == '\017') {
                pen.alternate = ch == '\016';
            } else {
                // Wrapping waits for the next character, so filling the last cell of the bottom
                // row is allowed as long as a move comes before anything else is written.
                if (col >= cols) {  // the wrap a write past the margin makes
                    col = 0;
                    ++row;
                }
                ASSERT_TRUE(row >= 0 && row < rows && col >= 0) << "writing outside the terminal";
                cells[static_cast<std::size_t>(row * cols + col)] = {ch, pen};
                ++col;
            }
        }
    }
    void control(char final, const std::vector<int>& ps) {
        // For moves a missing or zero number means one, so "\033[C" goes one column right. The
        // colour case reads ps itself, because there 0 means reset.
        const int p0 = ps[0] == 0 ? 1 : ps[0];
        switch (final) {
            case 'H': row = p0 - 1; col = (ps.size() > 1 && ps[1] > 0 ? ps[1] : 1) - 1; break;
            case 'G': col = p0 - 1; break;
            case 'd': row = p0 - 1; break;
            case 'C': col += p0; break;
            // Erased cells take the pen in force, so a clear sent while a colour is still set
            // leaves that colour in the blanks and the comparison sees it.
            case 'J': cells.assign(cells.size(), Shown{' ', pen}); break;
            case 'm':
                for (int p : ps) {
                    // The line-drawing set is switched by \016 and \017, not by this sequence, so
                    // a reset must leave it alone. Numbers apply in order: 0, 96, 41 first clears,
                    // then sets foreground 14 and background 1.
                    if (p == 0) pen = Pen{.alternate = pen.alternate};
                    else if (p == 1) pen.bold = true;
                    else if (p == 5) pen.blink = true;
                    else if (p == 7) pen.reverse = true;
                    else if (p >= 30 && p <= 37) pen.fg = static_cast<short>(p - 30);
                    else if (p >= 90 && p <= 97) pen.fg = static_cast<short>(p - 90 + 8);
                    else if (p >= 40 && p <= 47) pen.bg = static_cast<short>(p - 40);
                    else if (p >= 100 && p <= 107) pen.bg = static_cast<short>(p - 100 + 8);
                    else ADD_FAILURE() << "SGR " << p;
                }
                break;
            // An unknown sequence is a failure and not skipped, or the writer could send something
            // that the model never acted on.
            default: ADD_FAILURE() << "control " << final;
        }
    }
};

// The same seed and starting image give the same result, so a failing step can be repeated. The
// image is taken by value, which leaves the caller's own as it was.
ScreenImage busyScreen(unsigned seed, int changes, ScreenImage s = {}) {
    std::mt19937 rng(seed);
    for (int i = 0; i < changes; ++i) {
        Cell& c = s.cells[rng() % s.cells.size()];
        const unsigned pick = rng() % 8;
        c.ch = static_cast<std::uint8_t>(pick == 0 ? 196 : pick == 1 ? ' ' : 'A' + rng() % 26);
        // Three cells in four share one attribute, so both long stretches of one colour and sudden
        // changes occur, blinking ones among them.
        c.attr = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 256 : 0x1F);
        // Runs, as windows and texts make them.
        const int run = static_cast<int>(rng() % 6);
        const std::size_t at = static_cast<std::size_t>(&c - s.cells.data());
        for (int k = 1; k <= run && at + static_cast<std::size_t>(k) < s.cells.size(); ++k)
            s.cells[at + static_cast<std::size_t>(k)] = c;
    }
    // The cursor counts from 1, unlike the model's position. The braces also fix the order of the
    // two draws.
    s.cursor = {static_cast<int>(rng() % 25) + 1, static_cast<int>(rng() % 80) + 1, true};
    return s;
}

// Only the cells under the placed screen are compared, not the margin around it. The first five
// wrong cells are named and the rest only counted, so one early slip does not flood the log.
void expectShows(const TinyTerminal& t, const ScreenImage& want, const CellLook& look, const Placement& at) {
    int wrong = 0;
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenCols; ++c) {
            const Cell& w = want.at(r, c);
            // With the screen at top 2, left 10 on 100 columns, cell (1,1) is found at 2 * 100 +
            // 10 = 210.
            const auto& got = t.cells[static_cast<std::size_t>((at.top + r - 1) * t.cols + at.left + c - 1)];
            // Blink cannot be seen on a blank, so a blank with 0x9F is expected with the pen of
            // 0x1F.
            Pen pen = look.pen[w.ch == ' ' ? w.attr & 0x7F : w.attr];
            pen.alternate = look.alternate[w.ch];
            if ((got.ch != look.glyph[w.ch][0] || !(got.pen == pen)) && ++wrong <= 5)
                ADD_FAILURE() << "cell (" << r << "," << c << ") shows '" << got.ch << "'";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(t.row, at.top + want.cursor.row - 1);
    EXPECT_EQ(t.col, at.left + want.cursor.col - 1);
}

// Screen after screen, on a terminal the size of the screen and on a larger
// one with the screen in its middle: whatever the writer sends, the
// terminal ends up showing the wanted screen with the cursor in its place.
TEST(ScreenWriterTest, ATerminalFedTheUpdatesShowsEachWantedScreen) {
    const CellLook look = plainLook();
    for (const Placement at : {Placement{25, 80, 0, 0}, Placement{30, 100, 2, 10}}) {
        SCOPED_TRACE(at.cols);
        // One writer and one terminal serve all 60 steps, so a wrong idea of the pen, the position
        // or a cell shows up in a later step.
        ScreenWriter writer(ansiCodes(), look);
        TinyTerminal term(at.rows, at.cols);
        ScreenImage want = busyScreen(1, 400);
        for (unsigned step = 0; step < 60; ++step) {
            term.feed(writer.update(want, at, true));
            expectShows(term, want, look, at);
            // Every tenth step makes 300 changes and the others 1 to 7, so nearly full redraws and
            // tiny updates both follow on from an earlier screen.
            want = busyScreen(step + 2, step % 10 == 0 ? 300 : 1 + step % 7, want);
            if (step == 30) {
                // A clear by someone else: everything again.
                writer.forget();
                // The model is wiped along with the writer's memory. Without the forget, only the
                // differences would be sent and most cells would stay blank.
                term.cells.assign(term.cells.size(), {});
            }
        }
    }
}

// The bytes of small changes on a drawn screen with the cursor at row 5,
// column 10, the last cell written in white on blue.
TEST(ScreenWriterTest, SmallChangesSendTheFewestBytes) {
    const CellLook look = plainLook();
    ScreenImage base;
    for (Cell& c : base.cells) c = {'.', 0x1F};
    base.cursor = {5, 10, true};
    struct Case {
        const char* what;
        int row, col;  // the changed cell
        Cell cell;
        Cursor cursor;
        // The whole output, moves included. Two dots are shorter than the four bytes of "\033[2C",
        // but the sixty up to column 70 are longer than "\033[70G". Where a cell changes, the
        // cursor is wanted just after it, so no move follows; the last two cases change no cell
        // and show the cursor move alone.
        std::string bytes;
    } cases[] = {
        {"a letter typed at the cursor", 5, 10, {'x', 0x1F}, {5, 11, true}, "x"},
        {"a cell two to the right: the cells between written again", 5, 12, {'x', 0x1F}, {5, 13, true}, "..x"},
        {"far along the row: a column move", 5, 70, {'x', 0x1F}, {5, 71, true}, csi(70, 'G') + "x"},
        {"another row", 9, 3, {'x', 0x1F}, {9, 4, true}, "\033[9;3Hx"},
        {"a new colour: one sequence", 5, 10, {'x', 0x4E}, {5, 11, true}, "\033[96;44mx"},
        {"the line-drawing set", 5, 10, {196, 0x1F}, {5, 11, true}, "\016q"},
        {"the cursor moved back one", 5, 10, {'.', 0x1F}, {5, 9, true}, "\b"},
        {"the cursor to the start of the row", 5, 10, {'.', 0x1F}, {5, 1, true}, "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWriter writer(ansiCodes(), look);
        // The result is dropped: this call only brings the writer to the base screen and cursor.
        writer.update(base, Placement{}, true);
        ScreenImage next = base;
        next.at(c.row, c.col) = c.cell;
        next.cursor = c.cursor;
        EXPECT_EQ(writer.update(next, Placement{}, true), c.bytes);
        EXPECT_EQ(writer.update(next, Placement{}, true), "") << "nothing changed, nothing sent";
    }
}

TEST(ScreenWriterTest, ColoursStaySetAcrossUpdatesAndGoOffWithAReset) {
    const CellLook look = plainLook();
    ScreenImage s;
    for (Cell& c : s.cells) c = {'.', 0x1F};
    ScreenWriter writer(ansiCodes(), look);
    writer.update(s, Placement{}, false);
    s.at(3, 3) = {'a', 0x9E};  // blinking yellow on blue, as this look numbers them
    // Background 1 is already set by the first update, so only blink and foreground 14 are sent.
    // No cursor move follows the letter, which is why the next cell to the right needs none
    // either.
    EXPECT_EQ(writer.update(s, Placement{}, false), "\033[3;3H\033[5;96ma");
    s.at(3, 4) = {'b', 0x9E};
    EXPECT_EQ(writer.update(s, Placement{}, false), "b") << "the colours of the last update are still set";
    s.at(3, 5) = {'c', 0x1E};
    // The reset also drops both colours, so 96 and 41 are sent again although neither changed.
    EXPECT_EQ(writer.update(s, Placement{}, false), "\033[0;96;41mc") << "blink goes off only with a reset";
    EXPECT_EQ(writer.resetPen(), "\033[m");
}

// A picture's look takes bit 7 as a bright background, even on a blank;
// changing looks draws everything again, though the cells did not change.
TEST(ScreenWriterTest, APicturesLookTakesBit7AsABrightBackground) {
    const CellLook text = plainLook();
    CellLook picture = text;
    picture.blinkBit = false;
    for (std::size_t b = 0x80; b < 256; ++b) {
        // Taking the pen from the lower half also leaves the blink out: 0x80 gets the pen of 0x00
        // with background 0 | 8 = 8.
        picture.pen[b] = text.pen[b & 0x7F];
        picture.pen[b].bg = static_cast<short>(picture.pen[b].bg | 8);
    }
    ScreenImage s;
    for (Cell& c : s.cells) c = {' ', 0x80};  // blanks on dark grey in the picture
    TinyTerminal t(25, 80);
    ScreenWriter writer(ansiCodes(), text);
    const auto backgrounds = [&](short bg) {
        return std::count_if(t.cells.begin(), t.cells.end(), [&](const auto& c) { return c.pen.bg == bg; });
    };
    t.feed(writer.update(s, Placement{}, false));
    EXPECT_EQ(backgrounds(0), 25 * 80) << "as text: blinking blanks, shown without the blink";
    // The image stays the same, so without a change of look the next update would have nothing to
    // send.
    writer.use(picture);
    t.feed(writer.update(s, Placement{}, false));
    EXPECT_EQ(backgrounds(8), 25 * 80);
    writer.use(text);
    t.feed(writer.update(s, Placement{}, false));
    EXPECT_EQ(backgrounds(0), 25 * 80);
}

// Only sequences that touch and end in m are merged. An empty one has to be written as 0 once
// joined to others, but stays "\033[m" when alone.
TEST(ScreenWriterTest, AdjacentSgrSequencesAreJoined) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"\033[1m\033[31m", "\033[1;31m"},
        {"\033[m\033[31m\033[44m", "\033[0;31;44m"},
        {"\033[m", "\033[m"},
        {"\033(B\033[m\033[31m", "\033(B\033[0;31m"},
        {"\033[31mx\033[44m", "\033[31mx\033[44m"},
        {"\033[?25l\033[31m", "\033[?25l\033[31m"},
    };
    for (const auto& c : cases) EXPECT_EQ(joinSgr(c.in), c.out);
}

}  // namespace
