// The questions many commands ask, and the two bulk resets that ask first.
#pragma once

#include <string>

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::dialogs {

// The Yes/No question most commands ask, in the drop-down colours; the
// value chosen (1 Yes, 0 No) or tui::kChoiceEscaped after Esc.
int askYesNo(tui::Toolkit& tk, int row, int col, const std::string& question, int highlighted = 0);
// "Data has not been saved, Continue anyway?" when data is unsaved: 1 Yes
// (also when nothing is unsaved and nothing is asked), 0 No,
// tui::kChoiceEscaped after Esc.
int unsavedDataAnswer(tui::Toolkit& tk, const league::Session& session);
// Whether the command goes on: Yes, or nothing unsaved.
bool askUnsavedData(tui::Toolkit& tk, const league::Session& session);
// "Is this a 4 game league?", for a file that does not say.
void askFourGames(tui::Toolkit& tk, league::League& league);

// The commands that zero the season's scores or the team standings.
league::Next clearScores(tui::Toolkit& tk, league::League& league);
league::Next clearTeamStandings(tui::Toolkit& tk, league::League& league);

}  // namespace kegl::dialogs
