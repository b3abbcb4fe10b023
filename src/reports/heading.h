// The page head most sheets begin with: the league's lines, the date and
// week bowled, and next week's lane pairs from the lane schedule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "reports/layout.h"

namespace kegl::reports {

// What the lane schedule says about next week, as the sheets print it.
struct NextWeekLanes {
    bool fileExists = false;          // no schedule for this team count: no lane lines
    std::optional<std::string> line;  // the schedule line of next week, when there is one
};

// No line of a sheet is longer.
constexpr std::size_t kMaxLineWidth = 79;
inline constexpr const char* kLanesHead = "Lanes ";
inline constexpr const char* kTeamsHead = "Team  ";

// One pair per lane pair: the lanes from startingLane, the teams from the
// 3-character fields of the schedule line.
std::vector<std::string> lanePairs(int startingLane, int teamCount);
std::vector<std::string> teamPairs(const std::string& scheduleLine, int teamCount);
// "Lanes " and "Team  " followed by every pair, in one line each.
std::string lanesLine(int startingLane, int teamCount);
std::string teamsLine(const std::string& scheduleLine, int teamCount);
// The two as the page head prints them: when the pairs do not fit in a
// line (a league of more than 24 teams), a Lanes line and its Team line
// go on with further pairs of lines, none longer than kMaxLineWidth.
Lines laneLines(int startingLane, const std::string& scheduleLine, int teamCount);

void printReportHeader(LayoutWriter& out, const league::League& lg, const NextWeekLanes& lanes);

}  // namespace kegl::reports
