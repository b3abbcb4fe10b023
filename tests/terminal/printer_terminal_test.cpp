// Printing from the program in a real terminal to a CUPS scheduler of the
// test's own that hangs: the check says why the printer is not ready, and
// a termination signal while the job waits ends the program at once, the
// unsaved league rescued.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "league/league.h"
#include "program_run.h"
#include "support/leaguefile_bytes.h"
#include "support/private_cups.h"
#include "support/tempdir.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

league::League twoTeams() {
    league::League l;
    l.rules.leagueName = "Night Owls";
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.team(1).name() = "Aces";
    l.team(2).name() = "Kings";
    l.team(1).bowler(1).name = "Ann Field";
    l.team(2).bowler(1).name = "Bo Kraft";
    l.weekNumber = 7;
    return l;
}

bool running(int pid) { return ::kill(pid, 0) == 0; }

}  // namespace

TEST(PrinterTerminal, ATerminationWhileAJobHangsEndsTheProgramAtOnceWithItsRescue) {
    if (::geteuid() != 0) GTEST_SKIP() << "the scheduler's job processes need root to change to the user lp";
    TempDir dir;
    dir.write("07JAN05.KGL", leagueFileBytes(twoTeams()));
    PrivateCups cups;
    ASSERT_TRUE(cups.up());
    ASSERT_TRUE(cups.addQueue("kegltest")) << cups.errorLog();
    Tmux tmux(programCommand(dir.path(), KEGL_PROGRAM,
                             "-u KEGLOMAT_PRINTER TERM=tmux-256color LANG=C.UTF-8 CUPS_SERVER=" + cups.socket() +
                                 " LPDEST=kegltest KEGLOMAT_PRINTER_CHECK_SECONDS=0.5"));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    auto text = [&] { return screenText(tmux.capture()); };

    ASSERT_TRUE(passTheOpening(tmux));
    ASSERT_TRUE(loadTheFileOffered(tmux));
    // The rules form counts as a change: there is something to rescue.
    tmux.keys("E");
    tmux.keys("R");
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitForText("[ Startup Menu ]")) << text();
    ASSERT_TRUE(escapeFrom(tmux, "[ Startup Menu ]")) << text();
    ASSERT_TRUE(tmux.waitForText("Clear Team Standings")) << text();  // the Edit menu again
    ASSERT_TRUE(escapeFrom(tmux, "Clear Team Standings")) << text();

    tmux.keys("P");
    ASSERT_TRUE(tmux.waitForText("Standings Sheet")) << text();
    tmux.keys("S");
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitForText("[ Preview Save Or Print File ]")) << text();
    tmux.keys("Enter");  // Direct to Printer
    ASSERT_TRUE(tmux.waitForText("Enter Comment if any")) << text();
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitForText("How many copies?")) << text();
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitForText("Press ENTER to continue")) << text();

    // The scheduler hangs: the check runs out of time and says so; Ignore
    // sends the job anyway, and it hangs too.
    cups.pause();
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitForText("Printer Error <A>bort <R>etry <I>gnore")) << text();
    EXPECT_NE(text().find(" Printer not answering "), std::string::npos) << text();
    tmux.keys("I");
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitForText("Printing")) << text();

    const int pid = childOf(std::atoi(tmux.format("#{pane_pid}").c_str()));
    ASSERT_GT(pid, 0);
    const auto sent = Clock::now();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(PrivateCups::pollUntil([&] { return !running(pid); }));
    // Far sooner than the job's time limit of a minute.
    EXPECT_LT(Clock::now() - sent, std::chrono::seconds(1));
    ASSERT_TRUE(tmux.waitForText("program ended: 143")) << joinLines(tmux.capture());
    EXPECT_NE(joinLines(tmux.capture()).find("RESCUE01.KGL"), std::string::npos) << joinLines(tmux.capture());
    EXPECT_EQ(dir.read("RESCUE01.KGL").rfind("Night Owls,", 0), 0u);
}
