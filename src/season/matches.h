// A week's lane pairs scored again from the week file's team rows, as the
// league night scored them: game by game and on the series with handicap,
// and line by line in a match-point league. The file does not keep which
// pairs bowled; the lane schedule's line gives them, and the points the
// file holds tell whether that was the night's order.
#pragma once

#include <vector>

#include "league/league.h"
#include "season/history.h"

namespace kegl::season {

// Lane position -> team (entry 0 unused), for positions 1..teamCount.
std::vector<Match> scoreWeek(const league::League& lg, const std::vector<int>& laneOrder);

}  // namespace kegl::season
