/*
 * Clears scores in place, within the league's counts capped at the array capacities; teams and
 * bowlers beyond those counts keep their figures.
 */
#include "league/reset.h"

namespace kegl::league {

void zeroScores(League& league) {
    for (int t = 1; t <= league.rules.teamCount && t <= kMaxTeams; ++t) {
        Team& team = league.team(t);
        team.teamStats().fill(0);
        for (int b = 1; b <= league.rules.bowlersPerTeam && b <= kMaxBowlers; ++b) {
            Slots& s = team.bowler(b).stats;
            // Clears by exception: a slot not named here is zeroed, so one that must outlive a
            // season has to be added to the condition.
            for (int i = 0; i < kSlots; ++i)
                if (i != slot::average && i != slot::sex && i != slot::averageMode) s[i] = 0;
        }
    }
    // Unlike rostered bowlers, substitutes lose their averages too.
    for (int i = 1; i <= league.rules.substituteCount && i <= kMaxSubstitutes; ++i)
        league.substitute(i).stats.fill(0);
    league.substituteLines.clear();
    // A new season's books: the dues rules stay, the ledger starts again.
    league.dues.ledger = {};
    for (int i = 1; i <= kHighScores; ++i) league.highScores[i] = Record{};
    for (StandingsRow& row : league.standings) row = StandingsRow{};
}

void zeroTeamStandings(League& league) {
    for (int t = 1; t <= league.rules.teamCount && t <= kMaxTeams; ++t) league.team(t).teamStats().fill(0);
}

}  // namespace kegl::league
