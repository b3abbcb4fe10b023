/*
 * Writes the season as two CSV texts, one row per bowler's line of a week and one row per team and
 * week. Both functions build the heading first and then each row in the same order of cells, with
 * as many game columns as gamesPerNight says, so a column added to one has to be added to the
 * other at the same place. Names and dates go through text(), which turns code page 437 into
 * UTF-8. What is not known or was not bowled is mostly left as an empty cell, which keeps the
 * later cells under their headings.
 */
#include "season/seasoncsv.h"

#include "platform/cp437.h"
#include "reports/csvfile.h"

namespace kegl::season {

namespace {

using reports::csvLine;
using reports::csvNumber;
namespace total = reports::total;

// A name or a date of the league's as a text cell.
std::string text(const std::string& cp437) { return reports::csvText(platform::cp437ToUtf8(cp437)); }

// "game 1" .. as many as the league bowls a night.
void gameColumns(std::vector<std::string>& head, const Season& s, const std::string& word) {
    for (int g = 1; g <= s.gamesPerNight; ++g) head.push_back(word + " " + std::to_string(g));
}

// The match of team t in week w and its side, if the pairs are known.
const Match* matchOf(const SeasonWeek& w, int t, int& side) {
    // Side k of the match found is the team's own, so the caller reaches the opponent as side 1 -
    // k. When no match holds the team, side keeps the value the caller gave it.
    for (const Match& m : w.matches)
        for (int k = 0; k < 2; ++k)
            if (m.sides[static_cast<std::size_t>(k)].team == t) {
                side = k;
                return &m;
            }
    return nullptr;
}

}  // namespace

std::string weeksCsv(const Season& s) {
    std::string out(reports::kCsvStart);
    std::vector<std::string> head{"week", "date", "iso date", "team number", "team", "position", "name", "sex"};
    gameColumns(head, s, "game");
    for (const char* c : {"series", "handicap bowled", "average after", "handicap after", "pins after", "games after"})
        head.emplace_back(c);
    gameColumns(head, s, "absent");
    out += csvLine(head);
    for (const SeasonWeek& week : s.weeks)
        for (const WeekLine& l : week.lines) {
            const SeasonBowler& b = s.bowler(l.bowler);
            const BowlerWeek& w = s.entry(l);
            // Team numbers count from 1. A line whose team is outside 1 to the number of teams
            // gets two empty cells, since s.team() could not be asked for it.
            const bool known = w.team >= 1 && w.team <= static_cast<int>(s.teams.size());
            std::vector<std::string> row{std::to_string(week.number), text(week.date), week.isoDate,
                                         known ? std::to_string(w.team) : "", known ? text(s.team(w.team).name) : "",
                                         b.substitute() ? "sub" : std::to_string(b.position), text(b.name),
                                         b.woman ? "F" : "M"};
            // The score of an absent bowler stands here as a plain number like the others; the
            // absent columns at the end of the row, 1 or 0 per game, are what tells the two apart.
            for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(csvNumber(w.games[static_cast<std::size_t>(g)]));
            for (float v : {w.series, w.handicapBowled, w.average, w.handicap, w.pins, w.gamesBowled})
                row.push_back(csvNumber(v));
            for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(w.absent[static_cast<std::size_t>(g)] ? "1" : "0");
            out += csvLine(row);
        }
    return out;
}

std::string teamsCsv(const Season& s) {
    std::string out(reports::kCsvStart);
    std::vector<std::string> head{"week", "date", "iso date", "team number", "team", "status", "place",
                                  "points won", "points to date", "points lost", "lanes", "opponent number", "opponent"};
    gameColumns(head, s, "game");
    gameColumns(head, s, "handicap game");
    for (const char* c : {"series", "handicap series", "game points", "series points", "pins with handicap", "games bowled"})
        head.emplace_back(c);
    out += csvLine(head);
    for (std::size_t w = 0; w < s.weeks.size(); ++w)
        for (const SeasonTeam& t : s.teams) {
            const TeamWeek& tw = t.weeks[w];
            const bool bowled = bowledItsGames(tw.status);
            int side = 0;
            const Match* m = matchOf(s.weeks[w], t.number, side);
            std::vector<std::string> row{std::to_string(s.weeks[w].number), text(s.weeks[w].date), s.weeks[w].isoDate,
                                         std::to_string(t.number), text(t.name), statusText(tw.status),
                                         std::to_string(tw.place), tw.pointsWeek ? csvNumber(*tw.pointsWeek) : "",
                                         csvNumber(tw.totals[total::won]), csvNumber(tw.totals[total::lost])};
            if (m) {
                const int other = m->sides[static_cast<std::size_t>(1 - side)].team;
                row.push_back(std::to_string(m->firstLane) + "-" + std::to_string(m->firstLane + 1));
                row.push_back(std::to_string(other));
                row.push_back(text(s.team(other).name));
            } else {
                // Three empty cells stand for the lanes, the opponent's number and the opponent,
                // so that the game columns stay in place when the pairs of the week are not known.
                row.insert(row.end(), 3, "");
            }
            for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(bowled ? csvNumber(tw.games[static_cast<std::size_t>(g)]) : "");
            // The handicap is added game by game: a game of 780 with a handicap of 120 is written
            // as 900.
            for (int g = 0; g < s.gamesPerNight; ++g)
                row.push_back(bowled ? csvNumber(tw.games[static_cast<std::size_t>(g)] + tw.handicaps[static_cast<std::size_t>(g)]) : "");
            row.push_back(bowled ? csvNumber(tw.series) : "");
            row.push_back(bowled ? csvNumber(tw.handicapSeries) : "");
            // The points of the games and of the series need both a known match and one that was
            // bowled; otherwise ms is null and the two cells stay empty.
            const MatchSide* ms = m && m->bowled ? &m->sides[static_cast<std::size_t>(side)] : nullptr;
            row.push_back(ms ? csvNumber(ms->gamePoints) : "");
            row.push_back(ms ? csvNumber(ms->seriesPoints) : "");
            row.push_back(csvNumber(tw.pinsWithHandicap));
            row.push_back(csvNumber(tw.totals[total::games]));
            out += csvLine(row);
        }
    return out;
}

}  // namespace kegl::season
