// Failures of file operations inside commands: the error trap names them,
// the loop goes on, and no week is lost.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include <stdexcept>

#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "shell_fixture.h"
#include "support/leaguefile_bytes.h"
#include "support/leagues.h"

using namespace kegl;
using kegl::testing::ShellTest;
namespace k = platform::key;
namespace fs = std::filesystem;

namespace {

league::League smallLeague() { return kegl::testing::tuesdayTrios(7, false); }

class FaultTest : public ShellTest {
protected:
    // The menu loop from the file command, then End.
    shell::RunEnd runFrom(int choice, const std::string& commandKeys) {
        enterLoop();
        return runFromTheBar(choice, {commandKeys});
    }
};

}  // namespace

TEST_F(FaultTest, ADamagedWeekFileIsRefusedAndTheLoopGoesOn) {
    const std::string bytes = kegl::testing::leagueFileBytes(smallLeague());
    dir.write("07MAR02.KGL", bytes.substr(0, bytes.size() - 40));
    lg().rules.leagueName = "Still here";
    p().session.currentFileName = "FEB23";
    // Enter chooses the file; the trap's message waits for a key.
    EXPECT_EQ(runFrom(101, "\r "), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("Input Past End Of File"));
    EXPECT_EQ(lg().rules.leagueName, "Still here");
    EXPECT_EQ(lg().rules.teamCount, 0);
    // The name the next save offers is the one from before, not the refused file's.
    EXPECT_EQ(p().session.currentFileName, "FEB23");
    EXPECT_FALSE(p().session.leaguePresent);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(FaultTest, AWeekFileWithTextForANumberIsRefused) {
    auto lines = league::leagueFileLines(smallLeague());
    lines[3] = " .9  200  2  1  0  1  2  nine ";  // games to keep the average
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    dir.write("07MAR02.KGL", bytes);
    lg().rules.gamesToKeepAverage = 9;
    p().session.currentFileName = "FEB23";
    EXPECT_EQ(runFrom(101, "\r "), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("An error--13 Trying to recover"));
    EXPECT_EQ(lg().rules.gamesToKeepAverage, 9);
    EXPECT_EQ(p().session.currentFileName, "FEB23");
}

TEST_F(FaultTest, ASaveIntoADirectoryThatRefusesFilesKeepsLastWeek) {
    league::League l = smallLeague();
    const std::string previous = kegl::testing::leagueFileBytes(l);
    dir.write("07MAR02.KGL", previous);
    if (!dir.makeImmutable(dir.path())) GTEST_SKIP() << "chattr +i does not work here";
    lg() = l;
    p().session.leaguePresent = true;
    p().session.dataChanged = true;
    p().session.currentFileName = "MAR02";
    // The name offered is MAR02: Enter, then Yes to replace the file.
    EXPECT_EQ(runFrom(102, "\rY "), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("Write protected Disk/ Permission Denided"));
    EXPECT_EQ(dir.read("07MAR02.KGL"), previous);
    EXPECT_TRUE(p().session.dataChanged);
}

TEST_F(FaultTest, ASaveOntoAFullDiskKeepsLastWeek) {
    league::League l = smallLeague();
    const std::string previous = kegl::testing::leagueFileBytes(l);
    dir.write("07MAR02.KGL", previous);
    lg() = l;
    p().session.leaguePresent = true;
    p().session.currentFileName = "MAR02";
    for (int t = 1; t <= 2; ++t) lg().team(t).name() = std::string(20, 'X');

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const shell::RunEnd end = runFrom(102, "\rY ");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(end, shell::RunEnd::Ended);
    EXPECT_TRUE(shown("Disk full"));
    EXPECT_EQ(dir.read("07MAR02.KGL"), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

TEST_F(FaultTest, ACommandTheTrapAbandonsEndsAsAFinishedOneDoes) {
    enterLoop();
    lg() = smallLeague();
    p().session.leaguePresent = true;
    // A set-up in mid season cut short by a failure.
    tk().prompt.helpTopic = 12;
    p().session.midSeasonStart = true;
    keys(" ");  // the message
    EXPECT_FALSE(shell::errorTrap(p(), platform::err::InputPastEnd));
    EXPECT_TRUE(shown("Input Past End Of File"));
    EXPECT_EQ(tk().prompt.helpTopic, 0);
    // The team editor asks for its team again, as out of a set-up it does.
    const std::size_t since = mark();
    esc();
    EXPECT_EQ(shell::dispatch(p(), 301), league::Next::ReturnToLoop);
    EXPECT_TRUE(shown("Select Sub With Arrow Keys", since));
    EXPECT_EQ(console.keysLeft(), 0u);
}

namespace {

// Keys from a script, but the key wait numbered failAt throws what a fault
// of the program would (an index or a size out of range).
class FaultyConsole : public platform::HeadlessConsole {
public:
    int failAt = 0;
    platform::Key readKey() override {
        if (++reads_ == failAt) throw std::out_of_range("vector::_M_range_check");
        return HeadlessConsole::readKey();
    }

private:
    int reads_ = 0;
};

}  // namespace

TEST(MenuLoopFaults, AnyOtherExceptionIsTheTrapsInternalErrorAndTheLoopGoesOn) {
    kegl::testing::TempDir dir;
    FaultyConsole console;
    shell::StartOptions o;
    o.installDataDir = kegl::testing::installedData();
    shell::Program p(console, o);
    p.session.dataPath = tui::currentDirectoryText(true);
    tui::openWindow(p.tk, {.row = 7, .col = 31, .height = 11, .width = 20, .attr = 14, .explode = 0});
    shell::drawDesktop(p);
    p.tk.help.fallbackPath = o.installDataDir + "/";
    p.shell.firstPass = 1;
    p.league.rules.leagueName = "Untouched";
    // The first key wait on the bar fails; the trap's message takes a key,
    // then the bar comes again and End ends the program.
    console.failAt = 1;
    console.type(" FE\rY");
    EXPECT_EQ(shell::menuLoop(p), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    bool said = false;
    for (const auto& s : console.screensAtKeyWaits())
        for (int r = 1; r <= 25; ++r) said = said || tui::rowText(s, r).find("An error--51 Trying to recover") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(p.league.rules.leagueName, "Untouched");
}
