/*
 * Checks the arithmetic behind a weekly score sheet: clearing last week's scores, starting and
 * finishing one bowler's line, and adding the lines up into team totals. Slots are filled with
 * known values, one function is run, and then both the slots it should change and those it must
 * leave alone are compared. The tests share no state, since each builds its own league or slot
 * row. Expected values are compared exactly, which works because the inputs are small whole
 * numbers that a float holds without rounding.
 */
#include <gtest/gtest.h>

#include "weekly/sheetmath.h"

using namespace kegl;
using namespace kegl::league;

namespace {

// Slots other than the four games start at zero, including the series and the handicap, so a test
// that needs those sets them afterwards.
Slots games(float g1, float g2, float g3, float g4 = 0) {
    Slots s{};
    s[slot::gameScore1] = g1;
    s[slot::gameScore1 + 1] = g2;
    s[slot::gameScore1 + 2] = g3;
    s[slot::gameScore1 + 3] = g4;
    return s;
}

// Every slot set to a marker so that a slot touched by mistake shows.
Slots marked(float base) {
    Slots s{};
    // Each slot gets its own value, so marked(100) holds 107 in slot 7. A positive base keeps slot
    // 0 from being zero already, which would hide a clear.
    for (int i = 0; i < kSlots; ++i) s[i] = base + static_cast<float>(i);
    return s;
}

}  // namespace

TEST(ResetWeek, ClearsGamesAndSeriesExceptBlind) {
    League lg;
    lg.rules.teamCount = 3;
    lg.rules.bowlersPerTeam = 3;
    lg.rules.substituteCount = 2;
    // Teams run to 4 and substitutes to 3, one past the counts set above, so a reset that runs too
    // far is caught.
    for (int t = 1; t <= 4; ++t)
        for (int b = 0; b <= kMaxBowlers; ++b) lg.team(t).bowler(b).stats = marked(100);
    for (int s = 1; s <= 3; ++s) lg.substitute(s).stats = marked(200);
    lg.team(1).name() = "Pins";
    // The odd capitals require the name match to ignore case.
    lg.team(1).bowler(2).name = "bLiNd";
    lg.team(2).name() = "blind";
    lg.team(3).name() = "BLINDS";  // not the word
    lg.team(4).name() = "Outside";

    weekly::resetWeek(lg);
    const auto cleared = [](const Slots& s, float base) {
        // Slots 0 to 4 must be zero and the rest must still hold their markers, so clearing too
        // much fails just like clearing too little.
        for (int i = 0; i < 5; ++i)
            if (s[i] != 0) return false;
        for (int i = 5; i < kSlots; ++i)
            if (s[i] != base + static_cast<float>(i)) return false;
        return true;
    };
    // Positions 4 and 10 lie beyond bowlersPerTeam, which is 3, yet must be cleared: that rule
    // does not limit the reset within a team.
    for (int b : {0, 1, 3, 4, 10}) EXPECT_TRUE(cleared(lg.team(1).bowler(b).stats, 100)) << b;
    EXPECT_EQ(lg.team(1).bowler(2).stats, marked(100)) << "a BLIND position keeps its scores";
    for (int b = 0; b <= kMaxBowlers; ++b) EXPECT_EQ(lg.team(2).bowler(b).stats, marked(100)) << "BLIND team";
    for (int b = 0; b <= kMaxBowlers; ++b) EXPECT_TRUE(cleared(lg.team(3).bowler(b).stats, 100));
    for (int b = 0; b <= kMaxBowlers; ++b) EXPECT_EQ(lg.team(4).bowler(b).stats, marked(100)) << "beyond teamCount";
    EXPECT_TRUE(cleared(lg.substitute(1).stats, 200));
    EXPECT_TRUE(cleared(lg.substitute(2).stats, 200));
    EXPECT_EQ(lg.substitute(3).stats, marked(200)) << "beyond substituteCount";
}

TEST(ResetWeek, NothingWhenTheCommandLineEndedIn99) {
    League lg;
    lg.rules.teamCount = 1;
    lg.rules.substituteCount = 1;
    lg.team(1).bowler(1).stats = marked(1);
    lg.substitute(1).stats = marked(1);
    // Both rows are within the counts, so only the flag can keep them from being cleared.
    weekly::resetWeek(lg, true);
    EXPECT_EQ(lg.team(1).bowler(1).stats, marked(1));
    EXPECT_EQ(lg.substitute(1).stats, marked(1));
}

// A line starts with last night's handicap (31) unless it was bowled
// already; a week run again (made up, resumed) keeps the handicap (7) of a
// line holding any score, an absent bowler's negative one too.
TEST(SheetLine, StartTakesLastNightsHandicapUnlessAlreadyBowled) {
    const struct {
        const char* what;
        // An absent score leaves the series at 0, so the two are set separately. With -150 and 0,
        // the replay flag alone decides between 31 and 7.
        float game1, series;
        bool replay;
        float handicap;
    } cases[] = {
        {"a new night", 0, 0, false, 31},
        {"bowled for another team tonight", 150, 150, false, 7},
        {"an absent score on a new night", -150, 0, false, 31},
        {"an absent score, run again", -150, 0, true, 7},
        {"a scored line, run again", 150, 150, true, 7},
        {"an empty line, run again", 0, 0, true, 31},
    };
    for (const auto& c : cases) {
        Slots s{};
        s[slot::newHandicap] = 31;
        s[slot::weekHandicap] = 7;
        s[slot::gameScore1] = c.game1;
        s[slot::weekSeries] = c.series;
        weekly::startLine(s, c.replay);
        EXPECT_EQ(s[slot::weekHandicap], c.handicap) << c.what;
    }
}

