/*
 * Checks how one team's accepted score sheet is booked into the season: the bowlers' totals,
 * averages and new handicaps, the team row, and the week's records. Tests start from smallLeague,
 * write any scores with setGames, turn them into a sheet with accepted and hand that to
 * updateSeasonStatistics. The scores must be in place before accepted runs, because it totals them
 * at once. Results build up in the League, so a second team's sheet meets the records left by the
 * first.
 */
#include <gtest/gtest.h>

#include "weekly/seasonstats.h"

using namespace kegl;
using namespace kegl::league;
using weekly::AcceptedSheet;

namespace {

// Two teams of three; base 200, 90 %.
League smallLeague() {
    League lg;
    LeagueRules& r = lg.rules;
    r.teamCount = 2;
    r.bowlersPerTeam = 3;
    r.gamesPerNight = 3;
    r.maleBase = r.femaleBase = 200;
    r.handicapFactor = 0.9f;
    r.scratchLeague = "N";
    r.mixedLeague = "Y";
    r.substituteCount = 1;
    const char* names[2][3] = {{"Al", "Bea", "Cy"}, {"Dee", "Ed", "Flo"}};
    for (int t = 1; t <= 2; ++t) {
        lg.team(t).name() = t == 1 ? "Pinheads" : "Gutters";
        for (int b = 1; b <= 3; ++b) {
            Bowler& w = lg.team(t).bowler(b);
            w.name = names[t - 1][b - 1];
            // Position 2 of both teams and position 3 of team 2 get a 2, which puts them in the
            // women's records. Team 1 therefore has two men who compete with each other.
            w.stats[slot::sex] = (b == 2 || (t == 2 && b == 3)) ? 2 : 1;
            w.stats[slot::average] = 150;  // 9 games of 1350 pins
            w.stats[slot::totalPins] = 1350;
            w.stats[slot::gamesBowled] = 9;
            w.stats[slot::averageMode] = 1;
            // 45 is what the rules give for this average: (200 - 150) x 0.9. newHandicap is not
            // set here, so a value found there after an update was worked out by it.
            w.stats[slot::weekHandicap] = 45;
            w.stats[slot::highGame] = 190;
            w.stats[slot::highSeries] = 500;
        }
    }
    lg.substitute(1).name = "Sub";
    return lg;
}

// Writes the first three slots only; a fourth game or a week series already there stays. A
// negative score is an absent bowler's: its size counts for the team, but it is no game or pins
// for the bowler.
void setGames(League& lg, int t, int b, float g1, float g2, float g3) {
    Slots& s = lg.team(t).bowler(b).stats;
    s[0] = g1;
    s[1] = g2;
    s[2] = g3;
}

// The sheet the score sheet would have produced for the team's lines.
AcceptedSheet accepted(League& lg, int t, bool forfeit = false, int subs = 0) {
    AcceptedSheet a;
    a.team = t;
    a.forfeit = forfeit;
    a.substitutes = subs;
    std::vector<int> lines;
    for (int b = 1; b <= lg.rules.bowlersPerTeam + subs; ++b) lines.push_back(b);
    // Besides returning the totals, totalSheet stores the handicaps in the team row, so building a
    // sheet already writes to the league.
    a.totals = weekly::totalSheet(lg, t, lines);
    return a;
}

}  // namespace

