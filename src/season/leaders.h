// The season's leaders, from the bowlers' weeks: the most improved
// averages, the high games and series, and who bowled the most games over
// the average.
#pragma once

#include <optional>
#include <vector>

#include "season/history.h"

namespace kegl::season {

constexpr int kLeaders = 5;           // the places of each list
constexpr int kImprovedMinGames = 9;  // games a bowler needs to count as improved

struct Improvement {
    int bowler = 0;
    float first = 0;  // the first average of the season
    float now = 0;
};

struct HighScore {
    int bowler = 0;
    int week = 0;  // index into Season::weeks
    float score = 0;
};

struct OverAverage {
    int bowler = 0;
    int games = 0;  // games over the average in force that night
};

struct Leaders {
    std::vector<Improvement> improved;  // the largest rise first
    std::vector<HighScore> games;       // a bowler's best game once
    std::vector<HighScore> series;
    std::vector<OverAverage> overAverage;
};

// The average a bowler stood on when bowling its entry-th week: the average
// after the week before, or the entered average kept through the night;
// none when the week is the bowler's first and its average was worked out.
std::optional<float> averageInForce(const SeasonBowler& b, std::size_t entry);

// Each list up to kLeaders long. Ties go to the earlier week, then the
// bowler shown first.
Leaders seasonLeaders(const Season& s);

}  // namespace kegl::season
