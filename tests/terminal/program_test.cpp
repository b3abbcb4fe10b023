// The program itself in a real terminal: started in a fresh directory with
// only the installation beside it, driven by keys, its screen read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "league/leaguefile.h"
#include "support/tempdir.h"
#include "tmux.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;

// The program in a tmux session of its own, then how it ended and the
// terminal's modes afterwards.
class ProgramTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Tmux> tmux;

    void start() {
        const std::string command = "cd " + shellQuote(dir.path().string()) +
                                    " && env -u LC_ALL TERM=tmux-256color LANG=C.UTF-8 " + shellQuote(KEGL_PROGRAM) +
                                    "; echo \"program ended: $?\"; stty -a; exec cat";
        tmux = std::make_unique<Tmux>(command);
        ASSERT_EQ(tmux->started().status, 0) << tmux->started().out;
    }

    bool waitFor(const std::string& text) { return tmux->waitForText(text); }
    void keys(const std::string& k) { tmux->keys(k); }
    std::string text() { return screenText(tmux->capture()); }
    std::string row(int r) { return encodeUtf8(screenRow(tmux->capture(), r)); }

    // From the start to the menu bar: the banner, the information window,
    // the opening page, then the league file the first pass offers.
    void reachTheBar(bool filesThere) {
        ASSERT_TRUE(waitFor("KEGLOMAT Ver 1.0")) << text();
        keys("Space Space");  // the two pauses after the banner
        ASSERT_TRUE(waitFor("[ KEGLOMAT ]")) << text();
        keys("Space");
        ASSERT_TRUE(waitFor("Welcome to KEGLOMAT")) << text();
        keys("Space");
        if (filesThere) return;
        ASSERT_TRUE(waitFor("No data files found, Change directory, drive or select Input startup")) << text();
        keys("Space");
        ASSERT_TRUE(waitFor("Load League File")) << text();
    }

    void endProgram() {
        keys("Escape");
        ASSERT_TRUE(waitFor("File  League  Edit  Print  Options  Sort")) << text();
        keys("F");
        ASSERT_TRUE(waitFor("End Program")) << text();
        keys("E");
        keys("Enter");
        ASSERT_TRUE(waitFor("End program?")) << text();
        keys("Y");
        ASSERT_TRUE(waitFor("Thank you for using KEGLOMAT")) << text();
        keys("Space");
        ASSERT_TRUE(waitFor("program ended: 0")) << joinLines(tmux->capture());
        const std::string after = joinLines(tmux->capture());
        // The terminal is as the shell had it: echoing, line by line.
        EXPECT_NE(after.find(" icanon"), std::string::npos) << after;
        EXPECT_NE(after.find(" echo "), std::string::npos) << after;
    }
};

}  // namespace

TEST_F(ProgramTest, StartsShowsTheBarAndEndsThroughTheFileMenu) {
    start();
    reachTheBar(false);
    // The bar opens on the file command's drop-down.
    EXPECT_EQ(row(1).substr(0, 44), "  File  League  Edit  Print  Options  Sort  ");
    EXPECT_NE(row(3).find("Load League File"), std::string::npos);
    EXPECT_NE(row(25).find("Press F1 for help F2 for Calculator"), std::string::npos);
    keys("Right");
    ASSERT_TRUE(waitFor("Input Startup (New League)")) << text();
    EXPECT_NE(row(4).find("Makeup Weeks"), std::string::npos);
    keys("Left");
    ASSERT_TRUE(waitFor("Change Directory or Drive")) << text();
    endProgram();
}

TEST_F(ProgramTest, F1OnAMenuEntryShowsItsHelpPage) {
    start();
    reachTheBar(false);
    const std::vector<std::string> before = tmux->capture();
    keys("F1");
    ASSERT_TRUE(waitFor("Reads a saved week (or the start file) into the program.")) << text();
    keys("Escape");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>& now) { return now == before; }))
        << "the screen under the help page came back\n" << joinLines(tmux->capture());
    endProgram();
}

TEST_F(ProgramTest, ALeagueSavedAsMar02LoadsBackThroughTheFileList) {
    league::League l;
    l.rules.leagueName = "Tuesday Trios";
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.weekNumber = 7;
    l.team(1).name() = "Pin Pals";
    l.team(2).name() = "Gutter Kings";
    std::string bytes;
    for (const std::string& line : league::leagueFileLines(l)) bytes += line + "\r\n";
    dir.write("07JAN05.KGL", bytes);

    start();
    reachTheBar(true);
    ASSERT_TRUE(waitFor("[ Choose Filename ]")) << text();
    keys("Enter");  // the only file
    ASSERT_TRUE(waitFor("Load League File")) << text();
    keys("Escape");
    keys("F");
    keys("S");
    keys("Enter");
    ASSERT_TRUE(waitFor("Example, Enter MAR02 for March  2")) << text();
    ASSERT_TRUE(waitFor("Filename:JAN05.KGL")) << text();
    keys("M A R 0 2 Enter");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>&) { return fs::exists(dir.path() / "07MAR02.KGL"); }))
        << text();
    EXPECT_EQ(dir.read("07MAR02.KGL").rfind("Tuesday Trios,", 0), 0u);

    // The list shows the newest week first: the saved one.
    ASSERT_TRUE(waitFor("File  League  Edit  Print  Options  Sort")) << text();
    keys("F");
    keys("L");
    keys("Enter");
    ASSERT_TRUE(waitFor("[ Choose Filename ]")) << text();
    const std::string list = text();
    const std::size_t mar = list.find("07MAR02.KGL"), jan = list.find("07JAN05.KGL");
    ASSERT_NE(mar, std::string::npos) << list;
    ASSERT_NE(jan, std::string::npos) << list;
    EXPECT_LT(mar, jan);
    keys("Enter");
    ASSERT_TRUE(waitFor("Load League File")) << text();
    endProgram();
}
