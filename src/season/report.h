// Everything the outputs of the season show, worked out once: the season
// read, its leaders and awards, the schedule ahead, and the day it is made.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "season/ahead.h"
#include "season/awards.h"
#include "season/history.h"
#include "season/leaders.h"

namespace kegl::season {

struct SeasonReport {
    Season season;
    Leaders leaders;
    Awards awards;
    AwardRules rules;
    bool hasSchedule = false;  // the league's lane schedule file was found
    std::vector<AheadWeek> ahead;
    std::string madeOn;  // ISO date; empty leaves the line out
};

SeasonReport makeReport(Season s, const AwardRules& rules, const LaneOrders* lanes, const std::set<std::string>& off,
                        std::string madeOn);

// "Made by keglomat season on 2027-01-04", the line every page carries.
std::string madeLine(const SeasonReport& r);

}  // namespace kegl::season
