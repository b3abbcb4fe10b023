// A newcomer's first minutes with the sample league in a real terminal: the
// latest week loaded from the list, its standings sheet on the screen, and
// the same sheet from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tempdir.h"
#include "program_run.h"

namespace {

using namespace kegl::testing;
namespace fs = std::filesystem;

}  // namespace

TEST(SampleInATerminal, TheLatestWeekLoadsAndItsStandingsShowAtOnce) {
    TempDir dir;
    // In the order the nights were saved, so the last is the newest.
    for (const char* week : {"00START.KGL", "01SEP10.KGL", "02SEP17.KGL", "03SEP24.KGL", "04OCT01.KGL"})
        fs::copy_file(fs::path(KEGL_TEST_SAMPLE_DIR) / week, dir.path() / week);
    Tmux tmux(programCommand(dir.path()));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    auto text = [&] { return screenText(tmux.capture()); };
    ASSERT_TRUE(passTheOpening(tmux));
    ASSERT_TRUE(tmux.waitForText("[ Choose Filename ]")) << text();
    ASSERT_TRUE(tmux.waitForText("04OCT01.KGL")) << text();
    tmux.keys("Enter");  // the newest week, first in the list
    ASSERT_TRUE(tmux.waitForText("Load League File")) << text();
    ASSERT_TRUE(escapeFrom(tmux, "Load League File")) << text();
    tmux.keys("P");
    ASSERT_TRUE(tmux.waitForText("Standings Sheet")) << text();
    tmux.keys("S Enter");
    ASSERT_TRUE(tmux.waitForText("[ Preview Save Or Print File ]")) << text();
    tmux.keys("Down Enter");  // Direct to Screen
    ASSERT_TRUE(tmux.waitForText("Enter Comment if any for end of printout")) << text();
    tmux.keys("Enter");
    // Week 4 of the season: Split Happens lead with 24 points won.
    ASSERT_TRUE(tmux.waitForText("Split Happens               24.0")) << text();
    EXPECT_NE(text().find("Week Bowled  4"), std::string::npos) << text();
    ASSERT_TRUE(escapeFrom(tmux, "Split Happens               24.0")) << text();

    // The command line writes what the screen's sheet left in the preview.
    const RunResult cli = run("cd " + shellQuote(dir.path().string()) + " && " + shellQuote(KEGL_PROGRAM) +
                              " sheet standings 04OCT01.KGL");
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, dir.read("SCREEN.TXT"));

    ASSERT_TRUE(escapeFrom(tmux, "Standings Sheet")) << text();
    ASSERT_TRUE(endThroughTheFileMenu(tmux));
}
