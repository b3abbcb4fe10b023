// How a session ends when it does not end through End: the books with
// unsaved changes are kept in a rescue file that loads back whole, and a
// restart begins again where the first start began.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "league/leaguefile.h"
#include "league/rescue.h"
#include "platform/dosfs.h"
#include "platform/tempfiles.h"
#include "shell/session.h"
#include "shell_fixture.h"

using namespace kegl;
using kegl::testing::Scripted;
using kegl::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Collects the lines until the reader is at its end and parses them onto a fresh League, so
// nothing of the league in memory can slip into the result.
league::League readLeague(const std::string& name) {
    std::vector<std::string> lines;
    platform::TextFileReader in(name);
    while (!in.atEnd()) lines.push_back(in.readLine());
    return league::parseLeagueFile(lines, league::League{}, false);
}

std::vector<std::string> filesIn(const fs::path& d) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(d))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorted names can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Joins the scripted console with a temporary directory. The test library builds a new fixture for
// each test, so the rescue files are numbered from 01 again in each.
class SessionTest : public ::testing::Test, public Scripted {
protected:
    TempDir dir;

    // The command line is the only part that differs between the tests; left empty, the session
    // stays in the directory it was started in.
    shell::StartOptions options(const std::string& commandLine = "") const {
        shell::StartOptions o;
        o.installDataDir = kegl::testing::installedData();
        o.commandLine = commandLine;
        o.quickBanner = true;
        return o;
    }

    // From the start to the rules form of a new league, the league's name
    // entered and the president's half typed.
    void typeHalfAForm() {
        type(" ");  // no league files here: the first pass says so
        key(platform::key::Right);
        type("I");
        enter();
        // The \r ends the league's name. "Ann" has none, so the president's entry is still open
        // when the keys run out.
        type("Night Owls\rAnn");
    }
};

}  // namespace

TEST_F(SessionTest, ASignalDuringAFormKeepsExactlyTheLeagueInMemory) {
    typeHalfAForm();
    // Queued behind the keys, so it arrives while the form waits for the next one.
    console.pushSignal(SIGHUP);
    league::League inMemory;
    bool unsaved = false;
    const auto run = [&](shell::Program& p) {
        try {
            return shell::runProgram(p);
        } catch (const platform::SessionEnd&) {
            // Taken while the program still exists, as the measure for the rescue file. The
            // exception is then thrown on, because the session has to see it to keep the books and
            // set the status.
            inMemory = p.league;
            unsaved = p.session.dataChanged;
            throw;
        }
    };
    const shell::SessionResult r = shell::runSession(console, options(), run);

    // The usual way to report an end by signal: SIGHUP is 1 on Linux, which gives 129.
    EXPECT_EQ(r.status, 128 + SIGHUP);
    EXPECT_NE(r.message.find("RESCUE01.KGL"), std::string::npos) << r.message;
    EXPECT_EQ(inMemory.rules.leagueName, "Night Owls");
    EXPECT_TRUE(unsaved);
    // One file and nothing else: no temporary file may be left beside the rescue.
    ASSERT_EQ(filesIn(dir.path()), std::vector<std::string>{"RESCUE01.KGL"});
    const league::League back = readLeague("RESCUE01.KGL");
    // Compares the lines as they would be saved, so each value that goes into a league file is
    // covered without naming it.
    EXPECT_EQ(league::leagueFileLines(back), league::leagueFileLines(inMemory));
}

TEST_F(SessionTest, WithNothingUnsavedASignalEndsTheRunAndKeepsNoFile) {
    type(" ");
    console.pushSignal(SIGTERM);  // on the bar, nothing typed
    const shell::SessionResult r = shell::runSession(console, options());
    // SIGTERM is 15, so 143: the status tells of the signal even when there was nothing to keep.
    EXPECT_EQ(r.status, 128 + SIGTERM);
    EXPECT_EQ(r.message.find("RESCUE"), std::string::npos) << r.message;
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST_F(SessionTest, FaultsThatReachTheSessionStillKeepTheBooks) {
    // A fault thrown in place of the running program, with the status and the part of the message
    // it must lead to. The ended input carries status 0 of its own and must still come out as 1.
    struct Case {
        const char* name;
        std::function<void()> fault;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"length_error", [] { throw std::length_error("basic_string::_M_create"); }, 1, "internal fault"},
        {"window stack", [] { throw tui::FatalError("Too many windows."); }, 1, "Too many windows."},
        {"not a std::exception", [] { throw 42; }, 1, "unknown fault"},
        {"input ended", [] { throw platform::SessionEnd(0, "ended: the terminal's input has ended"); }, 1,
         "input has ended"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](shell::Program& p) -> shell::RunEnd {
            // Each case names the league after itself, so the file read back shows that it belongs
            // to this fault and not to an earlier one.
            p.league.rules.leagueName = c.name;
            p.session.dataChanged = true;
            c.fault();
            return shell::RunEnd::Ended;
        };
        const shell::SessionResult r = shell::runSession(console, options(), run);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
        // The cases share one directory, so the numbers run from RESCUE01 to RESCUE04: a rescue
        // takes the next free number and leaves the earlier files alone.
        const std::string file = "RESCUE0" + std::to_string(++n) + ".KGL";
        EXPECT_NE(r.message.find(file), std::string::npos) << r.message;
        EXPECT_EQ(readLeague(file).rules.leagueName, c.name);
    }
}

