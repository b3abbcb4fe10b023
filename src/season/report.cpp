/*
 * Gathers in one SeasonReport what the text and the site print, so both show the same leaders and
 * awards. The season is moved in first, and the later steps read r.season because s is then moved
 * from.
 */
#include "season/report.h"

namespace kegl::season {

SeasonReport makeReport(Season s, const AwardRules& rules, const LaneOrders* lanes, const std::set<std::string>& off,
                        std::string madeOn) {
    SeasonReport r;
    r.season = std::move(s);
    r.leaders = seasonLeaders(r.season);
    r.awards = seasonAwards(r.season, rules);
    r.rules = rules;
    r.hasSchedule = lanes != nullptr;
    if (lanes) r.ahead = scheduleAhead(r.season, *lanes, off);
    r.madeOn = std::move(madeOn);
    return r;
}

std::string madeLine(const SeasonReport& r) { return r.madeOn.empty() ? std::string() : "Made by keglomat season on " + r.madeOn; }

}  // namespace kegl::season
