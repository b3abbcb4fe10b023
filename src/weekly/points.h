// Team points of a league night: every lane pair scored game by game and
// on the series, with handicap, and bowler by bowler in match-point leagues.
#pragma once

#include "league/league.h"

namespace kegl::weekly {

// Adds the night's points won and games bowled to both teams of every lane
// pair that bowled. Call once, after the last team's sheet is in.
void scoreMatches(league::League& league);

}  // namespace kegl::weekly
