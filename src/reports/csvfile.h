// Tables as CSV files for a spreadsheet: RFC 4180 (fields separated by
// commas, every line ended by CR LF, a field holding a comma, a quote or a
// line end in quotes with its quotes doubled), in UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kegl::reports {

// What a CSV file begins with: the byte order mark, by which a spreadsheet
// knows the file is UTF-8 rather than its own code page.
constexpr std::string_view kCsvStart = "\xEF\xBB\xBF";

// One line of fields (UTF-8), its CR LF included.
std::string csvLine(const std::vector<std::string>& fields);

// A number as a spreadsheet reads it: whole numbers without a point,
// others with the digits they need (0.5, not .5).
std::string csvNumber(double value);

}  // namespace kegl::reports
