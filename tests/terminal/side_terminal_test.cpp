// The side commands in a real terminal: the picture shown and dismissed, the
// command interpreter entered and left with exit, and menu colours chosen,
// then seen again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "support/tempdir.h"
#include "program_run.h"
#include "support/leaguefile_bytes.h"
#include "support/leagues.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;

class SideTerminalTest : public ProgramInTerminal {
protected:
    void start() { ProgramInTerminal::start("TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh"); }
    bool waitUntil(const std::function<bool(const std::vector<std::string>&)>& done) { return tmux->waitFor(done); }
    // Banner, information window and opening page; then the file list of
    // the first pass when there is a league file, or its message.
    void reachTheBar(bool leagueThere) {
        ASSERT_TRUE(passTheOpening(*tmux));
        if (leagueThere) {
            ASSERT_TRUE(loadTheFileOffered(*tmux));
            return;
        }
        ASSERT_TRUE(
            walk(*tmux, {{"No data files found", "Space"}, {"Load League File", "Escape", "Load League File"}}));
    }
    void endProgram() { ASSERT_TRUE(endThroughTheFileMenu(*tmux)); }
    // The background colour (ANSI) of a cell of the centred screen.
    int backgroundAt(int row, int col) {
        const PaneGrid grid = parseEscapes(tmux->capture(true));
        const std::size_t line = static_cast<std::size_t>(kOffRow + row - 1);
        const std::size_t cell = static_cast<std::size_t>(kOffCol + col - 1);
        if (line >= grid.size() || cell >= grid[line].size()) return -2;
        return grid[line][cell].bg;
    }
};

// Blanks showing the picture's dark grey (bright black), and full blocks:
// the picture's background is the one, never the other, whose rows show
// seams.
int greyBlanks(const PaneGrid& grid) {
    int n = 0;
    for (const auto& line : grid)
        for (const PaneCell& c : line) n += c.ch == U' ' && blankColour(c) == 8;
    return n;
}
int fullBlocks(const std::vector<std::string>& pane) {
    int n = 0;
    for (char32_t c : decodeUtf8(screenText(pane))) n += c == U'\u2588';
    return n;
}

void writeLeague(const TempDir& dir) {
    const std::string bytes = kegl::testing::leagueFileBytes(kegl::testing::tuesdayTrios(3, true));
    dir.write("03JAN19.KGL", bytes);
}

}  // namespace

TEST_F(SideTerminalTest, ThePictureIsShownUntilAKeyAndTheShellIsLeftWithExit) {
    writeLeague(dir);  // the DOS shell needs a league
    start();
    reachTheBar(true);

    keys("L");
    ASSERT_TRUE(waitFor("Show Logo")) << text();
    keys("S Enter");
    const auto grey = [&] { return greyBlanks(parseEscapes(tmux->capture(true))); };
    ASSERT_TRUE(waitUntil([&](const std::vector<std::string>&) { return grey() > 500; })) << text();
    EXPECT_EQ(fullBlocks(tmux->capture()), 0);
    EXPECT_EQ(text().find("File  League"), std::string::npos);
    keys("Space");
    ASSERT_TRUE(waitUntil([&](const std::vector<std::string>& pane) {
        return screenText(pane).find("File  League") != std::string::npos && grey() == 0;
    })) << text();

    ASSERT_TRUE(escapeFrom("Show Logo")) << text();
    keys("F");
    ASSERT_TRUE(waitFor("DOS Shell")) << text();
    keys("O Enter");
    ASSERT_TRUE(waitFor("Type EXIT to return to KEGLOMAT")) << text();
    keys("Space");
    // The user's shell on the plain terminal, from its first column: its
    // prompt first, then its output.
    ASSERT_TRUE(waitUntil([](const std::vector<std::string>& pane) {
        return !pane.empty() && !pane[0].empty() && joinLines(pane).find("KEGLOMAT") == std::string::npos;
    })) << joinLines(tmux->capture());
    keys("'echo kegl-$((6*7))' Enter");
    const auto anywhere = [](const std::string& t) {
        return [t](const std::vector<std::string>& pane) { return joinLines(pane).find(t) != std::string::npos; };
    };
    ASSERT_TRUE(waitUntil(anywhere("kegl-42"))) << joinLines(tmux->capture());
    EXPECT_EQ(joinLines(tmux->capture()).find("File  League"), std::string::npos);
    // Ctrl-C in the shell is the shell's: the program waits on.
    keys("'sleep 30' Enter");
    keys("C-c");
    keys("'echo after-$((2+3))' Enter");
    ASSERT_TRUE(waitUntil(anywhere("after-5"))) << joinLines(tmux->capture());
    keys("'exit' Enter");
    ASSERT_TRUE(waitFor("File  League")) << joinLines(tmux->capture());
    ASSERT_TRUE(waitFor("DOS Shell")) << text();  // the bar reopens on the command
    EXPECT_EQ(joinLines(tmux->capture()).find("kegl-42"), std::string::npos);  // the program's screen whole again
    // And the program still answers its keys.
    ASSERT_TRUE(escapeFrom("DOS Shell")) << text();
    endProgram();
}

