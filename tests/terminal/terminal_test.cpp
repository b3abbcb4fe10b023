// Runs the window demo in a real terminal (a detached tmux session) and reads
// back what the terminal shows: characters, colours, blink, cursor, keypad
// mode, and the state the terminal is left in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_script.h"
#include "tmux.h"
#include "platform/cp437.h"
#include "platform/headless_console.h"

namespace {

using namespace kegl;
using namespace kegl::testing;

std::string demoCommand(const std::string& locale, const std::string& args = "",
                        const std::string& term = "tmux-256color") {
    // The demo, then a report of how it ended and of the terminal modes it
    // left, then something that keeps the pane open.
    return "env -u LC_ALL -u LC_CTYPE TERM=" + term + " " + locale + " " + shellQuote(KEGL_WINDOW_DEMO) +
           (args.empty() ? "" : " " + args) + "; echo \"demo ended: $?\"; stty -a; echo \"settings shown\"; exec cat";
}

// The 80 x 25 screen as the toolkit holds it after these steps.
platform::ScreenImage expectedScreen(const std::function<void(tui::Toolkit&)>& steps) {
    platform::HeadlessConsole console;
    tui::Toolkit tk(console);
    tk.snowCheck = 1;
    steps(tk);
    return tk.screen;
}

platform::ScreenImage windowsOpen() {
    return expectedScreen([](tui::Toolkit& tk) {
        demo::drawBackground(tk);
        demo::openOuter(tk);
        demo::openMiddleAndInner(tk);
    });
}

platform::ScreenImage outerOnly() {
    return expectedScreen([](tui::Toolkit& tk) {
        demo::drawBackground(tk);
        demo::openOuter(tk);
    });
}

std::u32string expectedRow(const platform::ScreenImage& s, int row, bool ascii = false) {
    std::u32string out;
    for (int c = 1; c <= platform::kScreenCols; ++c) {
        const std::uint8_t b = s.at(row, c).ch;
        out += ascii ? static_cast<char32_t>(platform::asciiFallback(b)) : platform::cp437ToUnicode(b);
    }
    return out;
}

bool screenMatches(const std::vector<std::string>& pane, const platform::ScreenImage& want, bool ascii = false) {
    for (int r = 1; r <= platform::kScreenRows; ++r)
        if (screenRow(pane, r) != expectedRow(want, r, ascii)) return false;
    return true;
}

void expectScreen(const std::vector<std::string>& pane, const platform::ScreenImage& want, bool ascii = false) {
    for (int r = 1; r <= platform::kScreenRows; ++r)
        EXPECT_EQ(encodeUtf8(screenRow(pane, r)), encodeUtf8(expectedRow(want, r, ascii))) << "screen row " << r;
}

int pcToAnsi(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

// Every cell of the 80 x 25 screen in the colours its attribute stands for,
// and nothing but blanks around it. With eight colours only, bright
// foregrounds are bold. A blank does not blink: there is nothing to see.
void expectColoursAndMargins(const PaneGrid& grid, const platform::ScreenImage& want, int colours = 16) {
    ASSERT_GE(grid.size(), static_cast<std::size_t>(kPaneHeight));
    int wrong = 0;
    for (int r = 1; r <= platform::kScreenRows; ++r) {
        const auto& line = grid[static_cast<std::size_t>(kOffRow + r - 1)];
        ASSERT_GE(line.size(), static_cast<std::size_t>(kOffCol + platform::kScreenCols)) << "row " << r;
        for (int c = 1; c <= platform::kScreenCols; ++c) {
            const int attr = want.at(r, c).attr;
            const PaneCell& got = line[static_cast<std::size_t>(kOffCol + c - 1)];
            const int fg = pcToAnsi(attr & 7) | (colours == 16 ? attr & 8 : 0), bg = pcToAnsi((attr >> 4) & 7);
            const std::uint8_t ch = want.at(r, c).ch;
            const bool blank = ch == ' ' || ch == 0 || ch == 255;
            const bool blink = (attr & 0x80) != 0 && !blank, bold = colours == 8 && (attr & 8) != 0;
            if (got.fg != fg || got.bg != bg || got.blink != blink || got.bold != bold) {
                if (++wrong <= 10)
                    ADD_FAILURE() << "cell (" << r << "," << c << ") attribute " << attr << ": want fg " << fg
                                  << " bg " << bg << " blink " << blink << " bold " << bold << ", pane has fg "
                                  << got.fg << " bg " << got.bg << " blink " << got.blink << " bold " << got.bold;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "cells in the wrong colours";
    for (int line = 0; line < kPaneHeight; ++line) {
        const auto& cells = grid[static_cast<std::size_t>(line)];
        for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
            const bool inside = line >= kOffRow && line < kOffRow + platform::kScreenRows && col >= kOffCol &&
                                col < kOffCol + platform::kScreenCols;
            if (!inside) {
                EXPECT_EQ(cells[static_cast<std::size_t>(col)].ch, U' ') << "margin at " << line << "," << col;
            }
        }
    }
}

class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (run("command -v tmux >/dev/null 2>&1").status != 0)
            FAIL() << "tmux is not installed: the terminal tests run the program in tmux (apt-get install tmux)";
    }
};

TEST_F(TerminalTest, NestedWindowsAreDrawnCentredAndRestoredExactly) {
    Tmux tmux(demoCommand("LANG=C.UTF-8"));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;

    const platform::ScreenImage open = windowsOpen();
    ASSERT_TRUE(tmux.waitFor([&](const auto& pane) { return screenMatches(pane, open); }))
        << "the windows never appeared as drawn";
    const std::vector<std::string> pane = tmux.capture();
    expectScreen(pane, open);

    // Frames, titles and glyphs where the rules put them, independent of the
    // toolkit's own drawing.
    EXPECT_EQ(glyphAt(pane, 3, 5), "╔");
    EXPECT_EQ(glyphAt(pane, 3, 6, 3), "═══");
    EXPECT_EQ(glyphAt(pane, 3, 64), "╗");
    EXPECT_EQ(glyphAt(pane, 12, 5), "║");
    EXPECT_EQ(glyphAt(pane, 20, 5), "╚");
    EXPECT_EQ(glyphAt(pane, 20, 64), "╝");
    EXPECT_EQ(glyphAt(pane, 3, 32, 7), " Outer ");  // centred: 5 + 60/2 - 7/2 = 31.5, to the even 32
    EXPECT_EQ(glyphAt(pane, 6, 32, 10), "┌─ Middle ");
    EXPECT_EQ(glyphAt(pane, 6, 75), "┐");
    EXPECT_EQ(glyphAt(pane, 9, 75), "│");
    EXPECT_EQ(glyphAt(pane, 8, 32), "│");
    EXPECT_EQ(glyphAt(pane, 17, 66, 10), "──Footer─┘");
    EXPECT_EQ(glyphAt(pane, 10, 14, 7), "╒═Blink");
    EXPECT_EQ(glyphAt(pane, 10, 41), "╕");
    EXPECT_EQ(glyphAt(pane, 16, 14), "╘");
    EXPECT_EQ(glyphAt(pane, 16, 41), "╛");
    EXPECT_EQ(glyphAt(pane, 5, 7, 22), "► ◄ ↑ ↓ → ← ░▒▓█ ß üé£");

    const PaneGrid grid = parseEscapes(tmux.capture(true));
    ASSERT_NO_FATAL_FAILURE(expectColoursAndMargins(grid, open));
    const auto cell = [&](int r, int c) { return grid[kOffRow + r - 1][kOffCol + c - 1]; };
    // Shadows: dark grey (bright black) on black at the lower right; their
    // blink bit is not sent for blanks.
    const std::pair<int, int> shadows[] = {{4, 65}, {21, 30}, {21, 65}, {10, 76}, {18, 50}, {14, 42}, {17, 20}};
    for (auto [r, c] : shadows) {
        EXPECT_EQ(cell(r, c).ch, U' ') << r << "," << c;
        EXPECT_EQ(cell(r, c).fg, 8) << r << "," << c;
        EXPECT_EQ(cell(r, c).bg, 0) << r << "," << c;
        EXPECT_FALSE(cell(r, c).blink) << r << "," << c;
    }
    // PC blue is ANSI 4 and PC red ANSI 1; bright foregrounds are 8..15.
    EXPECT_EQ(cell(8, 10).fg, 15);
    EXPECT_EQ(cell(8, 10).bg, 4);
    EXPECT_EQ(cell(8, 50).fg, 11);
    EXPECT_EQ(cell(8, 50).bg, 1);
    EXPECT_EQ(cell(13, 24).ch, U'b');  // "blinking" in the inner window
    EXPECT_TRUE(cell(13, 24).blink);
    EXPECT_FALSE(cell(13, 20).blink);  // a blank beside it
    EXPECT_EQ(cell(13, 20).bg, 2);
    EXPECT_FALSE(cell(8, 10).blink);

    EXPECT_EQ(tmux.format("#{cursor_flag} #{cursor_x} #{cursor_y}"),
              "1 " + std::to_string(kOffCol + demo::kCursorCol - 1) + " " +
                  std::to_string(kOffRow + demo::kCursorRow - 1));
    EXPECT_EQ(tmux.format("#{keypad_flag}"), "0") << "the keypad is left in application mode";
    EXPECT_EQ(tmux.format("#{alternate_on}"), "1");

    // Closing the middle and inner windows brings back exactly what was
    // under them: the outer window and the desktop.
    tmux.keys("x");
    const platform::ScreenImage outer = outerOnly();
    ASSERT_TRUE(tmux.waitFor([&](const auto& p) { return screenMatches(p, outer); }))
        << "the screen under the closed windows was not restored";
    expectColoursAndMargins(parseEscapes(tmux.capture(true)), outer);

    tmux.keys("x");
    ASSERT_TRUE(tmux.waitForText("demo ended: 0"));
    // The terminal's settings come after the exit status.
    ASSERT_TRUE(tmux.waitForText("settings shown"));
    const std::string all = joinLines(tmux.capture());
    EXPECT_EQ(all.find("║"), std::string::npos) << "the program's screen stayed:\n" << all;
    EXPECT_NE(all.find(" icanon "), std::string::npos) << all;
    EXPECT_NE(all.find(" echo "), std::string::npos) << all;
    EXPECT_EQ(tmux.format("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0");
}

// tmux keeps a cell of the line-drawing set as its letter and marks it: the
// capture with escapes puts SO and SI around it.
TEST_F(TerminalTest, WithoutAUtf8LocaleFramesAreDrawnFromTheLineDrawingSet) {
    Tmux tmux(demoCommand("LC_ALL=C"));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    const platform::ScreenImage open = windowsOpen();
    // Each cell as the line-drawing letter of its glyph, from the set, or
    // else in ASCII.
    const auto wrongCells = [&](bool report) {
        const PaneGrid grid = parseEscapes(tmux.capture(true));
        int wrong = 0;
        for (int r = 1; r <= platform::kScreenRows; ++r)
            for (int c = 1; c <= platform::kScreenCols; ++c) {
                const std::uint8_t b = open.at(r, c).ch;
                const char letter = platform::lineDrawingLetter(b);
                const char32_t want = letter != 0 ? letter : static_cast<char32_t>(platform::asciiFallback(b));
                const auto& line = grid[static_cast<std::size_t>(kOffRow + r - 1)];
                const PaneCell got = line.size() > static_cast<std::size_t>(kOffCol + c - 1)
                                         ? line[static_cast<std::size_t>(kOffCol + c - 1)]
                                         : PaneCell{};
                if ((got.ch != want || got.lineDrawing != (letter != 0)) && ++wrong <= 10 && report)
                    ADD_FAILURE() << "cell (" << r << "," << c << ") byte " << int(b) << ": want '" << char(want)
                                  << (letter != 0 ? "' from the line-drawing set" : "'") << ", pane has '"
                                  << char(got.ch) << "'" << (got.lineDrawing ? " from the line-drawing set" : "");
            }
        return wrong;
    };
    tmux.waitFor([&](const auto&) { return wrongCells(false) == 0; });
    const int wrong = wrongCells(true);
    EXPECT_EQ(wrong, 0);
    // The double frame's corner and edge, a side, the single frame with a
    // title; arrows, shades and the block as the set has them.
    const std::vector<std::string> pane = tmux.capture();
    EXPECT_EQ(glyphAt(pane, 3, 5, 4), "lqqq");
    EXPECT_EQ(glyphAt(pane, 12, 5), "x");
    EXPECT_EQ(glyphAt(pane, 6, 32, 4), "lq M");
    EXPECT_EQ(glyphAt(pane, 5, 7, 18), "+ , - . + , haa0 B");
    tmux.keys("x");
    tmux.keys("x");
    EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
}

TEST_F(TerminalTest, EveryAttributeGetsItsColoursWith16And8Colours) {
    const platform::ScreenImage palette = expectedScreen(demo::drawPalette);
    // tmux-256color: 16 foregrounds, 128 pairs; screen: 8 colours, 64 pairs
    // for the 64 combinations, bright as bold.
    for (const auto& [term, colours] : {std::pair{"tmux-256color", 16}, std::pair{"screen", 8}}) {
        SCOPED_TRACE(term);
        Tmux tmux(demoCommand("LANG=C.UTF-8", "--palette", term));
        ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
        ASSERT_TRUE(tmux.waitFor([&](const auto& pane) { return screenMatches(pane, palette); }));
        expectColoursAndMargins(parseEscapes(tmux.capture(true)), palette, colours);
        tmux.keys("x");
        EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
    }
}

TEST_F(TerminalTest, ASmallTerminalShowsANoticeUntilItIsResized) {
    Tmux tmux(demoCommand("LANG=C.UTF-8"), 70, 20);
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    ASSERT_TRUE(tmux.waitForText("KEGLOMAT needs a terminal of at least 80 x 25"));
    const RunResult resized = tmux.resize(kPaneWidth, kPaneHeight);
    ASSERT_EQ(resized.status, 0) << resized.out;
    const platform::ScreenImage open = windowsOpen();
    ASSERT_TRUE(tmux.waitFor([&](const auto& pane) { return screenMatches(pane, open); }))
        << "the screen was not redrawn after the resize:\n" << joinLines(tmux.capture());
    tmux.keys("x");
    tmux.keys("x");
    EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
}

TEST_F(TerminalTest, KeysTypedWhileTheNoticeIsShownAreDropped) {
    Tmux tmux(demoCommand("LANG=C.UTF-8", "--keys"), 70, 20);
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    ASSERT_TRUE(tmux.waitForText("KEGLOMAT needs a terminal of at least 80 x 25"));
    // Letters, Insert and an Esc that could pair with what follows: none of
    // them reaches the screen behind the notice.
    tmux.keys("a b IC Escape y");
    // The list of keys is one row; it shows when the screen is back. A key
    // marks the end of what was typed before it.
    ASSERT_EQ(tmux.resize(kPaneWidth, kPaneHeight).status, 0);
    ASSERT_TRUE(tmux.waitForText("Insert: off")) << joinLines(tmux.capture());
    tmux.keys("z");
    ASSERT_TRUE(tmux.waitForText("#122")) << joinLines(tmux.capture());
    EXPECT_NE(screenText(tmux.capture()).find("Keys: #122 "), std::string::npos) << joinLines(tmux.capture());
    EXPECT_TRUE(tmux.waitForText("Insert: off"));
    tmux.keys("q");
    EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
}

TEST_F(TerminalTest, TheCursorShowsInBothShapesOnEveryTerminalType) {
    for (const char* term : {"tmux-256color", "screen", "xterm-256color"}) {
        SCOPED_TRACE(term);
        Tmux tmux(demoCommand("LANG=C.UTF-8", "--cursor", term));
        ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
        const std::string at = " " + std::to_string(kOffCol + demo::kCursorCol - 1) + " " +
                               std::to_string(kOffRow + demo::kCursorRow - 1);
        for (const char* shape : {"block", "thin ", "none "}) {
            ASSERT_TRUE(tmux.waitForText(std::string("Cursor: ") + shape)) << joinLines(tmux.capture());
            const bool visible = std::string(shape) != "none ";
            EXPECT_EQ(tmux.format("#{cursor_flag}"), visible ? "1" : "0") << shape;
            if (visible) {
                EXPECT_EQ(tmux.format("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1" + at) << shape;
            }
            tmux.keys("x");
        }
        EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
    }
}

TEST_F(TerminalTest, KeysArriveInTheirPcForm) {
    Tmux tmux(demoCommand("LANG=C.UTF-8", "--keys"));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    ASSERT_TRUE(tmux.waitForText("Insert: off"));
    // Each group is sent at once; Escape alone, as it is only known to be
    // Esc after the ESC delay.
    const struct {
        const char* send;
        const char* shown;
    } steps[] = {
        {"F1 F10 M-F10 F11 F12", "Keys: <59> <68> <113> <133> <134>"},
        {"Escape", "<134> #27"},
        {"M-q M-1 Home End PPage NPage Up Down Left Right DC", "#27 <16> <120> <71> <79> <73> <81> <72> <80> <75> <77> <83>"},
        {"BSpace Enter Tab C-y C-u KP1 KP0", "<83> #8 #13 #9 #25 #21 #49 #48"},
        {"-l 'é£'", "#48 #130 #156"},
        {"IC", "#156 <82>"},
    };
    for (const auto& s : steps) {
        tmux.keys(s.send);
        EXPECT_TRUE(tmux.waitFor([&](const std::vector<std::string>& pane) {
            return screenText(pane).find(s.shown) != std::string::npos;
        })) << "after sending " << s.send << " expected " << s.shown << " in\n" << joinLines(tmux.capture());
    }
    EXPECT_TRUE(tmux.waitForText("Insert: on"));
    tmux.keys("q");
    EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
}

TEST_F(TerminalTest, ASubshellGetsTheTerminalAndTheScreenComesBackWhole) {
    Tmux tmux(demoCommand("LANG=C.UTF-8", "--subshell"));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    const platform::ScreenImage outer = outerOnly();
    ASSERT_TRUE(tmux.waitFor([&](const auto& pane) { return screenMatches(pane, outer); }));
    tmux.keys("x");
    ASSERT_TRUE(tmux.waitForText("in the subshell")) << joinLines(tmux.capture());
    EXPECT_EQ(tmux.format("#{alternate_on} #{cursor_flag}"), "0 1");
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitFor([&](const auto& pane) { return screenMatches(pane, outer); }))
        << "not redrawn after the subshell:\n" << joinLines(tmux.capture());
    expectColoursAndMargins(parseEscapes(tmux.capture(true)), outer);
    EXPECT_EQ(tmux.format("#{alternate_on} #{keypad_flag}"), "1 0");
    tmux.keys("x");
    EXPECT_TRUE(tmux.waitForText("demo ended: 0"));
}

TEST_F(TerminalTest, ATerminatingSignalRestoresTheTerminal) {
    Tmux tmux(demoCommand("LANG=C.UTF-8"));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    ASSERT_TRUE(tmux.waitForText(" Outer "));
    const std::string shell = tmux.format("#{pane_pid}");
    const int pid = childOf(std::atoi(shell.c_str()));
    ASSERT_GT(pid, 0) << "no demo process under the pane's shell " << shell;
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(tmux.waitForText("demo ended: 143"));
    ASSERT_TRUE(tmux.waitForText("settings shown"));
    const std::string all = joinLines(tmux.capture());
    EXPECT_NE(all.find(" icanon "), std::string::npos) << all;
    EXPECT_NE(all.find(" echo "), std::string::npos) << all;
    EXPECT_EQ(tmux.format("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0");
}

}  // namespace
