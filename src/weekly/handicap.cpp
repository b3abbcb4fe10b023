/*
 * Works out a bowler's average and then the handicap, writing both back into the bowler's slots.
 * Both updateHandicap lookups end in the rule on one record, and that ends in handicapFromAverage,
 * which reads the average slot, so the average must be stored first. Numbers out of range change
 * nothing.
 */
#include "weekly/handicap.h"

#include <cmath>

namespace kegl::weekly {

using namespace league;

// 50 pins at a single-precision factor of 0.9 come to just under 45 and still give 45.
double truncateRule(double value) { return std::trunc(value + 0.001); }

void handicapFromAverage(const LeagueRules& rules, Slots& s) {
    const bool woman = isWoman(s);
    const double base = woman ? rules.femaleBase : rules.maleBase;
    const double average = s[slot::average];
    // The factor as it is stored, in single precision.
    double handicap = truncateRule((base - average) * static_cast<double>(rules.handicapFactor));
    // Without an average the formula would give a handicap on the full base.
    if (handicap < rules.minHandicap || average == 0) handicap = rules.minHandicap;
    const double limit = woman ? rules.maxHandicapFemale : rules.maxHandicapMale;
    if (handicap > limit) handicap = limit;
    s[slot::newHandicap] = static_cast<float>(handicap);
}

void updateHandicap(const LeagueRules& rules, Slots& s) {
    // Mode 2 holds the average as it stands; a limit of 0 never ends it here.
    if (rules.gamesToKeepAverage > 0 && s[slot::gamesBowled] >= rules.gamesToKeepAverage) s[slot::averageMode] = 1;
    if (s[slot::averageMode] != 2 && s[slot::gamesBowled] != 0)
        s[slot::average] = static_cast<float>(
            truncateRule(static_cast<double>(s[slot::totalPins]) / static_cast<double>(s[slot::gamesBowled])));
    handicapFromAverage(rules, s);
}

void updateHandicap(League& league, int team, int position) {
    if (team < 1 || team > kMaxTeams || position < 1 || position > kMaxBowlers) return;
    updateHandicap(league.rules, league.team(team).bowler(position).stats);
}

void updateHandicap(League& league, int substitute) {
    if (substitute < 1 || substitute > kMaxSubstitutes) return;
    updateHandicap(league.rules, league.substitute(substitute).stats);
}

}  // namespace kegl::weekly
