// Saving and loading a league file through the dialogs: the progress
// window, the questions, and the file left as it was by any failure.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "dialogs/files.h"
#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "platform/headless_console.h"
#include "support/leagues.h"
#include "support/tempdir.h"
#include "tui/screen.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::expectSameSaved;
using kegl::testing::fullLeague;
using kegl::testing::TempDir;

namespace {

// Names without a folder land in the temporary directory, which is the current one while dir
// lives. The console is declared before the toolkit because members are built in that order and
// the toolkit is constructed from it.
struct LeagueFileOnDisk : ::testing::Test {
    TempDir dir;
    platform::HeadlessConsole console;
    tui::Toolkit tk{console};
    league::Session session;
};

}  // namespace

TEST_F(LeagueFileOnDisk, SaveWritesTheNamedFileAndLoadReadsItBack) {
    League l = fullLeague();
    l.weekNumber = 12;
    // Set beforehand so that the save is seen to clear it; the same is done again before the load.
    session.dataChanged = true;
    dialogs::saveLeague(tk, l, session, "MAR16");
    EXPECT_FALSE(session.dataChanged);
    const std::string bytes = dir.read("12MAR16.KGL");
    ASSERT_FALSE(bytes.empty());
    // rfind from position 0 can match only at the start, so this compares the file's first lines.
    // The names stay in CP437 bytes, \x81 for ü and \x84 for ä.
    EXPECT_EQ(bytes.rfind("Donnerstag M\x81nchen,Ann Lee,Bob \x84rger,ABC,March  2  1990\r\n,N,Y,P\r\n", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(tui::rowText(console.lastPresent(), 13, 31, 18).find("Saving MAR16.KGL"), 1u);
    EXPECT_EQ(tk.windows.count, 0);

    League back;
    session.dataChanged = true;
    // The lower-case name finds the file saved in upper case.
    dialogs::loadLeague(tk, back, session, "12mar16.kgl");
    expectSameSaved(l, back);
    EXPECT_FALSE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(LeagueFileOnDisk, ControlCharactersTypedInANameDoNotBreakTheFile) {
    // Ctrl-Z ends a DOS text file and a line end ends a line: written as
    // they stand, either would make the week unreadable.
    League l = fullLeague();
    // The blank after \x1A also ends the hex escape. Each control character becomes one blank, so
    // this name comes back with two blanks, and CR LF below gives two as well; a tab is kept.
    l.rules.leagueName = "End\x1A here";
    l.team(1).name() = "Two\r\nLines";
    l.team(2).name() = "Tab\there";
    dialogs::saveLeague(tk, l, session, "APR01");
    League back;
    dialogs::loadLeague(tk, back, session, "07APR01.KGL");
    EXPECT_EQ(back.rules.leagueName, "End  here");
    EXPECT_EQ(back.team(1).name(), "Two  Lines");
    EXPECT_EQ(back.team(2).name(), "Tab\there");
    // A substitute is checked too, to show that the lines after the altered names are still read
    // in their places.
    EXPECT_EQ(back.substitute(5).name, "Sub 5");
}

TEST_F(LeagueFileOnDisk, ReplacingAskFirstAndBadNamesAreRefused) {
    League l = fullLeague();
    dir.write("07MAR02.KGL", "old week");
    // The answer is queued before the save because the question is asked inside it. No leaves the
    // old bytes, Yes replaces them.
    console.type("N");
    dialogs::saveLeague(tk, l, session, "MAR02");
    EXPECT_EQ(dir.read("07MAR02.KGL"), "old week");
    EXPECT_EQ(tui::rowText(console.lastPresent(), 16, 12, 29), "File already exists, replace?");
    console.type("Y");
    dialogs::saveLeague(tk, l, session, "MAR02");
    EXPECT_NE(dir.read("07MAR02.KGL"), "old week");

    // This key dismisses the message; a three-letter month with a one-digit day is refused before
    // any file is made.
    console.type(" ");
    dialogs::saveLeague(tk, l, session, "MAR2");
    EXPECT_EQ(tui::rowText(console.screensAtKeyWaits().back(), 13, 34, 12), "Bad Filename");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "07MAR2.KGL"));
}

TEST_F(LeagueFileOnDisk, AFailedLoadLeavesTheLeagueAlone) {
    League l = fullLeague();
    dialogs::saveLeague(tk, l, session, "MAR02");
    std::string bytes = dir.read("07MAR02.KGL");
    // Half a file still begins with good lines, so a load that filled the league as it read would
    // have changed it before reaching the end.
    dir.write("07MAR02.KGL", bytes.substr(0, bytes.size() / 2));
    League inMemory;
    inMemory.rules.leagueName = "Still here";
    const League before = inMemory;
    try {
        dialogs::loadLeague(tk, inMemory, session, "07MAR02.KGL");
        FAIL() << "a short file loaded";
    } catch (const platform::DosError& e) {
        EXPECT_EQ(e.code(), 62);
    }
    expectSameSaved(before, inMemory);
    EXPECT_EQ(inMemory.rules.leagueName, "Still here");
}

TEST_F(LeagueFileOnDisk, ANumberThatIsNoNumberLeavesTheLeagueAlone) {
    League l = fullLeague();
    dialogs::saveLeague(tk, l, session, "MAR02");
    auto lines = leagueFileLines(l);
    // The second number has 10001 digits, too large for any numeric type, and must give an error
    // rather than some cut-off value.
    lines[3] = " .9  2" + std::string(10000, '9') + "  4  3  5  1  1  9 ";  // the men's base
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    dir.write("07MAR02.KGL", bytes);
    League inMemory = fullLeague();
    inMemory.rules.maleBase = 185;
    // The save above cleared the flag; setting it again shows that a failed load does not mark the
    // data as unchanged.
    session.dataChanged = true;
    const League before = inMemory;
    // Stays 0 if nothing is thrown, so a load that succeeds fails the comparison with 6.
    int code = 0;
    try {
        dialogs::loadLeague(tk, inMemory, session, "07MAR02.KGL");
    } catch (const platform::DosError& e) {
        code = e.code();
    }
    EXPECT_EQ(code, 6);
    expectSameSaved(before, inMemory);
    EXPECT_TRUE(session.dataChanged);
}

// Opening a pipe with nobody at the other end blocks, so both save and load have to refuse it by
// its kind of file, with code 68, before opening it.
TEST_F(LeagueFileOnDisk, APipeNamedLikeTheWeekIsRefusedAndNeverWaitedFor) {
    struct Guard {  // should it wait after all, the alarm ends the test program
        // SIGALRM ends the process by default after 30 seconds; the destructor cancels the alarm,
        // or it would strike a later test.
        Guard() { ::alarm(30); }
        ~Guard() { ::alarm(0); }
    } guard;
    ASSERT_EQ(::mkfifo("07MAR02.KGL", 0644), 0);
    League l = fullLeague();
    session.dataChanged = true;
    auto codeOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::DosError& e) {
            return e.code();
        }
        return 0;
    };
    EXPECT_EQ(codeOf([&] { dialogs::saveLeague(tk, l, session, "MAR02"); }), 68);
    EXPECT_EQ(console.screensAtKeyWaits().size(), 0u) << "nothing is asked first";
    EXPECT_TRUE(session.dataChanged);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "07MAR02.KGL"));
    // The count of 1 is the pipe itself; a temporary file left by the refused save would make it
    // 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no file left over";

    League inMemory = fullLeague();
    const League before = inMemory;
    EXPECT_EQ(codeOf([&] { dialogs::loadLeague(tk, inMemory, session, "07mar02.kgl"); }), 68);
    expectSameSaved(before, inMemory);
}

