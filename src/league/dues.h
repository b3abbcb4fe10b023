// The league's money: the dues rules and every person's ledger, kept in
// whole cents beside the scores. Plain data; the arithmetic is in
// weekly/dues, the file section in league/duesfile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kegl::league {

// Money in whole cents: a float cannot hold a season's totals to the cent.
using Cents = std::int64_t;

struct DuesRules {
    Cents fee = 0;          // a bowler's week: the three parts below together
    Cents lineage = 0;      // to the house
    Cents prizeFund = 0;    // paid out at the season's end
    Cents secretaryFee = 0; // 0 when the league pays its secretary nothing
    bool absentOwes = true;      // a rostered bowler owes a week he misses
    bool substitutePays = true;  // else the team's absent bowler pays for him
    bool operator==(const DuesRules&) const = default;
};

// One person's account. A rostered bowler is known by team and position, a
// substitute by team 0 and his number; the name decides whose the account
// is when the roster changes.
struct DuesAccount {
    std::string name;
    int team = 0;
    int position = 0;
    bool left = false;  // no longer in the league: the balance stays his
    int weeksCharged = 0;
    Cents charged = 0;  // to date, this week's included
    Cents paid = 0;
    Cents weekCharge = 0;
    Cents weekPaid = 0;
    bool operator==(const DuesAccount&) const = default;
};

struct DuesLedger {
    std::vector<DuesAccount> accounts;
    // The parts of everything charged to date, so a change of the fee
    // during the season leaves the weeks before as they were charged.
    Cents lineageCharged = 0;
    Cents prizeCharged = 0;
    Cents secretaryCharged = 0;
    Cents housePaid = 0;      // lineage paid to the house to date
    Cents weekHousePaid = 0;  // of it, this week
    bool operator==(const DuesLedger&) const = default;
};

// What a league keeps of its money; nothing at all until rules are set.
struct Dues {
    std::optional<DuesRules> rules;
    DuesLedger ledger;
    bool operator==(const Dues&) const = default;
};

}  // namespace kegl::league
