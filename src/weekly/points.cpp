#include "weekly/points.h"

#include <algorithm>

namespace kegl::weekly {

using namespace league;

namespace {

struct Points {
    float a = 0, b = 0;
};

// One side of a game-by-game comparison: a row's scores and its handicap of
// each game.
struct Side {
    const Slots& row;
    bool teamRow;
    float value(int game) const {
        const float handicap = teamRow ? row[teamSlot::gameHandicap1 + game - 1] : row[slot::weekHandicap];
        return row[slot::gameScore1 + game - 1] + handicap;
    }
};

void compareGames(const Side& a, const Side& b, int games, float perGame, Points& points) {
    for (int g = 1; g <= games; ++g) {
        const float va = a.value(g), vb = b.value(g);
        if (va > vb) {
            points.a += perGame;
        } else if (vb > va) {
            points.b += perGame;
        } else {
            points.a += perGame / 2;
            points.b += perGame / 2;
        }
    }
}

bool validTeam(const League& league, int t) { return t >= 1 && t <= std::min<int>(league.rules.teamCount, kMaxTeams); }

// The position that bowled line n of team t. The table is only filled for
// the teams whose lineup was picked tonight; an unset or damaged entry
// stands for the line's own position, as a lineup starts out.
int linePosition(const League& league, int t, int line) {
    const int position = league.lineups[t][line];
    return position >= 1 && position <= kMaxBowlers ? position : line;
}

void scorePair(League& league, int ta, int tb) {
    const LeagueRules& rules = league.rules;
    Slots& rowA = league.team(ta).teamStats();
    Slots& rowB = league.team(tb).teamStats();
    if (rowA[teamSlot::weekSeries] + rowB[teamSlot::weekSeries] == 0) return;  // the pair did not bowl

    const int games = std::clamp<int>(rules.gamesPerNight, 0, 4);
    rowA[teamSlot::gamesBowled] += static_cast<float>(rules.gamesPerNight);
    rowB[teamSlot::gamesBowled] += static_cast<float>(rules.gamesPerNight);

    Points points;
    const Side teamA{rowA, true}, teamB{rowB, true};
    if (rules.matchPoint != "Y") {
        compareGames(teamA, teamB, games, rules.pointsPerGame, points);
    } else {
        const int lines = std::clamp<int>(rules.bowlersPerTeam, 0, kMaxBowlers);
        for (int n = 1; n <= lines; ++n) {
            const Side bowlerA{league.team(ta).bowler(linePosition(league, ta, n)).stats, false};
            const Side bowlerB{league.team(tb).bowler(linePosition(league, tb, n)).stats, false};
            compareGames(bowlerA, bowlerB, games, rules.individualPoints, points);
        }
        if (rules.individualPoints > 0) compareGames(teamA, teamB, games, rules.pointsPerGame, points);
    }
    rowA[teamSlot::pointsWon] += points.a;
    rowB[teamSlot::pointsWon] += points.b;

    if (rules.pointsPerSeries > 0) {
        const float seriesA = rowA[teamSlot::weekSeries] + rowA[teamSlot::seriesHandicap];
        const float seriesB = rowB[teamSlot::weekSeries] + rowB[teamSlot::seriesHandicap];
        const float perSeries = rules.pointsPerSeries;
        if (seriesA > seriesB) {
            rowA[teamSlot::pointsWon] += perSeries;
        } else if (seriesB > seriesA) {
            rowB[teamSlot::pointsWon] += perSeries;
        } else {
            rowA[teamSlot::pointsWon] += perSeries / 2;
            rowB[teamSlot::pointsWon] += perSeries / 2;
        }
    }
}

}  // namespace

void scoreMatches(League& league) {
    const int pairs = std::clamp<int>(league.rules.teamCount, 0, kMaxTeams) / 2;
    for (int k = 1; k <= pairs; ++k) {
        const int ta = league.laneTable[2 * k - 1], tb = league.laneTable[2 * k];
        // A lane table that was never filled names no teams; skip such a pair
        // rather than score a row outside the league.
        if (!validTeam(league, ta) || !validTeam(league, tb)) continue;
        scorePair(league, ta, tb);
    }
}

}  // namespace kegl::weekly