TEST_F(LeagueFileOnDisk, AFourGameLeagueQuestion) {
    League l = fullLeague();
    // A file with 0 games per night makes the load ask: Yes gives 4, No gives 3. The file keeps
    // its 0, so the second load asks again.
    l.rules.gamesPerNight = 0;
    dialogs::saveLeague(tk, l, session, "JAN01");
    League back;
    console.type("Y");
    dialogs::loadLeague(tk, back, session, "07JAN01.KGL");
    EXPECT_EQ(back.rules.gamesPerNight, 4);
    EXPECT_EQ(tui::rowText(console.screensAtKeyWaits().back(), 16, 29, 24), "Is this a 4 game league?");
    console.type("N");
    dialogs::loadLeague(tk, back, session, "07JAN01.KGL");
    EXPECT_EQ(back.rules.gamesPerNight, 3);
}

// A file size limit stands in for the full disk: writing past 1024 bytes fails. The old week can
// only survive if the new one is not written straight over it.
TEST_F(LeagueFileOnDisk, AFullDiskKeepsLastWeeksFile) {
    League l = fullLeague();
    dialogs::saveLeague(tk, l, session, "MAR02");
    const std::string previous = dir.read("07MAR02.KGL");
    l.rules.leagueName = "Changed";
    console.type("Y");  // replace the file

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past the limit raises SIGXFSZ, which would end the process by default; ignored, it
    // lets the write return an error that becomes code 61.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the old value can be put back without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = 0;
    try {
        dialogs::saveLeague(tk, l, session, "MAR02");
    } catch (const platform::DosError& e) {
        code = e.code();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(code, 61);
    EXPECT_EQ(dir.read("07MAR02.KGL"), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no file left over";
}
