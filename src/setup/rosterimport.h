// A roster taken in from a spreadsheet's CSV file (league/rostercsv): on
// the command line into a start file, and in the program as League >
// Import Roster.
#pragma once

#include <string>

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "league/rostercsv.h"
#include "tui/toolkit.h"

namespace kegl::setup {

// The roster read takes the place of the league's: the teams it names get
// their names (the others keep theirs), and every position and substitute
// is the file's or empty. Each bowler starts the season as the roster
// screens leave one typed in: an average given is an entered average, kept
// (averageMode 2) until the games to keep it are bowled, with its handicap
// by the league's rule; games, pins and highs are 0. The team rows, the
// rules and everything else stay; dataChanged is the caller's.
void applyRoster(league::League& league, const league::RosterRead& roster);

// The start file of the season after the one `week` ends: its rules,
// options and team names, and each bowler and substitute as the roster
// screens leave one typed in with the final average kept as an entered
// average (averageMode 2) and its handicap by the league's rule; scores,
// points, highs and the week's date are gone, the week number is 0.
league::League nextSeasonStart(const league::League& week);

// Why the roster may not go into `league`: a week has been bowled (its
// bowlers' games and pins would be lost while the teams' stay). Empty when
// it is a start file.
std::string rosterRefused(const league::League& league);

// Command 205: asks for the CSV file's name, shows the file's faults when
// it has any (and refuses a league with a week bowled), asks before names of the roster are replaced, and takes the
// roster in (the league then unsaved). A file that cannot be read goes to
// the error trap.
league::Next importRosterCommand(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::setup
