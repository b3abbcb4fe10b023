// The editing commands of the menu bar (codes 301..304).
#pragma once

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// Entry points with one shared signature, so a menu can call them alike: each takes the toolkit,
// the league and the session with the current selection, and returns what the caller does next.
league::Next commandEditTeams(tui::Toolkit& tk, league::League& league, league::Session& session);              // 301
league::Next commandEditBowlers(tui::Toolkit& tk, league::League& league, league::Session& session);            // 302
league::Next commandEditSubstitutes(tui::Toolkit& tk, league::League& league, league::Session& session);        // 303
league::Next commandEditHighScores(tui::Toolkit& tk, league::League& league, league::Session& session);         // 304

}  // namespace kegl::setup
