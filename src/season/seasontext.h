// The season as text, written like the sheets (reports/layout): a table of
// the weeks and their leaders, the final standings and averages, each
// week's matches, every team's and every bowler's weeks, the leaders, the
// awards and the schedule ahead. Code page 437 lines without their ends.
#pragma once

#include <string>

#include "reports/layout.h"
#include "season/report.h"

namespace kegl::season {

reports::Lines seasonText(const SeasonReport& r);

// The parts, as the book pages them.
void writeTitle(reports::LayoutWriter& out, const SeasonReport& r);
void writeWeeks(reports::LayoutWriter& out, const Season& s);
void writeStandings(reports::LayoutWriter& out, const Season& s);
void writeAverages(reports::LayoutWriter& out, const Season& s);
// Week w's lane pairs; nothing when they are not known.
void writeMatches(reports::LayoutWriter& out, const Season& s, std::size_t w);
void writeTeam(reports::LayoutWriter& out, const Season& s, const SeasonTeam& t);
void writeGamesLegend(reports::LayoutWriter& out);
void writeBowler(reports::LayoutWriter& out, const Season& s, const SeasonBowler& b);
void writeLeaders(reports::LayoutWriter& out, const Season& s, const Leaders& leaders);
void writeAwards(reports::LayoutWriter& out, const SeasonReport& r);
void writeSchedule(reports::LayoutWriter& out, const SeasonReport& r);

// Game g (0..3) of a week as every output shows it: the score, "-" when
// not bowled; `absentMark` follows a score entered for an absent bowler.
std::string gameText(const BowlerWeek& w, int g, const std::string& absentMark);
// A week's series as every output shows it: "absent" for a week the bowler
// bowled no game of (the file's series is 0 then).
std::string seriesText(const BowlerWeek& w);
// The team a bowler bowls for, or "Substitute".
std::string teamName(const Season& s, const SeasonBowler& b);
// The team a line was bowled for: a substitute's team, "Substitute" when
// the files do not tell it.
std::string lineTeamName(const Season& s, const SeasonBowler& b, const BowlerWeek& w);
// "Ann Smith (F)" in a mixed league, the name alone otherwise.
std::string nameAndSex(const Season& s, const SeasonBowler& b);
// A week's date as the tables show it: the ISO date, else the file's text.
std::string shortDate(const SeasonWeek& w);
// The substitutes who bowled for team t: bowler index and the entries.
std::vector<std::pair<int, std::vector<int>>> substitutesOf(const Season& s, int team);
// A team's places and the bowlers of the final averages table: every
// bowler of the latest week's roster and every substitute, by average.
std::vector<int> finalAverages(const Season& s);

}  // namespace kegl::season
