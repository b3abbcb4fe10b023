// The leagues the tests build: one builder with the few settings a test
// names, and a league with a value of every kind in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "weekly/handicap.h"

namespace kegl::testing {

using namespace kegl::league;

// A league with a value of every kind in it.
inline League fullLeague() {
    League l;
    LeagueRules& r = l.rules;
    r.leagueName = "Donnerstag M\x81nchen";  // ü in code page 437
    r.leaguePresident = "Ann Lee";
    r.leagueSecretary = "Bob \x84rger";
    r.association = "ABC";
    r.mixedLeague = "Y";
    r.scratchLeague = "P";
    r.matchPoint = "Y";
    r.handicapFactor = 0.9f;
    r.femaleBase = 190;
    r.maleBase = 200;
    r.maxHandicapMale = 60;
    r.maxHandicapFemale = 70;
    r.minHandicap = -5;
    r.individualPoints = 1;
    r.pointsPerGame = 2;
    r.pointsPerSeries = 3;
    r.maximumScore = 300;
    r.teamCount = 4;
    r.bowlersPerTeam = 3;
    r.gamesToKeepAverage = 9;
    r.positionRounds = 2;
    r.gamesPerNight = 4;
    r.substituteCount = 5;
    l.weekNumber = 7;
    l.weekDateText = "March  2  1990";
    l.startingLane = 5;
    l.options = {1, 0, 0, "N", "U"};
    for (int t = 1; t <= 4; ++t) {
        l.team(t).name() = "Team \x8E" + std::to_string(t);
        for (int i = 0; i < kSlots; ++i) l.team(t).teamStats()[i] = static_cast<float>(t * 100 + i) + 0.5f;
        for (int b = 1; b <= 3; ++b) {
            Bowler& bw = l.team(t).bowler(b);
            bw.name = "Bowler " + std::to_string(t) + "-" + std::to_string(b);
            for (int i = 0; i < kSlots; ++i) bw.stats[i] = static_cast<float>(t * 1000 + b * 20 + i);
            bw.stats[slot::sex] = static_cast<float>(b % 2 + 1);
        }
    }
    l.team(2).bowler(1).stats[slot::averageMode] = 2;  // an entered average
    l.team(2).bowler(1).stats[slot::average] = 171;
    for (int i = 1; i <= kHighScores; ++i) l.highScores[i] = {"Holder " + std::to_string(i), 200.0f + i};
    for (int i = 1; i <= kWeeklyHighs; ++i) l.weeklyHighs[i] = {"Weekly " + std::to_string(i), 10.0f * i};
    l.weeklyHighs[6].value = -3;  // a series under three times the average
    for (int s = 1; s <= 5; ++s) {
        l.substitute(s).name = "Sub " + std::to_string(s);
        for (int i = 0; i < kSlots; ++i) l.substitute(s).stats[i] = static_cast<float>(s * 7 + i);
    }
    return l;
}

inline void expectSameSaved(const League& a, const League& b) {
    EXPECT_EQ(a.rules, b.rules);
    EXPECT_EQ(a.options, b.options);
    EXPECT_EQ(a.weekNumber, b.weekNumber);
    EXPECT_EQ(a.weekDateText, b.weekDateText);
    EXPECT_EQ(a.startingLane, b.startingLane);
    EXPECT_EQ(a.highScores, b.highScores);
    EXPECT_EQ(a.weeklyHighs, b.weeklyHighs);
    for (int t = 1; t <= a.rules.teamCount; ++t) {
        EXPECT_EQ(a.team(t).positions[0], b.team(t).positions[0]) << "team " << t;
        for (int p = 1; p <= a.rules.bowlersPerTeam; ++p)
            EXPECT_EQ(a.team(t).bowler(p), b.team(t).bowler(p)) << "team " << t << " position " << p;
    }
    for (int s = 1; s <= a.rules.substituteCount; ++s) EXPECT_EQ(a.substitute(s), b.substitute(s)) << "sub " << s;
}

// A bowler as a test names him: an average he brings along, entered and
// kept (averageMode 2) or worked out from nine games bowled (mode 1); none
// when 0.
struct BowlerPlan {
    std::string name;
    int sex = 1;  // 1 a man, 2 a woman
    int average = 0;
    bool entered = false;
};

// The few settings a test names; the rest as most leagues have them.
struct LeaguePlan {
    std::string name = "Test League";
    std::string mixed = "N";
    std::string scratch = "N";
    std::string matchPoint = "N";
    float factor = 0.9f;
    int base = 200;  // men's and women's alike
    int pointsPerGame = 1;
    int pointsPerSeries = 1;
    int keep = 0;  // gamesToKeepAverage
    int games = 3;
    // A team's name and its bowlers, in positions 1, 2, ...
    std::vector<std::pair<std::string, std::vector<BowlerPlan>>> teams{};
};

// The league of a plan: every handicap worked out by the league's rule.
inline League buildLeague(const LeaguePlan& plan) {
    League l;
    LeagueRules& r = l.rules;
    r.leagueName = plan.name;
    r.mixedLeague = plan.mixed;
    r.scratchLeague = plan.scratch;
    r.matchPoint = plan.matchPoint;
    r.handicapFactor = plan.factor;
    r.maleBase = r.femaleBase = static_cast<std::int16_t>(plan.base);
    r.pointsPerGame = static_cast<std::int16_t>(plan.pointsPerGame);
    r.pointsPerSeries = static_cast<std::int16_t>(plan.pointsPerSeries);
    r.gamesToKeepAverage = static_cast<std::int16_t>(plan.keep);
    r.gamesPerNight = static_cast<std::int16_t>(plan.games);
    r.teamCount = static_cast<std::int16_t>(plan.teams.size());
    std::size_t most = 0;
    for (const auto& team : plan.teams) most = std::max(most, team.second.size());
    r.bowlersPerTeam = static_cast<std::int16_t>(most);
    for (int t = 1; t <= r.teamCount; ++t) {
        const auto& [teamName, bowlers] = plan.teams[static_cast<std::size_t>(t - 1)];
        l.team(t).name() = teamName;
        for (int b = 1; b <= static_cast<int>(bowlers.size()); ++b) {
            const BowlerPlan& m = bowlers[static_cast<std::size_t>(b - 1)];
            Bowler& w = l.team(t).bowler(b);
            w.name = m.name;
            w.stats[slot::sex] = static_cast<float>(m.sex);
            if (m.entered) {
                w.stats[slot::average] = static_cast<float>(m.average);
                w.stats[slot::averageMode] = 2;
            } else {
                if (m.average > 0) {
                    w.stats[slot::totalPins] = static_cast<float>(9 * m.average);
                    w.stats[slot::gamesBowled] = 9;
                }
                w.stats[slot::averageMode] = 1;
            }
            weekly::updateHandicap(r, w.stats);
        }
    }
    return l;
}

// Four teams of a man and a woman, the Eagles, Hawks, Owls and Ravens:
// Al 180 and Bea 150, Cy 170 and Di 140, Ed 160 and Flo 130, Gus 190 and
// Ida 120. The teams from firstEntered on bring their averages entered,
// the others from nine games bowled.
inline std::vector<std::pair<std::string, std::vector<BowlerPlan>>> fourPairs(int firstEntered) {
    const char* const teams[4] = {"Eagles", "Hawks", "Owls", "Ravens"};
    const std::pair<const char*, int> members[4][2] = {
        {{"Al", 180}, {"Bea", 150}}, {{"Cy", 170}, {"Di", 140}}, {{"Ed", 160}, {"Flo", 130}}, {{"Gus", 190}, {"Ida", 120}}};
    std::vector<std::pair<std::string, std::vector<BowlerPlan>>> out;
    for (int t = 1; t <= 4; ++t) {
        std::vector<BowlerPlan> bowlers;
        for (int b = 0; b < 2; ++b)
            bowlers.push_back({.name = members[t - 1][b].first, .sex = b + 1, .average = members[t - 1][b].second,
                               .entered = t >= firstEntered});
        out.emplace_back(teams[t - 1], bowlers);
    }
    return out;
}

// "Tuesday Trios": the Pin Pals and the Gutter Kings of one bowler each, at
// a week, as the program's own tests of a short night want it: two sheets,
// every other setting as a league file of nothing more holds it. named: the
// bowlers are Ann Able and Cy Cole; else they have no names.
inline League tuesdayTrios(int week, bool named) {
    League l;
    l.rules.leagueName = "Tuesday Trios";
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.weekNumber = static_cast<std::int16_t>(week);
    l.team(1).name() = "Pin Pals";
    l.team(2).name() = "Gutter Kings";
    if (named) {
        l.team(1).bowler(1).name = "Ann Able";
        l.team(2).bowler(1).name = "Cy Cole";
    }
    return l;
}

}  // namespace kegl::testing
