// The season the benchmarks bowl: a full league (36 teams of 10 bowlers, 3
// games) over 34 weeks, with a fixed spread of scores, and a week of it
// folded in through the night's arithmetic alone.
#pragma once

#include <string>
#include <vector>

#include "league/league.h"
#include "weekly/handicap.h"
#include "weekly/highscoretable.h"
#include "weekly/points.h"
#include "weekly/seasonstats.h"
#include "weekly/sheetmath.h"

namespace kegl::bench {

constexpr int kTeams = 36, kBowlers = 10, kGames = 3, kWeeks = 34;

// Every bowler comes with an average of nine games.
inline league::League fullLeague() {
    namespace slot = league::slot;
    league::League l;
    league::LeagueRules& r = l.rules;
    r.teamCount = kTeams;
    r.bowlersPerTeam = kBowlers;
    r.gamesPerNight = kGames;
    r.handicapFactor = 0.9f;
    r.maleBase = r.femaleBase = 220;
    r.scratchLeague = "N";
    r.mixedLeague = "Y";
    r.pointsPerGame = 1;
    r.pointsPerSeries = 1;
    for (int t = 1; t <= kTeams; ++t) {
        l.team(t).name() = "Team " + std::to_string(t);
        for (int b = 1; b <= kBowlers; ++b) {
            league::Bowler& w = l.team(t).bowler(b);
            w.name = "Bowler " + std::to_string(t) + "-" + std::to_string(b);
            w.stats[slot::sex] = b % 3 == 0 ? 2 : 1;
            w.stats[slot::totalPins] = static_cast<float>(9 * (140 + (t * 7 + b * 13) % 60));
            w.stats[slot::gamesBowled] = 9;
            w.stats[slot::averageMode] = 1;
            weekly::updateHandicap(r, w.stats);
        }
    }
    return l;
}

// A fixed spread of scores, one now and then absent (negative).
inline int score(int week, int team, int bowler, int game) {
    unsigned v = static_cast<unsigned>(week * 7919 + team * 104729 + bowler * 1299709 + game * 15485863);
    v ^= v >> 13;
    v *= 2654435761u;
    const int s = 100 + static_cast<int>((v >> 8) % 151);
    return (v % 97) == 0 ? -s : s;
}

// Lane order of a week: the teams turned round by the week.
inline int laneTeam(int week, int position) { return (position - 1 + week) % kTeams + 1; }

// Week w's scores on every team's sheet, folded in as the night folds them,
// then the points and the high scores.
inline void bowlByArithmetic(league::League& l, int w) {
    namespace slot = league::slot;
    weekly::resetWeek(l);
    l.weekNumber = static_cast<std::int16_t>(w);
    for (int p = 1; p <= kTeams; ++p) l.laneTable[p] = static_cast<std::int16_t>(laneTeam(w, p));
    weekly::clearWeeklyHighValues(l);
    std::vector<int> lines;
    for (int b = 1; b <= kBowlers; ++b) lines.push_back(b);
    for (int p = 1; p <= kTeams; ++p) {
        const int t = l.laneTable[p];
        for (int b = 1; b <= kBowlers; ++b) {
            league::Slots& s = l.team(t).bowler(b).stats;
            weekly::startLine(s);
            for (int g = 1; g <= kGames; ++g) s[slot::gameScore1 + g - 1] = static_cast<float>(score(w, t, b, g));
            s[slot::gameScore1 + 3] = 0;
            weekly::finishLine(l.rules, s, true);
        }
        weekly::AcceptedSheet a;
        a.team = t;
        a.totals = weekly::totalSheet(l, t, lines);
        weekly::updateSeasonStatistics(l, a);
    }
    weekly::scoreMatches(l);
    weekly::updateHighScores(l);
}

}  // namespace kegl::bench
