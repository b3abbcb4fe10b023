// The page head most sheets begin with: the league's lines, the date and
// week bowled, and next week's lane pairs from the lane schedule.
#pragma once

#include <optional>
#include <string>

#include "league/league.h"
#include "reports/layout.h"

namespace kegl::reports {

// What the lane schedule says about next week, as the sheets print it.
struct NextWeekLanes {
    bool fileExists = false;          // no schedule for this team count: no lane lines
    std::optional<std::string> line;  // the schedule line of next week, when there is one
};

// "Lanes " and "Team  " with one pair per lane pair: lanes from
// startingLane, teams from the 3-character fields of the schedule line.
std::string lanesLine(int startingLane, int teamCount);
std::string teamsLine(const std::string& scheduleLine, int teamCount);

void printReportHeader(LayoutWriter& out, const league::League& lg, const NextWeekLanes& lanes);

}  // namespace kegl::reports
