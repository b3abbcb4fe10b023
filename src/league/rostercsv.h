// A roster as a spreadsheet keeps it: CSV (RFC 4180, UTF-8) with a header
// row that names the columns. The reader takes what spreadsheets write and
// checks every row against the league it is meant for; the writer puts the
// columns the reader takes first, so that its file reads back as it is.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"

namespace kegl::league {

// A roster of 36 teams of 10 and 100 substitutes with long names is well
// under a tenth of this; a longer file is something else.
constexpr std::size_t kMaxRosterBytes = 1 << 20;
// The faults told at most; a count of the others follows them.
constexpr int kMaxRosterFaults = 100;

struct RosterBowler {
    std::string name;   // code page 437, as a roster screen stores it typed
    int sex = 0;        // 0 not given, 1 a man, 2 a woman
    float average = 0;  // an entered average as the file has it; 0: none
    std::string email;  // checked by league/emailaddress; empty: none
};

struct RosterRead {
    // One line each, "line 4, column 2 (name): ...", in the file's order
    // (a fault of the file as a whole, or of a column the header lacks,
    // names no column);
    // none when the roster was read whole. Nothing else counts then.
    std::vector<std::string> faults;
    // The names the file gives teams 1..36; an empty one: the team keeps
    // its own.
    std::array<std::string, kMaxTeams + 1> teamNames{};
    // Each team's positions 1..10; an empty name leaves the position empty.
    std::array<std::array<RosterBowler, kMaxBowlers + 1>, kMaxTeams + 1> teams{};
    std::vector<RosterBowler> substitutes;  // in their order
    int bowlers = 0;                        // named positions of the teams
};

// The roster in a CSV file's bytes, for this league: its team count,
// bowlers per team, maximum score, whether it is mixed, and the name case
// its names are typed in.
//
// The header row names the columns in any order (case and blanks do not
// count): team, team name, position, name, sex, average, email; others are
// let be.
// team is a number 1..teamCount or a team's name: the league's team of
// that name (case and blanks do not count), else the league's teams
// without a name in the order the names first appear; empty, "sub" or
// "substitute" for a substitute. position is optional: a team's rows fill
// its free positions in order. sex is 1, M, 2, F or W (optional unless the
// league is mixed); average 0..maximumScore, a point or a comma before its
// fraction (but not before three digits, which may be a thousands
// separator), empty or 0 for none. A text cell's guard against formulas
// (league/csvcell) is taken off. A separator of commas or semicolons,
// quoted fields, a byte-order mark, CR LF or LF.
RosterRead readRosterCsv(std::string_view bytes, const League& league);

// The league's roster: a header row, then team by team each named position
// (team, team name, position, name, sex, average, email, then handicap, games,
// total pins, high game, high series), a team without named bowlers by its
// name alone, then the substitutes (team "sub"). UTF-8 after a byte-order
// mark, the names guarded against formulas, lines ended by CR LF.
std::string rosterCsv(const League& league);

// Whether taking the roster in replaces a name the league holds: any
// bowler's or substitute's, or a team's the file names otherwise.
bool rosterReplacesNames(const League& league, const RosterRead& roster);

}  // namespace kegl::league
