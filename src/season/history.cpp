/*
 * Builds one Season from the league files of its weeks. buildSeason takes the season's rules from
 * the last file and hands each file in turn to a Builder, which adds the standings, the rostered
 * bowlers, the substitutes and the lane pairs, and at the end sorts the bowlers and renumbers what
 * points to them. The files must come in week order, because a week's points are the difference
 * from the total before it and a bowler's weeks are appended as they are read. Substitutes take
 * the most work: a file may not say which team they bowled for, so it is worked out from the
 * team's totals.
 */
#include "season/history.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <set>
#include <unordered_map>

#include "platform/cp437.h"
#include "reports/standings.h"
#include "season/matches.h"
#include "text/text.h"

namespace kegl::season {

namespace {

namespace bs = league::slot;
namespace ts = league::teamSlot;

std::string collapsedBlanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        // A blank is dropped at the start or after another blank, so each run inside shrinks to
        // one; a last one may remain and is taken off below.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The letters and digits of a name in lower-case ASCII, words joined by
// "-", at most kMaxSlug of them: a file name any web host serves and any
// file system holds, however long the name (a file name has 255 bytes at
// most, and a name can be as long as that).
constexpr std::size_t kMaxSlug = 60;

// A run of other characters becomes a single "-", and none is put at the start. A name without a
// letter or digit gives an empty string, for which bowlerFor has a substitute word.
std::string slug(const std::string& cp437) {
    std::string out;
    for (unsigned char c : cp437) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(platform::asciiFallback(c))));
        if (std::isalnum(static_cast<unsigned char>(a)) && static_cast<unsigned char>(a) < 128) out += a;
        else if (!out.empty() && out.back() != '-') out += '-';
        // The cut can fall just after a "-", which is why the end is trimmed after the loop and
        // not before.
        if (out.size() == kMaxSlug) break;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

// Copies the bowler's slots as they stand after the week. The team is left for the caller to fill
// in, and game slots past the night's games keep their defaults.
BowlerWeek weekOf(const league::Slots& s, int week, int games) {
    BowlerWeek w;
    w.week = week;
    for (int g = 0; g < kGameSlots && g < games; ++g) {
        // The sign carries the absence: -152 becomes a game of 152 marked absent. A 0 is neither
        // absent nor a score.
        const float v = s[static_cast<std::size_t>(bs::gameScore1 + g)];
        w.absent[static_cast<std::size_t>(g)] = v < 0;
        w.games[static_cast<std::size_t>(g)] = v < 0 ? -v : v;
    }
    w.series = s[bs::weekSeries];
    w.handicapBowled = s[bs::weekHandicap];
    w.average = s[bs::average];
    w.handicap = s[bs::newHandicap];
    w.pins = s[bs::totalPins];
    w.gamesBowled = s[bs::gamesBowled];
    w.highGame = s[bs::highGame];
    w.highSeries = s[bs::highSeries];
    w.keptAverage = s[bs::averageMode] == 2;
    return w;
}

// A position that holds a bowler, as the standings sheet's roster has it.
bool onRoster(const league::Bowler& b) {
    // A position without a name still counts once it has pins; shownName gives it a text to show.
    return !text::trimmed(b.name).empty() || b.stats[bs::totalPins] > 0;
}

// A negative score, one of an absent bowler, counts here too, as does a series without any games.
bool bowledThisWeek(const league::Slots& s) {
    for (int g = 0; g < kGameSlots; ++g)
        if (s[static_cast<std::size_t>(bs::gameScore1 + g)] != 0) return true;
    return s[bs::weekSeries] > 0;
}

// The clamp keeps game indexes within the slots, whatever number the file's rules hold.
int gamesOf(const league::League& lg) { return std::clamp<int>(lg.rules.gamesPerNight, 0, kGameSlots); }

// Whether a rostered bowler of team t has a game of the week.
bool rosterBowled(const league::League& lg, int t) {
    for (int p = 1; p <= lg.rules.bowlersPerTeam; ++p)
        for (int g = 0; g < gamesOf(lg); ++g)
            if (lg.team(t).bowler(p).stats[static_cast<std::size_t>(bs::gameScore1 + g)] != 0) return true;
    return false;
}

// The order of the tests matters: a positive team series settles it as bowled. Without one, any
// roster score, even an absent one, or a substitute line for the team makes it a forfeit, and only
// a team with none of these is absent. MadeUp is not found here but in addStandings, which
// compares files.
TeamStatus statusIn(const league::League& lg, int t) {
    if (lg.team(t).teamStats()[ts::weekSeries] > 0) return TeamStatus::Bowled;
    if (rosterBowled(lg, t)) return TeamStatus::Forfeit;
    for (const league::SubstituteLine& l : lg.substituteLines)
        if (l.team == t) return TeamStatus::Forfeit;
    return TeamStatus::Absent;
}

using Games = std::array<float, kGameSlots>;

// A substitute's line of the week before its team is known.
struct PendingLine {
    int substitute = 0;  // in the file's table
    BowlerWeek week;
    bool fromLines = false;  // one of the file's substitute lines, its team told
};

// The subset of the lines `open` whose games add up to `want`, from the
// k-th on; a bounded search, as a team has few substitutes.
bool findSum(const std::vector<PendingLine>& lines, const std::vector<int>& open, std::size_t k, Games want,
             std::vector<int>& chosen, int& budget) {
    // Nothing left to explain, so the lines in `chosen` are the answer. If 350, 340 and 360 are
    // wanted, lines of 150, 160, 170 and 200, 180, 190 together bring all three to 0. The first
    // set found is taken, even if another would fit.
    if (std::all_of(want.begin(), want.end(), [](float v) { return v == 0; })) return true;
    // The budget is shared by all depths of the search. When it runs out every level fails and
    // `chosen` is emptied again on the way back.
    if (--budget < 0) return false;
    for (std::size_t i = k; i < open.size(); ++i) {
        const BowlerWeek& w = lines[static_cast<std::size_t>(open[i])].week;
        Games rest = want;
        bool fits = true;
        for (std::size_t g = 0; g < rest.size(); ++g) {
            rest[g] -= w.games[g];
            // Games in a pending line are not negative, so a remainder below 0 can't recover and
            // the branch is given up.
            if (rest[g] < 0) fits = false;
        }
        if (!fits) continue;
        chosen.push_back(open[i]);
        if (findSum(lines, open, i + 1, rest, chosen, budget)) return true;
        chosen.pop_back();
    }
    return false;
}

// Which team each substitute's line was bowled for. A line of the file's
// substitute lines says; any other is found by the team whose games its
// rostered bowlers do not make up alone: the rest is its substitutes'.
void assignTeams(const league::League& lg, std::vector<PendingLine>& lines) {
    const int games = gamesOf(lg);
    // Indexed by team number from 1; place 0 stays unused.
    std::vector<Games> rest(static_cast<std::size_t>(lg.rules.teamCount + 1));
    for (int t = 1; t <= lg.rules.teamCount; ++t) {
        Games& r = rest[static_cast<std::size_t>(t)];
        // The rest of such a team stays all 0, and the search below passes over it.
        if (lg.team(t).teamStats()[ts::weekSeries] <= 0) continue;  // no sheet totals to go by
        for (int g = 0; g < games; ++g) {
            // The team's game less its roster's scores: 780 with rostered scores of 480 leaves 300
            // for substitutes. Absent scores are stored negative but are part of the team's game,
            // so they are taken off by their size.
            float v = lg.team(t).teamStats()[static_cast<std::size_t>(ts::gameScore1 + g)];
            for (int p = 1; p <= lg.rules.bowlersPerTeam; ++p)
                v -= std::abs(lg.team(t).bowler(p).stats[static_cast<std::size_t>(bs::gameScore1 + g)]);
            r[static_cast<std::size_t>(g)] = v;
        }
    }
    std::vector<int> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PendingLine& l = lines[i];
        if (l.fromLines) {
            // Lines whose team is told come off first, so that the search has only the unexplained
            // pins to match. A team number out of range is skipped, as it has no place in `rest`.
            if (l.week.team >= 1 && l.week.team <= lg.rules.teamCount)
                for (int g = 0; g < games; ++g)
                    rest[static_cast<std::size_t>(l.week.team)][static_cast<std::size_t>(g)] -= l.week.games[static_cast<std::size_t>(g)];
        } else {
            open.push_back(static_cast<int>(i));
        }
    }
    // Teams are tried by number and a line once given is gone, so where a line would fit two teams
    // the lower number gets it.
    for (int t = 1; t <= lg.rules.teamCount && !open.empty(); ++t) {
        const Games& want = rest[static_cast<std::size_t>(t)];
        // Below 0 the roster and told lines already exceed the team's game, and no set of lines
        // can fit; all 0 means no substitute is needed.
        if (std::any_of(want.begin(), want.end(), [](float v) { return v < 0; }) ||
            std::all_of(want.begin(), want.end(), [](float v) { return v == 0; }))
            continue;
        std::vector<int> chosen;
        // Each team gets a fresh budget. If it runs out, the team is skipped and its lines stay
        // open for the teams after it.
        int budget = 20000;
        if (!findSum(lines, open, 0, want, chosen, budget)) continue;
        for (int i : chosen) {
            lines[static_cast<std::size_t>(i)].week.team = t;
            // `chosen` holds line numbers, not places in `open`, so erasing one does not upset the
            // others.
            open.erase(std::find(open.begin(), open.end(), i));
        }
    }
}

