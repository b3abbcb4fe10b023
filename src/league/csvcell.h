// What a spreadsheet makes of the cells of a CSV file the program writes:
// the mark by which it knows the file is UTF-8, and text cells kept from
// being run as formulas.
#pragma once

#include <string>
#include <string_view>

namespace kegl::league {

// What a CSV file begins with: the byte order mark, by which a spreadsheet
// knows the file is UTF-8 rather than its own code page.
constexpr std::string_view kCsvStart = "\xEF\xBB\xBF";

// A text cell (a name, never a number) as it is written: one that begins
// with =, +, -, @, a tab or a CR would be run by a spreadsheet as a
// formula, so it gets a leading ' (which a spreadsheet shows as nothing).
// Text that begins with quotes before such a character gets one more, so
// that textOfCell gives every text back as it was.
std::string guardedCell(std::string_view utf8);

// The text of a cell written by guardedCell: its guard taken off.
std::string textOfCell(std::string_view cell);

}  // namespace kegl::league
