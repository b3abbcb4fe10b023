// Edit > E-mail Addresses: the address of every bowler and substitute, to
// which keglomat mail and Print > E-mail Sheets send the sheets.
#pragma once

#include <string>

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// Command 311: a list of the teams' bowlers and the substitutes with their
// addresses; Enter on one edits its address in a field of its own, where
// an address that is none is refused with its reason and asked again.
// Esc leaves the list. Changing an address leaves the league unsaved.
league::Next editAddresses(tui::Toolkit& tk, league::League& league, league::Session& session);

// A line of the list: the team (or "Sub"), the name and the address, cut
// to `width` characters.
std::string addressLine(const league::League& league, int team, int position, std::size_t width);

}  // namespace kegl::setup
