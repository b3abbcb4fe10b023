/*
 * Places the night's team and bowler results among the three best of each group, moving lower
 * records down to make room. updateHighScores walks the lane table once for the teams and again
 * for their bowlers; offerTeam and offerBowler turn slots into values, and offerHighScore alone
 * changes the records. The table is not cleared first, so results are weighed against the records
 * already in it.
 */
#include "weekly/highscoretable.h"

#include <algorithm>

namespace kegl::weekly {

using namespace league;

void offerHighScore(League& league, int group, float value, const std::string& holder) {
    // A group is three records in a row, so its third must lie inside the table too.
    if (group < 1 || group + 2 > kHighScores) return;
    Record& first = league.highScores[group];
    Record& second = league.highScores[group + 1];
    Record& third = league.highScores[group + 2];
    const bool holdsFirst = holder == first.name;
    const bool holdsSecond = !holdsFirst && holder == second.name;
    // The holder of third place counts as a newcomer. Each branch that takes a newcomer overwrites
    // third, so the old entry goes and the name does not stand twice.
    const bool newcomer = !holdsFirst && !holdsSecond;

    if (value < third.value) return;
    if (value > first.value) {
        if (holdsFirst) {
            first.value = value;
        } else {
            // With 200, 190 and 180 held, a newcomer's 210 leaves 210, 200, 190. When the holder
            // of second climbs, third stays, because only the two upper records trade places.
            if (newcomer) third = second;
            second = first;
            first = {holder, value};
        }
    } else if (value == first.value) {
        // The holder of second who ties stays second with the higher value; only a newcomer goes
        // ahead on a tie.
        if (holdsSecond) {
            second.value = value;
        } else if (newcomer) {
            third = second;
            second = first;
            first.name = holder;
        }
    } else if (value > second.value) {
        if (holdsSecond) {
            second.value = value;
        } else if (newcomer) {
            third = second;
            second = {holder, value};
        }
    } else if (value == second.value) {
        if (newcomer) {
            third = second;
            second.name = holder;
        }
    } else if (newcomer) {  // from the third value up to the second
        third = {holder, value};
    }
}

namespace {

using namespace highScoreGroup;

void offerTeam(League& league, const Team& team, bool handicapGroups) {
    const Slots& row = team.teamStats();
    const std::string& name = team.name();
    for (int g = 0; g < 4; ++g) offerHighScore(league, teamScratchGame, row[teamSlot::gameScore1 + g], name);
    if (handicapGroups)
        for (int g = 0; g < 4; ++g)
            offerHighScore(league, teamHandicapGame, row[teamSlot::gameScore1 + g] + row[teamSlot::gameHandicap1 + g],
                           name);
    offerHighScore(league, teamScratchSeries, row[teamSlot::weekSeries], name);
    if (handicapGroups)
        offerHighScore(league, teamHandicapSeries, row[teamSlot::weekSeries] + row[teamSlot::seriesHandicap], name);
}

void offerBowler(League& league, Bowler& bowler, bool handicapGroups) {
    Slots& s = bowler.stats;
    // Set before the handicap series below reads it, and in a scratch league too: 3 games at 20
    // give 60.
    s[slot::seriesHandicapWork] = static_cast<float>(league.rules.gamesPerNight) * s[slot::weekHandicap];
    // A woman's scratch games in a mixed league go to the group at 13 + 12 = 25.
    const int offset = league.rules.mixedLeague == "Y" && isWoman(s) ? womenOffset : 0;
    const std::string& name = bowler.name;
    for (int g = 0; g < 4; ++g) offerHighScore(league, bowlerScratchGame + offset, s[slot::gameScore1 + g], name);
    if (handicapGroups)
        for (int g = 0; g < 4; ++g)
            offerHighScore(league, bowlerHandicapGame + offset, s[slot::gameScore1 + g] + s[slot::weekHandicap], name);
    offerHighScore(league, bowlerScratchSeries + offset, s[slot::weekSeries], name);
    if (handicapGroups)
        offerHighScore(league, bowlerHandicapSeries + offset, s[slot::weekSeries] + s[slot::seriesHandicapWork], name);
}

}  // namespace

void updateHighScores(League& league) {
    // The clamps keep the loops inside the fixed tables whatever the rules hold.
    const int teams = std::clamp<int>(league.rules.teamCount, 0, kMaxTeams);
    const int bowlers = std::clamp<int>(league.rules.bowlersPerTeam, 0, kMaxBowlers);
    const bool handicapGroups = league.rules.scratchLeague != "Y";
    // A lane position naming no team of the league is passed over.
    auto teamAt = [&](int p) {
        const int t = league.laneTable[p];
        return t >= 1 && t <= teams ? t : 0;
    };
    for (int p = 1; p <= teams; ++p)
        if (const int t = teamAt(p)) offerTeam(league, league.team(t), handicapGroups);
    for (int p = 1; p <= teams; ++p)
        if (const int t = teamAt(p))
            for (int b = 1; b <= bowlers; ++b) offerBowler(league, league.team(t).bowler(b), handicapGroups);
}

}  // namespace kegl::weekly
