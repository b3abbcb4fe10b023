// The arithmetic of a league night's score sheets: the weekly reset, a
// line's series and pins, and a sheet's team totals and team handicaps.
// Nothing here draws or reads keys; the score sheet and a night replayed
// without a screen both call it.
#pragma once

#include <array>
#include <vector>

#include "league/league.h"

namespace kegl::weekly {

// Last week's game scores and series cleared from every team row, bowler
// and substitute, except teams and positions named "BLIND"; nothing at all
// with keepLastWeek (the command line ended in 99).
void resetWeek(league::League& league, bool keepLastWeek = false);

// The eight weekly-high values to 0 (the holders' names stay) as score
// entry begins.
void clearWeeklyHighValues(league::League& league);

// The handicap a line starts the sheet with: the one worked out after the
// last night, unless the bowler already bowled this week. A week run again
// (a made-up week, a night resumed) keeps the handicap of every line that
// holds a score, an absent bowler's included: it is what the line was
// bowled with.
void startLine(league::Slots& stats, bool replay = false);

// After a line's fields: weekSeries = the sum of the positive games. On an
// edit pass a line without any score gets no handicap (not in a scratch
// league). Returns the line's Total Pins, the sum of the games' absolute
// values, as an absent bowler's negative score counts for the team.
float finishLine(const league::LeagueRules& rules, league::Slots& stats, bool editPass);

// Games are 1..4; index 0 is unused, index 5 the series.
struct SheetTotals {
    std::array<float, 6> scratch{};
    std::array<float, 6> handicap{};
    float scratchSeries() const { return scratch[5]; }
    float handicapSeries() const { return handicap[5]; }
};

// The team's totals over the sheet's lines (the positions that bowled
// them). Unless the league is a scratch league the team row's gameHandicap
// 1..4 and seriesHandicap are set: each game's is the sum of the handicaps
// of the lines with a score, negative or not, in that game.
SheetTotals totalSheet(league::League& league, int team, const std::vector<int>& linePositions);

}  // namespace kegl::weekly