// Fills the season it refers to: addWeek once for each file in week order, then finish once. No
// week may be added after finish, because index_ still holds the places the bowlers had before
// sorting. The replaced files and lane orders are referred to, not copied, and must outlive it.
class Builder {
public:
    Builder(Season& s, const std::vector<WeekFile>& replaced, const LaneOrders& lanes)
        : s_(s), replaced_(replaced), lanes_(lanes) {}

    void addWeek(const WeekFile& f) {
        const league::League& lg = f.league;
        // Taken before the week is appended, so it is the new week's index, by which lines and
        // team weeks refer to it.
        const int w = static_cast<int>(s_.weeks.size());
        SeasonWeek& week = s_.weeks.emplace_back();
        week.number = lg.weekNumber;
        week.date = collapsedBlanks(lg.weekDateText);
        week.file = f.name;
        week.page = "week-" + std::to_string(lg.weekNumber);
        week.isoDate = isoDateOf(lg.weekDateText);
        week.startingLane = lg.startingLane;
        // Comes first: it makes the teams and their entries for this week, which addMatches reads.
        addStandings(lg, w);
        const int games = lg.rules.gamesPerNight;
        for (int t = 1; t <= lg.rules.teamCount; ++t)
            for (int p = 1; p <= lg.rules.bowlersPerTeam; ++p) {
                const league::Bowler& b = lg.team(t).bowler(p);
                if (!onRoster(b)) continue;
                const std::string name = text::trimmed(b.name);
                // Team, position and name together make the key, so a new name in a position is a
                // new bowler, and so is the same name in another position.
                const int i = bowlerFor(std::to_string(t) + "/" + std::to_string(p) + "/" + name, name, t, p);
                BowlerWeek bw = weekOf(b.stats, w, games);
                bw.team = t;
                addLine(i, b.stats, std::move(bw), false);
            }
        addSubstitutes(lg, w, games);
        addMatches(lg, w);
    }

