/*
 * Lays the season out as fixed-width text, with a writer for each table and seasonText calling
 * them in the order of the sheets. All of them append to the one LayoutWriter they are given, so
 * the order of the calls is the order on the page. A table's heading and its rows name the same
 * columns separately, by number, and have to be changed together. The tables whose game columns
 * vary work out the later columns from gamesPerNight. The small functions for games, series, teams
 * and dates are shared with the site, so that both show the same words. Most writers take the
 * first or last week without asking, and seasonText therefore returns early for a season without
 * weeks.
 */
#include "season/seasontext.h"

#include <algorithm>
#include <tuple>

#include "reports/csvfile.h"

namespace kegl::season {

namespace {

using reports::LayoutWriter;
using reports::repeated;
namespace total = reports::total;

// The length of the rules under the headings; the column numbers below are chosen to stay within
// it.
constexpr int kWidth = 79;

// A heading over a number column of `width` characters from `at`: the
// name right-aligned, as the numbers below it.
void numberHead(LayoutWriter& out, int at, int width, const std::string& name) {
    // The start is worked back from the right edge: "Ave" in 4 characters from 58 starts at 58 + 4
    // - 3 = 59. A name longer than its width would start left of the column, so the widths have to
    // allow for the headings too.
    out.tabTo(at + width - static_cast<int>(name.size())).text(name);
}

// A text right-aligned in `width` characters from `at`.
void rightText(LayoutWriter& out, int at, int width, const std::string& v) {
    out.tabTo(at + width - static_cast<int>(v.size())).text(v);
}

// Keeps a name from running into the next column; a shorter one comes back whole. Names are in
// code page 437, one byte to a character, so counting bytes is counting columns.
std::string cut(const std::string& s, std::size_t n) { return s.substr(0, n); }

// The games' columns of a bowler's table: six characters each, the last
// game's absent mark then a blank before the series.
constexpr int kFirstGame = 11;
// With four games the series starts at 11 + 24 + 1 = 36, with three at 11 + 18 + 1 = 30.
int afterGames(const Season& s) { return kFirstGame + 6 * s.gamesPerNight + 1; }

// Takes the index into s.weeks, not the number of the week; the number printed is the one the week
// itself carries. A week without a date gives "week 5" with no comma after it.
std::string weekAndDate(const Season& s, int week) {
    const SeasonWeek& w = s.weeks[static_cast<std::size_t>(week)];
    return "week " + std::to_string(w.number) + (w.date.empty() ? "" : ", " + w.date);
}

}  // namespace

std::string gameText(const BowlerWeek& w, int g, const std::string& absentMark) {
    const float v = w.games[static_cast<std::size_t>(g)];
    // A zero counts as not bowled only when the bowler is not marked absent. An absent score of 0
    // is therefore shown as 0 with its mark, not as "-".
    if (v == 0 && !w.absent[static_cast<std::size_t>(g)]) return "-";
    return reports::csvNumber(v) + (w.absent[static_cast<std::size_t>(g)] ? absentMark : "");
}

std::string seriesText(const BowlerWeek& w) {
    return w.absentAllNight() ? std::string("absent") : reports::csvNumber(w.series);
}

std::string teamName(const Season& s, const SeasonBowler& b) {
    return b.substitute() ? std::string("Substitute") : s.team(b.team).name;
}

std::string lineTeamName(const Season& s, const SeasonBowler& b, const BowlerWeek& w) {
    if (!b.substitute()) return s.team(b.team).name;
    // A substitute's team can differ from line to line, so it is read from the week and not from
    // the bowler. The range is tested first because s.team() is asked by number, counted from 1.
    return w.team >= 1 && w.team <= static_cast<int>(s.teams.size()) ? s.team(w.team).name : std::string("Substitute");
}

std::string nameAndSex(const Season& s, const SeasonBowler& b) {
    return shownName(b) + (s.mixed ? (b.woman ? " (F)" : " (M)") : "");
}

std::string shortDate(const SeasonWeek& w) { return w.isoDate.empty() ? w.date : w.isoDate; }

// The second part of each pair holds indexes into that bowler's own weeks, not into s.weeks;
// callers go through b.weeks[e].week to reach the week. A substitute with no line for the team is
// left out, so no list returned is empty.
std::vector<std::pair<int, std::vector<int>>> substitutesOf(const Season& s, int team) {
    std::vector<std::pair<int, std::vector<int>>> out;
    for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i) {
        const SeasonBowler& b = s.bowler(i);
        if (!b.substitute()) continue;
        std::vector<int> entries;
        for (std::size_t e = 0; e < b.weeks.size(); ++e)
            if (b.weeks[e].team == team) entries.push_back(static_cast<int>(e));
        if (!entries.empty()) out.emplace_back(i, std::move(entries));
    }
    return out;
}

