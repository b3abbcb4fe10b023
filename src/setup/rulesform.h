// The league rules form: everything that governs the league's arithmetic.
#pragma once

#include "league/league.h"
#include "league/session.h"
#include "tui/form.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// A display pass that shows every field and applies the defaults, then the
// edit pass; how the form was left (Esc, PgDn, Up in the first field, or on
// past the last field).
tui::FormEnd leagueRulesForm(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::setup
