// The charts of the season as drawings (season/drawing): an SVG image for a
// web page, a PDF page for the book. A bowler's chart shows the games and
// the running average across the weeks; a team's its place and its points.
#pragma once

#include <vector>

#include "season/drawing.h"
#include "season/history.h"

namespace kegl::season {

// Sizes of the web pages' images, in pixels.
constexpr double kChartWidth = 640;
constexpr double kBowlerChartHeight = 240;
constexpr double kTeamChartHeight = 300;

constexpr Colour kGameColour{0.12, 0.47, 0.71};
constexpr Colour kAbsentColour{0.55, 0.55, 0.55};
constexpr Colour kAverageColour{0.90, 0.33, 0.05};
constexpr Colour kPlaceColour{0.12, 0.47, 0.71};
constexpr Colour kPointsColour{0.17, 0.63, 0.17};

// The places a team's chart marks: every place up to kEveryPlace teams;
// above that the first and the multiples of an even step, no more marks
// than kEveryPlace and none crowding the first.
constexpr int kEveryPlace = 12;
std::vector<int> placeTicks(int teams);

// Each from (0, 0) to (width, height), in units of which a chart
// kChartWidth wide gives its labels the room they need.
Drawing bowlerChart(const Season& s, const SeasonBowler& b, double width, double height);
Drawing teamChart(const Season& s, const SeasonTeam& t, double width, double height);

}  // namespace kegl::season
