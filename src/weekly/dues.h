// The arithmetic of the dues: what each person is charged for a league
// night under the league's rules, payments, balances and the league's
// totals. Whole cents throughout; nothing here draws or reads keys.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "league/league.h"

namespace kegl::weekly {

using league::Cents;
using league::DuesAccount;
using league::DuesLedger;
using league::DuesRules;

// Why the rules cannot stand (a part below 0 or above 9,999.99, the parts
// not adding up to the fee); empty when they can.
std::string duesRulesFault(const DuesRules& rules);

// One team's sheet of the night: the substitutes who bowled on it, in the
// order of its lines (one who bowled no game is not among them).
struct SheetAttendance {
    int team = 0;
    std::vector<int> substitutes;
};

// The night's sheets as a running night keeps them.
std::vector<SheetAttendance> attendanceOf(const std::vector<league::NightSheet>& sheets, int bowlersPerTeam);

// Fees charged for one night, as a count of weekly fees per place: a
// rostered bowler's by team and position, a substitute's by number.
struct NightFees {
    std::array<std::array<int, league::kMaxBowlers + 1>, league::kMaxTeams + 1> bowler{};
    std::array<int, league::kMaxSubstitutes + 1> substitute{};
    int total = 0;
};

// Who owes the night: a rostered bowler who bowled a game, one who did not
// when absent bowlers owe, and each substitute line - paid by the
// substitute, or by the team's absent bowler he stood in for (the first
// line for the first absent bowler by position, and so on; a line with no
// absent bowler left to stand for is the substitute's own). A team or
// position named BLIND, and a position without a name, is no one and owes
// nothing. The week's scores are read from the league.
NightFees nightFees(const league::League& league, const DuesRules& rules,
                    const std::vector<SheetAttendance>& sheets);

// The ledger's accounts set to the roster as it stands: an account stays
// with its place while the place holds its name, follows its name to
// another place, and is marked as left when its name is nowhere in the
// league (its balance kept). Everyone in the league has an account. The
// accounts are kept in team and position order, substitutes and then
// those who left after them.
void matchAccounts(DuesLedger& ledger, const league::League& league);

// A new night's week begins: this week's charges and payments to 0.
void beginDuesWeek(DuesLedger& ledger);

// The night charged to the ledger (nothing without dues rules): each
// account's week charge added to what it was charged, and this week's
// payments (those of a made-up week's file) to what it paid.
void chargeNight(league::League& league, const std::vector<SheetAttendance>& sheets);

// This week's payment of an account, or to the house, changed to `amount`
// (a refund is below 0): the totals to date follow.
void setWeekPayment(DuesAccount& account, Cents amount);
void setWeekHousePayment(DuesLedger& ledger, Cents amount);

// What an account owes: above 0 owed, below 0 a credit carried forward.
inline Cents balance(const DuesAccount& a) { return a.charged - a.paid; }
// Whole weeks owed at the fee; 0 for a credit or without a fee.
int weeksBehind(const DuesAccount& a, const DuesRules& rules);

struct DuesTotals {
    Cents collectedWeek = 0;
    Cents collectedSeason = 0;
    Cents charged = 0;
    Cents owedByBowlers = 0;  // the balances owed
    Cents creditsHeld = 0;    // the credits carried
    Cents lineageOwed = 0;    // charged for the house to date
    Cents lineagePaid = 0;
    Cents lineageDue = 0;     // owed less paid
    Cents secretaryFees = 0;
    // The prize fund's share of everything charged, less what the bowlers
    // still owe: the house and the secretary are owed their parts whether
    // the bowlers paid or not.
    Cents prizeFund = 0;
    Cents cashInHand = 0;  // collected less paid to the house
};

DuesTotals duesTotals(const DuesLedger& ledger);

}  // namespace kegl::weekly
