// The page head of the sheets reads next week's lanes from the installed
// lane schedule of every league size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "league/session.h"
#include "reports/channel.h"
#include "reports/heading.h"
#include "support/tempdir.h"
#include "weekly/laneschedule.h"

using namespace kegl;

namespace {

std::vector<std::string> scheduleLines(int teams) {
    std::ifstream in(kegl::testing::installedData() + "/" + weekly::laneScheduleName(teams), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

}  // namespace

class LaneFilesInThePageHead : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(EveryEvenLeague, LaneFilesInThePageHead, ::testing::Range(2, 37, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Teams"; });

TEST_P(LaneFilesInThePageHead, NextWeeksPairsEveryWeekOfTheSeason) {
    const int n = GetParam();
    const std::vector<std::string> file = scheduleLines(n);
    ASSERT_GT(file.size(), 1u);
    kegl::testing::TempDir dir;  // a start directory without schedules
    league::League lg;
    league::Session session;
    lg.rules.teamCount = static_cast<std::int16_t>(n);
    session.installDataDir = kegl::testing::installedData();
    lg.startingLane = 1;
    const int weeks = static_cast<int>(file.size()) - 1;
    for (int w = 0; w < weeks; ++w) {
        lg.weekNumber = static_cast<std::int16_t>(w);
        const reports::NextWeekLanes next = reports::nextWeekLanes(lg, session);
        ASSERT_TRUE(next.fileExists);
        ASSERT_TRUE(next.line.has_value()) << "week " << w << " of " << n << " teams";
        EXPECT_EQ(*next.line, file[static_cast<std::size_t>(w + 1)]);

        reports::LayoutWriter out;
        reports::printReportHeader(out, lg, next);
        const reports::Lines head = out.take();
        // Up to 24 teams one pair of lines; 36 teams take two.
        const std::size_t pairsOfLines = n <= 24 ? 1 : 2;
        ASSERT_EQ(head.size(), 6 + 2 * pairsOfLines) << n;
        // Each lane pair with the two teams the schedule puts there.
        std::string teams = "Team  ";
        for (int g = 0; g < n; g += 2) {
            const std::string a = std::to_string(std::stoi(file[static_cast<std::size_t>(w + 1)].substr(static_cast<std::size_t>(3 * g), 3)));
            const std::string b = std::to_string(std::stoi(file[static_cast<std::size_t>(w + 1)].substr(static_cast<std::size_t>(3 * g + 3), 3)));
            teams += std::string(2 - a.size(), ' ') + a + "-" + b + std::string(2 - b.size(), ' ') + " ";
        }
        // The continued lines, their heads taken off, read as the one line.
        std::string lanesRead = "Lanes ", teamsRead = "Team  ";
        for (std::size_t k = 0; k < pairsOfLines; ++k) {
            const std::string& l = head[5 + 2 * k];
            const std::string& t = head[6 + 2 * k];
            EXPECT_LE(l.size(), 79u);
            EXPECT_LE(t.size(), 79u);
            ASSERT_EQ(l.substr(0, 6), "Lanes ");
            ASSERT_EQ(t.substr(0, 6), "Team  ");
            lanesRead += l.substr(6);
            teamsRead += t.substr(6);
        }
        EXPECT_EQ(lanesRead, reports::lanesLine(1, n));
        EXPECT_EQ(teamsRead, teams) << "week " << w;
        EXPECT_EQ(head.back(), " ");
    }
    // After the last week there is no line: the head keeps only its blank line.
    lg.weekNumber = static_cast<std::int16_t>(weeks);
    const reports::NextWeekLanes after = reports::nextWeekLanes(lg, session);
    EXPECT_TRUE(after.fileExists);
    EXPECT_FALSE(after.line.has_value());
}

// A schedule line the league night could not use (a bye as team 0, a team
// the league does not have, fields missing) is still next week's line: the
// head prints it as it stands.
TEST(LaneFileInThePageHead, UnusableLinesArePrintedAsTheyStand) {
    kegl::testing::TempDir dir;
    {
        std::ofstream f(weekly::laneScheduleName(4), std::ios::binary);
        f << "4\r\n  1  2  3  4\r\n  3  0  1  2\r\n  9  2  1  3\r\n  2  1\r\n";
    }
    league::League lg;
    league::Session session;
    lg.rules.teamCount = 4;
    lg.startingLane = 1;
    struct Case {
        int weekBowled;
        std::string teams;
    } const cases[] = {
        {0, "Team   1-2   3-4  "},
        {1, "Team   3-0   1-2  "},
        {2, "Team   9-2   1-3  "},
        {3, "Team   2-1   0-0  "},
    };
    for (const Case& c : cases) {
        lg.weekNumber = static_cast<std::int16_t>(c.weekBowled);
        reports::LayoutWriter out;
        reports::printReportHeader(out, lg, reports::nextWeekLanes(lg, session));
        const reports::Lines head = out.take();
        ASSERT_EQ(head.size(), 8u) << "week " << c.weekBowled;
        EXPECT_EQ(head[5], "Lanes  1-2   3-4  ");
        EXPECT_EQ(head[6], c.teams) << "week " << c.weekBowled;
        EXPECT_EQ(head[7], " ");
    }
    // The same line on league night: not a usable lane order.
    lg.weekNumber = 2;
    EXPECT_FALSE(weekly::readLaneSchedule(lg, session, 0).found);
    EXPECT_TRUE(weekly::readLaneSchedule(lg, session, 0).exists);
}
