// The installed lane schedules, one for every even league size: each is a
// round robin repeated with the lanes swapped, and the league night reads
// every week of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "league/session.h"
#include "support/tempdir.h"
#include "weekly/laneschedule.h"

using namespace kegl;
using kegl::testing::TempDir;

namespace {

struct Schedule {
    int count = 0;
    std::vector<std::vector<int>> weeks;  // lane position (0-based) -> team
    std::string fault;                    // what is wrong with the file's form
};

Schedule readSchedule(int teams) {
    Schedule s;
    std::ifstream in(kegl::testing::installedData() + "/" + weekly::laneScheduleName(teams), std::ios::binary);
    if (!in) {
        s.fault = "no file";
        return s;
    }
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (line.empty() || line.back() != '\r') {
            s.fault = "a line without CR LF";
            return s;
        }
        line.pop_back();
        if (first) {
            s.count = std::stoi(line);
            first = false;
            continue;
        }
        if (line.size() != static_cast<std::size_t>(3 * s.count)) {
            s.fault = "a line of " + std::to_string(line.size()) + " characters: '" + line + "'";
            return s;
        }
        std::vector<int> week;
        for (int g = 0; g < s.count; ++g) week.push_back(std::stoi(line.substr(static_cast<std::size_t>(3 * g), 3)));
        s.weeks.push_back(week);
    }
    return s;
}

}  // namespace

class LaneFiles : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(EveryEvenLeague, LaneFiles, ::testing::Range(2, 37, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Teams"; });

TEST_P(LaneFiles, ARoundRobinRepeatedWithLanesSwappedForTheSeason) {
    const int n = GetParam(), pairs = n / 2, roundWeeks = n - 1;
    const Schedule s = readSchedule(n);
    ASSERT_EQ(s.fault, "");
    ASSERT_EQ(s.count, n);
    const int weeks = static_cast<int>(s.weeks.size());
    EXPECT_GE(weeks, 36) << "a season of at least 36 weeks";
    ASSERT_EQ(weeks % roundWeeks, 0) << "whole rounds only";

    std::vector<int> allTeams(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) allTeams[static_cast<std::size_t>(t)] = t + 1;
    for (int w = 0; w < weeks; ++w) {
        std::vector<int> teams = s.weeks[static_cast<std::size_t>(w)];
        std::sort(teams.begin(), teams.end());
        EXPECT_EQ(teams, allTeams) << "week " << w + 1 << ": every team once";
    }

    // In every round each team meets each other team exactly once.
    for (int r = 0; r < weeks / roundWeeks; ++r) {
        std::set<std::pair<int, int>> met;
        for (int w = r * roundWeeks; w < (r + 1) * roundWeeks; ++w)
            for (int k = 0; k < pairs; ++k) {
                const int a = s.weeks[static_cast<std::size_t>(w)][static_cast<std::size_t>(2 * k)];
                const int b = s.weeks[static_cast<std::size_t>(w)][static_cast<std::size_t>(2 * k + 1)];
                EXPECT_TRUE(met.insert({std::min(a, b), std::max(a, b)}).second)
                    << "round " << r + 1 << ": " << a << " meets " << b << " twice";
            }
        EXPECT_EQ(met.size(), static_cast<std::size_t>(n * (n - 1) / 2)) << "round " << r + 1;
    }

    // The next round bowls the same matches in the same order, each team on
    // the other lane of its pair.
    for (int w = roundWeeks; w < weeks; ++w) {
        std::set<std::pair<int, int>> before, now;
        for (int k = 0; k < pairs; ++k) {
            const auto& prev = s.weeks[static_cast<std::size_t>(w - roundWeeks)];
            const auto& cur = s.weeks[static_cast<std::size_t>(w)];
            before.insert({prev[static_cast<std::size_t>(2 * k + 1)], prev[static_cast<std::size_t>(2 * k)]});
            now.insert({cur[static_cast<std::size_t>(2 * k)], cur[static_cast<std::size_t>(2 * k + 1)]});
        }
        EXPECT_EQ(now, before) << "week " << w + 1 << " against week " << w + 1 - roundWeeks;
    }

    // Over the season each team bowls about as often on every lane pair:
    // never more than two nights apart between its most and least used pair.
    for (int t = 1; t <= n; ++t) {
        std::vector<int> nights(static_cast<std::size_t>(pairs));
        for (const auto& week : s.weeks)
            for (int g = 0; g < n; ++g)
                if (week[static_cast<std::size_t>(g)] == t) ++nights[static_cast<std::size_t>(g / 2)];
        const auto [least, most] = std::minmax_element(nights.begin(), nights.end());
        EXPECT_LE(*most - *least, 2) << "team " << t << " of " << n;
    }
}

TEST_P(LaneFiles, TheLeagueNightReadsEveryWeekAndNoWeekPastTheSeason) {
    const int n = GetParam();
    const Schedule s = readSchedule(n);
    ASSERT_EQ(s.fault, "");
    TempDir dir;  // a start directory without schedules of its own
    league::League lg;
    league::Session session;
    lg.rules.teamCount = static_cast<std::int16_t>(n);
    session.installDataDir = kegl::testing::installedData();
    const int weeks = static_cast<int>(s.weeks.size());
    for (int w = 1; w <= weeks; ++w) {
        lg.weekNumber = static_cast<std::int16_t>(w);
        const weekly::LaneScheduleLine line = weekly::loadLaneSchedule(lg, session, 0);
        ASSERT_TRUE(line.found) << "week " << w << " of " << n << " teams";
        ASSERT_EQ(line.count, n);
        for (int g = 1; g <= n; ++g) EXPECT_EQ(lg.laneTable[g], s.weeks[static_cast<std::size_t>(w - 1)][static_cast<std::size_t>(g - 1)]);
    }
    // After position rounds the schedule starts again from its first line.
    lg.rules.positionRounds = 2;
    lg.weekNumber = 3;
    ASSERT_TRUE(weekly::loadLaneSchedule(lg, session, 0).found);
    EXPECT_EQ(lg.laneTable[1], s.weeks[0][0]);
    lg.rules.positionRounds = 0;
    lg.weekNumber = static_cast<std::int16_t>(weeks);
    EXPECT_FALSE(weekly::loadLaneSchedule(lg, session, 1).found) << "no line after the last week";
}
