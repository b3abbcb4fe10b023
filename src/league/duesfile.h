// The dues as the league file keeps them: a section after the league's
// other sections, written only when dues rules are set, so a league
// without them is written as it always was.
//
//   DUES
//    1  fee  lineage  prize fund  secretary's fee  absent owes  substitute pays
//    lineage charged  prize fund charged  secretary's fees  paid to the house  of it this week  accounts
//   then for each account a line with the name, and a line of numbers:
//    team (0 a substitute)  position  left  weeks charged  charged  paid  this week's charge  this week's payment
//
// Every amount is whole cents written as a number item of the file (sign
// position, digits, a blank), never through a float.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "league/dues.h"

namespace kegl::league {

inline constexpr std::string_view kDuesMarker = "DUES";

// Appends the section's lines (the marker first); nothing without rules.
void duesLines(std::vector<std::string>& out, const Dues& dues);

// The section from the line after its marker, `next` moved past it.
// Anything out of order - a line missing or cut short, a number that is no
// whole number or out of its range, rules whose parts do not add up to the
// fee - throws DosError 9, as a damaged file does.
Dues readDuesSection(const std::vector<std::string_view>& lines, std::size_t& next);

// A made-up week loaded on the season in memory: the totals to date are
// memory's, the week's own charges and payments the file's (matched by
// place and name, else by name); the file's rules when it has any.
Dues madeUpWeekDues(const Dues& memory, const Dues& file);

}  // namespace kegl::league
