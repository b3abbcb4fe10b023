// Choosing the team, bowler or substitute the editors work on, and the two
// hint boxes shown under pickers and forms.
#pragma once

#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::league {

// The hint box under every picker; the caller closes it.
void showSelectHint(tui::Toolkit& tk);
// The key help box under the record forms; the caller closes it.
void showValidKeys(tui::Toolkit& tk);

// Sets currentTeam (0 after Esc).
void pickTeam(tui::Toolkit& tk, League& league);
// A bowler of currentTeam: sets currentPosition (0 after Esc).
void pickBowler(tui::Toolkit& tk, League& league);
// A substitute from the grid of names; withNewEntry 1 puts "New Sub" first,
// which gives currentSubstitute 0. After Esc (lastKey 27) currentSubstitute
// keeps its value.
void chooseSubstitute(tui::Toolkit& tk, League& league, int withNewEntry);

}  // namespace kegl::league
