// The substitute list: how many a mid-season league starts with, adding
// and deleting one, and swapping one with a team bowler.
#pragma once

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// Only while midSeasonStart is "Y": the count, then every substitute's form
// until one is left with Esc; false after Esc.
bool askSubstituteCount(tui::Toolkit& tk, league::League& league, league::Session& session);
// A delete moves the last substitute into the place of the one removed.
league::Next addOrDeleteSubstitute(tui::Toolkit& tk, league::League& league, league::Session& session);
// Exchanges a substitute and a team bowler: names and every figure.
league::Next swapSubstitute(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::setup