// Returns indexes for s.bowler(). The regular bowlers come from the lines of the last week and the
// substitutes from the whole season, and since each loop takes one kind only, a substitute in the
// last week is not listed twice. The season must have a week, and each bowler listed an entry,
// because back() is read of both.
std::vector<int> finalAverages(const Season& s) {
    std::vector<int> who;
    const SeasonWeek& lw = s.weeks.back();
    for (const WeekLine& line : lw.lines)
        if (!s.bowler(line.bowler).substitute()) who.push_back(line.bowler);
    for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i)
        if (s.bowler(i).substitute()) who.push_back(i);
    // The stable sort keeps bowlers of equal average in the order they were gathered: 150, 172,
    // 150 becomes 172 and then the two 150s as they stood, regular bowlers before substitutes.
    std::stable_sort(who.begin(), who.end(),
                     [&](int a, int b) { return s.bowler(a).weeks.back().average > s.bowler(b).weeks.back().average; });
    return who;
}

void writeTitle(LayoutWriter& out, const SeasonReport& r) {
    const Season& s = r.season;
    out.line(s.leagueName);
    const std::size_t n = s.weeks.size();
    // The count and the week numbers are told separately, as the first week need not be number 1:
    // three weeks may run from week 4 to week 6.
    out.line("The season at a glance: " + std::to_string(n) + (n == 1 ? " week" : " weeks") + ", week " +
             std::to_string(s.weeks.front().number) + " to week " + std::to_string(s.weeks.back().number));
    if (!r.madeOn.empty()) out.line(madeLine(r));
    out.endLine();
}

void writeWeeks(LayoutWriter& out, const Season& s) {
    numberHead(out, 1, 4, "Week");
    out.tabTo(7).text("Date").tabTo(29).text("Leader");
    numberHead(out, 51, 6, "Points");
    out.tabTo(59).text("File").endLine();
    out.line(repeated('=', kWidth));
    for (std::size_t w = 0; w < s.weeks.size(); ++w) {
        const SeasonWeek& week = s.weeks[w];
        out.tabTo(1).masked("####", week.number).tabTo(7).text(cut(week.date, 20));
        // A week without standings has no leader to look up; its row then goes straight from the
        // date to the file.
        if (!week.standing.empty()) {
            const SeasonTeam& leader = s.team(week.standing.front());
            out.tabTo(29).text(cut(leader.name, 20));
            // The points are those the leader had after this very week, as weeks[w] of a team
            // belongs to s.weeks[w].
            out.tabTo(51).masked("####.#", leader.weeks[w].totals[total::won]);
        }
        out.tabTo(59).text(week.file).endLine();
    }
    out.endLine();
}

void writeStandings(LayoutWriter& out, const Season& s) {
    const std::size_t w = s.weeks.size() - 1;
    out.line("Final standings after week " + std::to_string(s.weeks[w].number));
    numberHead(out, 1, 5, "Place");
    out.tabTo(8).text("Team");
    numberHead(out, 30, 6, "Won");
    numberHead(out, 37, 6, "Lost");
    numberHead(out, 44, 7, "Pins");
    numberHead(out, 52, 5, "Games");
    numberHead(out, 58, 4, "Ave");
    numberHead(out, 63, 6, "HGame");
    numberHead(out, 70, 7, "HSeries");
    out.endLine();
    out.line(repeated('-', kWidth));
    // The rows follow the order of the standing list, while the place printed is the team's own
    // figure, so teams that share a place can both show it.
    for (int team : s.weeks[w].standing) {
        const TeamWeek& tw = s.team(team).weeks[w];
        out.tabTo(1).masked("#####", tw.place).tabTo(8).text(cut(s.team(team).name, 21));
        out.tabTo(30).masked("####.#", tw.totals[total::won]).tabTo(37).masked("####.#", tw.totals[total::lost]);
        out.tabTo(44).masked("#######", tw.totals[total::pins]).tabTo(52).masked("#####", tw.totals[total::games]);
        out.tabTo(58).masked("####", tw.totals[total::average]).tabTo(63).masked("######", tw.totals[total::highGame]);
        out.tabTo(70).masked("#######", tw.totals[total::highSeries]).endLine();
    }
    out.endLine();
}

