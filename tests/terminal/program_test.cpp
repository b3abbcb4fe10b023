// The program itself in a real terminal: started in a fresh directory with
// only the installation beside it, driven by keys, its screen read back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "league/leaguefile.h"
#include "platform/dosfs.h"
#include "support/tempdir.h"
#include "program_run.h"
#include "support/leaguefile_bytes.h"
#include "support/leagues.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;

// The program in a tmux session of its own, then how it ended and the
// terminal's modes afterwards.
class ProgramTest : public ProgramInTerminal {
protected:
    // The terminal's settings are printed when the program has ended.
    void start(const std::string& term = "tmux-256color", const fs::path& where = {}) {
        ProgramInTerminal::start("TERM=" + term + " LANG=C.UTF-8", "stty -a; echo \"settings shown\"; ", where);
    }
    std::string row(int r) { return encodeUtf8(screenRow(tmux->capture(), r)); }
    std::string cells(int r, int col, int width) {
        return encodeUtf8(screenRow(tmux->capture(), r).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width)));
    }

    // From the start to the menu bar: the banner, the information window,
    // the opening page, then the league file the first pass offers.
    void reachTheBar(bool filesThere) {
        ASSERT_TRUE(passTheOpening(*tmux));
        if (filesThere) return;
        ASSERT_TRUE(waitFor("No data files found, Change directory, drive or select Input startup")) << text();
        keys("Space");
        ASSERT_TRUE(waitFor("Load League File")) << text();
    }

    // From a drop-down whose text `open` shows: back to the bar, then End.
    void endProgram(const std::string& open = "Load League File") {
        ASSERT_TRUE(escapeFrom(open)) << text();
        ASSERT_TRUE(endThroughTheFileMenu(*tmux));
        // The terminal is as the shell had it: echoing, line by line. The
        // settings are printed after the exit status, so they are waited for.
        ASSERT_TRUE(waitFor("settings shown")) << joinLines(tmux->capture());
        const std::string after = joinLines(tmux->capture());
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

TEST_F(ProgramTest, ChangeDirectoryInADeepFolderShowsItsCursorAndTheWholePath) {
    const fs::path deep = dir.path() / "thursday-night-mixed-handicap-league" / "season-2026-2027-second-half";
    fs::create_directories(deep);
    std::string dos = "C:" + deep.string();
    for (char& c : dos)
        if (c == '/') c = '\\';
    ASSERT_GT(dos.size(), 68u);
    for (const char* term : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(term);
        start(term, deep);
        reachTheBar(false);
        keys("C");
        keys("Enter");
        ASSERT_TRUE(waitFor("Enter directory or drive")) << text();
        // The field (row 6 from column 6) starts with the whole path's
        // start, and the cursor shows in it in overwrite mode.
        ASSERT_TRUE(waitFor(dos.substr(0, 68))) << text();
        EXPECT_EQ(cells(6, 6, 68), dos.substr(0, 68));
        EXPECT_EQ(tmux->format("#{cursor_flag} #{cursor_y}"), "1 " + std::to_string(kOffRow + 6 - 1));
        keys("End");
        ASSERT_TRUE(waitFor(dos.substr(dos.size() - 67))) << text();
        EXPECT_EQ(tmux->format("#{cursor_flag} #{cursor_x}"), "1 " + std::to_string(kOffCol + 6 + 68 - 1 - 1));
        // Enter keeps the program where it is: no cut path to fail on.
        keys("Enter");
        ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>& pane) {
            return screenText(pane).find("Enter directory or drive") == std::string::npos;
        })) << text();
        EXPECT_EQ(text().find("Invalid Drive Or Directory"), std::string::npos) << text();
        EXPECT_NE(row(25).find(dos.substr(0, 40)), std::string::npos) << row(25);
        endProgram();
        tmux.reset();
    }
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
    const league::League l = kegl::testing::tuesdayTrios(7, false);
    const std::string bytes = kegl::testing::leagueFileBytes(l);
    dir.write("07JAN05.KGL", bytes);

    start();
    reachTheBar(true);
    ASSERT_TRUE(loadTheFileOffered(*tmux));  // the only file
    keys("F S Enter");
    ASSERT_TRUE(waitFor("Example, Enter MAR02 for March  2")) << text();
    ASSERT_TRUE(waitFor("Filename:JAN05.KGL")) << text();
    keys("M A R 0 2 Enter");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>&) { return fs::exists(dir.path() / "07MAR02.KGL"); }))
        << text();
    EXPECT_EQ(dir.read("07MAR02.KGL").rfind("Tuesday Trios,", 0), 0u);

    // The list shows the newest week first: the saved one.
    ASSERT_TRUE(waitFor("File  League  Edit  Print  Options  Sort")) << text();
    keys("F L Enter");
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

