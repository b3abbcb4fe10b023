// Folding one accepted score sheet into the season: the team row, every
// bowler's and substitute's series, pins, games and highs, the week's high
// bowlers, the handicap rule for everybody on the sheet, the substitutes
// written back and the team's highs.
#pragma once

#include <array>

#include "league/league.h"
#include "weekly/sheetmath.h"

namespace kegl::weekly {

// Substitute line k of the team (1..10) -> substitute number, 0 = none.
using SubstitutionList = std::array<int, league::kMaxBowlers + 1>;

struct AcceptedSheet {
    int team = 0;
    bool forfeit = false;   // the scores count for the bowlers, not the team
    int substitutes = 0;    // in positions bowlersPerTeam + 1 onward
    SheetTotals totals;     // the sheet's scratch total of each game
    SubstitutionList substitutionList{};
};

void updateSeasonStatistics(league::League& league, const AcceptedSheet& sheet);

}  // namespace kegl::weekly
