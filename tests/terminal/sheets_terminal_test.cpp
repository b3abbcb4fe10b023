// The standings sheet of a full league (36 teams of 10) to the screen in a
// real terminal: the viewer pages to the sheet's last line and back, and
// Esc returns to the menu bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/cp437.h"
#include "support/tempdir.h"
#include "program_run.h"
#include "support/leaguefile_bytes.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;

league::League fullLeague() {
    league::League l;
    league::LeagueRules& r = l.rules;
    r.leagueName = "Thirty-Six Team Classic";
    r.leagueSecretary = "Hans Ober";
    r.teamCount = 36;
    r.bowlersPerTeam = 10;
    r.mixedLeague = "Y";
    r.scratchLeague = "N";
    r.pointsPerGame = 1;
    r.pointsPerSeries = 1;
    r.substituteCount = 12;
    l.weekNumber = 7;
    l.weekDateText = "March  2  1990";
    for (int t = 1; t <= 36; ++t) {
        league::Team& team = l.team(t);
        team.name() = "Team " + std::to_string(t);
        auto& s = team.teamStats();
        s[league::teamSlot::pointsWon] = static_cast<float>((t * 7) % 29);
        s[league::teamSlot::gamesBowled] = 21;
        s[league::teamSlot::pinsWithHandicap] = static_cast<float>(30000 + t * 37);
        for (int p = 1; p <= 10; ++p) {
            league::Bowler& b = team.bowler(p);
            b.name = "Bowler " + std::to_string(t) + "-" + std::to_string(p);
            b.stats[league::slot::totalPins] = static_cast<float>(3000 + t * 10 + p);
            b.stats[league::slot::gamesBowled] = 21;
            b.stats[league::slot::average] = static_cast<float>(140 + (t + p) % 60);
            b.stats[league::slot::newHandicap] = static_cast<float>((t * p) % 50);
            b.stats[league::slot::sex] = p % 3 == 0 ? 2.0f : 1.0f;
        }
    }
    for (int s = 1; s <= 12; ++s) l.substitute(s).name = "Sub " + std::to_string(s);
    return l;
}

class SheetsTerminalTest : public ProgramInTerminal {
protected:
    // Rows 2..24 of the viewer show lines top..top+22 of the preview.
    bool showsFrom(const std::vector<std::string>& lines, int top) {
        return tmux->waitFor([&](const std::vector<std::string>& pane) {
            for (int r = 2; r <= 24; ++r) {
                const std::size_t i = static_cast<std::size_t>(top + r - 3);
                std::string want = i < lines.size() ? lines[i] : "";
                want.resize(80, ' ');
                if (encodeUtf8(screenRow(pane, r)) != platform::cp437ToUtf8(want)) return false;
            }
            return true;
        });
    }
};

}  // namespace

TEST_F(SheetsTerminalTest, FullLeagueStandingsPageToTheEndAndBack) {
    const std::string bytes = kegl::testing::leagueFileBytes(fullLeague());
    dir.write("07MAR02.KGL", bytes);

    start();
    ASSERT_TRUE(passTheOpening(*tmux));
    ASSERT_TRUE(waitFor("[ Choose Filename ]")) << text();
    keys("Enter");
    ASSERT_TRUE(waitFor("Load League File")) << text();
    keys("Escape");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>& pane) {
        return screenText(pane).find("Load League File") == std::string::npos;
    })) << text();
    keys("P");
    ASSERT_TRUE(waitFor("Standings Sheet")) << text();
    keys("S");
    keys("Enter");
    ASSERT_TRUE(waitFor("[ Preview Save Or Print File ]")) << text();
    keys("Down");
    keys("Enter");
    ASSERT_TRUE(waitFor("Enter Comment if any for end of printout, <ENTER> to end.")) << text();
    keys("Enter");
    ASSERT_TRUE(waitFor("PG Up PG Dn ESC")) << text();

    // The whole sheet is in the preview file, far more than 150 lines.
    std::vector<std::string> lines = splitLines(dir.read("SCREEN.TXT"));
    for (std::string& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    const int n = static_cast<int>(lines.size());
    ASSERT_GT(n, 150);
    EXPECT_EQ(lines[static_cast<std::size_t>(n - 2)], std::string(79, '='));
    ASSERT_TRUE(showsFrom(lines, 1)) << text();

    // Page Down to the end: the last line on row 24.
    int top = 1;
    while (top + 22 < n) {
        keys("NPage");
        top = std::min(top + 23, n - 22);
        ASSERT_TRUE(showsFrom(lines, top)) << "top " << top << "\n" << text();
    }
    EXPECT_EQ(top, n - 22);
    keys("Down");  // past the end: stays
    keys("Up");
    ASSERT_TRUE(showsFrom(lines, top - 1)) << text();
    // And back to the first line.
    top -= 1;
    while (top > 1) {
        keys("PPage");
        top = std::max(top - 23, 1);
        ASSERT_TRUE(showsFrom(lines, top)) << "top " << top << "\n" << text();
    }

    keys("Escape");
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>& pane) {
        const std::string t = screenText(pane);
        return t.find("PG Up PG Dn ESC") == std::string::npos && t.find("File  League  Edit  Print") != std::string::npos;
    })) << text();
    // The bar is back, on the Print menu; the end of the program through the
    // File menu, once the Escape has been read as one (not as Alt+F).
    ASSERT_TRUE(escapeFrom("Bowler Averages Sheet")) << text();
    ASSERT_TRUE(endThroughTheFileMenu(*tmux));
}
