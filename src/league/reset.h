// The two bulk resets: a new season's scores, and the team standings.
#pragma once

#include "league/league.h"

namespace kegl::league {

// Keeps names, rules and the roster; rostered bowlers keep their average,
// sex and average mode; substitutes and the high-score table are emptied.
void zeroScores(League& league);
// Every team row of teams 1..teamCount to 0.
void zeroTeamStandings(League& league);

}  // namespace kegl::league