    // The bowlers in the order the outputs show them; the references to
    // them follow.
    void finish() {
        std::vector<int> order(s_.bowlers.size());
        std::iota(order.begin(), order.end(), 0);
        auto key = [&](int i) {
            const SeasonBowler& b = s_.bowlers[static_cast<std::size_t>(i)];
            // Substitutes go last, since false sorts before true; the rest go by team, position
            // and first week. front() needs every bowler to have a week, which holds because each
            // new one gets a line straight after bowlerFor.
            return std::tuple(b.substitute(), b.team, b.position, b.weeks.front().week, b.name);
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
        std::vector<int> newIndex(order.size());
        std::vector<SeasonBowler> sorted;
        sorted.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            // The reverse of `order`: if the bowler at 5 comes first, order[0] is 5 and
            // newIndex[5] is 0. The lines of the weeks hold old places and need this direction.
            newIndex[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
            sorted.push_back(std::move(s_.bowlers[static_cast<std::size_t>(order[k])]));
        }
        s_.bowlers = std::move(sorted);
        for (SeasonWeek& w : s_.weeks)
            for (WeekLine& l : w.lines) l.bowler = newIndex[static_cast<std::size_t>(l.bowler)];
        // Runs after the sorting, so each team lists its bowlers by position with their final
        // indexes.
        for (std::size_t i = 0; i < s_.bowlers.size(); ++i) {
            const SeasonBowler& b = s_.bowlers[i];
            if (!b.substitute()) s_.teams[static_cast<std::size_t>(b.team - 1)].bowlers.push_back(static_cast<int>(i));
        }
    }

private:
    // Each substitute's lines of the week: one a team bowled for.
    void addSubstitutes(const league::League& lg, int w, int games) {
        std::vector<PendingLine> lines;
        for (int n = 1; n <= lg.rules.substituteCount; ++n) {
            const league::Bowler& b = lg.substitute(n);
            if (!bowledThisWeek(b.stats) || text::trimmed(b.name).empty()) continue;
            bool told = false;
            for (const league::SubstituteLine& l : lg.substituteLines) {
                if (l.substitute != n) continue;
                told = true;
                // The season figures come from the substitute's own slots; games, series, handicap
                // and team are then replaced by those of this line, as he may have several in one
                // week.
                PendingLine p{n, weekOf(b.stats, w, games), true};
                p.week.series = 0;
                for (int g = 0; g < kGameSlots; ++g) {
                    const float v = g < games ? l.games[static_cast<std::size_t>(g)] : 0;
                    p.week.absent[static_cast<std::size_t>(g)] = v < 0;
                    p.week.games[static_cast<std::size_t>(g)] = std::abs(v);
                    // Only bowled games make the series: 150, -140 and 160 give 310, though all
                    // three scores are kept.
                    if (v > 0) p.week.series += v;
                }
                p.week.handicapBowled = l.handicap;
                p.week.team = l.team;
                lines.push_back(std::move(p));
            }
            // No line of the file names him, so he gets one pending line with the games of his
            // slots, and assignTeams looks for its team.
            if (!told) lines.push_back({n, weekOf(b.stats, w, games), false});
        }
        // Must run before the lines are moved into the season, as it writes the team into them.
        assignTeams(lg, lines);
        for (PendingLine& p : lines) {
            const league::Bowler& b = lg.substitute(p.substitute);
            const std::string name = text::trimmed(b.name);
            // The name alone identifies a substitute, so one listed at another number in a later
            // week stays the same person. Roster keys begin with a team number and cannot clash
            // with the prefix.
            const int i = bowlerFor("sub/" + name, name, 0, 0);
            addLine(i, b.stats, std::move(p.week), p.fromLines);
        }
        // A second pass, because the high game needs all lines of the week in place. The weeks in
        // `lines` have been moved away by now; only the substitute number is still used. A
        // substitute with two lines is worked out twice with the same result.
        for (const PendingLine& p : lines) {
            const std::string name = text::trimmed(lg.substitute(p.substitute).name);
            workOutHighGame(s_.bowlers[static_cast<std::size_t>(index_.at("sub/" + name))], w);
        }
    }

    // The lane pairs of the week, when the schedule's line for it gives the
    // points the file holds: a night whose lanes were typed by hand in
    // another order is not shown as the schedule's.
    void addMatches(const league::League& lg, int w) {
        SeasonWeek& week = s_.weeks[static_cast<std::size_t>(w)];
        const auto order = lanes_.find(week.number);
        if (order == lanes_.end()) return;
        std::vector<Match> matches = scoreWeek(lg, order->second);
        for (const Match& m : matches)
            for (const MatchSide& side : m.sides) {
                const TeamWeek& tw = s_.team(side.team).weeks[static_cast<std::size_t>(w)];
                // Where the week's points are unknown there is nothing to compare, and the pairs
                // pass. The small allowance is for float rounding.
                if (tw.pointsWeek && std::abs(*tw.pointsWeek - side.points()) > 0.01f) {
                    s_.notes.push_back("week " + std::to_string(week.number) +
                                       ": the points are not those of the lane schedule's pairs (lanes typed by hand?): "
                                       "its pairs are not shown");
                    return;
                }
            }
        // Stored only after every side has passed, so a week shows all its pairs or none.
        week.matches = std::move(matches);
    }

    void addStandings(const league::League& lg, int w) {
        const int n = lg.rules.teamCount;
        if (s_.teams.empty())
            for (int t = 1; t <= n; ++t) {
                SeasonTeam& team = s_.teams.emplace_back();
                team.number = t;
                team.page = "team-" + std::to_string(t);
            }
        const reports::StandingsTable rows = reports::buildStandingsTable(lg);
        SeasonWeek& week = s_.weeks[static_cast<std::size_t>(w)];
        // A week's points are known from the week before it, or from none
        // for week 1.
        const bool follows = w > 0 ? s_.weeks[static_cast<std::size_t>(w - 1)].number == week.number - 1
                                   : week.number == 1;
        // Rows are read from 1 and r is the place itself; a row without a valid team number is
        // skipped.
        for (int r = 1; r <= n; ++r) {
            const league::StandingsRow& row = rows[static_cast<std::size_t>(r)];
            const int t = reports::rowTeam(row);
            if (t < 1 || t > n) continue;
            week.standing.push_back(t);
            SeasonTeam& team = s_.teams[static_cast<std::size_t>(t - 1)];
            const league::Slots& s = lg.team(t).teamStats();
            // One entry for each file, so a team's weeks have the same indexes as the season's;
            // addMatches and the team chart rely on it.
            TeamWeek& tw = team.weeks.emplace_back();
            tw.place = r;
            tw.totals = row.totals;
            // The file holds totals to date: 31 after 24 is a week of 7. After a gap, such as week
            // 4 following week 2, the value is left unset, as the difference would cover more than
            // one night.
            if (follows) tw.pointsWeek = s[ts::pointsWon] - (w > 0 ? lastPoints_[static_cast<std::size_t>(t)] : 0.0f);
            tw.series = s[ts::weekSeries];
            tw.handicapSeries = s[ts::weekSeries] + s[ts::seriesHandicap];
            tw.pinsWithHandicap = s[ts::pinsWithHandicap];
            for (int g = 0; g < gamesOf(lg); ++g) {
                tw.games[static_cast<std::size_t>(g)] = s[static_cast<std::size_t>(ts::gameScore1 + g)];
                tw.handicaps[static_cast<std::size_t>(g)] = s[static_cast<std::size_t>(ts::gameHandicap1 + g)];
            }
            // Bowled now, and not in a file of the week saved before: made up.
            tw.status = statusIn(lg, t);
            // A forfeit now counts as well: whatever is not absent in this file but absent in a
            // replaced one of the same week becomes made up.
            for (const WeekFile& other : replaced_)
                if (other.league.weekNumber == lg.weekNumber && t <= other.league.rules.teamCount &&
                    tw.status != TeamStatus::Absent && statusIn(other.league, t) == TeamStatus::Absent)
                    tw.status = TeamStatus::MadeUp;
            // Updated only after the week's points are worked out, and also when they are unknown,
            // so that the next week has its base.
            lastPoints_[static_cast<std::size_t>(t)] = s[ts::pointsWon];
            // Written anew each week, so the latest name stands for the season.
            team.name = lg.team(t).name();
        }
    }

    int bowlerFor(const std::string& key, const std::string& name, int team, int position) {
        // The new bowler's index is the current count, so the entry must be appended right after;
        // a known key returns its old index and changes nothing.
        auto [at, fresh] = index_.try_emplace(key, static_cast<int>(s_.bowlers.size()));
        if (!fresh) return at->second;
        SeasonBowler& b = s_.bowlers.emplace_back();
        b.name = name;
        b.team = team;
        b.position = position;
        // Pages are named in the order bowlers first appear, so a page
        // keeps its name as the season goes on.
        const std::string base = "bowler-" + (slug(name).empty() ? std::string("no-name") : slug(name));
        std::string page = base;
        // The second bowler with the same base gets "-2", the next "-3"; the loop goes on until
        // insert accepts a name no page has yet.
        for (int n = 2; !pages_.insert(page).second; ++n) page = base + "-" + std::to_string(n);
        b.page = page;
        return at->second;
    }

    // A line of the week; `another` for a further line of one substitute
    // who bowled for two teams: the same substitute twice in one table
    // counts once otherwise.
    void addLine(int i, const league::Slots& stats, BowlerWeek week, bool another) {
        SeasonBowler& b = s_.bowlers[static_cast<std::size_t>(i)];
        if (!another && !b.weeks.empty() && b.weeks.back().week == week.week) return;
        b.woman = league::isWoman(stats);
        b.weeks.push_back(std::move(week));
        // The week has been moved into b.weeks, so its index is read back from there; the line
        // then points to the entry just added.
        s_.weeks[static_cast<std::size_t>(b.weeks.back().week)].lines.push_back({i, static_cast<int>(b.weeks.size()) - 1});
    }

    // A league night leaves a substitute's high game as it was, so the file
    // does not know it: it is the best game of his weeks read, every line
    // of the week among them.
    static void workOutHighGame(SeasonBowler& b, int w) {
        float high = 0;
        std::size_t first = b.weeks.size();
        while (first > 0 && b.weeks[first - 1].week == w) --first;
        // Starts from the high game worked out for the substitute's week before, so the best
        // carries through the season: 201 before and games of 189, 215 and 177 give 215.
        if (first > 0) high = b.weeks[first - 1].highGame;
        for (std::size_t e = first; e < b.weeks.size(); ++e) {
            high = std::max(high, b.weeks[e].highGame);
            for (int g = 0; g < kGameSlots; ++g)
                if (b.weeks[e].bowled(g)) high = std::max(high, b.weeks[e].games[static_cast<std::size_t>(g)]);
        }
        for (std::size_t e = first; e < b.weeks.size(); ++e) b.weeks[e].highGame = high;
    }

    Season& s_;
    const std::vector<WeekFile>& replaced_;
    const LaneOrders& lanes_;
    // From bowlerFor's key to the place in s_.bowlers, valid until finish sorts them.
    std::unordered_map<std::string, int> index_;
    std::set<std::string> pages_;
    // Each team's total points in the file read last, by team number; 0 before the first.
    std::array<float, league::kMaxTeams + 1> lastPoints_{};
};

}  // namespace

