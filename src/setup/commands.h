// The editing and substitute commands of the menu bar (codes 301..308).
// Each does nothing while the league has neither teams nor bowlers.
#pragma once

#include "league/command.h"
#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::setup {

league::Next commandEditTeams(tui::Toolkit& tk, league::League& league);              // 301
league::Next commandEditBowlers(tui::Toolkit& tk, league::League& league);            // 302
league::Next commandEditSubstitutes(tui::Toolkit& tk, league::League& league);        // 303
league::Next commandEditHighScores(tui::Toolkit& tk, league::League& league);         // 304
league::Next commandSwapSubstitute(tui::Toolkit& tk, league::League& league);         // 306
league::Next commandAddOrDeleteSubstitute(tui::Toolkit& tk, league::League& league);  // 308

}  // namespace kegl::setup
