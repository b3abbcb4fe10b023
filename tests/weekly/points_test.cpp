#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "weekly/points.h"

using namespace kegl;
using namespace kegl::league;
using weekly::scoreMatches;

namespace {

using Games = std::array<float, 4>;

League pairLeague(int games = 3, int perGame = 1, int perSeries = 2) {
    League l;
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 3;
    l.rules.gamesPerNight = static_cast<std::int16_t>(games);
    l.rules.pointsPerGame = static_cast<std::int16_t>(perGame);
    l.rules.pointsPerSeries = static_cast<std::int16_t>(perSeries);
    l.laneTable[1] = 1;
    l.laneTable[2] = 2;
    return l;
}

// A team row as a sheet leaves it: the games, their series and handicaps.
void setTeamRow(League& l, int t, Games games, Games handicaps) {
    Slots& row = l.team(t).teamStats();
    row[teamSlot::weekSeries] = 0;
    row[teamSlot::seriesHandicap] = 0;
    for (int g = 0; g < 4; ++g) {
        row[teamSlot::gameScore1 + g] = games[g];
        row[teamSlot::gameHandicap1 + g] = handicaps[g];
        row[teamSlot::weekSeries] += games[g];
        row[teamSlot::seriesHandicap] += handicaps[g];
    }
}

void setBowler(League& l, int t, int position, Games games, float handicap) {
    Slots& s = l.team(t).bowler(position).stats;
    s[slot::weekSeries] = 0;
    for (int g = 0; g < 4; ++g) {
        s[slot::gameScore1 + g] = games[g];
        if (games[g] > 0) s[slot::weekSeries] += games[g];
    }
    s[slot::weekHandicap] = handicap;
}

// The team row that the sheet's totals give for the positions that bowled:
// absolute scores; a line's handicap counts in each game it has a score.
void teamRowFromBowlers(League& l, int t, const std::vector<int>& positions) {
    Games games{}, handicaps{};
    for (int b : positions) {
        const Slots& s = l.team(t).bowler(b).stats;
        for (int g = 0; g < 4; ++g) {
            games[g] += std::fabs(s[slot::gameScore1 + g]);
            if (s[slot::gameScore1 + g] != 0) handicaps[g] += s[slot::weekHandicap];
        }
    }
    setTeamRow(l, t, games, handicaps);
}

float won(const League& l, int t) { return l.team(t).teamStats()[teamSlot::pointsWon]; }
float games(const League& l, int t) { return l.team(t).teamStats()[teamSlot::gamesBowled]; }

}  // namespace

TEST(ScoreMatches, TeamRowsGameByGameAndOnTheSeries) {
    const struct Case {
        const char* what;
        int gamesPerNight, perGame, perSeries;
        Games a, handicapA, b, handicapB;
        float wonA, wonB, gamesEach;
    } cases[] = {
        {"games 2:1 for B, series to B", 3, 1, 2, {150, 160, 170, 0}, {10, 10, 10, 0}, {155, 150, 180, 0},
         {10, 10, 10, 0}, 1, 4, 3},
        {"a tied game gives half a point each", 3, 1, 0, {150, 150, 150, 0}, {}, {150, 140, 160, 0}, {}, 1.5f,
         1.5f, 3},
        {"a tied series halves the series points", 3, 1, 2, {150, 150, 150, 0}, {}, {150, 140, 160, 0}, {}, 2.5f,
         2.5f, 3},
        {"no series points when they are 0", 3, 2, 0, {200, 200, 200, 0}, {}, {100, 100, 100, 0}, {}, 6, 0, 3},
        {"the handicap decides", 3, 1, 1, {180, 180, 180, 0}, {}, {170, 170, 170, 0}, {15, 15, 5, 0}, 1, 3, 3},
        {"B did not bowl: only its handicaps stand against A", 3, 1, 2, {100, 100, 100, 0}, {}, {0, 0, 0, 0},
         {20, 20, 20, 0}, 5, 0, 3},
        {"the fourth game counts in a four-game league", 4, 1, 1, {150, 150, 150, 200}, {}, {150, 150, 150, 100},
         {}, 3.5f, 1.5f, 4},
        {"three games: a stray fourth score is not compared", 3, 1, 0, {150, 150, 150, 0}, {}, {150, 150, 150, 0},
         {0, 0, 0, 30}, 1.5f, 1.5f, 3},
        {"more points a game", 3, 3, 2, {200, 100, 200, 0}, {}, {100, 200, 100, 0}, {}, 8, 3, 3},
    };
    for (const Case& c : cases) {
        League l = pairLeague(c.gamesPerNight, c.perGame, c.perSeries);
        setTeamRow(l, 1, c.a, c.handicapA);
        setTeamRow(l, 2, c.b, c.handicapB);
        // Points and games of earlier weeks are added to, not replaced.
        l.team(1).teamStats()[teamSlot::pointsWon] = 10;
        l.team(2).teamStats()[teamSlot::gamesBowled] = 9;
        scoreMatches(l);
        EXPECT_EQ(won(l, 1), 10 + c.wonA) << c.what;
        EXPECT_EQ(won(l, 2), c.wonB) << c.what;
        EXPECT_EQ(games(l, 1), c.gamesEach) << c.what;
        EXPECT_EQ(games(l, 2), 9 + c.gamesEach) << c.what;
    }
}

