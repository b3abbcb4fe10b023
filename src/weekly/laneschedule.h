// The lane schedule file of a league: "<teams>Lanes.dat" among the program's
// own files, a count of lane positions on its first line, then one line per
// week with a team number in every 3-character field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/session.h"

namespace kegl::weekly {

struct LaneScheduleLine {
    bool found = false;   // the week's line exists and names a usable lane order
    bool exists = false;  // the week's line is in the file, usable or not
    int count = 0;       // lane positions per line, from the file's first line
    std::string text;    // the week's line as it stands in the file
    // Lane position -> team for positions 1..count (entry 0 stays 0).
    std::array<std::int16_t, league::kMaxTeams + 1> lanes{};
};

// "12Lanes.dat" for twelve teams.
std::string laneScheduleName(int teamCount);

// The schedule line `line` (1 = the file's second line) of a file's lines.
// The file is outside input: a count above 36 or above the team count, a
// field that is not a team 1..teamCount, or a team twice leaves the line
// not found, so the lanes are entered by hand.
LaneScheduleLine parseLaneSchedule(const std::vector<std::string>& fileLines, int teamCount, int line);

// The line of week weekNumber - positionRounds + offset from the league's
// schedule file (offset 0 on league night, 1 for next week's lanes in the
// report headings). Not found when there is no file or no such line.
LaneScheduleLine readLaneSchedule(const league::League& league, const league::Session& session, int offset);

// readLaneSchedule, then laneTable filled from a found line; the table is
// left as it was otherwise.
LaneScheduleLine loadLaneSchedule(league::League& league, const league::Session& session, int offset);

}  // namespace kegl::weekly
