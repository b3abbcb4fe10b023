// A full-size league whose numbers take every form the file writes: whole
// scores, fractions, values on either side of the plain and exponent forms,
// negatives, the smallest and largest singles, and arbitrary bit patterns.
// The same league always, so that the file it writes can be kept and
// compared byte for byte.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "league/league.h"

namespace kegl::testing {

inline float variedNumber(std::mt19937& rng) {
    static const float edges[] = {0.0f, 9999999.0f, 10000000.0f, 1234567.5f, 0.0001f, 0.00001f, 1e-8f, 1.5e-7f,
                                  0.1f, 0.9f, 1.0f / 3.0f, 2.0f / 3.0f, 99999.99f, 1e38f,
                                  std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::denorm_min(), 16777216.0f, 16777217.0f, 0.5f};
    const std::uint32_t kind = rng() % 8;
    const std::uint32_t r = rng();
    switch (kind) {
        case 0: return static_cast<float>(r % 301);                                   // a game
        case 1: return static_cast<float>(r % 100000);                                // pins
        case 2: return static_cast<float>(r % 30000) / 3.0f;                          // an average on its way
        case 3: return static_cast<float>(r % 4000) / 4.0f;                           // half and quarter points
        case 4: return edges[r % (sizeof edges / sizeof edges[0])] * ((rng() & 1) ? -1.0f : 1.0f);
        case 5: return std::ldexp(static_cast<float>(r % 1000000) + 1, static_cast<int>(rng() % 60) - 40);
        default: {
            float f;
            std::uint32_t bits = r;
            std::memcpy(&f, &bits, sizeof f);
            return std::isfinite(f) ? f : static_cast<float>(r % 1000);
        }
    }
}

inline league::League variedLeague() {
    using namespace league;
    std::mt19937 rng(20261223);
    League l;
    LeagueRules& r = l.rules;
    r.leagueName = "Varied League \x81\x84\x94";
    r.leaguePresident = "Ann Lee";
    r.leagueSecretary = "Bob Roe";
    r.association = "ABC";
    r.mixedLeague = "Y";
    r.scratchLeague = "N";
    r.matchPoint = "Y";
    r.handicapFactor = 0.8f;
    r.maleBase = 210;
    r.femaleBase = 200;
    r.maxHandicapMale = 70;
    r.maxHandicapFemale = 80;
    r.minHandicap = -12;
    r.maximumScore = 300;
    r.pointsPerGame = 2;
    r.pointsPerSeries = 3;
    r.gamesToKeepAverage = 9;
    r.positionRounds = 1;
    r.individualPoints = 1;
    r.gamesPerNight = 4;
    r.teamCount = kMaxTeams;
    r.bowlersPerTeam = kMaxBowlers;
    r.substituteCount = kMaxSubstitutes;
    l.weekNumber = 31;
    l.weekDateText = "December 23  2026";
    l.startingLane = 7;
    l.options = {1, 3, 1, "Y", "P"};
    auto fill = [&](Slots& s) {
        for (float& v : s) v = variedNumber(rng);
    };
    for (int t = 1; t <= kMaxTeams; ++t) {
        l.team(t).name() = "Team " + std::to_string(t);
        fill(l.team(t).teamStats());
        for (int b = 1; b <= kMaxBowlers; ++b) {
            l.team(t).bowler(b).name = "Bowler " + std::to_string(t) + "/" + std::to_string(b);
            fill(l.team(t).bowler(b).stats);
        }
    }
    for (int i = 1; i <= kHighScores; ++i) l.highScores[i] = {"Holder " + std::to_string(i), variedNumber(rng)};
    for (int i = 1; i <= kWeeklyHighs; ++i) l.weeklyHighs[i] = {"Week " + std::to_string(i), variedNumber(rng)};
    for (int s = 1; s <= kMaxSubstitutes; ++s) {
        l.substitute(s).name = "Sub " + std::to_string(s);
        fill(l.substitute(s).stats);
    }
    return l;
}

}  // namespace kegl::testing
