// The forms that correct a stored bowler, substitute or team by hand, field
// by field, with Page Up and Page Down stepping to the neighbouring record.
#pragma once

#include "league/league.h"
#include "league/session.h"
#include "tui/form.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// The help topics of the team, bowler and substitute forms.
constexpr int kTeamHelp = 32;
constexpr int kBowlerHelp = 35;
constexpr int kSubstituteHelp = 34;

// Position currentPosition of team currentTeam; nothing when no bowler is
// chosen. While midSeasonStart is "Y" the name is not asked.
tui::FormEnd editBowler(tui::Toolkit& tk, league::League& league, league::Session& session);
// A substitute chosen from the grid (helpTopic: what F1 shows in it), or
// currentSubstitute itself while midSeasonStart is "Y" (its number then
// titles the form).
tui::FormEnd editSubstitute(tui::Toolkit& tk, league::League& league, league::Session& session, int helpTopic = kSubstituteHelp);
// A team's name and season figures; the team is picked first unless
// midSeasonStart is "Y", when currentTeam is edited without its name.
tui::FormEnd editTeam(tui::Toolkit& tk, league::League& league, league::Session& session, int helpTopic = kTeamHelp);
// Each says how its form was left: Escaped also when the picker before it
// was, Done when there was nothing to edit.

}  // namespace kegl::setup
