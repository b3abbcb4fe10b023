// The bowler averages sheet: each team's handicap games and season figures,
// its bowlers' prior handicap, games, series, pins, games bowled and
// average, then the substitutes and the week's high bowlers.
//
// Callable without any screen:
//     Lines text = averagesSheet(league, printAbsent, lanes);
// gives one copy of the sheet, line by line, without line ends.
#pragma once

#include "league/league.h"
#include "reports/heading.h"
#include "reports/layout.h"

namespace kegl::reports {

// printAbsent: also the bowlers and substitutes who did not bowl this week.
Lines averagesSheet(const league::League& lg, bool printAbsent, const NextWeekLanes& lanes);

}  // namespace kegl::reports
