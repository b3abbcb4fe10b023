// A week's lane pairs scored again from the week file's team rows, as the
// league night scored them: game by game and on the series with handicap,
// and line by line in a match-point league. The file does not keep which
// pairs bowled; the lane schedule's line gives them, and the points the
// file holds tell whether that was the night's order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "league/league.h"

namespace kegl::season {

constexpr int kGameSlots = 4;

// One side of a lane pair's match.
struct MatchSide {
    int team = 0;
    std::array<float, kGameSlots> scratch{};
    std::array<float, kGameSlots> withHandicap{};
    float series = 0, handicapSeries = 0;
    float gamePoints = 0, seriesPoints = 0;
    float points() const { return gamePoints + seriesPoints; }
};

// A line of a match-point league's match: position `line` of each team.
struct MatchUp {
    int line = 0;
    std::array<std::string, 2> names;
    std::array<std::array<float, kGameSlots>, 2> withHandicap{};
    std::array<float, 2> points{};
};

// A lane pair of a week: its lanes, its two teams, and what each won.
struct Match {
    int firstLane = 0;  // and the one after it
    std::array<MatchSide, 2> sides;
    bool bowled = true;  // false: neither team bowled, no points
    std::vector<MatchUp> matchUps;
};

// Lane position -> team (entry 0 unused), for positions 1..teamCount.
std::vector<Match> scoreWeek(const league::League& lg, const std::vector<int>& laneOrder);

}  // namespace kegl::season
