// The season's high-score table: the three best team and bowler games and
// series, scratch and with handicap, the women's apart in a mixed league.
#pragma once

#include <string>

#include "league/league.h"

namespace kegl::weekly {

// First record of each group of three in the high-score table.
namespace highScoreGroup {
constexpr int teamScratchGame = 1, teamHandicapGame = 4, teamScratchSeries = 7, teamHandicapSeries = 10,
              bowlerScratchGame = 13, bowlerHandicapGame = 16, bowlerScratchSeries = 19,
              bowlerHandicapSeries = 22;
// The women's groups of a mixed league follow the bowlers' at this distance.
constexpr int womenOffset = 12;
}  // namespace highScoreGroup

// Offers every team and rostered bowler of the night, in lane order, to the
// table. Also sets each rostered bowler's full-series handicap work slot.
void updateHighScores(league::League& league);

// Offers one value to the group of three starting at record `group`. A
// holder keeps at most one place in a group; a newcomer who ties a value
// goes ahead of the one who holds it.
void offerHighScore(league::League& league, int group, float value, const std::string& holder);

}  // namespace kegl::weekly
