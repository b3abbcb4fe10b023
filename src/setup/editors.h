// The forms that correct a stored bowler, substitute or team by hand, field
// by field, with Page Up and Page Down stepping to the neighbouring record.
#pragma once

#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// Position currentPosition of team currentTeam; nothing when no bowler is
// chosen. While midSeasonStart is "Y" the name is not asked.
void editBowler(tui::Toolkit& tk, league::League& league);
// A substitute chosen from the grid, or currentSubstitute itself while
// midSeasonStart is "Y" (its number then titles the form).
void editSubstitute(tui::Toolkit& tk, league::League& league);
// A team's name and season figures; the team is picked first unless
// midSeasonStart is "Y", when currentTeam is edited without its name.
void editTeam(tui::Toolkit& tk, league::League& league);

// After any of them lastKey is 27 when the form was left with Esc.

}  // namespace kegl::setup
