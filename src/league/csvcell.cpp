#include "league/csvcell.h"

namespace kegl::league {

namespace {

bool startsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// Whether the text, past its leading quotes, begins a formula: a text a
// guard goes in front of, or a cell whose first quote is a guard.
bool guardWanted(std::string_view s) {
    const std::size_t past = s.find_first_not_of('\'');
    return past != std::string_view::npos && startsFormula(s[past]);
}

}  // namespace

std::string guardedCell(std::string_view utf8) {
    return guardWanted(utf8) ? "'" + std::string(utf8) : std::string(utf8);
}

std::string textOfCell(std::string_view cell) {
    if (cell.starts_with('\'') && guardWanted(cell)) cell.remove_prefix(1);
    return std::string(cell);
}

}  // namespace kegl::league
