// A small league that keeps dues, three nights into its season: charged by
// the night's arithmetic, paid as a treasurer records it. Someone pays
// ahead, someone falls behind, a bowler is replaced, substitutes bowl.
#pragma once

#include <string>
#include <vector>

#include "league/league.h"
#include "weekly/dues.h"

namespace kegl::testing {

inline league::League duesLeague() {
    using namespace league;
    League l;
    LeagueRules& r = l.rules;
    r.leagueName = "Tuesday Trios";
    r.leaguePresident = "Ann Lee";
    r.leagueSecretary = "Cy Oakes";
    r.association = "USBC";
    r.mixedLeague = "N";
    r.scratchLeague = "N";
    r.teamCount = 3;  // no lane schedule is made for an odd count: no lane lines
    r.bowlersPerTeam = 3;
    r.substituteCount = 2;
    r.gamesPerNight = 3;
    const char* const teams[3] = {"Pin Pals", "Split Ends", "Gutter \x81"};  // ü in code page 437
    const char* const names[3][3] = {{"Ann Lee", "Bob Ray", "Cy Oakes"},
                                     {"Di Moss", "Ed Park", "BLIND"},
                                     {"Flo Hart", "Gus Vine", "Hal Ott"}};
    for (int t = 1; t <= 3; ++t) {
        l.team(t).name() = teams[t - 1];
        for (int b = 1; b <= 3; ++b) l.team(t).bowler(b).name = names[t - 1][b - 1];
    }
    l.substitute(1).name = "Sam Sub";
    l.substitute(2).name = "Sue Sub";
    l.dues.rules = DuesRules{.fee = 1600, .lineage = 1050, .prizeFund = 500, .secretaryFee = 50,
                             .absentOwes = true, .substitutePays = false};

    // Week by week: who missed it (team, position), who bowled for whom,
    // what each paid and what went to the house.
    struct Week {
        std::vector<std::pair<int, int>> absent;
        std::vector<weekly::SheetAttendance> sheets;
        std::vector<std::pair<std::string, Cents>> paid;
        Cents house;
    };
    const Week weeks[3] = {
        {{{1, 2}},
         {{1, {1}}},
         {{"Ann Lee", 3200}, {"Bob Ray", 1600}, {"Cy Oakes", 1600}, {"Di Moss", 1600}, {"Ed Park", 1000},
          {"Flo Hart", 1600}, {"Gus Vine", 1600}, {"Hal Ott", 1600}},
         9450},
        {{{3, 3}},
         {{3, {2}}, {2, {1}}},  // Sam bowls for the Split Ends, where no one was absent
         {{"Bob Ray", 1600}, {"Cy Oakes", 1600}, {"Di Moss", 1600}, {"Flo Hart", 3200}, {"Gus Vine", 1600},
          {"Sam Sub", 1600}},
         0},
        {{},
         {},
         {{"Ann Lee", 1600}, {"Bob Ray", 1600}, {"Cy Oakes", 2000}, {"Di Moss", 1600}, {"Gus Vine", 1600},
          {"Ivy Nash", 1600}, {"Flo Hart", -1600}},
         18900},
    };
    for (int w = 1; w <= 3; ++w) {
        const Week& week = weeks[w - 1];
        if (w == 3) l.team(3).bowler(3).name = "Ivy Nash";  // Hal left the league after week 2
        weekly::beginDuesWeek(l.dues.ledger);
        for (int t = 1; t <= 3; ++t)
            for (int b = 1; b <= 3; ++b) l.team(t).bowler(b).stats[slot::gameScore1] = 150;
        for (const auto& [t, b] : week.absent) l.team(t).bowler(b).stats[slot::gameScore1] = 0;
        weekly::chargeNight(l, week.sheets);
        for (const auto& [name, amount] : week.paid)
            for (DuesAccount& a : l.dues.ledger.accounts)
                if (a.name == name) weekly::setWeekPayment(a, amount);
        weekly::setWeekHousePayment(l.dues.ledger, week.house);
        l.weekNumber = static_cast<std::int16_t>(w);
    }
    l.weekDateText = "October 14  2026";
    return l;
}

}  // namespace kegl::testing
