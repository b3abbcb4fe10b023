// The bowler averages sheet: who is printed, the game columns by games per
// night, scratch leagues, the substitutes and the weekly highs.
#include "reports/averages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "leagues.h"

namespace {

using namespace kegl;
using reports::Lines;

// Compares whole lines, so a column shifted by one blank is a miss.
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Looks only at the start of a line, after the two blanks that indent a bowler; team names stand
// at the margin and do not match.
bool hasName(const Lines& lines, const std::string& name) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind("  " + name, 0) == 0; });
}

TEST(AveragesSheet, AbsentBowlersOnlyWhenAskedFor) {
    const league::League lg = kegl::testing::mixedHandicapLeague();
    struct Case {
        bool absent;
        bool cora, nina, max;  // negative scores only / no scores / bowled
    } const cases[] = {{false, false, false, true}, {true, true, true, true}};
    for (const auto& c : cases) {
        // The same league is printed both ways, so only the answer about absent bowlers can make
        // the difference.
        const Lines sheet = reports::averagesSheet(lg, c.absent, {});
        EXPECT_EQ(hasName(sheet, "Cora Vance"), c.cora) << c.absent;
        EXPECT_EQ(hasName(sheet, "Nina Sub"), c.nina) << c.absent;
        EXPECT_EQ(hasName(sheet, "Max Sub"), c.max) << c.absent;
    }
    // With Yes every position is printed, the empty one too; a score
    // counted for an absent bowler prints as 0.
    const Lines all = reports::averagesSheet(lg, true, {});
    EXPECT_TRUE(has(all, "  Cora Vance         56   0    0    0          0       2430     18        135"));
    EXPECT_TRUE(has(all, "                      0   0    0    0          0          0      0          0"));
}

TEST(AveragesSheet, GameColumnsByGamesPerNight) {
    league::League lg = kegl::testing::mixedHandicapLeague();
    // The heading names G4 even when three games are played; only the figures below it change.
    const std::string heading = "BOWLER     PRIOR HNDCP  G1   G2   G3   G4   TOTAL     GTOTAL    GAMES  AVERAGE";
    // Index 3 is the fourth game. These leftovers must stay out of the three-game sheet and appear
    // in the four-game one.
    lg.team(1).bowler(2).stats[3] = 199;  // a fourth game left over from somewhere
    lg.team(1).teamStats()[3] = 700;
    lg.team(1).teamStats()[13] = 100;  // and its handicap
    const Lines three = reports::averagesSheet(lg, false, {});
    EXPECT_TRUE(has(three, heading));
    // The total is 583 + 585 + 583 = 1751, without the leftover game. The average drops its
    // fraction: 10651 / 21 is 507.19 and prints as 507.
    EXPECT_TRUE(has(three, "Pin Pals                583  585  583       1751      10651     21        507"));
    EXPECT_TRUE(has(three, "  Bert Lang           4 201  188  213        602       3992     21        190"));

    // Nothing but the rule changes, so the column that now appears comes from figures that were
    // there before.
    lg.rules.gamesPerNight = 4;
    const Lines four = reports::averagesSheet(lg, false, {});
    EXPECT_TRUE(has(four, heading));
    // The fourth game prints as 700 pins plus 100 handicap, 800. The total stays at 1751, since
    // the test left the stored totals alone.
    EXPECT_TRUE(has(four, "Pin Pals                583  585  583  800  1751      10651     21        507"));
    EXPECT_TRUE(has(four, "  Bert Lang           4 201  188  213  199   602       3992     21        190"));
}

TEST(AveragesSheet, ScratchLeaguesHaveNoPriorHandicapButTheSameTeamLines) {
    league::League lg = kegl::testing::mixedHandicapLeague();
    lg.rules.scratchLeague = "Y";
    const Lines sheet = reports::averagesSheet(lg, false, {});
    EXPECT_TRUE(has(sheet, "Pin Pals                583  585  583       1751      10651     21        507"));
    // Thirteen blanks take the place of the prior handicap, which keeps 201 in the same column as
    // on the handicap sheet: 11 characters of indent and name, then 13, puts it at column 25.
    EXPECT_TRUE(has(sheet, "  Bert Lang" + std::string(13, ' ') + "201  188  213        602       3992     21        190"));
}

TEST(AveragesSheet, SubsAndWeeklyHighsNeverSet) {
    // No scores are entered at all, so every figure has to print as 0, the average included,
    // although there are no games to divide by.
    league::League lg;
    lg.rules.teamCount = 2;
    lg.rules.bowlersPerTeam = 1;
    lg.team(1).name() = "A";
    lg.team(2).name() = "B";
    const Lines sheet = reports::averagesSheet(lg, false, {});
    const Lines want = {
        "A" + std::string(25, ' ') + "0    0    0          0          0      0          0",  // no games: average 0
        "",
        "B" + std::string(25, ' ') + "0    0    0          0          0      0          0",
        "",
        std::string(79, '='),
        std::string(37, ' ') + "SUBS",
        std::string(79, '='),
        "   High weekly bowlers Male                        Female",
        "",
        "High Handicap game                              0                            0",
    };
    // Ten lines, counted from the end so that the heading above them does not matter: both teams,
    // the SUBS block with nobody in it, and the start of the weekly highs. Adding a line to the
    // highs shifts this window.
    EXPECT_EQ(Lines(sheet.end() - 13, sheet.end() - 3), want);
    EXPECT_EQ(sheet.back(), "Most Pins over Series                           0                            0");
}

}  // namespace