TEST_F(ProgramTest, TheRulesFormOfANewLeagueAndTheLeagueTypedThere) {
    start();
    reachTheBar(false);
    keys("Right");
    ASSERT_TRUE(waitFor("Input Startup (New League)")) << text();
    keys("I");
    keys("Enter");
    ASSERT_TRUE(waitFor("[ Startup Menu ]")) << text();
    ASSERT_TRUE(waitFor("Number Of Physical Games Bowled (3-4).....:3:")) << text();
    // Every label at its row from column 17, with the values the display
    // pass put into the fields between the colons.
    const char* const labels[18] = {
        "League Name..:                              :",
        "League President.....  :                    :",
        "League Secretary.....  :                    :",
        "Association..........  :                    :",
        "Mixed League........................(Y/N) : :",
        "Scratch League....................(Y/N/P) : :",
        "Match Point or Peterson Point.......(Y/N) :N:",
        "Handicap...............................:0.00:",
        "Subtracted From For Female :  0:...Male.:  0:",
        "Max Hndcp Male:999: Female:999: Minimum:   0:",
        "Individual Points..:0: Points Per Game....:1:",
        "Points per series.:0: Maximum Score.....:300:",
        "Manually Enter Wins And Losses......(Y/N) :N:",
        "Number Of Teams..................(1 - 36): 0:",
        "Number Of Bowlers................(1 - 10): 0:",
        "Number Of Games To Keep Averages (0 - 99): 0:",
        "Week No(1 - 99): 1:Position Rounds To Date:0:",
        "Number Of Physical Games Bowled (3-4).....:3:",
    };
    for (int i = 0; i < 18; ++i) EXPECT_EQ(cells(4 + i, 17, 45), labels[i]) << "window row " << i + 1;
    EXPECT_NE(row(3).find("[ Startup Menu ]"), std::string::npos);
    // The cursor waits in the first field: screen row 4, column 31.
    EXPECT_EQ(tmux->format("#{cursor_y},#{cursor_x}"),
              std::to_string(kOffRow + 3) + "," + std::to_string(kOffCol + 30));

    // A league of two teams of one bowler: the name, then Enter through
    // to the team and bowler counts, then on to the end of the form.
    keys("T e s t Space L e a g u e Enter");
    for (int i = 0; i < 16; ++i) keys("Enter");  // fields 2..18 (no individual points)
    ASSERT_TRUE(tmux->waitFor([](const std::vector<std::string>& pane) {
        return encodeUtf8(screenRow(pane, 17)).find("Number Of Teams") != std::string::npos;
    }));
    keys("2 Enter 1 Enter Enter Enter Enter Enter");
    ASSERT_TRUE(waitFor("Start in mid season (Y/N)?")) << text();
    keys("Enter");
    ASSERT_TRUE(waitFor("Enter Team Names")) << text();
    keys("a c e s Enter k i n g s Enter");
    ASSERT_TRUE(waitFor("[ Enter Bowlers Names ]")) << text();
    keys("a l Enter");
    ASSERT_TRUE(waitFor("[ Kings ]")) << text();
    keys("b o Enter");
    ASSERT_TRUE(waitFor("Save as START.KGL ?")) << text();
    keys("Y");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>&) { return fs::exists(dir.path() / "00START.KGL"); }));

    // Loaded back through the file list, the teams are there to pick.
    ASSERT_TRUE(waitFor("Input Startup (New League)")) << text();
    ASSERT_TRUE(escapeFrom("Input Startup (New League)")) << text();
    keys("F L Enter");
    ASSERT_TRUE(waitFor("00START.KGL")) << text();
    keys("Enter");
    ASSERT_TRUE(waitFor("Load League File")) << text();
    ASSERT_TRUE(escapeFrom("Load League File")) << text();
    keys("E T Enter");
    ASSERT_TRUE(waitFor("Select Sub With Arrow Keys")) << text();
    ASSERT_TRUE(waitFor("1...Aces")) << text();
    EXPECT_NE(text().find("2...Kings"), std::string::npos);
    ASSERT_TRUE(escapeFrom("Select Sub With Arrow Keys")) << text();
    endProgram(" Teams");
}

