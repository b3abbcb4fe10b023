// The screens of the dues: the rules form (Edit > Dues Rules) and the
// night's payments (League > Dues, and once after a league night's last
// sheet in a league with dues rules).
#pragma once

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// The weekly fee, its lineage, prize fund and secretary's fee, whether an
// absent bowler owes the week and whether a substitute pays his. Taken
// only when every amount reads and the parts add up to the fee; Esc leaves
// the rules as they were.
void duesRulesForm(tui::Toolkit& tk, league::League& league, league::Session& session);

// The roster and the substitutes who bowled this week, each with what was
// owed before tonight, tonight's charge and a paid field, and a last line
// for what was paid to the house. `proposeTonight`: the paid fields start
// with tonight's charge for those who bowled and 0 for the absent (a night
// just bowled); otherwise with the payments recorded. F10, or Enter on the
// last line, records them; Esc leaves everything as it was. Returns
// whether they were recorded. Without dues rules, a message says so.
bool duesScreen(tui::Toolkit& tk, league::League& league, league::Session& session, bool proposeTonight);

// The menu commands.
league::Next duesRulesCommand(tui::Toolkit& tk, league::League& league, league::Session& session);
league::Next duesCommand(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::setup