void writeAverages(LayoutWriter& out, const Season& s) {
    out.line("Final averages after week " + std::to_string(s.weeks.back().number));
    out.text("Bowler").tabTo(23).text("Team");
    numberHead(out, 44, 4, "Ave");
    numberHead(out, 49, 4, "Hdcp");
    numberHead(out, 54, 6, "Pins");
    numberHead(out, 61, 5, "Games");
    numberHead(out, 67, 5, "HGame");
    numberHead(out, 73, 6, "HSer");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (int i : finalAverages(s)) {
        const SeasonBowler& b = s.bowler(i);
        // The last entry of a bowler holds the running figures, so a substitute who last bowled in
        // week 3 is listed with the average and handicap after week 3.
        const BowlerWeek& w = b.weeks.back();
        out.text(cut(shownName(b), 20)).tabTo(23).text(cut(teamName(s, b), 20));
        out.tabTo(44).masked("####", w.average).tabTo(49).masked("####", w.handicap);
        out.tabTo(54).masked("######", w.pins).tabTo(61).masked("#####", w.gamesBowled);
        out.tabTo(67).masked("#####", w.highGame).tabTo(73).masked("######", w.highSeries).endLine();
    }
    out.endLine();
}

void writeMatches(LayoutWriter& out, const Season& s, std::size_t w) {
    const SeasonWeek& week = s.weeks[w];
    if (week.matches.empty()) return;
    out.line("The matches of " + weekAndDate(s, static_cast<int>(w)));
    const int games = s.gamesPerNight;
    // A base for the columns right of the games. With four games it is 55, the last game stands at
    // 37 + 18 = 55, and the series at 55 + 6 = 61, one blank after it; with three games all of
    // these move left by 6 each.
    const int series = 31 + 6 * games;
    out.text("Lanes").tabTo(9).text("Team");
    out.tabTo(29).text("Status");
    for (int g = 0; g < games; ++g) numberHead(out, 37 + 6 * g, 5, "G" + std::to_string(g + 1));
    numberHead(out, series + 6, 6, "Series");
    numberHead(out, series + 13, 5, "GmPts");
    numberHead(out, series + 19, 5, "SrPts");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (const Match& m : week.matches) {
        out.text(std::to_string(m.firstLane) + "-" + std::to_string(m.firstLane + 1));
        for (const MatchSide& side : m.sides) {
            // The status comes from the team's week and the scores from the match side, so the
            // same w has to index both the match list and the team's weeks.
            const TeamWeek& tw = s.team(side.team).weeks[w];
            out.tabTo(9).text(cut(s.team(side.team).name, 19)).tabTo(29).text(statusText(tw.status));
            // A team that did not bowl has no games, only its handicap.
            if (bowledItsGames(tw.status)) {
                for (int g = 0; g < games; ++g) out.tabTo(37 + 6 * g).masked("#####", side.scratch[static_cast<std::size_t>(g)]);
                out.tabTo(series + 6).masked("######", side.series);
            } else {
                for (int g = 0; g < games; ++g) rightText(out, 37 + 6 * g, 5, "-");
                rightText(out, series + 6, 6, "-");
            }
            // Points are printed only for a match that was bowled; for the others the columns stay
            // blank and the line below the pair says why.
            if (m.bowled) out.tabTo(series + 13).masked("##.#", side.gamePoints).tabTo(series + 19).masked("##.#", side.seriesPoints);
            out.endLine();
            // In a scratch league there is no handicap to add, and the second row of each team
            // falls away. Otherwise it is written for a team that did not bowl as well, since its
            // handicap counts in these totals.
            if (!s.scratch) {
                out.tabTo(11).text("with handicap");
                for (int g = 0; g < games; ++g)
                    out.tabTo(37 + 6 * g).masked("#####", side.withHandicap[static_cast<std::size_t>(g)]);
                out.tabTo(series + 6).masked("######", side.handicapSeries).endLine();
            }
        }
        // The match-ups follow both teams' rows, as each of them names one bowler of either side.
        // A match without any adds nothing here.
        for (const MatchUp& u : m.matchUps) {
            out.tabTo(11).text("line " + std::to_string(u.line) + ": " + cut(u.names[0], 16) + " " +
                               reports::csvNumber(u.points[0]) + ", " + cut(u.names[1], 16) + " " +
                               reports::csvNumber(u.points[1]));
            out.endLine();
        }
        if (!m.bowled) out.tabTo(9).line("neither team bowled: no points");
    }
    out.endLine();
}