TEST_F(ProgramTest, AHangUpKeepsTheFormTypedSoFarInARescueFileListedFirst) {
    start();
    reachTheBar(false);
    keys("Right");
    ASSERT_TRUE(waitFor("Input Startup (New League)")) << text();
    keys("I");
    keys("Enter");
    ASSERT_TRUE(waitFor("[ Startup Menu ]")) << text();
    // The league's name is entered; the president's is half typed.
    keys("N i g h t Space O w l s Enter");
    keys("A n n");
    ASSERT_TRUE(waitFor("League President.....  :Ann")) << text();

    const int pid = childOf(std::atoi(tmux->format("#{pane_pid}").c_str()));
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGHUP), 0);
    ASSERT_TRUE(waitFor("program ended: 129")) << joinLines(tmux->capture());
    ASSERT_TRUE(waitFor("settings shown")) << joinLines(tmux->capture());
    const std::string after = joinLines(tmux->capture());
    EXPECT_NE(after.find("RESCUE01.KGL"), std::string::npos) << after;
    EXPECT_NE(after.find(" icanon"), std::string::npos) << after;
    EXPECT_NE(after.find(" echo "), std::string::npos) << after;
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();

    // The file holds what the program held: the name entered, no president.
    ASSERT_TRUE(fs::exists(dir.path() / "RESCUE01.KGL"));
    std::vector<std::string> lines;
    {
        platform::TextFileReader in("RESCUE01.KGL");
        while (!in.atEnd()) lines.push_back(in.readLine());
    }
    const league::League rescued = league::parseLeagueFile(lines, league::League{}, false);
    EXPECT_EQ(rescued.rules.leagueName, "Night Owls");
    EXPECT_EQ(rescued.rules.leaguePresident, "");

    // At the next start, with a week file beside it, the rescue comes first
    // in the list and Enter loads it: the rules form shows the name again.
    league::League week;
    week.rules.leagueName = "Last Week";
    week.rules.teamCount = 2;
    week.rules.bowlersPerTeam = 1;
    week.weekNumber = 7;
    const std::string bytes = kegl::testing::leagueFileBytes(week);
    dir.write("07JAN05.KGL", bytes);
    start();
    reachTheBar(true);
    ASSERT_TRUE(waitFor("[ Choose Filename ]")) << text();
    const std::string list = text();
    const std::size_t rescue = list.find("RESCUE01.KGL"), jan = list.find("07JAN05.KGL");
    ASSERT_NE(rescue, std::string::npos) << list;
    ASSERT_NE(jan, std::string::npos) << list;
    EXPECT_LT(rescue, jan);
    keys("Enter");
    ASSERT_TRUE(waitFor("Load League File")) << text();
    ASSERT_TRUE(escapeFrom("Load League File")) << text();
    keys("E R Enter");
    ASSERT_TRUE(waitFor("[ Startup Menu ]")) << text();
    ASSERT_TRUE(waitFor("League Name..:Night Owls")) << text();
    EXPECT_NE(text().find("League President.....  :                    :"), std::string::npos) << text();

    // The form counts as a change: a termination now keeps the next rescue.
    const int second = childOf(std::atoi(tmux->format("#{pane_pid}").c_str()));
    ASSERT_GT(second, 0);
    ASSERT_EQ(kill(second, SIGTERM), 0);
    ASSERT_TRUE(waitFor("program ended: 143")) << joinLines(tmux->capture());
    EXPECT_NE(joinLines(tmux->capture()).find("RESCUE02.KGL"), std::string::npos);
    EXPECT_EQ(dir.read("RESCUE02.KGL").rfind("Night Owls,", 0), 0u);
}

TEST(ProgramInput, InputThatEndsEndsTheProgramWithAMessageInsteadOfAHang) {
    TempDir dir;
    Tmux tmux("cd " + shellQuote(dir.path().string()) + " && env -u LC_ALL TERM=tmux-256color LANG=C.UTF-8 " +
              shellQuote(KEGL_PROGRAM) + " </dev/null; echo \"program ended: $?\"; exec cat");
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    ASSERT_TRUE(tmux.waitForText("program ended: 1")) << joinLines(tmux.capture());
    EXPECT_NE(joinLines(tmux.capture()).find("the terminal's input has ended"), std::string::npos)
        << joinLines(tmux.capture());
}

