#include "season/history.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <unordered_map>

#include "platform/cp437.h"
#include "reports/standings.h"
#include "text/text.h"

namespace kegl::season {

namespace {

namespace bs = league::slot;
namespace ts = league::teamSlot;

std::string collapsedBlanks(const std::string& s) {
    std::string out;
    for (char c : s) {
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

std::string slug(const std::string& cp437) {
    std::string out;
    for (unsigned char c : cp437) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(platform::asciiFallback(c))));
        if (std::isalnum(static_cast<unsigned char>(a)) && static_cast<unsigned char>(a) < 128) out += a;
        else if (!out.empty() && out.back() != '-') out += '-';
        if (out.size() == kMaxSlug) break;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

BowlerWeek weekOf(const league::Slots& s, int week, int games) {
    BowlerWeek w;
    w.week = week;
    for (int g = 0; g < kGameSlots && g < games; ++g) {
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
    return !text::trimmed(b.name).empty() || b.stats[bs::totalPins] > 0;
}

bool bowledThisWeek(const league::Slots& s) {
    for (int g = 0; g < kGameSlots; ++g)
        if (s[static_cast<std::size_t>(bs::gameScore1 + g)] != 0) return true;
    return s[bs::weekSeries] > 0;
}

class Builder {
public:
    explicit Builder(Season& s) : s_(s) {}

    void addWeek(const WeekFile& f) {
        const league::League& lg = f.league;
        const int w = static_cast<int>(s_.weeks.size());
        SeasonWeek& week = s_.weeks.emplace_back();
        week.number = lg.weekNumber;
        week.date = collapsedBlanks(lg.weekDateText);
        week.file = f.name;
        week.page = "week-" + std::to_string(lg.weekNumber);
        addStandings(lg, w);
        const int games = lg.rules.gamesPerNight;
        for (int t = 1; t <= lg.rules.teamCount; ++t)
            for (int p = 1; p <= lg.rules.bowlersPerTeam; ++p) {
                const league::Bowler& b = lg.team(t).bowler(p);
                if (!onRoster(b)) continue;
                const std::string name = text::trimmed(b.name);
                const int i = bowlerFor(std::to_string(t) + "/" + std::to_string(p) + "/" + name, name, t, p);
                addLine(i, b.stats, w, games);
            }
        for (int n = 1; n <= lg.rules.substituteCount; ++n) {
            const league::Bowler& b = lg.substitute(n);
            const std::string name = text::trimmed(b.name);
            if (!bowledThisWeek(b.stats) || name.empty()) continue;
            const int i = bowlerFor("sub/" + name, name, 0, 0);
            if (addLine(i, b.stats, w, games)) workOutHighGame(s_.bowlers[static_cast<std::size_t>(i)], lg, n);
        }
    }

    // The bowlers in the order the outputs show them; the references to
    // them follow.
    void finish() {
        std::vector<int> order(s_.bowlers.size());
        std::iota(order.begin(), order.end(), 0);
        auto key = [&](int i) {
            const SeasonBowler& b = s_.bowlers[static_cast<std::size_t>(i)];
            return std::tuple(b.substitute(), b.team, b.position, b.weeks.front().week, b.name);
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
        std::vector<int> newIndex(order.size());
        std::vector<SeasonBowler> sorted;
        sorted.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            newIndex[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
            sorted.push_back(std::move(s_.bowlers[static_cast<std::size_t>(order[k])]));
        }
        s_.bowlers = std::move(sorted);
        for (SeasonWeek& w : s_.weeks)
            for (WeekLine& l : w.lines) l.bowler = newIndex[static_cast<std::size_t>(l.bowler)];
        for (std::size_t i = 0; i < s_.bowlers.size(); ++i) {
            const SeasonBowler& b = s_.bowlers[i];
            if (!b.substitute()) s_.teams[static_cast<std::size_t>(b.team - 1)].bowlers.push_back(static_cast<int>(i));
        }
    }

private:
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
        for (int r = 1; r <= n; ++r) {
            const league::StandingsRow& row = rows[static_cast<std::size_t>(r)];
            const int t = reports::rowTeam(row);
            if (t < 1 || t > n) continue;
            week.standing.push_back(t);
            SeasonTeam& team = s_.teams[static_cast<std::size_t>(t - 1)];
            const league::Slots& s = lg.team(t).teamStats();
            TeamWeek& tw = team.weeks.emplace_back();
            tw.place = r;
            tw.totals = row.totals;
            if (follows) tw.pointsWeek = s[ts::pointsWon] - (w > 0 ? lastPoints_[static_cast<std::size_t>(t)] : 0.0f);
            tw.series = s[ts::weekSeries];
            tw.handicapSeries = s[ts::weekSeries] + s[ts::seriesHandicap];
            tw.pinsWithHandicap = s[ts::pinsWithHandicap];
            lastPoints_[static_cast<std::size_t>(t)] = s[ts::pointsWon];
            team.name = lg.team(t).name();
        }
    }

    int bowlerFor(const std::string& key, const std::string& name, int team, int position) {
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
        for (int n = 2; !pages_.insert(page).second; ++n) page = base + "-" + std::to_string(n);
        b.page = page;
        return at->second;
    }

    // False when the bowler has a line of the week already.
    bool addLine(int i, const league::Slots& stats, int w, int games) {
        SeasonBowler& b = s_.bowlers[static_cast<std::size_t>(i)];
        // The same substitute twice in one table counts once.
        if (!b.weeks.empty() && b.weeks.back().week == w) return false;
        b.woman = league::isWoman(stats);
        b.weeks.push_back(weekOf(stats, w, games));
        s_.weeks[static_cast<std::size_t>(w)].lines.push_back({i, static_cast<int>(b.weeks.size()) - 1});
        return true;
    }

    // A league night leaves a substitute's high game as it was, so the file
    // does not know it: it is the best game of his weeks read, the lines he
    // bowled for other teams that week among them.
    static void workOutHighGame(SeasonBowler& b, const league::League& lg, int number) {
        BowlerWeek& w = b.weeks.back();
        if (b.weeks.size() > 1) w.highGame = std::max(w.highGame, b.weeks[b.weeks.size() - 2].highGame);
        for (int g = 0; g < kGameSlots; ++g)
            if (w.bowled(g)) w.highGame = std::max(w.highGame, w.games[static_cast<std::size_t>(g)]);
        const int games = std::min<int>(lg.rules.gamesPerNight, kGameSlots);
        for (const league::SubstituteLine& line : lg.substituteLines)
            if (line.substitute == number)
                for (int g = 0; g < games; ++g) w.highGame = std::max(w.highGame, line.games[static_cast<std::size_t>(g)]);
    }

    Season& s_;
    std::unordered_map<std::string, int> index_;
    std::set<std::string> pages_;
    std::array<float, league::kMaxTeams + 1> lastPoints_{};
};

}  // namespace

bool BowlerWeek::absentAllNight() const {
    for (int g = 0; g < kGameSlots; ++g)
        if (bowled(g)) return false;
    return true;
}

Season buildSeason(const std::vector<WeekFile>& weeks) {
    Season s;
    if (weeks.empty()) return s;
    const league::LeagueRules& r = weeks.back().league.rules;
    s.leagueName = r.leagueName;
    s.gamesPerNight = r.gamesPerNight == 4 ? 4 : 3;
    s.mixed = r.mixedLeague == "Y";
    s.scratch = r.scratchLeague == "Y";
    Builder b(s);
    for (const WeekFile& f : weeks) b.addWeek(f);
    b.finish();
    return s;
}

std::string shownName(const SeasonBowler& b) { return b.name.empty() ? "(no name)" : b.name; }

}  // namespace kegl::season