bool BowlerWeek::absentAllNight() const {
    for (int g = 0; g < kGameSlots; ++g)
        if (bowled(g)) return false;
    return true;
}

const char* statusText(TeamStatus s) {
    switch (s) {
        case TeamStatus::Bowled: return "bowled";
        case TeamStatus::Forfeit: return "forfeit";
        case TeamStatus::Absent: return "absent";
        case TeamStatus::MadeUp: return "made up";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// Reads month name, day and year apart by blanks: "September 5 2024" gives "2024-09-05". Whatever
// it cannot read as such a date gives an empty string.
std::string isoDateOf(const std::string& dateText) {
    static const char* const kMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};
    std::istringstream in(dateText);
    std::string month;
    int day = 0, year = 0;
    if (!(in >> month >> day >> year)) return {};
    std::string rest;
    // A further word means the text is more than a date, so it is refused; blanks at the end do no
    // harm.
    if (in >> rest) return {};
    for (char& c : month) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto m = std::find_if(std::begin(kMonths), std::end(kMonths), [&](const char* name) { return month == name; });
    if (m == std::end(kMonths) || year < 1000 || year > 9999) return {};
    // The calendar check refuses days a month does not have, such as February 30. A negative day
    // is made 0 first, since the conversion to unsigned would turn it into a large number.
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(m - std::begin(kMonths) + 1)},
                                          std::chrono::day{static_cast<unsigned>(std::max(day, 0))}};
    if (!ymd.ok() || day < 1) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, static_cast<int>(m - std::begin(kMonths) + 1), day);
    return buf;
}

Season buildSeason(const std::vector<WeekFile>& weeks, const std::vector<WeekFile>& replaced, const LaneOrders& lanes) {
    Season s;
    if (weeks.empty()) return s;
    // The last file speaks for the whole season, so rules changed on the way show as they ended.
    const league::LeagueRules& r = weeks.back().league.rules;
    s.leagueName = r.leagueName;
    s.gamesPerNight = r.gamesPerNight == 4 ? 4 : 3;
    s.mixed = r.mixedLeague == "Y";
    s.scratch = r.scratchLeague == "Y";
    s.matchPoint = r.matchPoint == "Y";
    s.teamCount = r.teamCount;
    s.bowlersPerTeam = r.bowlersPerTeam;
    Builder b(s, replaced, lanes);
    for (const WeekFile& f : weeks) b.addWeek(f);
    b.finish();
    return s;
}

std::string shownName(const SeasonBowler& b) { return b.name.empty() ? "(no name)" : b.name; }

}  // namespace kegl::season
