// The sorted lists: teams or rostered bowlers ranked by one figure, from
// fixed 79-character records sorted on the characters of one column range
// and printed from the highest key down.
//
// Callable without any screen:
//     Lines teams = sortedTeamList(league, 3, lanes);             // item 3
//     Lines women = sortedBowlerList(league, 6, BowlerChoice::Women);
// give one list each, line by line, without line ends.
#pragma once

#include <string>
#include <vector>

#include "league/league.h"
#include "reports/heading.h"
#include "reports/layout.h"

namespace kegl::reports {

constexpr int kRecordLength = 79;
constexpr int kSortItems = 12;
constexpr int kQuitItem = 11;

// An item of the sort menu: its text, whether it lists teams or bowlers,
// and the record columns its key is taken from.
struct SortItem {
    const char* text;
    bool teams;
    int keyStart, keyEnd;
};
// Items 1..12 (item 11 leaves the menu and sorts nothing).
const SortItem& sortItem(int item);

enum class BowlerChoice { Men = 1, Women = 2, All = 3 };

// A figure as a plain number right-aligned in width; a longer one keeps its
// last width characters.
std::string numberField(float value, int width);
std::string teamRecord(const league::Team& team);
std::string bowlerRecord(const league::Bowler& bowler);

// The records of an item's list (teams 1..teamCount, or every named rostered
// bowler in team and position order) sorted ascending on its key columns.
std::vector<std::string> sortedRecords(const league::League& lg, int item);

// The list of an odd (team) item, with the page head.
Lines sortedTeamList(const league::League& lg, int item, const NextWeekLanes& lanes);
// The list of an even (bowler) item for the bowlers chosen.
Lines sortedBowlerList(const league::League& lg, int item, BowlerChoice choice);

}  // namespace kegl::reports
