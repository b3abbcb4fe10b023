// A week's lane pairs scored again from the file's team rows, what each
// team did that week, and which team a substitute bowled for.
#include <gtest/gtest.h>

#include "season/history.h"
#include "season/matches.h"
#include "season/weeks.h"

using namespace kegl;
using namespace kegl::testing;

namespace {

// Team t's night: its games and handicaps on the team row, as the sheet's
// totals leave them, and the points won to date.
void teamNight(league::League& l, int t, std::array<float, 3> games, float handicap, float pointsToDate) {
    league::Slots& row = l.team(t).teamStats();
    float series = 0;
    for (int g = 0; g < 3; ++g) {
        row[static_cast<std::size_t>(tsl::gameScore1 + g)] = games[static_cast<std::size_t>(g)];
        row[static_cast<std::size_t>(tsl::gameHandicap1 + g)] = handicap;
        series += games[static_cast<std::size_t>(g)];
    }
    row[tsl::weekSeries] = series;
    row[tsl::seriesHandicap] = 3 * handicap;
    row[tsl::pointsWon] = pointsToDate;
}

const std::vector<int> kLanes = {0, 1, 2, 3, 4};  // team 1 against 2, 3 against 4

}  // namespace

TEST(SeasonMatches, APairIsScoredGameByGameAndOnTheSeriesWithHandicap) {
    league::League l = smallLeague(1);
    l.rules.pointsPerGame = 2;
    l.rules.pointsPerSeries = 1;
    l.startingLane = 7;
    // With handicap the games are 210, 200, 220 against 210, 205, 220:
    // games 1 and 3 tied, game 2 and the series (630 against 635) to team 2.
    teamNight(l, 1, {200, 190, 210}, 10, 0);
    teamNight(l, 2, {205, 200, 215}, 5, 0);
    const std::vector<season::Match> m = season::scoreWeek(l, kLanes);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].firstLane, 7);
    EXPECT_EQ(m[1].firstLane, 9);
    const season::MatchSide &a = m[0].sides[0], &b = m[0].sides[1];
    EXPECT_EQ(a.team, 1);
    EXPECT_EQ(b.team, 2);
    EXPECT_EQ(a.withHandicap, (std::array<float, 4>{210, 200, 220, 0}));
    EXPECT_EQ(b.scratch, (std::array<float, 4>{205, 200, 215, 0}));
    EXPECT_EQ(a.gamePoints, 2);
    EXPECT_EQ(b.gamePoints, 4);
    EXPECT_EQ(a.seriesPoints, 0);
    EXPECT_EQ(b.seriesPoints, 1);
    EXPECT_EQ(a.handicapSeries, 630);
    // Teams 3 and 4 did not bowl: no points.
    EXPECT_FALSE(m[1].bowled);
    EXPECT_EQ(m[1].sides[0].points() + m[1].sides[1].points(), 0);
}

TEST(SeasonMatches, AMatchPointLeagueComparesTheBowlersLineByLine) {
    league::League l = smallLeague(1);
    l.rules.matchPoint = "Y";
    l.rules.individualPoints = 1;
    l.rules.pointsPerGame = 1;
    l.rules.pointsPerSeries = 0;
    teamNight(l, 1, {300, 300, 300}, 0, 0);
    teamNight(l, 2, {290, 290, 290}, 0, 0);
    bowled(l.team(1).bowler(1), {150, 150, 150}, 150, 450, 3);
    bowled(l.team(2).bowler(1), {140, 160, 150}, 150, 450, 3);
    bowled(l.team(1).bowler(2), {150, 150, 150}, 150, 450, 3);
    bowled(l.team(2).bowler(2), {130, 130, 140}, 150, 450, 3);
    l.team(2).bowler(2).stats[sl::weekHandicap] = 15;  // 145, 145, 155
    const std::vector<season::Match> m = season::scoreWeek(l, kLanes);
    ASSERT_EQ(m[0].matchUps.size(), 2u);
    EXPECT_EQ(m[0].matchUps[0].points, (std::array<float, 2>{1.5f, 1.5f}));
    EXPECT_EQ(m[0].matchUps[1].points, (std::array<float, 2>{2, 1}));
    EXPECT_EQ(m[0].matchUps[1].names[1], "T2 B2");
    // And the team games: three to team 1.
    EXPECT_EQ(m[0].sides[0].gamePoints, 1.5f + 2 + 3);
    EXPECT_EQ(m[0].sides[1].gamePoints, 1.5f + 1);
}

