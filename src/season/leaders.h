// The season's leaders, from the bowlers' weeks: the high averages, games
// and series, scratch and with handicap, apart for men and women in a mixed
// league as the league's high-score table keeps them; and who bowled the
// most games over the average. Ties share a place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "season/history.h"

namespace kegl::season {

constexpr int kLeaders = 5;            // the places of each list
constexpr int kLeaderMinGames = 9;     // games a bowler needs for the averages' lists

enum class LeaderKind { Average, Game, Series };

struct LeaderEntry {
    int place = 0;  // 1 for the first; tied values share one
    int bowler = 0;
    int week = -1;  // index into Season::weeks; -1 for an average
    float value = 0;
};

struct LeaderList {
    std::string group;  // "Men", "Women", or empty in a league that is not mixed
    LeaderKind kind = LeaderKind::Game;
    bool handicap = false;
    std::vector<LeaderEntry> entries;

    // "Women: high game, with handicap".
    std::string title() const;
};

struct OverAverage {
    int place = 0;
    int bowler = 0;
    int games = 0;  // games over the average in force that night
};

struct Leaders {
    std::vector<LeaderList> lists;  // by group, then average, game, series, scratch before handicap
    std::vector<OverAverage> overAverage;
};

// The average a bowler stood on when bowling its entry-th line: the average
// after the week before, or the entered average kept through the night;
// none when the week is the bowler's first and its average was worked out.
std::optional<float> averageInForce(const SeasonBowler& b, std::size_t entry);

// Places up to kLeaders, every bowler tied on the last of them included.
// Of equal values the earlier week, then the bowler shown first, is listed
// first.
Leaders seasonLeaders(const Season& s);

// Places for values in the order listed, higher first: a value equal to
// the one before it shares its place.
std::vector<int> sharedPlaces(const std::vector<float>& values);

}  // namespace kegl::season
