// Score entry: every team of the night in lane order, its substitutes, its
// lineup in a match-point league, and its score sheet; an accepted sheet is
// folded into the season at once.
#pragma once

#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::weekly {

// False when the user confirmed "Abort?": the night is to be
// thrown away. Otherwise substituteCount holds the night's new substitutes.
// A night resumed from a rescue shows its accepted sheets again, each for
// acceptance, before the rest are typed.
bool enterScores(tui::Toolkit& tk, league::League& league, league::Session& session,
                 const league::NightInProgress* resumed = nullptr);

}  // namespace kegl::weekly