TEST(ScoreMatches, APairThatDidNotBowlIsSkipped) {
    League l = pairLeague();
    setTeamRow(l, 1, {}, {20, 20, 20, 0});
    setTeamRow(l, 2, {}, {10, 10, 10, 0});
    scoreMatches(l);
    EXPECT_EQ(won(l, 1), 0);
    EXPECT_EQ(won(l, 2), 0);
    EXPECT_EQ(games(l, 1), 0);
    EXPECT_EQ(games(l, 2), 0);
}

TEST(ScoreMatches, PairsComeFromTheLaneTable) {
    League l = pairLeague(3, 1, 0);
    l.rules.teamCount = 4;
    // Lanes 1-2: team 3 against team 1; lanes 3-4: team 4 against team 2.
    l.laneTable = {0, 3, 1, 4, 2};
    setTeamRow(l, 1, {100, 100, 100, 0}, {});
    setTeamRow(l, 2, {300, 300, 300, 0}, {});
    setTeamRow(l, 3, {200, 200, 200, 0}, {});
    setTeamRow(l, 4, {400, 400, 400, 0}, {});
    scoreMatches(l);
    EXPECT_EQ(won(l, 3), 3);
    EXPECT_EQ(won(l, 1), 0);
    EXPECT_EQ(won(l, 4), 3);
    EXPECT_EQ(won(l, 2), 0);
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(games(l, t), 3) << t;
}

TEST(ScoreMatches, AnUnfilledLaneTableScoresNothing) {
    League l = pairLeague();
    l.laneTable = {};
    setTeamRow(l, 1, {100, 100, 100, 0}, {});
    setTeamRow(l, 2, {90, 90, 90, 0}, {});
    l.team(0).teamStats()[teamSlot::weekSeries] = 500;  // must not be taken for a team
    scoreMatches(l);
    EXPECT_EQ(won(l, 1), 0);
    EXPECT_EQ(games(l, 1), 0);
    EXPECT_EQ(l.team(0).teamStats()[teamSlot::pointsWon], 0);
}

// Match point: eight bowlers a side, 2 points a match-up, 3 games, 1 point a
// game and 2 the series: 8 x 2 x 3 + 3 + 2 = 53 points at stake a night.
TEST(ScoreMatches, MatchPointNightPutsFiftyThreePointsAtStake) {
    League l = pairLeague(3, 1, 2);
    l.rules.matchPoint = "Y";
    l.rules.individualPoints = 2;
    l.rules.bowlersPerTeam = 8;
    std::vector<int> all;
    for (int b = 1; b <= 8; ++b) {
        all.push_back(b);
        l.lineups[1][b] = static_cast<std::int16_t>(b);
        l.lineups[2][b] = static_cast<std::int16_t>(b);
        setBowler(l, 1, b, {150, 150, 150, 0}, 0);
        // B's lines 1..4 win, 5 and 6 tie, 7 and 8 lose.
        const float b_score = b <= 4 ? 160.0f : b <= 6 ? 150.0f : 140.0f;
        setBowler(l, 2, b, {b_score, b_score, b_score, 0}, 0);
    }
    teamRowFromBowlers(l, 1, all);
    teamRowFromBowlers(l, 2, all);
    scoreMatches(l);
    // A a game: 2 won lines x 2 + 2 tied lines x 1 = 6; B: 8 + 2 = 10.
    // B's team games 1220 against 1200 and its series win besides.
    EXPECT_EQ(won(l, 1), 18);
    EXPECT_EQ(won(l, 2), 30 + 3 + 2);
    EXPECT_EQ(won(l, 1) + won(l, 2), 53);
}