void writeTeam(LayoutWriter& out, const Season& s, const SeasonTeam& t) {
    out.line("Team " + std::to_string(t.number) + "  " + t.name);
    numberHead(out, 1, 4, "Week");
    out.tabTo(6).text("Date").tabTo(19).text("Status");
    numberHead(out, 27, 5, "Place");
    numberHead(out, 33, 6, "Won");
    numberHead(out, 40, 6, "Points");
    numberHead(out, 47, 6, "Lost");
    numberHead(out, 54, 6, "Series");
    numberHead(out, 61, 8, "Hdcp Ser");
    numberHead(out, 70, 9, "Pins+Hdcp");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (std::size_t w = 0; w < t.weeks.size(); ++w) {
        const TeamWeek& tw = t.weeks[w];
        out.tabTo(1).masked("####", s.weeks[w].number).tabTo(6).text(cut(shortDate(s.weeks[w]), 12));
        out.tabTo(19).text(statusText(tw.status));
        out.tabTo(27).masked("#####", tw.place);
        // pointsWeek is optional: when the week's points are not known the column is left blank,
        // which is not the same as a 0.
        if (tw.pointsWeek) out.tabTo(33).masked("####.#", *tw.pointsWeek);
        out.tabTo(40).masked("####.#", tw.totals[total::won]).tabTo(47).masked("####.#", tw.totals[total::lost]);
        if (bowledItsGames(tw.status)) {
            out.tabTo(54).masked("######", tw.series).tabTo(61).masked("########", tw.handicapSeries);
        } else {
            rightText(out, 54, 6, "-");
            rightText(out, 61, 8, "-");
        }
        out.tabTo(70).masked("#########", tw.pinsWithHandicap).endLine();
    }
    const auto subs = substitutesOf(s, t.number);
    if (!subs.empty()) {
        out.endLine();
        out.line("Substitutes who bowled for the team");
        for (const auto& [i, entries] : subs) {
            const SeasonBowler& b = s.bowler(i);
            std::vector<int> numbers;  // two lines of one night name the week once
            for (int e : entries) {
                const int n = s.weeks[static_cast<std::size_t>(b.weeks[static_cast<std::size_t>(e)].week)].number;
                // Only the number before is compared, which is enough because the entries come in
                // the order of the bowler's weeks: 3, 3, 5 becomes 3, 5.
                if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
            }
            std::string weeks;
            // The first number gets a blank before it and the others a comma, so the text can
            // follow "week" or "weeks" directly, as in "weeks 3, 5".
            for (int n : numbers) weeks += (weeks.empty() ? " " : ", ") + std::to_string(n);
            out.text("  " + cut(shownName(b), 20)).tabTo(25).text("week" + std::string(numbers.size() > 1 ? "s" : "") + weeks).endLine();
        }
    }
    out.endLine();
}

void writeGamesLegend(LayoutWriter& out) {
    out.line("Games: \"a\" marks a score entered for an absent bowler, which counted for the");
    out.line("team and not for the bowler; \"-\" a game not bowled. A series \"absent\": the");
    out.line("bowler bowled no game of the week.");
    out.endLine();
}

