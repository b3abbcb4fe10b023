// The weeks not yet bowled: each a week after the last, its date a week
// after the one before (a week off named moves it on by a week), its lane
// pairs from the league's lane schedule.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "season/history.h"

namespace kegl::season {

struct AheadWeek {
    int number = 0;
    std::string isoDate;                // empty when the last week's date names no day
    std::vector<std::string> offBefore;  // the weeks off before it, as ISO dates
    int startingLane = 1;
    std::vector<std::pair<int, int>> pairs;  // the teams of each lane pair, lane order
};

// As many weeks as the schedule has lines for after the last week read.
// `off`: ISO dates of weeks without a league night.
std::vector<AheadWeek> scheduleAhead(const Season& s, const LaneOrders& lanes, const std::set<std::string>& off);

// "2026-10-06" and a number of days on; empty when the date is not one.
std::string isoDaysLater(const std::string& iso, int days);

}  // namespace kegl::season
