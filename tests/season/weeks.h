// Small week files for the tests of the season: a league of a few teams of
// two bowlers whose week and season figures are set directly, as a week's
// file would hold them.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "season/history.h"
#include "season/weekfiles.h"

namespace kegl::testing {

namespace sl = league::slot;
namespace tsl = league::teamSlot;

inline league::League smallLeague(int week, int teams = 4) {
    league::League l;
    l.rules.leagueName = "Small League";
    l.rules.teamCount = static_cast<std::int16_t>(teams);
    l.rules.bowlersPerTeam = 2;
    l.rules.gamesPerNight = 3;
    l.rules.mixedLeague = "Y";
    l.rules.scratchLeague = "N";
    l.rules.pointsPerGame = 1;
    l.weekNumber = static_cast<std::int16_t>(week);
    l.weekDateText = "March  " + std::to_string(week) + "  2026";
    for (int t = 1; t <= teams; ++t) {
        l.team(t).name() = "Team " + std::to_string(t);
        for (int b = 1; b <= 2; ++b) l.team(t).bowler(b).name = "T" + std::to_string(t) + " B" + std::to_string(b);
    }
    return l;
}

// A bowler's week: its games (negative for an absent bowler's) and what it
// stands at after them.
inline void bowled(league::Bowler& b, std::array<float, 3> games, float average, float pins, float gamesBowled) {
    float series = 0;
    for (std::size_t g = 0; g < games.size(); ++g) {
        b.stats[g] = games[g];
        if (games[g] > 0) series += games[g];
    }
    b.stats[sl::weekSeries] = series;
    b.stats[sl::average] = average;
    b.stats[sl::totalPins] = pins;
    b.stats[sl::gamesBowled] = gamesBowled;
}

inline season::WeekFile weekFile(const std::string& name, league::League l, std::int64_t savedAt = 0) {
    return {name, std::move(l), savedAt};
}

// A bowler's week as the season's history holds it: the games (a game
// marked absent counts nothing in the series), the average then in force
// and the games it stands on.
inline season::BowlerWeek bowlerWeek(int week, std::array<float, 4> games, float average, float gamesBowled = 0,
                                     bool kept = false, std::array<bool, 4> absent = {}) {
    season::BowlerWeek b;
    b.week = week;
    b.games = games;
    b.absent = absent;
    for (std::size_t g = 0; g < 4; ++g)
        if (!absent[g]) b.series += games[g];
    b.average = average;
    b.gamesBowled = gamesBowled;
    b.keptAverage = kept;
    return b;
}

// A bowler of team 1 with those weeks.
inline season::SeasonBowler seasonBowler(const std::string& name, std::vector<season::BowlerWeek> weeks) {
    season::SeasonBowler b;
    b.name = name;
    b.team = 1;
    b.weeks = std::move(weeks);
    return b;
}

}  // namespace kegl::testing
