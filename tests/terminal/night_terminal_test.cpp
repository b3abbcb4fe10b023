// One league night of a small league in a real terminal, sheet by sheet:
// the score sheet's headings, the running Total Pins and the totals rows as
// the terminal shows them; then the week saved and loaded back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/dosfs.h"
#include "support/tempdir.h"
#include "program_run.h"
#include "weekly/handicap.h"
#include "support/leaguefile_bytes.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;

class NightTerminalTest : public ProgramInTerminal {
protected:
    bool waitAt(int r, int col, const std::string& want) {
        return tmux->waitFor([&](const std::vector<std::string>& pane) { return cells(pane, r, col, want) == want; });
    }
    static std::string cells(const std::vector<std::string>& pane, int r, int col, const std::string& like) {
        const std::u32string row = screenRow(pane, r);
        const std::size_t n = decodeUtf8(like).size();
        if (row.size() < static_cast<std::size_t>(col - 1)) return {};
        return encodeUtf8(row.substr(static_cast<std::size_t>(col - 1), n));
    }
    // Each digit as a key of its own, then Enter.
    void typeField(const std::string& s) {
        std::string k;
        for (char c : s) k += std::string(1, c) + " ";
        keys(k + "Enter");
    }
};

// A totals row from screen column 36: three games, game 4's blank place
// and the series, each right-aligned in 4.
std::string totals(int g1, int g2, int g3, int series) {
    auto four = [](int v) {
        const std::string t = std::to_string(v);
        return std::string(4 - t.size(), ' ') + t;
    };
    return four(g1) + "    " + four(g2) + "    " + four(g3) + std::string(4 + 4 + 6, ' ') + four(series);
}

league::League twoTeams() {
    league::League l;
    league::LeagueRules& r = l.rules;
    r.leagueName = "Tuesday Trios";
    r.teamCount = 2;
    r.bowlersPerTeam = 2;
    r.gamesPerNight = 3;
    r.handicapFactor = 0.9f;
    r.maleBase = r.femaleBase = 200;
    r.scratchLeague = "N";
    r.mixedLeague = "N";
    r.pointsPerGame = 1;
    r.pointsPerSeries = 1;
    l.weekNumber = 7;
    const char* names[2][2] = {{"Ann Able", "Bob Baker"}, {"Cy Cole", "Di Dean"}};
    for (int t = 1; t <= 2; ++t) {
        l.team(t).name() = t == 1 ? "Pin Pals" : "Gutter Kings";
        for (int b = 1; b <= 2; ++b) {
            league::Bowler& w = l.team(t).bowler(b);
            w.name = names[t - 1][b - 1];
            w.stats[league::slot::sex] = 1;
            w.stats[league::slot::totalPins] = b == 1 ? 1350 : 1620;  // 150 and 180 in 9 games
            w.stats[league::slot::gamesBowled] = 9;
            w.stats[league::slot::averageMode] = 1;
            weekly::updateHandicap(r, w.stats);  // 45 and 18
        }
    }
    return l;
}

}  // namespace