// Where only 8 colours are offered there is no bright background: the grey
// is a blank in reverse video, its colour a bold foreground.
TEST_F(SideTerminalTest, WithEightColoursThePicturesGreyIsStillBlanks) {
    for (const char* term : {"screen", "xterm"}) {
        SCOPED_TRACE(term);
        ProgramInTerminal::start(std::string("TERM=") + term + " LANG=C.UTF-8");
        reachTheBar(false);
        keys("L");
        ASSERT_TRUE(waitFor("Show Logo")) << text();
        keys("S Enter");
        const auto grey = [&] { return greyBlanks(parseEscapes(tmux->capture(true))); };
        ASSERT_TRUE(waitUntil([&](const std::vector<std::string>&) { return grey() > 500; })) << text();
        EXPECT_EQ(fullBlocks(tmux->capture()), 0);
        keys("Space");
        ASSERT_TRUE(waitFor("File  League")) << text();
        ASSERT_TRUE(escapeFrom("Show Logo")) << text();
        endProgram();
    }
}

TEST_F(SideTerminalTest, MenuColoursChosenAreThereAfterARestart) {
    start();
    reachTheBar(false);
    ASSERT_EQ(backgroundAt(1, 40), 6);  // cyan: the installed colours (PC 3)
    keys("O");
    ASSERT_TRUE(waitFor("Menu Colors")) << text();
    keys("M Enter");
    ASSERT_TRUE(waitFor("[ Select Colors ]")) << text();
    ASSERT_TRUE(waitFor(" Main Menu Colors")) << text();
    keys("F4 Enter");  // the bar: black on red
    for (const char* mockUp : {" Selector Colors", " Bar Menu Colors", "  Sub Menu Colors"}) {
        ASSERT_TRUE(waitFor(mockUp)) << text();
        keys("Enter");
    }
    ASSERT_TRUE(waitUntil([](const std::vector<std::string>& pane) {
        return screenText(pane).find("Sub Main Colors") != std::string::npos;
    })) << text();
    keys("Enter");
    // The sixth dialog: the highlighted entry blinks in the mock-up.
    ASSERT_TRUE(waitUntil([&](const std::vector<std::string>&) {
        const PaneGrid g = parseEscapes(tmux->capture(true));
        const std::size_t line = static_cast<std::size_t>(kOffRow + 4 - 1), cell = static_cast<std::size_t>(kOffCol + 6 - 1);
        return line < g.size() && cell < g[line].size() && g[line][cell].blink;
    })) << text();
    keys("Enter");
    // Back on the bar, the Options menu open on the command, in the new colours.
    ASSERT_TRUE(waitUntil([](const std::vector<std::string>& pane) {
        const std::string t = screenText(pane);
        return t.find("Select Colors") == std::string::npos && t.find("Message Window Colors") != std::string::npos;
    })) << text();
    EXPECT_EQ(backgroundAt(1, 40), 1);
    EXPECT_TRUE(fs::exists(dir.path() / "KEGL.MNU"));
    ASSERT_TRUE(escapeFrom("Menu Colors")) << text();
    endProgram();

    tmux.reset();
    start();
    reachTheBar(false);
    EXPECT_EQ(backgroundAt(1, 40), 1);  // red (ANSI 1) at once
    EXPECT_NE(text().find("File  League"), std::string::npos);
    endProgram();
}
