// Tables as CSV files for a spreadsheet: RFC 4180 (fields separated by
// commas, every line ended by CR LF, a field holding a comma, a quote or a
// line end in quotes with its quotes doubled), in UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "league/csvcell.h"

namespace kegl::reports {

using league::kCsvStart;

// One line of fields (UTF-8), its CR LF included.
std::string csvLine(const std::vector<std::string>& fields);

// A text cell, such as a name: never run as a formula (league/csvcell).
inline std::string csvText(std::string_view utf8) { return league::guardedCell(utf8); }

// A number as a spreadsheet reads it: whole numbers without a point,
// others with the digits they need (0.5, not .5).
std::string csvNumber(double value);

}  // namespace kegl::reports