TEST(ScoreMatches, MatchPointLinesFollowTheLineups) {
    League l = pairLeague(3, 1, 0);
    l.rules.matchPoint = "Y";
    l.rules.individualPoints = 1;
    // A bowled its positions in the order 3, 1, 2.
    l.lineups[1] = {0, 3, 1, 2};
    l.lineups[2] = {0, 1, 2, 3};
    setBowler(l, 1, 1, {150, 150, 150, 0}, 0);
    setBowler(l, 1, 2, {-150, -150, -150, 0}, 30);  // absent: the score counts negative
    setBowler(l, 1, 3, {200, 100, 200, 0}, 0);
    setBowler(l, 2, 1, {180, 180, 180, 0}, 0);
    setBowler(l, 2, 2, {140, 160, 150, 0}, 0);
    setBowler(l, 2, 3, {10, 10, 10, 0}, 0);
    teamRowFromBowlers(l, 1, {1, 2, 3});
    teamRowFromBowlers(l, 2, {1, 2, 3});
    scoreMatches(l);
    // Line 1: A's 3 against B's 1: 2:1. Line 2: A's 1 against B's 2:
    // 1, 0, 0.5. Line 3: A's absent bowler (-120) against 10: 0:3.
    // Team rows 500/400/500 + 30 handicap against 330/350/340: A 3:0.
    EXPECT_EQ(won(l, 1), 2 + 1.5f + 0 + 3);
    EXPECT_EQ(won(l, 2), 1 + 1.5f + 3 + 0);
}

TEST(ScoreMatches, MatchPointWithoutIndividualPointsGivesOnlySeriesPoints) {
    League l = pairLeague(3, 1, 2);
    l.rules.matchPoint = "Y";
    l.rules.individualPoints = 0;
    l.lineups[1] = {0, 1, 2, 3};
    l.lineups[2] = {0, 1, 2, 3};
    for (int b = 1; b <= 3; ++b) {
        setBowler(l, 1, b, {200, 200, 200, 0}, 0);
        setBowler(l, 2, b, {100, 100, 100, 0}, 0);
    }
    teamRowFromBowlers(l, 1, {1, 2, 3});
    teamRowFromBowlers(l, 2, {1, 2, 3});
    scoreMatches(l);
    EXPECT_EQ(won(l, 1), 2);
    EXPECT_EQ(won(l, 2), 0);
    EXPECT_EQ(games(l, 1), 3);
}

TEST(ScoreMatches, MatchPointLinesLeftUnplacedAreDecidedByHandicap) {
    League l = pairLeague(3, 1, 0);
    l.rules.matchPoint = "Y";
    l.rules.individualPoints = 1;
    // Both teams placed two lines; position 3 stays in line 3 with no
    // scores and the handicap of its last night.
    l.lineups[1] = {0, 2, 1, 3};
    l.lineups[2] = {0, 1, 2, 3};
    setBowler(l, 1, 1, {150, 150, 150, 0}, 0);
    setBowler(l, 1, 2, {150, 150, 150, 0}, 0);
    setBowler(l, 1, 3, {0, 0, 0, 0}, 20);
    setBowler(l, 2, 1, {150, 150, 150, 0}, 0);
    setBowler(l, 2, 2, {150, 150, 150, 0}, 0);
    setBowler(l, 2, 3, {0, 0, 0, 0}, 10);
    teamRowFromBowlers(l, 1, {1, 2});
    teamRowFromBowlers(l, 2, {1, 2});
    scoreMatches(l);
    // Lines 1 and 2 tie every game (1.5 each per line); line 3 goes to A;
    // the team rows tie (1.5 each).
    EXPECT_EQ(won(l, 1), 1.5f + 1.5f + 3 + 1.5f);
    EXPECT_EQ(won(l, 2), 1.5f + 1.5f + 0 + 1.5f);
}

TEST(ScoreMatches, UnsetLineupsStandForTheLinesOwnPositions) {
    // A league loaded from a file has no lineups; line n is then position n,
    // never the team row.
    League l = pairLeague(3, 1, 0);
    l.rules.matchPoint = "Y";
    l.rules.individualPoints = 1;
    l.rules.bowlersPerTeam = 1;
    setBowler(l, 1, 1, {100, 100, 100, 0}, 0);
    setBowler(l, 2, 1, {200, 200, 200, 0}, 0);
    // Team rows that would win every game if mistaken for line 1.
    setTeamRow(l, 1, {900, 900, 900, 0}, {});
    setTeamRow(l, 2, {200, 200, 200, 0}, {});
    scoreMatches(l);
    EXPECT_EQ(won(l, 1), 3);  // the team games only
    EXPECT_EQ(won(l, 2), 3);  // its bowler's line
}