TEST_F(SessionTest, ARescueGoesToTheStartDirectoryWhenTheWeeksDirectoryRefusesIt) {
    fs::create_directory(dir.path() / "weeks");
    fs::create_directory(dir.path() / "start");
    // The immutable mark keeps even root from making a file there, which plain permission bits
    // would not. Where it cannot be set, the test has nothing to show and is skipped.
    if (!dir.makeImmutable("weeks")) GTEST_SKIP() << "chattr +i does not work here";
    shell::Program p(console, options());
    // Ends in a slash, because a file name is put directly behind it.
    p.session.dataPath = (dir.path() / "start").string() + "/";
    p.league.rules.leagueName = "Kept";
    p.session.dataChanged = true;
    // The rescue is tried in the current directory first; only when that fails does it go to the
    // data path set above.
    fs::current_path(dir.path() / "weeks");
    const std::string note = shell::rescueUnsavedLeague(p);
    EXPECT_NE(note.find("start/RESCUE01.KGL"), std::string::npos) << note;
    EXPECT_EQ(readLeague((dir.path() / "start" / "RESCUE01.KGL").string()).rules.leagueName, "Kept");
    EXPECT_TRUE(filesIn(dir.path() / "weeks").empty());
}

TEST_F(SessionTest, ARestartEntersTheCommandLinesRelativeDirectoryOnceAsAtTheFirstStart) {
    fs::create_directories(dir.path() / "league" / "league");
    // A save of an ended process left its temporary file in both places.
    const pid_t child = fork();
    // _exit ends the child at once, without running the test program's own exit work a second
    // time.
    if (child == 0) _exit(0);
    // Collects the ended child. Until then its process number would still be taken, and a file
    // bearing it could pass for that of a running process.
    waitpid(child, nullptr, 0);
    const std::string leftover = platform::temporaryFileName("", child, 0);
    std::vector<fs::path> where;
    const auto run = [&](shell::Program& p) {
        // Written anew on each pass, because the start-up of the pass before has removed them.
        dir.write(leftover, "x");
        dir.write("league/" + leftover, "x");
        shell::startUp(p);
        EXPECT_FALSE(fs::exists(dir.path() / leftover));
        EXPECT_FALSE(fs::exists(dir.path() / "league" / leftover));
        where.push_back(fs::current_path());
        // The place was noted just before, so the first pass sees a size of 1 and asks for a
        // restart, and the second ends.
        return where.size() == 1 ? shell::RunEnd::Restart : shell::RunEnd::Ended;
    };
    const shell::SessionResult r = shell::runSession(console, options("league"), run);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(where.size(), 2u);
    EXPECT_EQ(where[0], fs::canonical(dir.path() / "league"));
    // The inner league/league exists, so entering "league" again from within the first would
    // succeed unnoticed and show only here. The restart must therefore go back to the start
    // directory before it reads the command line.
    EXPECT_EQ(where[1], where[0]);
}

TEST_F(SessionTest, TheMenuLoopLetsASignalThroughUntrapped) {
    // The program is set up by hand and menuLoop is called directly, so no session stands around
    // it to catch what it throws.
    shell::Program p(console, options());
    p.session.dataPath = tui::currentDirectoryText(true);
    tui::openWindow(p.tk, {.row = 7, .col = 31, .height = 11, .width = 20, .attr = 14, .explode = 0});
    shell::drawDesktop(p);
    p.tk.help.fallbackPath = kegl::testing::installedData() + "/";
    p.shell.firstPass = 1;
    console.pushSignal(SIGTERM);
    EXPECT_THROW(shell::menuLoop(p), platform::SessionEnd);
    // The signal must not be taken for a fault that the loop tries to recover from, or the program
    // could not be ended from outside.
    EXPECT_FALSE(shown("Trying to recover"));
}
