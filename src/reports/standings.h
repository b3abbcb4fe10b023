// The team standings sheet: the teams in standing order, the season's high
// scores, the rosters two teams side by side, the substitutes and the
// secretary's closing comments.
//
// Callable without any screen, e.g. for a sheet on the command line:
//     auto rows = buildStandingsTable(league);
//     Lines text = standingsSheet(league, rows, comments, lanes);
// gives one copy of the sheet, line by line, without line ends; the lanes
// come from nextWeekLanes (reports/channel.h) or are left empty.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "league/league.h"
#include "reports/heading.h"
#include "reports/layout.h"

namespace kegl::reports {

using StandingsTable = std::array<league::StandingsRow, league::kMaxTeams + 1>;

// Indexes of a row's totals.
namespace total {
constexpr int won = 0, lost = 1, pins = 2, games = 3, average = 4, highGame = 5, highSeries = 6;
}

// Rows 1..teamCount from the team rows, in standing order: most points won
// first, more pins breaking a tie, fully equal rows left in team order.
StandingsTable buildStandingsTable(const league::League& lg);

// The number of the team a row stands for.
int rowTeam(const league::StandingsRow& row);

// One copy of the sheet; comments as typed (at most five; those of one
// character or none print nothing).
Lines standingsSheet(const league::League& lg, const StandingsTable& rows, const std::vector<std::string>& comments,
                     const NextWeekLanes& lanes);
// The same lines, with the blocks a printed page keeps whole: each pair of
// teams' rosters, from the caption to the totals.
PagedLines standingsSheetPaged(const league::League& lg, const StandingsTable& rows,
                               const std::vector<std::string>& comments, const NextWeekLanes& lanes);

}  // namespace kegl::reports