void writeBowler(LayoutWriter& out, const Season& s, const SeasonBowler& b) {
    out.text(nameAndSex(s, b)).text(" - ");
    if (b.substitute()) out.text("Substitute");
    else out.text(s.team(b.team).name + ", position " + std::to_string(b.position));
    out.endLine();
    // Every column right of the games is counted from after, so heading and rows move together
    // when the league bowls another number of games.
    const int games = s.gamesPerNight, after = afterGames(s);
    numberHead(out, 1, 4, "Week");
    numberHead(out, 6, 4, "Hdcp");
    for (int g = 0; g < games; ++g) numberHead(out, kFirstGame + 6 * g, 5, "G" + std::to_string(g + 1));
    numberHead(out, after, 6, "Series");
    numberHead(out, after + 7, 5, "Ave");
    numberHead(out, after + 13, 8, "New Hdcp");
    numberHead(out, after + 22, 7, "Pins");
    numberHead(out, after + 30, 6, "Games");
    if (b.substitute()) out.tabTo(after + 38).text("For");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (const BowlerWeek& w : b.weeks) {
        out.tabTo(1).masked("####", s.weeks[static_cast<std::size_t>(w.week)].number);
        out.tabTo(6).masked("####", w.handicapBowled);
        for (int g = 0; g < games; ++g) {
            // The mark has to be one character, as the width below takes off exactly 1 for it.
            const std::string v = gameText(w, g, "a");
            // Right-aligned in five characters, the mark after them.
            const int width = static_cast<int>(v.size()) - (w.absent[static_cast<std::size_t>(g)] ? 1 : 0);
            // For "143a" the width is 3, so the first game starts at 11 + 5 - 3 = 13, the digits
            // fill 13 to 15 and the mark takes 16, the blank before the next game at 17.
            out.tabTo(kFirstGame + 6 * g + 5 - width).text(v);
        }
        const std::string series = seriesText(w);
        // "absent" has six characters and fills the series column exactly; a number is set against
        // the same right edge.
        out.tabTo(after + 6 - static_cast<int>(series.size())).text(series).tabTo(after + 7).masked("#####", w.average);
        out.tabTo(after + 13).masked("########", w.handicap).tabTo(after + 22).masked("#######", w.pins);
        out.tabTo(after + 30).masked("######", w.gamesBowled);
        // A substitute's line with team 0 has no team to name, and the last column stays blank.
        if (b.substitute() && w.team > 0)
            out.tabTo(after + 38).text(cut(s.team(w.team).name, static_cast<std::size_t>(kWidth - after - 37)));
        out.endLine();
    }
    out.endLine();
}

void writeLeaders(LayoutWriter& out, const Season& s, const Leaders& l) {
    // Draws title, heading and rule for each list of leaders. The number columns start at 51 and
    // each begins one blank after the one before: Week with width 4 takes 51 to 54, so the value
    // starts at 56, where the rows below put it.
    auto head = [&](const std::string& title, const std::vector<std::pair<std::string, int>>& numbers) {
        out.line(title);
        numberHead(out, 1, 5, "Place");
        out.tabTo(8).text("Bowler").tabTo(30).text("Team");
        int at = 51;
        for (const auto& [name, width] : numbers) {
            numberHead(out, at, width, name);
            at += width + 1;
        }
        out.endLine();
        out.line(repeated('-', kWidth));
    };
    // Writes the three cells that the rows of every list begin with and leaves the line open, so
    // the caller adds the numbers and ends it.
    auto who = [&](int place, int bowler) {
        const SeasonBowler& b = s.bowler(bowler);
        out.tabTo(1).masked("#####", place).tabTo(8).text(cut(shownName(b), 20)).tabTo(30).text(cut(teamName(s, b), 20));
    };
    out.line("The season's leaders");
    out.endLine();
    for (const LeaderList& list : l.lists) {
        const char* what = list.kind == LeaderKind::Average ? "Average" : list.kind == LeaderKind::Game ? "Game" : "Series";
        if (list.kind == LeaderKind::Average) head(list.title(), {{what, 7}});
        else head(list.title(), {{"Week", 4}, {what, 7}});
        for (const LeaderEntry& e : list.entries) {
            who(e.place, e.bowler);
            if (list.kind == LeaderKind::Average) {
                out.tabTo(51).masked("#######", e.value).endLine();
            } else {
                // An entry's week is an index into s.weeks; the number printed is looked up there.
                // The average list has no week column, as its value belongs to no single week.
                out.tabTo(51).masked("####", s.weeks[static_cast<std::size_t>(e.week)].number);
                out.tabTo(56).masked("#######", e.value).endLine();
            }
        }
        out.endLine();
    }
    head("Most games over the average", {{"Games", 5}});
    for (const OverAverage& o : l.overAverage) {
        who(o.place, o.bowler);
        out.tabTo(51).masked("#####", o.games).endLine();
    }
    out.endLine();
}

