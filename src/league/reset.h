// The two bulk resets: a new season's scores, and the team standings.
#pragma once

#include "league/command.h"
#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::league {

// Keeps names, rules and the roster; rostered bowlers keep their average,
// sex and average mode; substitutes and the high-score table are emptied.
void zeroScores(League& league);
// Every team row of teams 1..teamCount to 0.
void zeroTeamStandings(League& league);

// The commands, with their questions.
Next clearScores(tui::Toolkit& tk, League& league);
Next clearTeamStandings(tui::Toolkit& tk, League& league);

// The Yes/No question most commands ask, at row 15 in the drop-down colours;
// the value chosen (1 Yes, 0 No) or 257 after Esc.
int askYesNo(tui::Toolkit& tk, int row, int col, const std::string& question, int highlighted = 0);
// "Data has not been saved, Continue anyway?" when data is unsaved; true
// when the command goes on.
bool askUnsavedData(tui::Toolkit& tk, const League& league);

}  // namespace kegl::league
