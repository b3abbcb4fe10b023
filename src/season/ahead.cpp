/*
 * Works out the league nights still to come from the last week read, the lane schedule and the
 * dates off. scheduleAhead carries one date forward through the weeks, using isoDaysLater for each
 * step. A date that can't be read turns empty and stays so for the later weeks, which still get
 * their numbers and pairs.
 */
#include "season/ahead.h"

#include <chrono>
#include <cstdio>

namespace kegl::season {

std::string isoDaysLater(const std::string& iso, int days) {
    int y = 0;
    unsigned m = 0, d = 0;
    char end = 0;
    // The trailing %c catches anything after the day: "2026-10-06x" converts four fields, not
    // three, and is refused.
    if (std::sscanf(iso.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3) return {};
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!ymd.ok()) return {};
    const std::chrono::year_month_day later{std::chrono::sys_days{ymd} + std::chrono::days{days}};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(later.year()), static_cast<unsigned>(later.month()),
                  static_cast<unsigned>(later.day()));
    return buf;
}

std::vector<AheadWeek> scheduleAhead(const Season& s, const LaneOrders& lanes, const std::set<std::string>& off) {
    std::vector<AheadWeek> out;
    if (s.weeks.empty()) return out;
    std::string date = s.weeks.back().isoDate;
    // Two-digit week numbers: a week file's name holds no more.
    for (int n = s.weeks.back().number + 1; n <= 99; ++n) {
        const auto order = lanes.find(n);
        // The first week without a line ends the list, even if later weeks have one.
        if (order == lanes.end()) break;
        AheadWeek a;
        a.number = n;
        a.startingLane = s.weeks.back().startingLane;
        date = isoDaysLater(date, 7);
        // A year of weeks off at most: the dates are the user's.
        for (int k = 0; k < 52 && !date.empty() && off.contains(date); ++k) {
            a.offBefore.push_back(date);
            date = isoDaysLater(date, 7);
        }
        a.isoDate = date;
        // Teams are read from index 1, two to a pair: 3, 1, 4, 2 there gives (3, 1) and (4, 2).
        for (std::size_t p = 1; p + 1 < order->second.size(); p += 2) a.pairs.emplace_back(order->second[p], order->second[p + 1]);
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace kegl::season
