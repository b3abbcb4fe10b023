// The league rules form: everything that governs the league's arithmetic.
#pragma once

#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// A display pass that shows every field and applies the defaults, then the
// edit pass. lastKey on return: 27 Esc, 81 PgDn, 72 Up in the first field,
// or the key that left the last field (0 for Enter).
void leagueRulesForm(tui::Toolkit& tk, league::League& league);

}  // namespace kegl::setup
