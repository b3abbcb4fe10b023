// The editor of the season's 36 high-score records.
#pragma once

#include "league/league.h"
#include "league/session.h"
#include "tui/form.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// Every holder's name and score on one screen, edited record by record;
// how it was left (Esc, or on past the last record).
tui::FormEnd editHighScores(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::setup
