// Choosing the team, bowler or substitute the editors work on, and the two
// hint boxes shown under pickers and forms.
#pragma once

#include <optional>

#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::dialogs {

// The hint box under every picker; the caller closes it.
void showSelectHint(tui::Toolkit& tk);
// The key help box under the record forms; the caller closes it.
void showValidKeys(tui::Toolkit& tk);

// Sets currentTeam (0 after Esc). helpTopic: what F1 shows in the list.
void pickTeam(tui::Toolkit& tk, const league::League& league, league::Session& session, int helpTopic);
// A bowler of currentTeam: sets currentPosition (0 after Esc).
void pickBowler(tui::Toolkit& tk, const league::League& league, league::Session& session, int helpTopic);
// A substitute from the grid of names; withNewEntry 1 puts "New Sub" first,
// which gives 0. The substitute chosen, also in currentSubstitute; none
// after Esc, and currentSubstitute keeps its value.
std::optional<int> chooseSubstitute(tui::Toolkit& tk, const league::League& league, league::Session& session,
                                    int withNewEntry, int helpTopic);

}  // namespace kegl::dialogs
