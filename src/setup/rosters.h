// Roster entry for a new league: the mid-season question, the team names
// and the bowler names, team by team.
#pragma once

#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// "Start in mid season (Y/N)?" and then the team-name form; lastKey 27
// when the user escaped.
void askMidSeasonAndTeamNames(tui::Toolkit& tk, league::League& league);
// The bowler-name form of every team; lastKey 27 when the user escaped.
void enterBowlerNames(tui::Toolkit& tk, league::League& league);

}  // namespace kegl::setup
