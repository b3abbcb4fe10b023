// The editing commands of the menu bar (codes 301..304).
#pragma once

#include "league/command.h"
#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::setup {

league::Next commandEditTeams(tui::Toolkit& tk, league::League& league);              // 301
// Needs two choices, a team and then a position in it; if either is 0 after its picker, the
// command ends without opening the form.
league::Next commandEditBowlers(tui::Toolkit& tk, league::League& league);            // 302
league::Next commandEditSubstitutes(tui::Toolkit& tk, league::League& league);        // 303
league::Next commandEditHighScores(tui::Toolkit& tk, league::League& league);         // 304

}  // namespace kegl::setup
