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

// Columns count from 1: after "abc" the writer stands at column 4, so tabTo(4) adds nothing and
// tabTo(6) adds two blanks. A tab to a column already passed ends the line and pads the next one,
// so text already written is not overprinted.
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
        // The X marks the column the tab reached. The endLine is needed because lines() leaves out
        // a line that is still open.
        out.text(c.before).tabTo(c.n).text("X").endLine();
        EXPECT_EQ(out.lines(), c.lines) << "'" << c.before << "' tab " << c.n;
    }
}

// A value too wide for its mask is not cut: 123 in "##" comes out as a % and all its digits, four
// characters from a two-character mask. The column has to follow the text written, not the mask,
// or later tabs on that line would miss their place.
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
        // "ab" fills columns 1 and 2, so the masked text starts at column 3; after "%123" the next
        // free column is 3 + 4 = 7.
        EXPECT_EQ(out.column(), 3 + static_cast<int>(std::string(c.text).size())) << c.mask << " " << c.value;
        out.endLine();
        EXPECT_EQ(out.lines().at(0), std::string("ab") + c.text);
    }
}

TEST(Layout, EmptyLinesAreKeptAndAnOpenLineIsNotYetALine) {
    LayoutWriter out;
    // line("a") closes its own line, so the endLine after it adds a second empty line instead of
    // ending the "a".
    out.endLine().line("a").endLine().text("open");
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(out.column(), 5);
}

// The arguments are the first lane and the number of teams: 5 and 10 give five pairs, lanes 5 to
// 14. With numbers of one or two digits a pair takes six characters, so lanes and teams stand
// under each other.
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

// Twelve pairs of six characters and the head make 78; a thirteenth would make 84. From lane 91
// the ten pairs up to 109-110 make 77, and the next, eight wide, would pass 79. The team line
// breaks at the same pair although it has room left, so both lines of a block hold the same pairs.
TEST(Layout, LanePairsGoOnInFurtherLinesOfAtMost79Characters) {
    std::string schedule36;
    for (int t = 1; t <= 36; ++t) schedule36 += (t < 10 ? "  " : " ") + std::to_string(t);
    const std::string first12 = " 1-2   3-4   5-6   7-8   9-10 11-12 13-14 15-16 17-18 19-20 21-22 23-24 ";
    struct Case {
        const char* what;
        int startingLane, teams;
        std::string schedule;
        std::vector<std::string> lines;
    } const cases[] = {
        {"24 teams fill one pair of lines", 1, 24, schedule36,
         {"Lanes " + first12, "Team  " + first12}},
        {"26 teams: the 13th pair goes on", 1, 26, schedule36,
         {"Lanes " + first12, "Team  " + first12, "Lanes 25-26 ", "Team  25-26 "}},
        {"36 teams: twelve and six", 1, 36, schedule36,
         {"Lanes " + first12, "Team  " + first12, "Lanes 25-26 27-28 29-30 31-32 33-34 35-36 ",
          "Team  25-26 27-28 29-30 31-32 33-34 35-36 "}},
        // Lanes past 99 make the pairs wider: fewer of them to a line.
        {"wide lane numbers", 91, 24, schedule36,
         {"Lanes 91-92 93-94 95-96 97-98 99-100 101-102 103-104 105-106 107-108 109-110 ",
          "Team   1-2   3-4   5-6   7-8   9-10 11-12 13-14 15-16 17-18 19-20 ",
          "Lanes 111-112 113-114 ", "Team  21-22 23-24 "}},
        {"no teams: the two heads", 1, 0, "", {"Lanes ", "Team  "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::laneLines(c.startingLane, c.schedule, c.teams), c.lines) << c.what;
        for (const std::string& l : reports::laneLines(c.startingLane, c.schedule, c.teams))
            EXPECT_LE(l.size(), 79u) << c.what;
    }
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
    // A missing file and a season that has run out print differently: the first adds nothing after
    // the week line, the second a line of one blank. That line is " ", not an empty string.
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
        // The line is left unset when the case has none; an empty string would count as a schedule
        // line that was found.
        if (c.lineFound) lanes.line = "  3  1  4  2";
        LayoutWriter out;
        reports::printReportHeader(out, lg, lanes);
        std::vector<std::string> want = head;
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(out.lines(), want);
    }
}

}  // namespace
