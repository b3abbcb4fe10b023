/*
 * Rebuilds the matches of one week from the league's rows and a lane order. scoreWeek pairs
 * neighbouring lane positions, fills both sides from the team rows, then adds up points: line by
 * line through matchUp in a match-point league, by team game, and on the series. All of these go
 * through award, so a tie is halved everywhere. The league is only read.
 */
#include "season/matches.h"

#include <algorithm>

namespace kegl::season {

namespace {

namespace ts = league::teamSlot;
namespace bs = league::slot;

// Who of two values wins ppg, a tie halved.
void award(float a, float b, float ppg, float& pa, float& pb) {
    // Points are added to what pa and pb already hold, so calls accumulate; at 1 point a game, a
    // tie gives each side 0.5.
    if (a > b) pa += ppg;
    else if (b > a) pb += ppg;
    else pa += ppg / 2, pb += ppg / 2;
}

// A line of a match-point league stands for its own position: the week
// file keeps no lineup.
MatchUp matchUp(const league::League& lg, int ta, int tb, int line, int games) {
    MatchUp m;
    m.line = line;
    const league::Bowler* rows[2] = {&lg.team(ta).bowler(line), &lg.team(tb).bowler(line)};
    for (int side = 0; side < 2; ++side) {
        m.names[static_cast<std::size_t>(side)] = rows[side]->name;
        // The same week handicap goes on each game: 180 with 20 makes 200 and beats 190 with 5,
        // which makes 195.
        for (int g = 0; g < games; ++g)
            m.withHandicap[static_cast<std::size_t>(side)][static_cast<std::size_t>(g)] =
                rows[side]->stats[static_cast<std::size_t>(bs::gameScore1 + g)] + rows[side]->stats[bs::weekHandicap];
    }
    for (int g = 0; g < games; ++g)
        award(m.withHandicap[0][static_cast<std::size_t>(g)], m.withHandicap[1][static_cast<std::size_t>(g)],
              lg.rules.individualPoints, m.points[0], m.points[1]);
    return m;
}

}  // namespace

std::vector<Match> scoreWeek(const league::League& lg, const std::vector<int>& laneOrder) {
    const league::LeagueRules& r = lg.rules;
    // The score arrays hold kGameSlots games, so a larger number in the rules must not reach the
    // loops.
    const int games = std::clamp<int>(r.gamesPerNight, 0, kGameSlots);
    std::vector<Match> out;
    // Pair k takes positions 2k-1 and 2k, so pair 3 is positions 5 and 6, on lanes 5 and 6 when
    // the starting lane is 1. A last position without a partner yields no match.
    for (int k = 1; 2 * k < static_cast<int>(laneOrder.size()); ++k) {
        Match m;
        m.firstLane = lg.startingLane + 2 * (k - 1);
        const int teams[2] = {laneOrder[static_cast<std::size_t>(2 * k - 1)], laneOrder[static_cast<std::size_t>(2 * k)]};
        for (int side = 0; side < 2; ++side) {
            MatchSide& ms = m.sides[static_cast<std::size_t>(side)];
            ms.team = teams[side];
            const league::Slots& row = lg.team(ms.team).teamStats();
            for (int g = 0; g < games; ++g) {
                ms.scratch[static_cast<std::size_t>(g)] = row[static_cast<std::size_t>(ts::gameScore1 + g)];
                ms.withHandicap[static_cast<std::size_t>(g)] =
                    row[static_cast<std::size_t>(ts::gameScore1 + g)] + row[static_cast<std::size_t>(ts::gameHandicap1 + g)];
            }
            ms.series = row[ts::weekSeries];
            ms.handicapSeries = row[ts::weekSeries] + row[ts::seriesHandicap];
        }
        MatchSide &a = m.sides[0], &b = m.sides[1];
        // One side with a series is enough for the match to be scored; when both are 0 it is still
        // listed, without points.
        m.bowled = a.series + b.series != 0;
        if (m.bowled) {
            // In a match-point league with individualPoints at 0 neither the lines nor the team
            // games give points, which leaves the series.
            const bool teamGames = r.matchPoint != "Y" || r.individualPoints > 0;
            if (r.matchPoint == "Y")
                for (int line = 1; line <= std::clamp<int>(r.bowlersPerTeam, 0, league::kMaxBowlers); ++line) {
                    // The points of the lines go into the same gamePoints as the team games.
                    m.matchUps.push_back(matchUp(lg, a.team, b.team, line, games));
                    a.gamePoints += m.matchUps.back().points[0];
                    b.gamePoints += m.matchUps.back().points[1];
                }
            if (teamGames)
                for (int g = 0; g < games; ++g)
                    award(a.withHandicap[static_cast<std::size_t>(g)], b.withHandicap[static_cast<std::size_t>(g)],
                          r.pointsPerGame, a.gamePoints, b.gamePoints);
            if (r.pointsPerSeries > 0) award(a.handicapSeries, b.handicapSeries, r.pointsPerSeries, a.seriesPoints, b.seriesPoints);
        }
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace kegl::season