TEST(SheetLine, SeriesPinsAndTheHandicapOfAnEmptyLine) {
    const struct Case {
        const char* what;
        Slots in;
        const char* scratch;
        bool editPass;
        float series, pins, handicap;
    } cases[] = {
        {"three games", games(150, 160, 170), "N", true, 480, 480, 20},
        {"an absent game counts for pins only", games(180, -150, 0), "N", true, 180, 330, 20},
        {"all absent", games(-150, -150, -150), "N", true, 0, 450, 20},
        {"a line at 0 loses its handicap", games(0, 0, 0), "N", true, 0, 0, 0},
        {"not on a display pass", games(0, 0, 0), "N", false, 0, 0, 20},
        {"not in a scratch league", games(0, 0, 0), "Y", true, 0, 0, 20},
        {"a P league is not scratch", games(0, 0, 0), "P", true, 0, 0, 0},
        {"game 4 counts", games(100, 100, 100, 100), "N", true, 400, 400, 20},
    };
    for (const Case& c : cases) {
        LeagueRules r;
        r.scratchLeague = c.scratch;
        Slots s = c.in;
        // The handicap goes only when the pins are 0, on an edit pass, outside a "Y" league. Three
        // games of -150 give series 0 but pins 450, so the 20 stays.
        s[slot::weekHandicap] = 20;
        // A stale series that must be replaced, not added to.
        s[slot::weekSeries] = 999;
        EXPECT_EQ(weekly::finishLine(r, s, c.editPass), c.pins) << c.what;
        EXPECT_EQ(s[slot::weekSeries], c.series) << c.what;
        EXPECT_EQ(s[slot::weekHandicap], c.handicap) << c.what;
    }
}

TEST(SheetTotals, ScratchTotalsAndTeamHandicaps) {
    League lg;
    lg.rules.scratchLeague = "N";
    Team& t = lg.team(2);
    // handicap: 10, 20, 30, 40 (no line for position 4), 50.
    const Slots lines[] = {games(150, 160, 170), games(-150, 200, 0), games(0, 0, 0), games(9, 9, 9), games(100, 0, 0, 120)};
    // Position 4 is filled as well but left out of the list passed below. Counting it by mistake
    // would give 409 pins and a handicap of 120 in game 1.
    for (int b = 1; b <= 5; ++b) {
        t.bowler(b).stats = lines[b - 1];
        t.bowler(b).stats[slot::weekHandicap] = static_cast<float>(10 * b);
    }
    const weekly::SheetTotals tot = weekly::totalSheet(lg, 2, {1, 2, 3, 5});
    // Game 1: 150 + 150 + 0 + 100; game 2: 160 + 200; game 3: 170; game 4: 120.
    EXPECT_EQ(tot.scratch[1], 400);
    EXPECT_EQ(tot.scratch[2], 360);
    EXPECT_EQ(tot.scratch[3], 170);
    EXPECT_EQ(tot.scratch[4], 120);
    EXPECT_EQ(tot.scratchSeries(), 1050);
    // Handicaps of the lines with a score in the game, the absent one too.
    EXPECT_EQ(tot.handicap[1], 10 + 20 + 50);
    EXPECT_EQ(tot.handicap[2], 10 + 20);
    EXPECT_EQ(tot.handicap[3], 10);
    EXPECT_EQ(tot.handicap[4], 50);
    EXPECT_EQ(tot.handicapSeries(), 80 + 30 + 10 + 50);
    // The totals are also written to the team's row. The returned arrays count games from 1, so
    // handicap[2] matches gameHandicap1 + 1.
    const Slots& row = t.teamStats();
    EXPECT_EQ(row[teamSlot::gameHandicap1], 80);
    EXPECT_EQ(row[teamSlot::gameHandicap1 + 1], 30);
    EXPECT_EQ(row[teamSlot::gameHandicap1 + 2], 10);
    EXPECT_EQ(row[teamSlot::gameHandicap1 + 3], 50);
    EXPECT_EQ(row[teamSlot::seriesHandicap], 170);
}

TEST(SheetTotals, AScratchLeagueLeavesTheTeamHandicapsAlone) {
    League lg;
    lg.rules.scratchLeague = "Y";
    lg.team(1).bowler(1).stats = games(200, 210, 220);
    lg.team(1).bowler(1).stats[slot::weekHandicap] = 15;
    // The 77 shows whether the row is written: the returned handicaps are 0 despite the bowler's
    // 15, and that 0 must not reach the row.
    lg.team(1).teamStats()[teamSlot::seriesHandicap] = 77;
    const weekly::SheetTotals tot = weekly::totalSheet(lg, 1, {1});
    EXPECT_EQ(tot.scratchSeries(), 630);
    EXPECT_EQ(tot.handicapSeries(), 0);
    EXPECT_EQ(lg.team(1).teamStats()[teamSlot::seriesHandicap], 77);
}