TEST(SeasonStatistics, AWholeTeamWorkedOutByHand) {
    League lg = smallLeague();
    setGames(lg, 1, 1, 180, -150, 0);  // series 180, one game
    setGames(lg, 1, 2, 200, 210, 220);  // woman, series 630
    setGames(lg, 1, 3, 150, 150, 150);
    AcceptedSheet a = accepted(lg, 1);
    weekly::updateSeasonStatistics(lg, a);

    const Slots& row = lg.team(1).teamStats();
    // Game 1: 180 + 200 + 150, game 2: 150 + 210 + 150, game 3: 0 + 220 + 150.
    EXPECT_EQ(row[teamSlot::gameScore1], 530);
    EXPECT_EQ(row[teamSlot::gameScore1 + 1], 510);
    EXPECT_EQ(row[teamSlot::gameScore1 + 2], 370);
    EXPECT_EQ(row[teamSlot::weekSeries], 1410);
    // Handicap: three lines in games 1 and 2, two in game 3: 135 + 135 + 90.
    EXPECT_EQ(row[teamSlot::seriesHandicap], 360);
    EXPECT_EQ(row[teamSlot::pinsWithHandicap], 1770);
    EXPECT_EQ(row[teamSlot::pinsScratch], 1410);
    // The handicap is added per game before the best is taken: 665 beats 510 + 135 = 645 and 370 +
    // 90 = 460.
    EXPECT_EQ(row[teamSlot::highGame], 530 + 135);
    EXPECT_EQ(row[teamSlot::highSeries], 1770);

    const Slots& al = lg.team(1).bowler(1).stats;
    EXPECT_EQ(al[slot::weekSeries], 180);
    EXPECT_EQ(al[slot::gamesBowled], 10);
    // Only the 180 is added to 1350; the absent 150 went to the team's game 2 alone.
    EXPECT_EQ(al[slot::totalPins], 1530);
    EXPECT_EQ(al[slot::average], 153);  // 1530 / 10
    EXPECT_EQ(al[slot::newHandicap], 42);  // (200 - 153) x 0.9 = 42.3
    EXPECT_EQ(al[slot::highGame], 190);
    EXPECT_EQ(al[slot::highSeries], 500);

    const Slots& bea = lg.team(1).bowler(2).stats;
    EXPECT_EQ(bea[slot::gamesBowled], 12);
    EXPECT_EQ(bea[slot::totalPins], 1980);
    EXPECT_EQ(bea[slot::average], 165);
    // The fraction is dropped, not rounded: rounding half up would give 32 here.
    EXPECT_EQ(bea[slot::newHandicap], 31);  // 35 x 0.9 = 31.5
    EXPECT_EQ(bea[slot::highGame], 220);
    EXPECT_EQ(bea[slot::highSeries], 630);

    // Men: Al 180 + 45 = 225 beats Cy's 195; Al's series 180 + 45 (one
    // game) = 225 loses to Cy's 450 + 135. Over average: Al 30 (180 - 150)
    // beats Cy's 0; series over 3 x average: Al -270, Cy 0, so nobody.
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::menHandicapGame], (Record{"Al", 225}));
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::menHandicapSeries], (Record{"Cy", 585}));
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::menGameOverAverage], (Record{"Al", 30}));
    // An empty name with 0 means no holder. Cy's 0 does not take the record, since a challenger
    // has to exceed the value standing there.
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::menSeriesOverAverage], (Record{"", 0}));
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::womenHandicapGame], (Record{"Bea", 265}));
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::womenHandicapSeries], (Record{"Bea", 765}));
    // Measured against the average before this night: 220 - 150 = 70. With the updated 165 it
    // would be 55, so the records have to use the old average.
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::womenGameOverAverage], (Record{"Bea", 70}));
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::womenSeriesOverAverage], (Record{"Bea", 180}));
}

TEST(SeasonStatistics, ATeamThatDidNotBowlChangesNothing) {
    League lg = smallLeague();
    // Copied before accepted runs, so the comparison also covers what totalSheet writes; with no
    // scores those handicaps are 0.
    const League before = lg;
    weekly::updateSeasonStatistics(lg, accepted(lg, 2));
    EXPECT_EQ(lg.team(2), before.team(2));
    EXPECT_EQ(lg.weeklyHighs, before.weeklyHighs);
}

TEST(SeasonStatistics, AForfeitCountsForTheBowlersNotTheTeam) {
    League lg = smallLeague();
    // A season total from earlier weeks, there to show that the forfeited 900 pins are not added
    // to it.
    lg.team(2).teamStats()[teamSlot::pinsScratch] = 4000;
    for (int b = 1; b <= 3; ++b) setGames(lg, 2, b, 100, 100, 100);
    AcceptedSheet a = accepted(lg, 2, true);
    weekly::updateSeasonStatistics(lg, a);
    const Slots& row = lg.team(2).teamStats();
    EXPECT_EQ(row[teamSlot::weekSeries], 0);
    EXPECT_EQ(row[teamSlot::gameScore1], 0);
    EXPECT_EQ(row[teamSlot::pinsScratch], 4000);
    EXPECT_EQ(row[teamSlot::pinsWithHandicap], 0);
    // Team highs from the row's zero games plus the sheet's handicap.
    EXPECT_EQ(row[teamSlot::highGame], 135);
    EXPECT_EQ(row[teamSlot::highSeries], 405);
    // The bowlers still get their night: 9 + 3 games and 1350 + 300 pins.
    EXPECT_EQ(lg.team(2).bowler(1).stats[slot::gamesBowled], 12);
    EXPECT_EQ(lg.team(2).bowler(1).stats[slot::totalPins], 1650);
}

