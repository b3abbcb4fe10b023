// Roster entry for a new league: the mid-season question, the team names
// and the bowler names, team by team.
#pragma once

#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// "Start in mid season (Y/N)?" and then the team-name form; false when the
// user escaped.
bool askMidSeasonAndTeamNames(tui::Toolkit& tk, league::League& league, league::Session& session);
// The bowler-name form of every team; false when the user escaped (from
// the form, or from the questions the last name's Enter asked).
bool enterBowlerNames(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::setup