// One night of a match-point league, from the lineup windows to the saved
// week: the Pin Pals bowl Bob before Ann, and the match-ups follow.
TEST_F(ProgramTest, AMatchPointNightFromTheLineupsToTheSavedWeek) {
    league::League l;
    league::LeagueRules& r = l.rules;
    r.leagueName = "Peterson Night";
    r.matchPoint = "Y";
    r.scratchLeague = "Y";
    r.mixedLeague = "N";
    r.individualPoints = 2;
    r.pointsPerGame = 1;
    r.pointsPerSeries = 1;
    r.teamCount = 2;
    r.bowlersPerTeam = 2;
    l.team(1).name() = "Pin Pals";
    l.team(1).bowler(1).name = "Ann";
    l.team(1).bowler(2).name = "Bob";
    l.team(2).name() = "Gutter Kings";
    l.team(2).bowler(1).name = "Cal";
    l.team(2).bowler(2).name = "Dee";
    const std::string bytes = kegl::testing::leagueFileBytes(l);
    dir.write("00START.KGL", bytes);

    start();
    reachTheBar(true);
    ASSERT_TRUE(loadTheFileOffered(*tmux));
    ASSERT_TRUE(openTheLeagueNight(*tmux));
    ASSERT_TRUE(waitFor("Please enter the Week Number:")) << text();
    keys("Enter");
    ASSERT_TRUE(waitFor("Starting lane")) << text();
    keys("Enter");
    // The installed schedule for two teams puts the Gutter Kings on the
    // first lane in week 1.
    ASSERT_TRUE(waitFor("Correct (Y/N/<P>osition")) << text();
    EXPECT_NE(text().find("Gutter Kings"), std::string::npos) << text();
    keys("Enter");

    // Each team: no substitutes, its lineup, its sheet in lineup order.
    auto team = [&](const std::string& name, const std::string& lineupKeys, const char* first, const char* second,
                    const std::string& scores) {
        ASSERT_TRUE(waitFor("[ " + name + " ]")) << text();
        ASSERT_TRUE(waitFor("Enter the number of subs for this team.")) << text();
        keys("Enter");
        ASSERT_TRUE(waitFor("Place bowlers in proper lineup by selecting them in the")) << text();
        ASSERT_TRUE(waitFor("Select Bowlers")) << text();
        keys(lineupKeys);
        ASSERT_TRUE(waitFor("Is this correct (Y/N)? :Y:")) << text();
        const std::string lineup = text();
        ASSERT_NE(lineup.find(first), std::string::npos) << lineup;
        EXPECT_LT(lineup.find(first), lineup.find(second)) << lineup;
        keys("Enter");
        ASSERT_TRUE(waitFor("Pg Up To Redo Subs ESC To Total")) << text();
        const std::string sheet = text();
        EXPECT_LT(sheet.find(std::string(first) + " "), sheet.find(std::string(second) + " ")) << sheet;
        keys(scores);
        ASSERT_TRUE(waitFor("Is this correct (Y/N)? : :")) << text();
        keys("Y Enter");
    };
    team("Gutter Kings", "Enter Enter", "Cal", "Dee", "1 7 0 Enter 2 0 0 Enter 1 9 0 Enter 1 6 0 Enter 1 5 0 Enter 1 7 0 Enter");
    if (HasFatalFailure()) return;
    team("Pin Pals", "Down Enter Enter", "Bob", "Ann",
         "1 8 0 Enter 1 9 0 Enter 2 0 0 Enter 1 5 0 Enter 1 6 0 Enter 1 7 0 Enter");
    if (HasFatalFailure()) return;

    // Back at the bar: File, Save League File, the week's name.
    ASSERT_TRUE(waitFor("Weekly League Night")) << text();
    ASSERT_TRUE(escapeFrom("Weekly League Night")) << text();
    keys("F S Enter");
    ASSERT_TRUE(waitFor("Example, Enter MAR02 for March  2")) << text();
    keys("M A R 0 2 Enter");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>&) { return fs::exists(dir.path() / "01MAR02.KGL"); }))
        << text();
    ASSERT_TRUE(waitFor("Load League File")) << text();
    endProgram();

    std::vector<std::string> lines;
    const std::string saved = dir.read("01MAR02.KGL");
    for (std::size_t at = 0; at < saved.size();) {
        const std::size_t end = saved.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(saved.substr(at, end - at));
        at = end + 2;
    }
    const league::League week = league::parseLeagueFile(lines, league::League{}, false);
    // Bob against Cal: 180/190/200 to 170/200/190, 4 : 2. Ann against Dee:
    // 150/160/170 to 160/150/170, 3 : 3. Teams 330/350/370 to 330/350/360,
    // 2 : 1, and the series 1 : 0. 16 points at stake, 10 : 6.
    EXPECT_EQ(week.team(1).teamStats()[league::teamSlot::pointsWon], 10);
    EXPECT_EQ(week.team(2).teamStats()[league::teamSlot::pointsWon], 6);
    EXPECT_EQ(week.team(1).teamStats()[league::teamSlot::gamesBowled], 3);
    EXPECT_EQ(week.team(1).teamStats()[league::teamSlot::weekSeries], 1050);
    // Cal's 200 came first; Bob's equal game keeps him second.
    EXPECT_EQ(week.highScores[13], (league::Record{"Cal", 200}));
    EXPECT_EQ(week.highScores[14], (league::Record{"Bob", 200}));
    EXPECT_EQ(week.highScores[7], (league::Record{"Pin Pals", 1050}));
    // A scratch league leaves the handicap records alone.
    EXPECT_EQ(week.highScores[4], league::Record{});
    EXPECT_EQ(week.highScores[16], league::Record{});
}
