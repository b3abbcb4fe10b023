/*
 * Carries a bowling line's week through its slots: cleared for the new week, given a starting
 * handicap, summed once its games are in, then added into the team's totals. The slots are the
 * shared state, so order matters. The reset has to come before a line starts, since a leftover
 * series blocks the new handicap, and a line must be finished before the sheet is totalled, since
 * finishing can zero the handicap that the totals add.
 */
#include "weekly/sheetmath.h"

#include <cmath>

namespace kegl::weekly {

using namespace league;

namespace {

constexpr int kWeekSlots = 5;  // the four games and the week's series

void clearWeek(Slots& s) {
    for (int i = 0; i < kWeekSlots; ++i) s[i] = 0;
}

}  // namespace

void resetWeek(League& league, bool keepLastWeek) {
    if (keepLastWeek) return;
    for (int t = 1; t <= league.rules.teamCount && t <= kMaxTeams; ++t) {
        Team& team = league.team(t);
        if (isBlind(team.name())) continue;
        for (Bowler& b : team.positions)
            if (!isBlind(b.name)) clearWeek(b.stats);
    }
    for (int s = 1; s <= league.rules.substituteCount && s <= kMaxSubstitutes; ++s)
        clearWeek(league.substitute(s).stats);
    league.substituteLines.clear();
}

void clearWeeklyHighValues(League& league) {
    for (int i = 1; i <= kWeeklyHighs; ++i) league.weeklyHighs[i].value = 0;
}

void startLine(Slots& s, bool replay) {
    if (replay) {
        // A lone absent score of -150 leaves weekSeries at 0, so the series test below would miss
        // it; a nonzero game of either sign keeps the old handicap.
        for (int g = 0; g < 4; ++g)
            if (s[slot::gameScore1 + g] != 0) return;
    }
    if (s[slot::weekSeries] == 0) s[slot::weekHandicap] = s[slot::newHandicap];
}

float finishLine(const LeagueRules& rules, Slots& s, bool editPass) {
    float series = 0, pins = 0;
    for (int g = 0; g < 4; ++g) {
        const float v = s[slot::gameScore1 + g];
        // Games of 180, -150 and 200 give a series of 380 but 530 pins.
        if (v > 0) series += v;
        pins += std::fabs(v);
    }
    s[slot::weekSeries] = series;
    if (editPass && pins == 0 && rules.scratchLeague != "Y") s[slot::weekHandicap] = 0;
    return pins;
}

SheetTotals totalSheet(League& league, int team, const std::vector<int>& linePositions) {
    SheetTotals t;
    Team& tm = league.team(team);
    for (int b : linePositions) {
        if (b < 1 || b > kMaxBowlers) continue;
        const Slots& s = tm.bowler(b).stats;
        for (int g = 1; g <= 4; ++g) {
            const float v = s[slot::gameScore1 + g - 1];
            t.scratch[g] += std::fabs(v);
            // With handicaps 20 and 35, and no score on the second line in game 2, game 1 gets 55
            // and game 2 gets 20.
            if (v != 0) t.handicap[g] += s[slot::weekHandicap];
        }
    }
    for (int g = 1; g <= 4; ++g) t.scratch[5] += t.scratch[g];
    if (league.rules.scratchLeague == "Y") {
        // Clears only the returned handicaps; the team row keeps what it held.
        t.handicap = {};
        return t;
    }
    Slots& row = tm.teamStats();
    for (int g = 1; g <= 4; ++g) {
        row[teamSlot::gameHandicap1 + g - 1] = t.handicap[g];
        t.handicap[5] += t.handicap[g];
    }
    row[teamSlot::seriesHandicap] = t.handicap[5];
    return t;
}

}  // namespace kegl::weekly
