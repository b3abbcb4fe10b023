/*
 * Adds one team's night to the season figures held in the League. updateSeasonStatistics fills the
 * team row, takes each position on the sheet through its own totals and highs, then compares the
 * team's highs. Outside a scratch league totalSheet must have run before, as it writes the team
 * handicaps read here. Totals are added to, not worked out afresh, so a second call with the same
 * sheet counts its pins twice.
 */
#include "weekly/seasonstats.h"

#include "weekly/handicap.h"

namespace kegl::weekly {

using namespace league;

namespace {

// Strictly greater: on equal values the earlier holder keeps the record.
void challenge(League& league, int record, const std::string& name, float value) {
    Record& r = league.weeklyHighs[record];
    // Once clearWeeklyHighValues has zeroed the values, a result of 0 or below, such as a game
    // under average, takes no record.
    if (value > r.value) {
        r.name = name;
        r.value = value;
    }
}

void updateTeamRow(League& league, const AcceptedSheet& sheet) {
    Slots& row = league.team(sheet.team).teamStats();
    float series = 0;
    for (int g = 1; g <= 4; ++g) {
        // The totals are sums of absolute values: an absent bowler's -140 gives the team 140,
        // while updatePosition leaves it out of his own series.
        row[teamSlot::gameScore1 + g - 1] = sheet.totals.scratch[g];
        series += sheet.totals.scratch[g];
    }
    row[teamSlot::weekSeries] = series;
}

void updatePosition(League& league, int team, int b, const SubstitutionList& subs) {
    const LeagueRules& r = league.rules;
    Bowler& bowler = league.team(team).bowler(b);
    Slots& s = bowler.stats;
    const bool rostered = b <= r.bowlersPerTeam;
    const bool woman = isWoman(s);
    const float average = s[slot::average];  // from before this night
    const float handicap = s[slot::weekHandicap];
    float series = 0;
    int games = 0;
    for (int g = 1; g <= r.gamesPerNight && g <= 4; ++g) {
        const float v = s[slot::gameScore1 + g - 1];
        if (v > 0) {
            series += v;
            ++games;
            s[slot::gamesBowled] += 1;
        }
        if (rostered) {
            challenge(league, woman ? weeklyHigh::womenHandicapGame : weeklyHigh::menHandicapGame, bowler.name,
                      v + handicap);
            challenge(league, woman ? weeklyHigh::womenGameOverAverage : weeklyHigh::menGameOverAverage,
                      bowler.name, v - average);
            if (v > s[slot::highGame]) s[slot::highGame] = v;
        }
    }
    s[slot::weekSeries] = series;
    s[slot::totalPins] += series;
    if (series > s[slot::highSeries]) s[slot::highSeries] = series;
    if (rostered) {
        // Only games above 0 bring handicap: 20 with games of 150, 0 and 160 gives 310 + 40 = 350.
        const float handicapSum = handicap * static_cast<float>(games);
        challenge(league, woman ? weeklyHigh::womenHandicapSeries : weeklyHigh::menHandicapSeries, bowler.name,
                  series + handicapSum);
        // Three games' worth of average, in four-game leagues too.
        challenge(league, woman ? weeklyHigh::womenSeriesOverAverage : weeklyHigh::menSeriesOverAverage,
                  bowler.name, series - 3 * average);
    }
    // Comes after the night's pins and games are in the totals, and before the copy below, which
    // takes along whatever it changes.
    updateHandicap(league, team, b);
    if (!rostered) {
        const int k = b - r.bowlersPerTeam;
        const int number = k >= 1 && k <= kMaxBowlers ? subs[k] : 0;
        if (number >= 1 && number <= kMaxSubstitutes) league.substitute(number) = bowler;
    }
}

void updateTeamHighs(League& league, int team) {
    const LeagueRules& r = league.rules;
    Slots& row = league.team(team).teamStats();
    const bool withHandicap = r.scratchLeague != "P";
    for (int g = 1; g <= r.gamesPerNight && g <= 4; ++g) {
        float value = row[teamSlot::gameScore1 + g - 1];
        if (withHandicap) value += row[teamSlot::gameHandicap1 + g - 1];
        if (value > row[teamSlot::highGame]) row[teamSlot::highGame] = value;
    }
    float series = row[teamSlot::weekSeries];
    if (withHandicap) series += row[teamSlot::seriesHandicap];
    if (series > row[teamSlot::highSeries]) row[teamSlot::highSeries] = series;
}

}  // namespace

void updateSeasonStatistics(League& league, const AcceptedSheet& sheet) {
    const int t = sheet.team;
    if (t < 1 || t > kMaxTeams) return;
    // A forfeit leaves the team row's scores and pin totals alone and bypasses the no-pin return,
    // so its bowlers are still counted.
    if (!sheet.forfeit) {
        updateTeamRow(league, sheet);
        Slots& row = league.team(t).teamStats();
        // A team without a pin did not bowl: nothing else changes.
        if (row[teamSlot::weekSeries] == 0) return;
        row[teamSlot::pinsWithHandicap] += row[teamSlot::weekSeries] + row[teamSlot::seriesHandicap];
        row[teamSlot::pinsScratch] += row[teamSlot::weekSeries];
    }
    const int last = league.rules.bowlersPerTeam + sheet.substitutes;
    for (int b = 1; b <= last && b <= kMaxBowlers; ++b) updatePosition(league, t, b, sheet.substitutionList);
    updateTeamHighs(league, t);
}

}  // namespace kegl::weekly
