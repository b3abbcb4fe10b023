// The report commands of the menu: the standings sheet (401), the averages
// sheet (402) and the sorted lists (601), each after the destination menu.
#pragma once

#include <optional>

#include <string>
#include <vector>

#include "league/league.h"
#include "league/session.h"
#include "reports/channel.h"
#include "tui/toolkit.h"

namespace kegl::reports {

// Up to five comment lines for the end of the standings, until one is
// left empty (which comes back too); none after Esc.
std::optional<std::vector<std::string>> askComments(tui::Toolkit& tk);

// The sheets to a destination already chosen, with their own questions.
// The standings sheet leaves its work table in the league.
void printStandingsSheet(tui::Toolkit& tk, league::League& lg, const league::Session& session, Destination d);
void printAveragesSheet(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d);
// The sort menu: one list after another to the destination until the user
// quits it.
void sortedReports(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d);
void printTreasurerReport(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d);

// The menu commands: the destination menu, then the report.
void standingsCommand(tui::Toolkit& tk, league::League& lg, const league::Session& session);
void averagesCommand(tui::Toolkit& tk, const league::League& lg, const league::Session& session);
void sortedListsCommand(tui::Toolkit& tk, const league::League& lg, const league::Session& session);
void treasurerCommand(tui::Toolkit& tk, const league::League& lg, const league::Session& session);

}  // namespace kegl::reports
