// The handicap rule: a bowler's average and the handicap carried into the
// next league night, from the season totals and the league rules.
#pragma once

#include "league/league.h"

namespace kegl::weekly {

// The whole rule on one record: the end of the keep period, the average,
// then the handicap from it.
void updateHandicap(const league::LeagueRules& rules, league::Slots& stats);
// For a rostered bowler (or the copy of a substitute in a team position).
void updateHandicap(league::League& league, int team, int position);
// For a substitute of the list; number 0 means none is selected.
void updateHandicap(league::League& league, int substitute);
// Only the handicap, from the average already in the record (an average
// just typed in).
void handicapFromAverage(const league::LeagueRules& rules, league::Slots& stats);

// Drops the fraction toward zero after adding 0.001, so exact results do
// not land a hair below the whole number.
double truncateRule(double value);

}  // namespace kegl::weekly
