// League > Import Roster in a real terminal: a roster file with faults
// chosen from the folder's CSV files, listed and left, then the season's
// final averages taken into the start file's league after the question
// about the names there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"
#include "support/tempdir.h"

namespace {

using namespace kegl::testing;
namespace fs = std::filesystem;

}  // namespace

TEST(RosterInATerminal, AFaultyFileIsListedAndAGoodOneTakenIn) {
    TempDir dir;
    for (const char* week : {"00START.KGL", "04OCT01.KGL"})
        fs::copy_file(fs::path(KEGL_TEST_SAMPLE_DIR) / week, dir.path() / week);
    dir.write("bad.csv", "team,name,sex\n1,Al,X\n7,Bo,M\n");
    const RunResult exported = run("cd " + shellQuote(dir.path().string()) + " && " + shellQuote(KEGL_PROGRAM) +
                                   " roster export 04OCT01.KGL --csv final.csv");
    ASSERT_EQ(exported.status, 0) << exported.out;

    Tmux tmux(programCommand(dir.path()));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    auto text = [&] { return screenText(tmux.capture()); };
    ASSERT_TRUE(passTheOpening(tmux));
    ASSERT_TRUE(tmux.waitForText("00START.KGL")) << text();
    tmux.keys("Right Enter");  // the start file, after the newest week
    ASSERT_TRUE(tmux.waitForText("Load League File")) << text();
    // The bar comes back on the command last chosen: the League menu is
    // open again after an import.
    // The folder's CSV files are listed: bad.csv, then final.csv.
    auto importFile = [&](bool second, bool fromFileMenu) {
        if (fromFileMenu) tmux.keys("Right");
        if (!tmux.waitForText("Import Roster")) return false;
        tmux.keys("R Enter");
        if (!tmux.waitForText("Another file: type its name") || !tmux.waitForText("final.csv")) return false;
        tmux.keys(second ? "Down Enter" : "Enter");
        return true;
    };
    ASSERT_TRUE(importFile(false, true)) << text();
    ASSERT_TRUE(tmux.waitForText("[ The roster has faults: nothing was imported ]")) << text();
    EXPECT_NE(text().find("line 3, column 1 (team): no team 7: the league's teams are 1 to 4"), std::string::npos)
        << text();
    ASSERT_TRUE(escapeFrom(tmux, "The roster has faults")) << text();

    ASSERT_TRUE(importFile(true, false)) << text();
    ASSERT_TRUE(tmux.waitForText("Replace the names in the roster with the file's?")) << text();
    tmux.keys("Y");
    ASSERT_TRUE(tmux.waitForText("16 bowlers and 2 substitutes imported")) << text();
    tmux.keys("Space");
    ASSERT_TRUE(waitWithout(tmux, "bowlers and 2 substitutes")) << text();

    // Unsaved now, as after the roster screens.
    ASSERT_TRUE(escapeFrom(tmux, "Import Roster")) << text();
    ASSERT_TRUE(endUnsavedThroughTheFileMenu(tmux)) << text();
}