TEST(SeasonMatches, TheWeeksStatusesThePairsThePointsBearOutAndTheSubstitutesTeams) {
    std::vector<league::League> weeks = {smallLeague(1), smallLeague(2)};
    for (league::League& l : weeks) {
        l.rules.substituteCount = 2;
        l.substitute(1).name = "Gus";
        l.substitute(2).name = "Rosa";
    }
    // Week 1: team 1 bowls with Gus in a line (its rostered bowlers make
    // 300 of its 460 a game), team 2 forfeits (its bowlers bowled, the team
    // row is empty), team 3 bowls with Rosa, team 4 does not come.
    league::League& w1 = weeks[0];
    teamNight(w1, 1, {460, 460, 460}, 0, 3);
    bowled(w1.team(1).bowler(1), {150, 150, 150}, 150, 450, 3);
    bowled(w1.team(1).bowler(2), {150, 150, 150}, 150, 450, 3);
    bowled(w1.team(2).bowler(1), {170, 170, 170}, 170, 510, 3);
    teamNight(w1, 3, {300, 290, 280}, 0, 3);
    bowled(w1.team(3).bowler(1), {140, 140, 140}, 140, 420, 3);
    bowled(w1.substitute(1), {160, 160, 160}, 160, 480, 3);
    bowled(w1.substitute(2), {160, 150, 140}, 150, 450, 3);
    teamNight(w1, 2, {0, 0, 0}, 0, 0);
    w1.team(2).teamStats()[tsl::weekSeries] = 0;
    // Week 2 as the schedule has it in another order than was bowled: its
    // points do not bear the pairs out.
    league::League& w2 = weeks[1];
    teamNight(w2, 1, {400, 400, 400}, 0, 4);
    teamNight(w2, 2, {300, 300, 300}, 0, 2);
    teamNight(w2, 3, {390, 390, 390}, 0, 3);
    teamNight(w2, 4, {410, 410, 410}, 0, 3);
    // The week first saved without team 4, then made up: week 2 once more.
    league::League early = w2;
    teamNight(early, 4, {0, 0, 0}, 0, 0);
    early.team(4).teamStats()[tsl::weekSeries] = 0;

    const season::LaneOrders lanes = {{1, {0, 1, 2, 3, 4}}, {2, {0, 1, 2, 3, 4}}};
    std::vector<season::WeekFile> files;
    for (league::League& l : weeks) files.push_back(weekFile("w.KGL", l));
    const season::Season s = season::buildSeason(files, {weekFile("early.KGL", early)}, lanes);

    using season::TeamStatus;
    EXPECT_EQ(s.team(1).weeks[0].status, TeamStatus::Bowled);
    EXPECT_EQ(s.team(2).weeks[0].status, TeamStatus::Forfeit);
    EXPECT_EQ(s.team(4).weeks[0].status, TeamStatus::Absent);
    EXPECT_EQ(s.team(4).weeks[1].status, TeamStatus::MadeUp);
    EXPECT_EQ(s.team(3).weeks[1].status, TeamStatus::Bowled);
    EXPECT_STREQ(season::statusText(TeamStatus::MadeUp), "made up");
    // Week 1's points are those of its pairs: 3 to team 1 against a forfeit.
    ASSERT_EQ(s.weeks[0].matches.size(), 2u);
    EXPECT_EQ(s.weeks[0].matches[0].sides[0].points(), 3);
    // Week 2's are not: team 1 won 1 but would have won 3 against team 2.
    EXPECT_TRUE(s.weeks[1].matches.empty());
    ASSERT_EQ(s.notes.size(), 1u);
    EXPECT_NE(s.notes[0].find("week 2"), std::string::npos);
    // Gus's 160s fill team 1's lines, Rosa's the rest of team 3's.
    for (const auto& [name, team] : {std::pair("Gus", 1), std::pair("Rosa", 3)})
        for (const season::SeasonBowler& b : s.bowlers)
            if (b.name == name) {
                EXPECT_EQ(b.weeks.front().team, team) << name;
            }
}

TEST(SeasonMatches, AWeeksDateTextAsAnIsoDate) {
    const struct Case {
        const char* text;
        const char* iso;
    } cases[] = {
        {"October  6  2026", "2026-10-06"}, {"february 29 2028", "2028-02-29"}, {"February 29 2027", ""},
        {"Week  3", ""},                    {"March 2 1990 late", ""},          {"Smarch 2 1990", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(season::isoDateOf(c.text), c.iso) << c.text;
}
