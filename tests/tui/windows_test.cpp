/*
 * Opens, draws and closes text windows on a headless console and checks the cells of tk.screen,
 * whose rows run from 1 to 25 and columns from 1 to 80. openWindow saves what it will cover, draws
 * the box and puts a record on the stack tk.windows; the write, title and clear calls work on the
 * top record, and closeWindow puts the saved cells back, last opened first. drawBox draws such a
 * box directly. A box either appears at once, with explode 0, or grows in steps that the console
 * records as presents and pauses. Most tests choose 0 to keep the growth out of their results.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/headless_console.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::HeadlessConsole;
using kegl::platform::Sound;

namespace {

struct WindowsTest : ::testing::Test {
    HeadlessConsole console;
    // Built on console, which must therefore be declared first. Every test starts with a fresh
    // pair, an empty window stack and no operation done yet.
    Toolkit tk{console};

    // Returned as int, so that codes above 127 compare by value and a failure prints a number.
    int ch(int row, int col) const { return tk.screen.at(row, col).ch; }
    int attr(int row, int col) const { return tk.screen.at(row, col).attr; }

    // A busy screen of random characters and colours, rich in the two
    // marker bytes of the image code, in runs of every length.
    void scribble(unsigned seed) {
        std::mt19937 rng(seed);
        // Bytes listed twice come up twice as often, which makes equal neighbours, and so runs,
        // frequent. The entries are single bytes, so sizeof gives their number.
        const std::uint8_t chars[] = {26, 26, 8, 'a', 'b', 196, 32};
        const std::uint8_t attrs[] = {8, 8, 26, 7, 0x1F, 136};
        for (auto& c : tk.screen.cells) {
            c.ch = chars[rng() % sizeof chars];
            c.attr = attrs[rng() % sizeof attrs];
        }
    }
};

}  // namespace

TEST_F(WindowsTest, PlacementRules) {
    struct Case { int row, col, height, width, shadow, placedRow, placedCol; };
    // The last row is row + height - 1. A window may end on row 25, but one that runs past it
    // moves up until it ends on 24: 20 + 10 - 1 = 29, so it starts on 15. In the same way 60 + 30
    // - 1 = 89 moves to column 50. A left shadow needs the column beside the window, so column 1
    // becomes 2.
    const Case cases[] = {
        {0, 0, 5, 10, 0, 1, 1},
        {20, 5, 10, 10, 0, 15, 5},   // bottom row becomes 24
        {5, 60, 5, 30, 0, 5, 50},    // right column becomes 79
        {5, 1, 5, 10, 1, 5, 2},      // room for a left shadow
        {21, 5, 4, 10, 2, 21, 5},    // 21 + 4 = 25 is allowed without shadow
        {22, 5, 4, 10, 0, 22, 5},
        {22, 5, 4, 10, 2, 21, 5},    // with a shadow the bottom row must stay off row 25
    };
    for (const Case& c : cases) {
        openWindow(tk, {.row = c.row, .col = c.col, .height = c.height, .width = c.width, .attr = 7, .frameStyle = 1,
                        .shadow = c.shadow, .explode = 0});
        EXPECT_EQ(tk.windows.top().row, c.placedRow) << c.row << "," << c.col;
        EXPECT_EQ(tk.windows.top().col, c.placedCol) << c.row << "," << c.col;
        // Each case is placed with no other window open.
        closeWindow(tk);
    }
}

TEST_F(WindowsTest, FramesOfEveryKind) {
    // Left unset, the frame style is the double line. The far corner is at row 3 + 5 - 1 = 7 and
    // column 4 + 10 - 1 = 13.
    openWindow(tk, {.row = 3, .col = 4, .height = 5, .width = 10, .attr = 0x1E, .shadow = 0, .explode = 0});
    EXPECT_EQ(ch(3, 4), 201);
    EXPECT_EQ(ch(3, 13), 187);
    EXPECT_EQ(ch(7, 4), 200);
    EXPECT_EQ(ch(7, 13), 188);
    EXPECT_EQ(ch(3, 5), 205);
    EXPECT_EQ(ch(7, 12), 205);
    EXPECT_EQ(ch(4, 4), 186);
    EXPECT_EQ(ch(6, 13), 186);
    EXPECT_EQ(ch(5, 8), ' ');
    EXPECT_EQ(attr(5, 8), 0x1E);
    EXPECT_EQ(attr(3, 4), 0x1E);

    // From 256 on, the style carries the frame character itself: 298 - 256 = 42, an asterisk, used
    // for corners and sides alike. The four windows of this test stay open but share no row, so
    // they do not disturb each other.
    openWindow(tk, {.row = 10, .col = 10, .height = 3, .width = 6, .attr = 7, .frameStyle = 256 + 42, .shadow = 0,
                    .explode = 0});
    for (int c = 10; c < 16; ++c) {
        EXPECT_EQ(ch(10, c), '*');
        EXPECT_EQ(ch(12, c), '*');
    }
    EXPECT_EQ(ch(11, 10), '*');
    EXPECT_EQ(ch(11, 11), ' ');

    openWindow(tk, {.row = 15, .col = 10, .height = 3, .width = 6, .attr = 7, .frameStyle = 16, .shadow = 0,
                    .explode = 0});
    EXPECT_EQ(ch(15, 10), 17);  // the pointer in the corner
    EXPECT_EQ(ch(15, 15), 187);

    openWindow(tk, {.row = 18, .col = 10, .height = 3, .width = 6, .attr = 7, .frameStyle = 9, .shadow = 0,
                    .explode = 0});  // half blocks on top only
    EXPECT_EQ(ch(18, 10), 223);
    EXPECT_EQ(ch(20, 10), ' ');
    EXPECT_EQ(ch(19, 10), ' ');
}

TEST_F(WindowsTest, ShadowsOfTheFourPositions) {
    // For each position: a cell of the vertical strip, one of the
    // horizontal strip, and one just outside both.
    struct Case { int shadow, vRow, vCol, hRow, hCol, outRow, outCol; };
    // The box covers rows 10 to 13 and columns 10 to 19. Its shadow is the same rectangle moved by
    // one row and one column, so a lower one starts at row 11 and an upper one ends at row 12.
    // That leaves the cell beside the box's top or bottom row untouched.
    const Case cases[] = {
        {1, 11, 9, 14, 9, 10, 9},     // lower left: column col-1 from row+1
        {2, 11, 20, 14, 20, 10, 20},  // lower right
        {3, 9, 9, 9, 18, 13, 9},      // upper left
        {4, 9, 20, 9, 11, 13, 20},    // upper right
    };
    for (const Case& c : cases) {
        // The dots make a cell that was never drawn on recognisable.
        fillRect(tk, {1, 1, 25, 80}, 7, '.');
        drawBox(tk, {.row = 10, .col = 10, .height = 4, .width = 10, .attr = 0x70, .frameStyle = 1, .shadow = c.shadow,
                     .explode = 0});
        EXPECT_EQ(attr(c.vRow, c.vCol), 136) << "shadow " << c.shadow;
        // The shadow blanks the character beneath it as well as changing the colour.
        EXPECT_EQ(ch(c.vRow, c.vCol), ' ');
        EXPECT_EQ(attr(c.hRow, c.hCol), 136) << "shadow " << c.shadow;
        EXPECT_EQ(ch(c.outRow, c.outCol), '.') << "shadow " << c.shadow;
    }
}

TEST_F(WindowsTest, TitlesAtTheEightPositions) {
    openWindow(tk, {.row = 5, .col = 10, .height = 8, .width = 20, .attr = 0x4F, .frameStyle = 1, .shadow = 0,
                    .explode = 0});
    // Halves go to the even neighbour, not simply up: 17.5 becomes 18 here, while 16.5 becomes 16
    // for the bottom title below. Rounding upwards would move that title one column to the right.
    windowTitle(tk, 2, "ABCDE");  // 10 + 10 - 2.5 = 17.5 goes to 18
    EXPECT_EQ(rowText(tk.screen, 5, 18, 5), "ABCDE");
    windowTitle(tk, 5, "ABCDEFG");  // 16.5 goes to 16
    EXPECT_EQ(rowText(tk.screen, 12, 16, 7), "ABCDEFG");
    // Titles at the corners keep two columns from the window's edge. The left ones start at 10 + 2
    // = 12, and the right ones end at 27 whatever their length, so RR starts at 26.
    windowTitle(tk, 1, "L");
    EXPECT_EQ(ch(5, 12), 'L');
    windowTitle(tk, 3, "RR");
    EXPECT_EQ(rowText(tk.screen, 5, 26, 2), "RR");
    windowTitle(tk, 4, "b");
    EXPECT_EQ(ch(12, 12), 'b');
    windowTitle(tk, 6, "e");
    EXPECT_EQ(ch(12, 27), 'e');
    windowTitle(tk, 7, "UP");  // 5 + 4 - 1 = row 8, downwards
    EXPECT_EQ(ch(8, 10), 'U');
    EXPECT_EQ(ch(9, 10), 'P');
    windowTitle(tk, 8, "XYZ");  // 5 + 4 - 1.5 = 7.5 goes to 8
    EXPECT_EQ(ch(8, 29), 'X');
    EXPECT_EQ(ch(10, 29), 'Z');
    EXPECT_EQ(attr(10, 29), 0x4F);
    // Only positions 1 to 8 exist. Comparing the whole screen shows that other numbers draw
    // nothing anywhere.
    const ScreenImage before = tk.screen;
    windowTitle(tk, 9, "none");
    windowTitle(tk, 0, "none");
    EXPECT_EQ(tk.screen, before);
}

TEST_F(WindowsTest, WritingInsideTheTopWindow) {
    openWindow(tk, {.row = 4, .col = 10, .height = 5, .width = 20, .attr = 0x17, .shadow = 0, .explode = 0});
    // Places count from the window's corner as 0, so with a frame 1, 1 is the first inner cell:
    // row 4 + 1, column 10 + 1. windowWrite uses the window's own colour, windowPrint the one it
    // is given.
    windowWrite(tk, 1, 1, "abc");
    EXPECT_EQ(rowText(tk.screen, 5, 11, 3), "abc");
    EXPECT_EQ(attr(5, 11), 0x17);
    windowPrint(tk, 2, 0, 0x70, "F");  // offset 0 is the frame column
    EXPECT_EQ(ch(6, 10), 'F');
    EXPECT_EQ(attr(6, 10), 0x70);
    windowWriteCentred(tk, 3, "1234");  // 10 + 10 - 2
    EXPECT_EQ(rowText(tk.screen, 7, 18, 4), "1234");
    clearWindow(tk);
    EXPECT_EQ(ch(5, 11), ' ');
    EXPECT_EQ(ch(5, 10), 186);  // the frame stays
    closeWindow(tk);

    openWindow(tk, {.row = 4, .col = 10, .height = 5, .width = 20, .attr = 0x17, .frameStyle = 0, .shadow = 0,
                    .explode = 0});
    // Marks the corner cell, which would belong to the frame if there were one.
    fillRect(tk, {4, 10, 1, 1}, 0x17, 'x');
    clearWindow(tk);  // without a frame the whole window is interior
    EXPECT_EQ(ch(4, 10), ' ');
}

TEST_F(WindowsTest, ExplodeSteps) {
    // Has to be on before the drawing, as the pictures of the steps are looked at afterwards.
    console.keepAllPresents(true);
    drawBox(tk, {.row = 5, .col = 10, .height = 10, .width = 40, .attr = 0x1F, .shadow = 0, .explode = 0});
    // drawBox changes tk.screen only; with no growth it does not present the result itself.
    EXPECT_EQ(console.presentCount(), 0);  // drawn at full size at once

    fillRect(tk, {1, 1, 25, 80}, 7, '.');
    // explode is left out here, and the default grows from the centre.
    drawBox(tk, {.row = 5, .col = 10, .height = 10, .width = 40, .attr = 0x1F, .shadow = 0});
    // From the centre: one row up and down and four columns each side per step.
    ASSERT_EQ(console.allPresents().size(), 4u);
    const ScreenImage& first = console.allPresents()[0];
    EXPECT_EQ(first.at(9, 26).ch, 201);   // rows 9..10, columns 26..33
    EXPECT_EQ(first.at(10, 33).ch, 188);
    EXPECT_EQ(first.at(8, 26).ch, '.');
    const ScreenImage& second = console.allPresents()[1];
    EXPECT_EQ(second.at(8, 22).ch, 201);  // rows 8..11, columns 22..37
    EXPECT_EQ(second.at(11, 37).ch, 188);
    // tk.screen holds the full box once the call returns. Two rows at first and two more per step
    // make 2, 4, 6 and 8 rows in the four presents, so the tenth row is reached only here.
    EXPECT_EQ(ch(5, 10), 201);
    EXPECT_EQ(ch(14, 49), 188);
    EXPECT_EQ(console.pauses(), 4);

    // With snow checking on there is no pause between the steps.
    tk.snowCheck = 1;
    drawBox(tk, {.row = 5, .col = 10, .height = 10, .width = 40, .attr = 0x1F, .shadow = 0, .explode = 3});
    // The count runs on over the whole test, so an unchanged 4 means that this box added no pause.
    EXPECT_EQ(console.pauses(), 4);

    // From the top edge a box grows downwards only.
    fillRect(tk, {1, 1, 25, 80}, 7, '.');
    console.keepAllPresents(true);
    // Presents of the earlier boxes may still be in the list, so the new ones are found from its
    // present length.
    const std::size_t before = console.allPresents().size();
    drawBox(tk, {.row = 5, .col = 10, .height = 4, .width = 20, .attr = 0x1F, .frameStyle = 1, .shadow = 0,
                 .explode = 3});
    const ScreenImage& grow = console.allPresents()[before + 1];  // two rows high
    EXPECT_EQ(grow.at(5, 10).ch, 218);
    // The full width of 20 columns is there from the start; only the height grows. The box will
    // reach row 8, but row 7 still shows the background.
    EXPECT_EQ(grow.at(5, 29).ch, 191);
    EXPECT_EQ(grow.at(6, 10).ch, 192);
    EXPECT_EQ(grow.at(7, 10).ch, '.');
}

TEST_F(WindowsTest, AGrowthShowsAFewStepsWithinAboutTwentyFiveMilliseconds) {
    // The help page, the banner's windows growing from their top edge, a
    // load's progress window, a wide box from its left edge, a small one.
    struct Box {
        int row, col, height, width, frame, shadow, explode;
    };
    const Box boxes[] = {{2, 3, 22, 76, 2, 1, 1}, {7, 31, 11, 20, 2, 1, 3}, {12, 20, 5, 40, 2, 1, 1},
                         {3, 2, 20, 78, 1, 2, 5}, {10, 30, 3, 20, 2, 1, 1}, {1, 1, 25, 80, 0, 0, 1}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(testing::Message() << b.height << "x" << b.width << " explode " << b.explode);
        fillRect(tk, {1, 1, 25, 80}, 7, '.');
        const ScreenImage before = tk.screen;
        drawBox(tk, {.row = b.row, .col = b.col, .height = b.height, .width = b.width, .attr = 0x1F,
                     .frameStyle = b.frame, .shadow = b.shadow, .explode = 0});
        // The same box drawn without growth is the reference for the end result. The screen is
        // then put back, so that both drawings start from the same picture.
        const ScreenImage atOnce = tk.screen;
        tk.screen = before;

        // A console and toolkit for each box let the presents and pauses count from zero.
        HeadlessConsole counting;
        Toolkit grown(counting);
        grown.screen = before;
        counting.keepAllPresents(true);
        drawBox(grown, {.row = b.row, .col = b.col, .height = b.height, .width = b.width, .attr = 0x1F,
                        .frameStyle = b.frame, .shadow = b.shadow, .explode = b.explode});
        // Growing must end in the same picture as drawing at once, shadow included.
        EXPECT_EQ(grown.screen, atOnce);
        const auto& shown = counting.allPresents();
        // The upper limits alone would also pass if no growth were shown.
        EXPECT_GE(shown.size(), 1u);
        EXPECT_LE(shown.size(), 6u);
        EXPECT_GT(counting.pausedMs(), 0);
        EXPECT_LE(counting.pausedMs(), 25);
        // Each step shown covers more of the box than the one before.
        int covered = 0;
        for (const ScreenImage& s : shown) {
            int n = 0;
            // Counts the cells that already have their final look and did not have it before. A
            // frame still on its way is not counted where the finished box has its interior.
            for (std::size_t i = 0; i < s.cells.size(); ++i) n += s.cells[i] == atOnce.cells[i] && !(s.cells[i] == before.cells[i]);
            // covered starts at 0, so even the first step must show something final.
            EXPECT_GT(n, covered);
            covered = n;
        }
    }
}

TEST_F(WindowsTest, NestedWindowsRestoreTheScreenExactly) {
    scribble(7);
    const ScreenImage original = tk.screen;
    std::vector<ScreenImage> beneath;
    struct W { int row, col, height, width, frame, shadow, explode; };
    // The windows overlap and differ in frame, shadow and growth. The first covers the whole
    // screen without a frame, and the last is only 3 by 3, with asterisks (298 = 256 + 42) for its
    // frame.
    const W ws[] = {{1, 1, 25, 80, 0, 0, 1},   {3, 5, 10, 30, 2, 1, 0},  {6, 20, 12, 40, 1, 2, 2},
                    {2, 60, 20, 21, 4, 3, 9},  {15, 1, 8, 70, 16, 4, 5}, {10, 30, 3, 3, 298, 1, 7}};
    for (const W& w : ws) {
        // Taken before the window opens, so that each picture pairs with the close that must bring
        // it back.
        beneath.push_back(tk.screen);
        openWindow(tk, {.row = w.row, .col = w.col, .height = w.height, .width = w.width, .attr = 0x1F,
                        .frameStyle = w.frame, .shadow = w.shadow, .explode = w.explode});
        // Puts the marker byte 26 into the window, so the image saved for the next one may contain
        // it. The length is limited to the interior: a window 3 wide has room for one character.
        windowWrite(tk, 1, 1, std::string(std::min(3, w.width - 2), static_cast<char>(26)));
    }
    EXPECT_EQ(tk.windows.count, 6);
    while (tk.windows.count > 0) {
        closeWindow(tk);
        // Compares the whole screen, so a shadow or frame cell left behind outside the window is
        // found too.
        EXPECT_EQ(tk.screen, beneath.back()) << "after closing down to " << tk.windows.count;
        beneath.pop_back();
    }
    EXPECT_EQ(tk.screen, original);
}

TEST_F(WindowsTest, ImagesAreStackedInTheSaveArea) {
    // One character and one colour everywhere, so the size of the saved image can be foretold.
    fillRect(tk, {1, 1, 25, 80}, 0x1F, ' ');
    openWindow(tk, {.row = 2, .col = 2, .height = 5, .width = 10, .attr = 7, .frameStyle = 1, .shadow = 0,
                    .explode = 0});
    // A copy, because top() means another window after the next open.
    const WindowRecord first = tk.windows.top();
    EXPECT_EQ(first.saveStart, 0);
    // A uniform rectangle is one group per plane.
    EXPECT_EQ(first.attrBytes, 4);
    EXPECT_EQ(first.charBytes, 4);
    openWindow(tk, {.row = 4, .col = 4, .height = 5, .width = 10, .attr = 7, .frameStyle = 1, .explode = 0});
    // The next image starts behind the first. Its 4 + 4 = 8 bytes take 4 places, as two bytes
    // count as one, and 2 more places follow, which gives 6.
    EXPECT_EQ(tk.windows.top().saveStart, 0 + (4 + 4) / 2 + 2);
}

TEST_F(WindowsTest, FatalMessages) {
    // Thirty windows are the most that may be open, so this loop must pass without an error.
    for (int i = 0; i < 30; ++i) openWindow(tk, {.row = 1, .col = 1, .height = 3, .width = 3, .attr = 7,
                                                 .frameStyle = 0, .shadow = 0, .explode = 0});
    // The text is checked as well as the type, since all three errors are FatalError. FAIL()
    // leaves the test at once and is not caught below.
    try {
        openWindow(tk, {.row = 1, .col = 1, .height = 3, .width = 3, .attr = 7, .frameStyle = 0, .shadow = 0,
                        .explode = 0});
        FAIL() << "a 31st window opened";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Too many windows.");
    }
    // Empties the stack, so that the next close has nothing to remove.
    closeWindowsDownTo(tk, 0);
    try {
        closeWindow(tk);
        FAIL() << "closed a window that was not open";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "No window to remove.");
    }
    // The mode is changed only now, after many window operations, because a toolkit's first
    // operation is not checked.
    console.setVideoMode(4);
    try {
        openWindow(tk, {.row = 1, .col = 1, .height = 3, .width = 3, .attr = 7, .frameStyle = 0, .shadow = 0,
                        .explode = 0});
        FAIL() << "opened a window in graphics mode";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Not a supported video mode.");
    }
}

TEST_F(WindowsTest, TheVeryFirstOperationSkipsTheModeCheck) {
    console.setVideoMode(4);
    EXPECT_NO_THROW(openWindow(tk, {.row = 1, .col = 1, .height = 3, .width = 3, .attr = 7, .frameStyle = 0,
                                    .shadow = 0, .explode = 0}));
    // The window is open, so the error here comes from the video mode and not from an empty stack.
    // This second operation is checked, unlike the first.
    EXPECT_THROW(closeWindow(tk), FatalError);
}

TEST_F(WindowsTest, SoundsFollowTheSoundMode) {
    const struct { int mode; std::vector<Sound> sounds; } cases[] = {
        {0, {}},
        {1, {Sound::Click, Sound::Click}},
        {2, {Sound::Beep, Sound::Beep}},
        {3, {Sound::SweepUp, Sound::SweepDown}},
    };
    // Opening and closing make one sound each, and only mode 3 tells them apart. Sounds of the
    // case before are cleared, since the whole list is compared.
    for (const auto& c : cases) {
        console.clearSounds();
        tk.soundMode = c.mode;
        openWindow(tk, {.row = 5, .col = 5, .height = 3, .width = 10, .attr = 7, .frameStyle = 1, .shadow = 0,
                        .explode = 0});
        closeWindow(tk);
        EXPECT_EQ(console.sounds(), c.sounds) << "sound mode " << c.mode;
    }
}

TEST_F(WindowsTest, ScreenWritesWrapAndStayOnTheScreen) {
    fillRect(tk, {1, 1, 25, 80}, 7, '.');
    // Two characters fit into columns 79 and 80; the other two go on at column 1 of the next row.
    writeText(tk, 1, 79, 0x1F, "abcd");
    EXPECT_EQ(rowText(tk.screen, 1, 79, 2), "ab");
    EXPECT_EQ(rowText(tk.screen, 2, 1, 2), "cd");
    writeText(tk, 25, 79, 7, "xyz");  // the rest falls off the screen
    EXPECT_EQ(rowText(tk.screen, 25, 79, 2), "xy");
    // The third letter would need row 26.
    writeTextDown(tk, 24, 3, 7, "pqr");
    EXPECT_EQ(ch(24, 3), 'p');
    EXPECT_EQ(ch(25, 3), 'q');
    // A height of 0 or a negative width draws nothing, so the dot must survive both calls.
    fillRect(tk, {3, 3, 0, 5}, 7, '#');
    fillRect(tk, {3, 3, 5, -1}, 7, '#');
    EXPECT_EQ(ch(3, 3), '.');
}

TEST_F(WindowsTest, RectanglesRunOnAndOffTheScreenAsTextDoes) {
    fillRect(tk, {1, 1, 25, 80}, 7, '.');
    // A row that passes column 80 runs on into the next row; what passes
    // the last cell, or lies above the first, is dropped.
    fillRect(tk, {3, 78, 2, 5}, 0x1F, '#');
    // Columns 78 to 82 are 78, 79 and 80 of row 3 and then 1 and 2 of row 4. The second row of the
    // rectangle does the same one row lower.
    EXPECT_EQ(rowText(tk.screen, 3, 76, 5) + rowText(tk.screen, 4, 1, 5), "..#####...");
    EXPECT_EQ(rowText(tk.screen, 4, 76, 5) + rowText(tk.screen, 5, 1, 3), "..#####.");
    // Of the eight cells only columns 79 and 80 of row 25 exist.
    fillRect(tk, {25, 79, 2, 4}, 7, '*');
    fillRect(tk, {0, 1, 1, 3}, 7, '*');
    EXPECT_EQ(rowText(tk.screen, 25, 77, 4), "..**");
    EXPECT_EQ(rowText(tk.screen, 1, 1, 3), "...");
    // Saved, the cells off the screen are blanks of attribute 7; restored,
    // only those on it are written, and a short image fills what it holds.
    writeText(tk, 25, 79, 0x4E, "yz");
    // The six cells come row by row. The first two are on the screen; the third runs past the last
    // cell, and the other three belong to row 26.
    const std::vector<Cell> saved = saveRect(tk, {25, 79, 2, 3});
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0], (Cell{'y', 0x4E}));
    EXPECT_EQ(saved[1], (Cell{'z', 0x4E}));
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(saved[i], (Cell{' ', 7})) << i;
    // An image is not tied to the place it was taken from. The blanks saved for cells off the
    // screen are written like any others here, over the dots.
    restoreRect(tk, {10, 5, 2, 3}, saved);
    EXPECT_EQ(rowText(tk.screen, 10, 5, 3) + rowText(tk.screen, 11, 5, 3), "yz    ");
    // Four cells fill the first row and one cell of the second; the last two keep their dots.
    restoreRect(tk, {12, 5, 2, 3}, {saved.begin(), saved.begin() + 4});
    EXPECT_EQ(rowText(tk.screen, 12, 5, 3) + rowText(tk.screen, 13, 5, 3), "yz  ..");
}

TEST_F(WindowsTest, ScrollRect) {
    // Each row is filled with its own digit, so the result shows where a row came from.
    for (int r = 1; r <= 5; ++r) fillRect(tk, {r, 1, 1, 10}, 7, '0' + r);
    // Only columns 2 to 5 move. Row 2 gets the 3s, row 3 the 4s, and row 4 is blanked in the given
    // colour; the 5s of row 5 lie outside and are not drawn in.
    scrollRect(tk, {2, 2, 3, 4}, 0x70, 1, 0);  // rows 2..4 up by one
    EXPECT_EQ(rowText(tk.screen, 2, 1, 6), "233332");
    EXPECT_EQ(rowText(tk.screen, 3, 1, 6), "344443");
    EXPECT_EQ(rowText(tk.screen, 4, 1, 6), "4    4");
    EXPECT_EQ(attr(4, 2), 0x70);
    EXPECT_EQ(rowText(tk.screen, 5, 1, 6), "555555");
    // The last argument turns the direction. The 2s pushed out before do not return, so row 2 is
    // blank inside the rectangle.
    scrollRect(tk, {2, 2, 3, 4}, 7, 1, 1);  // and back down
    EXPECT_EQ(rowText(tk.screen, 2, 1, 6), "2    2");
    EXPECT_EQ(rowText(tk.screen, 3, 1, 6), "333333");
    EXPECT_EQ(rowText(tk.screen, 4, 1, 6), "444444");
    scrollRect(tk, {1, 1, 5, 10}, 7, 0, 0);  // 0 lines blanks the rectangle
    EXPECT_EQ(rowText(tk.screen, 3, 1, 10), std::string(10, ' '));
}
