/*
 * Computes the improvement list, the honour scores and the champions from a season already read.
 * One pass over the bowlers gathers improvements and honours, which are then sorted; the champions
 * come from the teams' running totals of points won. Weeks are handled both as indexes into
 * Season::weeks and as printed week numbers, and the two must not be mixed.
 */
#include "season/awards.h"

#include <algorithm>
#include <cmath>

#include "season/leaders.h"

namespace kegl::season {

namespace {

constexpr int kFirstWeeks = 3;

// The average the bowler began the season with, if any.
bool startingAverage(const SeasonBowler& b, float& average, bool& entered) {
    // Of the first week, only an entered average is in force.
    if (const std::optional<float> kept = averageInForce(b, 0)) {
        average = *kept;
        entered = true;
        return true;
    }
    double pins = 0;
    int games = 0, weeks = 0, lastWeek = -1;
    for (const BowlerWeek& w : b.weeks) {
        // A bowler may have several entries for one week; they count as one, provided they stand
        // together. The first entry of a fourth week ends the loop before its games are added.
        if (w.week != lastWeek && ++weeks > kFirstWeeks) break;
        lastWeek = w.week;
        for (int g = 0; g < kGameSlots; ++g)
            if (w.bowled(g)) pins += w.games[static_cast<std::size_t>(g)], ++games;
    }
    if (games == 0) return false;
    // Averages drop their fraction: 1412 pins in 9 games is 156.88 and gives 156. The 0.001 keeps
    // a quotient a hair under a whole number from losing a full pin.
    average = static_cast<float>(std::trunc(pins / games + 0.001));
    entered = false;
    return true;
}

// Points won to date after the last week read up to week number `upTo`.
float wonBy(const Season& s, const SeasonTeam& t, int upTo) {
    float won = 0;
    // The totals already run from the start of the season, so each week replaces the last value
    // instead of adding to it. Needs the team's weeks to match s.weeks index for index.
    for (std::size_t w = 0; w < s.weeks.size() && s.weeks[w].number <= upTo; ++w) won = t.weeks[w].totals[reports::total::won];
    return won;
}

Champion leaderOf(const Season& s, const std::string& what, int after, int upTo) {
    Champion c{what, {}, 0};
    for (const SeasonTeam& t : s.teams) {
        // A team with 60 points after week 17 and 100 by the end has won 40 in the second half.
        const float p = wonBy(s, t, upTo) - (after > 0 ? wonBy(s, t, after) : 0);
        if (c.teams.empty() || p > c.points) c.teams = {t.number}, c.points = p;
        else if (p == c.points) c.teams.push_back(t.number);
    }
    return c;
}

}  // namespace

Awards seasonAwards(const Season& s, const AwardRules& rules) {
    Awards out;
    if (s.weeks.empty()) return out;
    std::vector<Improvement> improved;
    for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i) {
        const SeasonBowler& b = s.bowler(i);
        Improvement imp{0, i, 0, false, b.weeks.back().average};
        if (imp.now > 0 && startingAverage(b, imp.before, imp.entered)) improved.push_back(imp);
        for (std::size_t e = 0; e < b.weeks.size(); ++e) {
            const BowlerWeek& w = b.weeks[e];
            for (int g = 0; g < kGameSlots; ++g)
                if (w.bowled(g) && w.games[static_cast<std::size_t>(g)] >= static_cast<float>(rules.honourGame))
                    out.games.push_back({i, w.week, g, w.games[static_cast<std::size_t>(g)]});
            if (w.series >= static_cast<float>(rules.honourSeries)) out.series.push_back({i, w.week, -1, w.series});
        }
    }
    std::stable_sort(improved.begin(), improved.end(),
                     [](const Improvement& a, const Improvement& b) { return a.now - a.before > b.now - b.before; });
    std::vector<float> rises;
    for (const Improvement& imp : improved) rises.push_back(imp.now - imp.before);
    // Places are worked out from the sorted rises, so this has to follow the sort; places[k]
    // belongs to improved[k].
    const std::vector<int> places = sharedPlaces(rises);
    for (std::size_t k = 0; k < improved.size(); ++k) improved[k].place = places[k];
    out.improved = std::move(improved);
    // Honours were gathered bowler by bowler. The stable sort puts them in week order and leaves
    // each bowler's games of a week in sequence.
    for (auto* list : {&out.games, &out.series})
        std::stable_sort(list->begin(), list->end(), [](const Honour& a, const Honour& b) { return a.week < b.week; });

    const int last = s.weeks.back().number;
    // The season's champion is whoever heads the last standing, a single team even when points are
    // level, unlike the halves. Team 0 means there is no standing, and no champion is added.
    Champion season{"The season", {s.weeks.back().standing.empty() ? 0 : s.weeks.back().standing.front()}, 0};
    if (season.teams.front() != 0) {
        season.points = s.team(season.teams.front()).weeks.back().totals[reports::total::won];
        out.champions.push_back(season);
    }
    if (rules.halves > 0) {
        out.champions.push_back(leaderOf(s, "First half (weeks 1 to " + std::to_string(rules.halves) + ")", 0, rules.halves));
        // The second half appears once a week beyond the first has been read, and its label ends
        // at the last week so far.
        if (last > rules.halves)
            out.champions.push_back(leaderOf(s, "Second half (weeks " + std::to_string(rules.halves + 1) + " to " +
                                                    std::to_string(last) + ")",
                                             rules.halves, last));
    }
    return out;
}

}  // namespace kegl::season
