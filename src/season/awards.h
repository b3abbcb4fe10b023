// The season's awards: every bowler's improvement on the average the
// season began with, the honour scores, and the champions (of the season,
// and of each half in a league bowled in halves).
#pragma once

#include <string>
#include <vector>

#include "season/history.h"

namespace kegl::season {

struct AwardRules {
    int honourGame = 250;    // a scratch game of this or more is an honour score
    int honourSeries = 700;  // and a scratch series
    int halves = 0;          // the last week of the first half; 0: not bowled in halves
};

// A bowler's average now against the one the season began with: the
// entered average, or that of the games of the bowler's first three weeks.
struct Improvement {
    int place = 0;
    int bowler = 0;
    float before = 0;
    bool entered = false;
    float now = 0;
};

struct Honour {
    int bowler = 0;
    int week = 0;   // index into Season::weeks
    int game = -1;  // 0..3; -1 for a series
    float score = 0;
};

struct Champion {
    std::string what;  // "The season", "First half (weeks 1 to 17)"
    std::vector<int> teams;  // more than one when tied
    float points = 0;        // won in its weeks
};

struct Awards {
    std::vector<Improvement> improved;  // the largest rise first, every bowler with both averages
    std::vector<Honour> games;          // in the order bowled
    std::vector<Honour> series;
    std::vector<Champion> champions;
};

Awards seasonAwards(const Season& s, const AwardRules& rules);

}  // namespace kegl::season
