// The season as text, written like the sheets (reports/layout): a table of
// the weeks and their leaders, every team's weeks, every bowler's weeks and
// the season's leaders. Code page 437 lines without their ends.
#pragma once

#include <string>

#include "reports/layout.h"
#include "season/history.h"
#include "season/leaders.h"

namespace kegl::season {

reports::Lines seasonText(const Season& s, const Leaders& leaders);

// The parts, as the book pages them.
void writeTitle(reports::LayoutWriter& out, const Season& s);
void writeWeeks(reports::LayoutWriter& out, const Season& s);
void writeTeam(reports::LayoutWriter& out, const Season& s, const SeasonTeam& t);
void writeGamesLegend(reports::LayoutWriter& out);
void writeBowler(reports::LayoutWriter& out, const Season& s, const SeasonBowler& b);
void writeLeaders(reports::LayoutWriter& out, const Season& s, const Leaders& leaders);

// Game g (0..3) of a week as every output shows it: the score, "-" when
// not bowled; `absentMark` follows a score entered for an absent bowler.
std::string gameText(const BowlerWeek& w, int g, const std::string& absentMark);
// A week's series as every output shows it: "absent" for a week the bowler
// bowled no game of (the file's series is 0 then).
std::string seriesText(const BowlerWeek& w);
// The team a bowler bowls for, or "Substitute".
std::string teamName(const Season& s, const SeasonBowler& b);
// "Ann Smith (F)" in a mixed league, the name alone otherwise.
std::string nameAndSex(const Season& s, const SeasonBowler& b);

}  // namespace kegl::season
