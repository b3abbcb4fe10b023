// The layout rules all sheets share: column tabs, masks through the writer,
// the lane pairs of the page head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/heading.h"
#include "reports/layout.h"

namespace {

using namespace kegl;
using reports::LayoutWriter;

TEST(Layout, TabToPadsStaysOrStartsANewLine) {
    struct Case {
        std::string before;
        int n;
        std::vector<std::string> lines;  // after "X" is written at the tab
    } const cases[] = {
        {"", 1, {"X"}},
        {"", 5, {"    X"}},
        {"abc", 4, {"abcX"}},                   // at the column: nothing
        {"abc", 6, {"abc  X"}},
        {"abcdef", 4, {"abcdef", "   X"}},      // past it: a new line, blanks to the column
        {"abcdef", 0, {"abcdef", "X"}},         // below 1 counts as 1
        {"ab", -3, {"ab", "X"}},
        {"", 0, {"X"}},
    };
    for (const auto& c : cases) {
        LayoutWriter out;
        out.text(c.before).tabTo(c.n).text("X").endLine();
        EXPECT_EQ(out.lines(), c.lines) << "'" << c.before << "' tab " << c.n;
    }
}

TEST(Layout, MasksGoThroughTheNumberTextAndColumnsCountOn) {
    struct Case {
        const char* mask;
        double value;
        const char* text;
    } const cases[] = {
        {"###.#", 12.5, " 12.5"}, {"####", 187, " 187"}, {"##", 3, " 3"},  {"###.#", 12, " 12.0"},
        {"###", -5, " -5"},       {"##", 123, "%123"},   {"###", 0, "  0"}, {"#####", 99999, "99999"},
    };
    for (const auto& c : cases) {
        LayoutWriter out;
        out.text("ab").masked(c.mask, c.value);
        EXPECT_EQ(out.column(), 3 + static_cast<int>(std::string(c.text).size())) << c.mask << " " << c.value;
        out.endLine();
        EXPECT_EQ(out.lines().at(0), std::string("ab") + c.text);
    }
}

TEST(Layout, EmptyLinesAreKeptAndAnOpenLineIsNotYetALine) {
    LayoutWriter out;
    out.endLine().line("a").endLine().text("open");
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(out.column(), 5);
}

TEST(Layout, LanePairsOfThePageHead) {
    EXPECT_EQ(reports::lanesLine(5, 10), "Lanes  5-6   7-8   9-10 11-12 13-14 ");
    EXPECT_EQ(reports::lanesLine(1, 2), "Lanes  1-2  ");
    EXPECT_EQ(reports::lanesLine(1, 0), "Lanes ");
    struct Case {
        std::string schedule;
        int teams;
        std::string line;
    } const cases[] = {
        {" 12  3", 2, "Team  12-3  "},
        {"  1  2  3  4", 4, "Team   1-2   3-4  "},
        {"  0 10", 2, "Team   0-10 "},      // a team number 0 is printed as 0
        {" 5 6", 2, "Team   5-6  "},        // blanks on either side of a field
        {"  7", 4, "Team   7-0   0-0  "},   // fields past the line's end read 0
        {"  1  2xyz", 2, "Team   1-2  "},      // characters after the fields are ignored
    };
    for (const auto& c : cases) EXPECT_EQ(reports::teamsLine(c.schedule, c.teams), c.line) << c.schedule;
}

TEST(Layout, PageHeadWithAndWithoutLaneSchedule) {
    league::League lg;
    lg.rules.leagueName = "Tuesday Mixed";
    lg.rules.leaguePresident = "Ann Field";
    lg.rules.leagueSecretary = "Bo Kraft";
    lg.rules.association = "ABC";
    lg.rules.teamCount = 4;
    lg.weekNumber = 7;
    lg.weekDateText = "March  2  1990";
    lg.startingLane = 3;
    const std::vector<std::string> head = {
        "                 League Name     : Tuesday Mixed",
        "                 League President: Ann Field",
        "                 League Secretary: Bo Kraft               Date Bowled:",
        "                 Association     : ABC                    March  2  1990",
        "Week Bowled  7 ",
    };
    struct Case {
        bool fileExists, lineFound;
        std::vector<std::string> after;
    } const cases[] = {
        {false, false, {}},
        {true, false, {" "}},
        {true, true, {"Lanes  3-4   5-6  ", "Team   3-1   4-2  ", " "}},
    };
    for (const auto& c : cases) {
        reports::NextWeekLanes lanes;
        lanes.fileExists = c.fileExists;
        if (c.lineFound) lanes.line = "  3  1  4  2";
        LayoutWriter out;
        reports::printReportHeader(out, lg, lanes);
        std::vector<std::string> want = head;
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(out.lines(), want);
    }
}

}  // namespace
