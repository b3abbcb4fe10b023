/*
 * Turns a built season into ranked lists. For each group, kind and scratch-or-handicap choice,
 * seasonLeaders collects at most one candidate a bowler from bestOf, and ranked sorts, places and
 * cuts them. The count of games over the average goes through the same ranking with the count as
 * the value. Nothing is kept between calls; entries refer to bowlers and weeks by index, so they
 * hold only for the Season they were made from.
 */
#include "season/leaders.h"

#include <algorithm>
#include <tuple>

namespace kegl::season {

namespace {

struct Candidate {
    int bowler = 0;
    int week = -1;
    float value = 0;
};

// Highest first; then the earlier week, then the bowler shown first.
std::vector<LeaderEntry> ranked(std::vector<Candidate> list) {
    // The value is negated so that one ascending comparison puts high values first but early weeks
    // and low bowler indexes first among equals. sharedPlaces needs this order, as it compares
    // neighbours only.
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        return std::tuple(-a.value, a.week, a.bowler) < std::tuple(-b.value, b.week, b.bowler);
    });
    std::vector<float> values;
    for (const Candidate& c : list) values.push_back(c.value);
    const std::vector<int> places = sharedPlaces(values);
    std::vector<LeaderEntry> out;
    // Places never fall along the list, so the first one past kLeaders ends it. Values 210, 205,
    // 200, 195, 190, 190, 180 get places 1, 2, 3, 4, 5, 5, 7: six entries stay.
    for (std::size_t i = 0; i < list.size() && places[i] <= kLeaders; ++i)
        out.push_back({places[i], list[i].bowler, list[i].week, list[i].value});
    return out;
}

// A bowler's best of one kind: the average after the last week, or the
// best game or series of the weeks bowled.
std::optional<Candidate> bestOf(const Season& s, int i, LeaderKind kind, bool handicap) {
    const SeasonBowler& b = s.bowler(i);
    if (kind == LeaderKind::Average) {
        // Needs at least one week in the bowler's list; back() on an empty one is undefined.
        const BowlerWeek& last = b.weeks.back();
        if (last.gamesBowled < kLeaderMinGames || last.average <= 0) return std::nullopt;
        // The handicap here is the one after the last week, to match the average; games and series
        // below take the one in force that night.
        return Candidate{i, -1, last.average + (handicap ? last.handicap : 0)};
    }
    std::optional<Candidate> best;
    for (const BowlerWeek& w : b.weeks) {
        if (kind == LeaderKind::Game) {
            for (int g = 0; g < kGameSlots; ++g) {
                if (!w.bowled(g)) continue;
                const float v = w.games[static_cast<std::size_t>(g)] + (handicap ? w.handicapBowled : 0);
                // Strictly greater, so a score equalled later stays with the week that reached it
                // first.
                if (!best || v > best->value) best = Candidate{i, w.week, v};
            }
        } else if (w.series > 0) {
            // The series takes the handicap once for each game of the night: 500 with 20 over
            // three games is 560.
            const float v = w.series + (handicap ? static_cast<float>(s.gamesPerNight) * w.handicapBowled : 0);
            if (!best || v > best->value) best = Candidate{i, w.week, v};
        }
    }
    return best;
}

}  // namespace

std::string LeaderList::title() const {
    const char* what = kind == LeaderKind::Average ? "high average" : kind == LeaderKind::Game ? "high game" : "high series";
    std::string t = group.empty() ? std::string(what) : group + ": " + what;
    if (group.empty()) t[0] = static_cast<char>(t[0] - 'a' + 'A');
    if (kind == LeaderKind::Average) t += " (at least " + std::to_string(kLeaderMinGames) + " games)";
    return t + (handicap ? ", with handicap" : ", scratch");
}

std::vector<int> sharedPlaces(const std::vector<float>& values) {
    std::vector<int> places;
    for (std::size_t i = 0; i < values.size(); ++i)
        places.push_back(i > 0 && values[i] == values[i - 1] ? places.back() : static_cast<int>(i) + 1);
    return places;
}

// `entry` must be a valid index into the bowler's weeks. An average of 0 counts as none.
std::optional<float> averageInForce(const SeasonBowler& b, std::size_t entry) {
    // The lines of one week stood on the same average.
    std::size_t first = entry;
    while (first > 0 && b.weeks[first - 1].week == b.weeks[entry].week) --first;
    if (first > 0 && b.weeks[first - 1].average > 0) return b.weeks[first - 1].average;
    // A kept average did not move during the night, so the figure after the first week is also the
    // one before it.
    if (first == 0 && b.weeks[0].keptAverage && b.weeks[0].average > 0) return b.weeks[0].average;
    return std::nullopt;
}

Leaders seasonLeaders(const Season& s) {
    Leaders out;
    std::vector<std::pair<std::string, int>> groups;  // name, 0 all, 1 men, 2 women
    if (s.mixed) groups = {{"Men", 1}, {"Women", 2}};
    else groups = {{"", 0}};
    for (const auto& [name, who] : groups)
        for (LeaderKind kind : {LeaderKind::Average, LeaderKind::Game, LeaderKind::Series})
            for (bool handicap : {false, true}) {
                if (handicap && s.scratch) continue;
                std::vector<Candidate> list;
                for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i) {
                    // The test drops women when who is 1 and men when who is 2.
                    if (who != 0 && s.bowler(i).woman != (who == 2)) continue;
                    if (const auto c = bestOf(s, i, kind, handicap)) list.push_back(*c);
                }
                out.lists.push_back({name, kind, handicap, ranked(std::move(list))});
            }

    std::vector<Candidate> over;
    for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i) {
        const SeasonBowler& b = s.bowler(i);
        int n = 0;
        for (std::size_t e = 0; e < b.weeks.size(); ++e) {
            const std::optional<float> average = averageInForce(b, e);
            for (int g = 0; g < kGameSlots; ++g)
                if (average && b.weeks[e].bowled(g) && b.weeks[e].games[static_cast<std::size_t>(g)] > *average) ++n;
        }
        // The count travels as a float to fit Candidate, and week -1 throughout leaves ties to the
        // bowler's index.
        if (n > 0) over.push_back({i, -1, static_cast<float>(n)});
    }
    for (const LeaderEntry& e : ranked(std::move(over)))
        out.overAverage.push_back({e.place, e.bowler, static_cast<int>(e.value)});
    return out;
}

}  // namespace kegl::season