TEST_F(NightTerminalTest, ANightSheetBySheetThenSavedAndLoadedBack) {
    const std::string bytes = kegl::testing::leagueFileBytes(twoTeams());
    dir.write("07JAN05.KGL", bytes);
    dir.write("2Lanes.dat", "2\r\n  1  2\r\n  2  1\r\n  1  2\r\n  2  1\r\n  1  2\r\n  2  1\r\n  1  2\r\n  2  1\r\n");

    start();
    ASSERT_TRUE(passTheOpening(*tmux));
    ASSERT_TRUE(loadTheFileOffered(*tmux));
    ASSERT_TRUE(openTheLeagueNight(*tmux));
    ASSERT_TRUE(waitFor("Please enter the Week Number:  8")) << text();
    keys("Enter");
    ASSERT_TRUE(waitFor("Starting lane")) << text();
    keys("Enter");
    // Week 8 is the file's eighth schedule line: Gutter Kings on lane 1.
    ASSERT_TRUE(waitFor("Correct (Y/N/<P>osition:Y:")) << text();
    ASSERT_TRUE(waitAt(2, 12, "Gutter Kings")) << text();
    keys("Enter");

    const struct Team {
        const char* name;
        std::vector<std::string> scores;
        const char* firstLine;
        std::string scratch, handicap, both;
    } teams[] = {
        {"Gutter Kings", {"150", "160", "170", "200", "-150", "0"}, "   480",
         // 150 + 200, 160 + 150 (absent), 170 + 0; handicap 45 + 18, 45 + 18, 45.
         totals(350, 310, 170, 830), totals(63, 63, 45, 171), totals(413, 373, 215, 1001)},
        {"Pin Pals", {"100", "110", "120", "190", "180", "170"}, "   330",
         totals(290, 290, 290, 870), totals(63, 63, 63, 189), totals(353, 353, 353, 1059)},
    };
    for (const Team& t : teams) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(waitFor("Enter the number of subs for this team.")) << text();
        keys("Enter");
        ASSERT_TRUE(waitFor(std::string("[ ") + t.name + " ]")) << text();
        ASSERT_TRUE(waitFor("[ Pg Up To Redo Subs ESC To Total ]")) << text();
        EXPECT_TRUE(waitAt(4, 7, "Name                Hndcp  Game 1  Game 2  Game 3  Game 4  Total Pins")) << text();
        EXPECT_TRUE(waitAt(5, 6, std::string(73, '='))) << text();
        EXPECT_TRUE(waitAt(8, 6, std::string(73, '='))) << text();
        // The handicaps of bowlers with an average are shown, not asked.
        EXPECT_TRUE(waitAt(6, 28, "  45")) << text();
        for (int i = 0; i < 3; ++i) typeField(t.scores[static_cast<std::size_t>(i)]);
        // Line 1's Total Pins once its last game is in.
        EXPECT_TRUE(waitAt(6, 68, t.firstLine)) << text();
        for (int i = 3; i < 6; ++i) typeField(t.scores[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(waitFor("Correct (Y/N/<F>orfeit?: :")) << text();
        EXPECT_TRUE(waitAt(9, 36, t.scratch)) << text();
        EXPECT_TRUE(waitAt(10, 36, t.handicap)) << text();
        EXPECT_TRUE(waitAt(11, 36, t.both)) << text();
        keys("Y Enter");
    }

    ASSERT_TRUE(waitFor("Weekly League Night")) << text();
    ASSERT_TRUE(escapeFrom("Weekly League Night")) << text();
    keys("F S Enter");
    ASSERT_TRUE(waitFor("Filename:JAN05.KGL")) << text();
    keys("M A R 0 2 Enter");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>&) { return fs::exists(dir.path() / "08MAR02.KGL"); }))
        << text();
    ASSERT_TRUE(waitFor("File  League  Edit  Print  Options  Sort")) << text();
    keys("F L Enter");
    ASSERT_TRUE(waitFor("[ Choose Filename ]")) << text();
    keys("Enter");  // the newest week first: the one just saved
    ASSERT_TRUE(waitFor("Load League File")) << text();
    EXPECT_EQ(text().find("Not Found"), std::string::npos);
    ASSERT_TRUE(escapeFrom("Load League File")) << text();
    ASSERT_TRUE(endThroughTheFileMenu(*tmux));

    platform::TextFileReader in((dir.path() / "08MAR02.KGL").string());
    std::vector<std::string> lines;
    while (!in.atEnd()) lines.push_back(in.readLine());
    const league::League back = league::parseLeagueFile(lines, league::League{}, false);
    EXPECT_EQ(back.weekNumber, 8);
    EXPECT_EQ(back.team(2).teamStats()[league::teamSlot::weekSeries], 830);
    EXPECT_EQ(back.team(2).teamStats()[league::teamSlot::pinsWithHandicap], 1001);
    EXPECT_EQ(back.team(1).teamStats()[league::teamSlot::pinsWithHandicap], 1059);
    // Cy Cole: 1350 + 480 in 12 games is 152; Di Dean's absent and empty
    // games are no games: 1620 + 200 in 10 is 182.
    EXPECT_EQ(back.team(2).bowler(1).stats[league::slot::average], 152);
    EXPECT_EQ(back.team(2).bowler(2).stats[league::slot::average], 182);
    EXPECT_EQ(back.team(2).bowler(2).stats[league::slot::gamesBowled], 10);
}