void writeAwards(LayoutWriter& out, const SeasonReport& r) {
    const Season& s = r.season;
    const Awards& a = r.awards;
    out.line("The season's awards");
    out.endLine();
    out.line("Champions");
    for (const Champion& c : a.champions) {
        std::string names;
        // Teams that share a title are joined with commas, and the points are printed once for all
        // of them.
        for (int t : c.teams) names += (names.empty() ? "" : ", ") + s.team(t).name;
        out.text("  " + c.what + ": " + names + " (" + reports::csvNumber(c.points) + " points)").endLine();
    }
    out.endLine();
    out.line("Most improved average: now against the entered average, or that of the");
    out.line("games of the bowler's first three weeks (*)");
    numberHead(out, 1, 5, "Place");
    out.tabTo(8).text("Bowler").tabTo(30).text("Team");
    numberHead(out, 51, 7, "Before");
    numberHead(out, 60, 5, "Now");
    numberHead(out, 66, 6, "Change");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (const Improvement& i : a.improved) {
        const SeasonBowler& b = s.bowler(i.bowler);
        out.tabTo(1).masked("#####", i.place).tabTo(8).text(cut(shownName(b), 20)).tabTo(30).text(cut(teamName(s, b), 20));
        // The average takes five characters from 52 and the mark the one after, so the heading's
        // right edge at 57 is the mark's. A blank is written where there is no star.
        out.tabTo(52).masked("#####", i.before).text(i.entered ? " " : "*").tabTo(60).masked("#####", i.now);
        out.tabTo(66).masked("######", i.now - i.before).endLine();
    }
    out.endLine();
    // The two honour lists have the same layout and differ only in title and entries, so one loop
    // writes both. The lists are held by pointer, and the award lists are not copied.
    for (const auto& [title, list] : {std::pair("Honour games (" + std::to_string(r.rules.honourGame) + " and over, scratch)", &a.games),
                                      std::pair("Honour series (" + std::to_string(r.rules.honourSeries) + " and over, scratch)", &a.series)}) {
        out.line(title);
        out.text("Bowler").tabTo(23).text("Team");
        numberHead(out, 44, 4, "Week");
        out.tabTo(50).text("Date");
        numberHead(out, 72, 7, "Score");
        out.endLine();
        out.line(repeated('-', kWidth));
        if (list->empty()) out.line("none");
        for (const Honour& h : *list) {
            const SeasonBowler& b = s.bowler(h.bowler);
            const SeasonWeek& w = s.weeks[static_cast<std::size_t>(h.week)];
            out.text(cut(shownName(b), 20)).tabTo(23).text(cut(teamName(s, b), 20)).tabTo(44).masked("####", w.number);
            out.tabTo(50).text(cut(shortDate(w), 20)).tabTo(72).masked("#######", h.score).endLine();
        }
        out.endLine();
    }
}

void writeSchedule(LayoutWriter& out, const SeasonReport& r) {
    const Season& s = r.season;
    // Without a schedule file the whole part is left out; with a file that has no weeks left the
    // heading stays and a sentence says so.
    if (!r.hasSchedule) return;
    out.line("The schedule ahead");
    if (r.ahead.empty()) out.line("No week of the lane schedule is left to bowl.");
    for (const AheadWeek& a : r.ahead) {
        // The nights off come before the week they precede, so the dates read in order.
        for (const std::string& off : a.offBefore) out.line(off + "  no league night");
        out.line("Week " + std::to_string(a.number) + (a.isoDate.empty() ? std::string() : "  " + a.isoDate));
        int lane = a.startingLane;
        for (const auto& [ta, tb] : a.pairs) {
            out.tabTo(3).text("Lanes " + std::to_string(lane) + "-" + std::to_string(lane + 1)).tabTo(16);
            out.text(cut(s.team(ta).name, 28)).tabTo(46).text("v ").text(cut(s.team(tb).name, 28)).endLine();
            // Each pair takes two lanes: from starting lane 1 the pairs stand on 1-2, 3-4, 5-6.
            // The order of the pairs thus decides the lanes, and skipping one would move all that
            // follow.
            lane += 2;
        }
    }
    out.endLine();
}

reports::Lines seasonText(const SeasonReport& r) {
    const Season& s = r.season;
    LayoutWriter out;
    // The title, the standings and the averages read the first or last week, so an empty season
    // has to stop here, with no lines at all.
    if (s.weeks.empty()) return out.take();
    writeTitle(out, r);
    writeWeeks(out, s);
    writeStandings(out, s);
    writeAverages(out, s);
    for (std::size_t w = 0; w < s.weeks.size(); ++w) writeMatches(out, s, w);
    for (const SeasonTeam& t : s.teams) {
        out.line(repeated('=', kWidth));
        writeTeam(out, s, t);
    }
    out.line(repeated('=', kWidth));
    writeGamesLegend(out);
    for (const SeasonBowler& b : s.bowlers) writeBowler(out, s, b);
    out.line(repeated('=', kWidth));
    writeLeaders(out, s, r.leaders);
    writeAwards(out, r);
    writeSchedule(out, r);
    return out.take();
}

}  // namespace kegl::season
