/*
 * Checks how one line of a lane schedule file becomes the league's lane table. parseLaneSchedule
 * is given the file's lines directly, so malformed text can be tried without a disk.
 * readLaneSchedule adds finding the file and working out the line from the league's week, and
 * loadLaneSchedule also puts a found line into lg.laneTable. A line that cannot be used comes back
 * with found false and leaves the table as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "league/session.h"
#include "support/tempdir.h"
#include "weekly/laneschedule.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::TempDir;
using weekly::LaneScheduleLine;

namespace {

// Positions count from 1 in lanes and from 0 in the vector. A result not found gives an empty
// vector whatever its count, which is what the refused cases expect.
std::vector<int> lanesOf(const LaneScheduleLine& l) {
    std::vector<int> v;
    for (int g = 1; g <= l.count && l.found; ++g) v.push_back(l.lanes[g]);
    return v;
}

}  // namespace

TEST(LaneSchedule, FileNameIsTheTeamCountThenLanesDat) {
    EXPECT_EQ(weekly::laneScheduleName(12), "12Lanes.dat");
    EXPECT_EQ(weekly::laneScheduleName(4), "4Lanes.dat");
}

TEST(LaneSchedule, WhichLinesAreUsable) {
    const struct Case {
        const char* what;
        std::vector<std::string> file;
        int teams, line;
        bool found;
        std::vector<int> lanes;
    } cases[] = {
        {"plain line", {"4", "  1  2  3  4"}, 4, 1, true, {1, 2, 3, 4}},
        {"blanks on either side, text after the last field", {" 4,x", "1  2  3  4  junk"}, 4, 1, true, {1, 2, 3, 4}},
        {"the second schedule line", {"4", "  1  2  3  4", "  3  1  4  2"}, 4, 2, true, {3, 1, 4, 2}},
        {"fewer positions than teams", {"2", "  2  1"}, 4, 1, true, {2, 1}},
        {"no such line", {"4", "  1  2  3  4"}, 4, 2, false, {}},
        {"line 0", {"4", "  1  2  3  4"}, 4, 0, false, {}},
        {"a negative line", {"4", "  1  2  3  4"}, 4, -3, false, {}},
        {"empty file", {}, 4, 1, false, {}},
        {"count above the team count", {"6", "  1  2  3  4  5  6"}, 4, 1, false, {}},
        {"count above 36", {"37", std::string(37 * 3, ' ')}, 36, 1, false, {}},
        {"count 0", {"0", "  1  2  3  4"}, 4, 1, false, {}},
        {"count not a number", {"x", "  1  2  3  4"}, 4, 1, false, {}},
        {"team above the team count", {"4", "  1  2  3  9"}, 4, 1, false, {}},
        {"team 0", {"4", "  1  0  3  4"}, 4, 1, false, {}},
        {"negative team", {"4", "  1 -2  3  4"}, 4, 1, false, {}},
        {"a team twice", {"4", "  1  2  2  4"}, 4, 1, false, {}},
        {"a blank field", {"4", "  1     3  4"}, 4, 1, false, {}},
        {"a line too short", {"4", "  1  2  3"}, 4, 1, false, {}},
        {"letters in a field", {"4", "  1 2a  3  4"}, 4, 1, false, {}},
        {"blanks inside a field", {"12", "1 2"}, 12, 1, false, {}},
    };
    for (const Case& c : cases) {
        const LaneScheduleLine l = weekly::parseLaneSchedule(c.file, c.teams, c.line);
        EXPECT_EQ(l.found, c.found) << c.what;
        EXPECT_EQ(lanesOf(l), c.lanes) << c.what;
        if (!l.found) {
            for (int v : l.lanes) EXPECT_EQ(v, 0) << c.what;
        }
    }
}

TEST(LaneSchedule, TheWeekLessThePositionRoundsPlusTheOffset) {
    TempDir dir;
    // The name differs in case from the 4Lanes.dat that laneScheduleName gives, and must be found
    // all the same.
    dir.write("4LANES.DAT", "4\r\n  1  2  3  4\r\n  2  1  4  3\r\n  3  4  1  2\r\n  4  3  2  1\r\n");
    League lg;
    league::Session session;
    lg.rules.teamCount = 4;
    const struct Case {
        int week, rounds, offset;
        bool found;
        std::vector<int> lanes;
    } cases[] = {
        {1, 0, 0, true, {1, 2, 3, 4}},  {5, 2, 0, true, {3, 4, 1, 2}}, {5, 2, 1, true, {4, 3, 2, 1}},
        {4, 0, 0, true, {4, 3, 2, 1}},  {4, 0, 1, false, {}},           {0, 0, 0, false, {}},
        {0, 0, 1, true, {1, 2, 3, 4}},  {2, 3, 0, false, {}},
    };
    for (const Case& c : cases) {
        lg.weekNumber = static_cast<std::int16_t>(c.week);
        lg.rules.positionRounds = static_cast<std::int16_t>(c.rounds);
        lg.laneTable = {};
        // No team here has number 99, so it shows whether the call wrote to the table; the reset
        // above keeps the previous case's lanes from passing as this one's.
        lg.laneTable[1] = 99;
        const LaneScheduleLine l = weekly::loadLaneSchedule(lg, session, c.offset);
        EXPECT_EQ(l.found, c.found) << c.week << " " << c.rounds << " " << c.offset;
        EXPECT_EQ(lanesOf(l), c.lanes);
        if (c.found) {
            for (int g = 1; g <= 4; ++g) EXPECT_EQ(lg.laneTable[g], c.lanes[g - 1]);
        } else {
            EXPECT_EQ(lg.laneTable[1], 99) << "a line not found leaves the table alone";
        }
        EXPECT_EQ(lg.laneTable[0], 0);
    }
}

TEST(LaneSchedule, NoFileIsNotFoundAndTheInstallationsFileServes) {
    TempDir dir;
    League lg;
    league::Session session;
    lg.rules.teamCount = 4;
    lg.weekNumber = 1;
    const LaneScheduleLine none = weekly::readLaneSchedule(lg, session, 0);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.count, 0);

    std::filesystem::create_directory(dir.path() / "inst");
    // This file ends its lines with LF alone, the one above with CR LF; both forms are read.
    dir.write("inst/4Lanes.dat", "4\n  4  3  2  1\n");
    session.installDataDir = (dir.path() / "inst").string();
    EXPECT_EQ(lanesOf(weekly::readLaneSchedule(lg, session, 0)), (std::vector<int>{4, 3, 2, 1}));

    // The start directory's own file comes first.
    dir.write("4Lanes.dat", "4\n  2  1  4  3\n");
    // The session is the same as before, so the file is looked for again at each call.
    EXPECT_EQ(lanesOf(weekly::readLaneSchedule(lg, session, 0)), (std::vector<int>{2, 1, 4, 3}));
}

TEST(LaneSchedule, ADamagedFileNeverWritesOutsideTheTable) {
    TempDir dir;
    std::string line;
    for (int i = 1; i <= 60; ++i) line += "  " + std::to_string(i % 10);
    // The count of 60 is above the league's 36 teams, and the line really has 60 fields, so a
    // reader trusting the count would find enough text to run on.
    dir.write("36Lanes.dat", "60\r\n" + line + "\r\n");
    League lg;
    league::Session session;
    lg.rules.teamCount = 36;
    lg.weekNumber = 1;
    const League before = lg;
    EXPECT_FALSE(weekly::loadLaneSchedule(lg, session, 0).found);
    EXPECT_EQ(lg.laneTable, before.laneTable);
    // A write running past the lane table could land in other league data, so the lineups are
    // compared too.
    EXPECT_EQ(lg.lineups, before.lineups);
}