TEST(SeasonStatistics, TiesKeepTheEarlierHolder) {
    League lg = smallLeague();
    setGames(lg, 1, 1, 200, 0, 0);
    setGames(lg, 1, 3, 200, 0, 0);
    setGames(lg, 2, 1, 200, 0, 0);
    // All three men reach 200 + 45 = 245. Al comes first within team 1 and team 1 is booked before
    // team 2, so neither Cy nor Dee, who only equal him, replaces him.
    weekly::updateSeasonStatistics(lg, accepted(lg, 1));
    weekly::updateSeasonStatistics(lg, accepted(lg, 2));
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::menHandicapGame], (Record{"Al", 245}));
}

TEST(SeasonStatistics, ASubstitutesHighSeriesButNotHighGameAndTheCopyBack) {
    League lg = smallLeague();
    Bowler& pos = lg.team(1).bowler(4);
    // The position works on a copy of the substitute's record, which starts without games or pins;
    // the night's results reach the original only through the copy back.
    pos = lg.substitute(1);
    pos.stats[slot::weekHandicap] = 10;
    pos.stats[slot::sex] = 1;
    setGames(lg, 1, 4, 250, 100, 0);
    AcceptedSheet a = accepted(lg, 1, false, 1);
    // Ties the first substitute line, position 4, to substitute 1. The update needs this to know
    // which record to copy back to.
    a.substitutionList[1] = 1;
    weekly::updateSeasonStatistics(lg, a);
    const Bowler& sub = lg.substitute(1);
    EXPECT_EQ(sub, lg.team(1).bowler(4));
    EXPECT_EQ(sub.stats[slot::highGame], 0);
    EXPECT_EQ(sub.stats[slot::highSeries], 350);
    EXPECT_EQ(sub.stats[slot::gamesBowled], 2);
    // 350 pins in 2 games; the 0 in game 3 is not counted as a game.
    EXPECT_EQ(sub.stats[slot::average], 175);
    EXPECT_EQ(sub.stats[slot::newHandicap], 22);  // 25 x 0.9 = 22.5
    // Substitutes challenge no weekly record.
    for (int r = 1; r <= kWeeklyHighs; ++r) EXPECT_NE(lg.weeklyHighs[r].name, "Sub");
    // The substitute's pins do count for the team: the regular bowlers have no scores, so all 250
    // are his.
    EXPECT_EQ(lg.team(1).teamStats()[teamSlot::gameScore1], 250);
}

TEST(SeasonStatistics, TeamHighsByKindOfLeague) {
    const struct Case {
        const char* scratch;
        float highGame, highSeries;
    } cases[] = {{"N", 300 + 135, 900 + 405}, {"P", 300, 900}, {"Y", 300, 900}};
    // For team highs a P league goes with Y and leaves the handicap out, although finishLine does
    // not treat P as scratch.
    for (const Case& c : cases) {
        League lg = smallLeague();
        lg.rules.scratchLeague = c.scratch;
        for (int b = 1; b <= 3; ++b) setGames(lg, 1, b, 100, 100, 100);
        weekly::updateSeasonStatistics(lg, accepted(lg, 1));
        EXPECT_EQ(lg.team(1).teamStats()[teamSlot::highGame], c.highGame) << c.scratch;
        EXPECT_EQ(lg.team(1).teamStats()[teamSlot::highSeries], c.highSeries) << c.scratch;
    }
}

TEST(SeasonStatistics, OnlyTheLeaguesGamesCountAndAWomanAnywhereIsAWoman) {
    League lg = smallLeague();
    lg.rules.mixedLeague = "N";
    // A stray fourth game in a three-game league is neither a game nor a high.
    Slots& s = lg.team(1).bowler(2).stats;
    // Survives the setGames call below, which does not touch slot 3. If it counted, Bea would have
    // 11 games and a high game of 290.
    s[3] = 290;
    setGames(lg, 1, 2, 100, 0, 0);
    weekly::updateSeasonStatistics(lg, accepted(lg, 1));
    EXPECT_EQ(s[slot::gamesBowled], 10);
    EXPECT_EQ(s[slot::highGame], 190);
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::womenHandicapGame], (Record{"Bea", 145}));
    // The men at 0 still challenge with their handicap alone.
    EXPECT_EQ(lg.weeklyHighs[weeklyHigh::menHandicapGame], (Record{"Al", 45}));
}
