/*
 * Turns a night's scores and sheets into money owed and keeps a running account per person.
 * chargeNight drives a night: matchAccounts ties the accounts to the current roster, nightFees
 * counts weekly fees per place, and those counts are priced onto the accounts and split into the
 * ledger's lineage, prize and secretary sums. beginDuesWeek has to come before a new night. The
 * payment setters belong after chargeNight, which itself adds the week's payments to the totals to
 * date. duesTotals only reads what the others have built up.
 */
#include "weekly/dues.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "text/text.h"
#include "weekly/money.h"

namespace kegl::weekly {

using namespace league;

namespace {

// A score of 0 counts as not bowled, so one game above 0 among the four slots is enough to owe the
// night.
bool bowledAGame(const Slots& s) {
    for (int g = 0; g < 4; ++g)
        if (s[slot::gameScore1 + g] > 0) return true;
    return false;
}

// A place that holds someone who can owe: a name, and no BLIND.
bool isPerson(const std::string& name) {
    const std::string n = text::trimmed(name);
    return !n.empty() && !isBlind(n);
}

// The counts come from the league's rules and are clamped here because they bound loops over
// arrays with kMax + 1 entries, where entry 0 is unused.
int rosterSize(const League& l) { return std::clamp<int>(l.rules.bowlersPerTeam, 0, kMaxBowlers); }
int teamsOf(const League& l) { return std::clamp<int>(l.rules.teamCount, 0, kMaxTeams); }
int substitutesOf(const League& l) { return std::clamp<int>(l.rules.substituteCount, 0, kMaxSubstitutes); }

bool teamIsPeople(const League& l, int t) { return !isBlind(text::trimmed(l.team(t).name())); }

}  // namespace

std::string duesRulesFault(const DuesRules& r) {
    // The range is tested before the sum, so a negative part cannot balance an excessive one: a
    // fee of 1000 made of 1200 and -200 is refused here.
    for (const Cents part : {r.fee, r.lineage, r.prizeFund, r.secretaryFee})
        if (part < 0 || part > kMaxAmount) return "Each amount from 0 to 9999.99";
    if (r.lineage + r.prizeFund + r.secretaryFee != r.fee)
        return "Lineage, prize fund and secretary's fee must add up to the fee";
    return {};
}

std::vector<SheetAttendance> attendanceOf(const std::vector<NightSheet>& sheets, int bowlersPerTeam) {
    std::vector<SheetAttendance> out;
    for (const NightSheet& sheet : sheets) {
        SheetAttendance& a = out.emplace_back();
        a.team = sheet.team;
        for (int k = 1; k <= sheet.substitutes; ++k) {
            // Substitute lines follow the rostered ones: with 5 bowlers per team, substitute 1 is
            // lines[5] and his number is substituteNumbers[0]. Both indexes are checked because a
            // sheet may hold fewer entries than its count says.
            const auto line = static_cast<std::size_t>(bowlersPerTeam + k - 1);
            const auto at = static_cast<std::size_t>(k - 1);
            if (line < sheet.lines.size() && at < sheet.substituteNumbers.size() && bowledAGame(sheet.lines[line].stats))
                a.substitutes.push_back(sheet.substituteNumbers[at]);
        }
    }
    return out;
}

NightFees nightFees(const League& l, const DuesRules& rules, const std::vector<SheetAttendance>& sheets) {
    NightFees fees;
    const int teams = teamsOf(l), bowlers = rosterSize(l), subs = substitutesOf(l);
    // Each team's absent bowlers, by position, for the substitutes who
    // stood in for them.
    std::array<std::vector<int>, kMaxTeams + 1> absent{};
    for (int t = 1; t <= teams; ++t) {
        if (!teamIsPeople(l, t)) continue;
        for (int b = 1; b <= bowlers; ++b) {
            const Bowler& bowler = l.team(t).bowler(b);
            if (!isPerson(bowler.name)) continue;
            if (bowledAGame(bowler.stats)) fees.bowler[t][b] = 1;
            else {
                // Noted whether or not absentOwes is set, since a substitute's fee may still fall
                // to this position.
                absent[t].push_back(b);
                if (rules.absentOwes) fees.bowler[t][b] = 1;
            }
        }
    }
    for (const SheetAttendance& sheet : sheets) {
        if (sheet.team < 1 || sheet.team > teams) continue;
        std::size_t next = 0;
        for (const int s : sheet.substitutes) {
            if (s < 1 || s > subs || !isPerson(l.substitute(s).name)) continue;
            const std::vector<int>& out = absent[sheet.team];
            // With positions 2 and 4 absent and substitutes 7, 9 and 3 on the sheet, 7 is charged
            // to position 2, 9 to position 4, and 3 owes his own fee. When substitutes pay for
            // themselves, `next` stays at 0 and the absent list goes unused.
            if (!rules.substitutePays && next < out.size()) {
                // One week owed, whether or not an absence is charged anyway.
                fees.bowler[sheet.team][out[next++]] = 1;
            } else {
                // Added rather than set: a substitute who bowled for two teams owes two fees.
                fees.substitute[s] += 1;
            }
        }
    }
    for (int t = 1; t <= teams; ++t)
        for (int b = 1; b <= bowlers; ++b) fees.total += fees.bowler[t][b];
    for (int s = 1; s <= subs; ++s) fees.total += fees.substitute[s];
    return fees;
}

// Works in two passes, by place and then by name, so that of two people with the same name the one
// who stayed put keeps his own account. The places point at names inside the league, which must
// not change meanwhile.
void matchAccounts(DuesLedger& ledger, const League& l) {
    struct Place {
        int team, position;
        const std::string* name;
    };
    std::vector<Place> places;
    for (int t = 1; t <= teamsOf(l); ++t) {
        if (!teamIsPeople(l, t)) continue;
        for (int b = 1; b <= rosterSize(l); ++b)
            if (isPerson(l.team(t).bowler(b).name)) places.push_back({t, b, &l.team(t).bowler(b).name});
    }
    for (int s = 1; s <= substitutesOf(l); ++s)
        if (isPerson(l.substitute(s).name)) places.push_back({0, s, &l.substitute(s).name});

    std::vector<DuesAccount>& accounts = ledger.accounts;
    std::map<std::pair<int, int>, std::size_t> atPlace;
    std::multimap<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        // An account marked as left still carries its old team and position, so it is kept out of
        // the place index. It stays findable by name, which lets someone who returns pick up his
        // old balance.
        if (!accounts[i].left) atPlace.emplace(std::make_pair(accounts[i].team, accounts[i].position), i);
        byName.emplace(accounts[i].name, i);
    }
    std::vector<bool> matched(accounts.size(), false);
    std::vector<bool> placed(places.size(), false);
    // Claims an account: its own entry leaves byName, and not those of namesakes, so the second
    // pass cannot hand it out again.
    const auto take = [&](std::size_t i) {
        matched[i] = true;
        for (auto [at, end] = byName.equal_range(accounts[i].name); at != end; ++at)
            if (at->second == i) {
                byName.erase(at);
                break;
            }
    };
    // First the places that still hold their account's name...
    for (std::size_t p = 0; p < places.size(); ++p) {
        const auto it = atPlace.find({places[p].team, places[p].position});
        if (it != atPlace.end() && accounts[it->second].name == *places[p].name) {
            take(it->second);
            placed[p] = true;
        }
    }
    // ...then the names that moved, or came back, and the new ones.
    const std::size_t before = accounts.size();
    for (std::size_t p = 0; p < places.size(); ++p) {
        if (placed[p]) continue;
        const auto it = byName.find(*places[p].name);
        std::size_t i;
        if (it != byName.end()) {
            i = it->second;
            take(i);
        } else {
            i = accounts.size();
            // The new account is not entered in byName, so two newcomers with the same name get
            // one account each. Accounts are addressed by index because this push may move them in
            // memory.
            accounts.push_back({.name = *places[p].name});
            matched.push_back(true);
        }
        accounts[i].team = places[p].team;
        accounts[i].position = places[p].position;
        accounts[i].left = false;
    }
    for (std::size_t i = 0; i < before; ++i)
        if (!matched[i]) accounts[i].left = true;
    std::stable_sort(accounts.begin(), accounts.end(), [](const DuesAccount& a, const DuesAccount& b) {
        const auto key = [](const DuesAccount& x) {
            // Orders by left, then substitute, team and position. Those who left share one key, so
            // the stable sort keeps them in their previous order.
            return std::make_tuple(x.left, x.left ? 0 : x.team == 0, x.left ? 0 : x.team, x.left ? 0 : x.position);
        };
        return key(a) < key(b);
    });
}

void beginDuesWeek(DuesLedger& ledger) {
    for (DuesAccount& a : ledger.accounts) a.weekCharge = a.weekPaid = 0;
    ledger.weekHousePaid = 0;
}

// Adds to the totals to date, so it must run once per night, with weekPaid and weekHousePaid not
// yet counted in them.
void chargeNight(League& l, const std::vector<SheetAttendance>& sheets) {
    if (!l.dues.rules) return;
    const DuesRules& rules = *l.dues.rules;
    DuesLedger& ledger = l.dues.ledger;
    matchAccounts(ledger, l);
    const NightFees fees = nightFees(l, rules, sheets);
    for (DuesAccount& a : ledger.accounts) {
        int n = 0;
        // Matching has just given each account that has not left a place in the league, so its
        // team and position are valid indexes here.
        if (!a.left) n = a.team == 0 ? fees.substitute[a.position] : fees.bowler[a.team][a.position];
        a.weekCharge = n * rules.fee;
        a.charged += a.weekCharge;
        // Counts weeks, not fees: two fees in one night still add 1.
        if (n > 0) ++a.weeksCharged;
        a.paid += a.weekPaid;
    }
    // The parts add up to the fee, so these sums match what the accounts were charged. For 20 fees
    // of 1000 split 700, 200 and 100, they grow by 14000, 4000 and 2000.
    ledger.lineageCharged += fees.total * rules.lineage;
    ledger.prizeCharged += fees.total * rules.prizeFund;
    ledger.secretaryCharged += fees.total * rules.secretaryFee;
    ledger.housePaid += ledger.weekHousePaid;
}

void setWeekPayment(DuesAccount& a, Cents amount) {
    // Only the difference is added, so an amount can be retyped: 1000 changed to 1500 raises paid
    // by 500, and entering 1500 again adds nothing.
    a.paid += amount - a.weekPaid;
    a.weekPaid = amount;
}

void setWeekHousePayment(DuesLedger& ledger, Cents amount) {
    ledger.housePaid += amount - ledger.weekHousePaid;
    ledger.weekHousePaid = amount;
}

int weeksBehind(const DuesAccount& a, const DuesRules& rules) {
    const Cents owed = balance(a);
    if (owed <= 0 || rules.fee <= 0) return 0;
    // Part weeks are dropped: 2500 owed at a fee of 1000 gives 2. The cap is applied before the
    // narrowing to int.
    return static_cast<int>(std::min<Cents>(owed / rules.fee, 9999));
}

DuesTotals duesTotals(const DuesLedger& ledger) {
    DuesTotals t;
    for (const DuesAccount& a : ledger.accounts) {
        t.collectedWeek += a.weekPaid;
        t.collectedSeason += a.paid;
        t.charged += a.charged;
        const Cents b = balance(a);
        // Debts and credits are summed apart, so one bowler's credit does not hide another's debt;
        // subtracting a negative balance makes creditsHeld positive.
        if (b > 0) t.owedByBowlers += b;
        else t.creditsHeld -= b;
    }
    t.lineageOwed = ledger.lineageCharged;
    t.lineagePaid = ledger.housePaid;
    t.lineageDue = ledger.lineageCharged - ledger.housePaid;
    t.secretaryFees = ledger.secretaryCharged;
    // Unpaid balances fall wholly on the prize fund, which can therefore go below 0. With 4000
    // charged for prizes and 1000 still owed, it stands at 3000.
    t.prizeFund = ledger.prizeCharged - t.owedByBowlers;
    t.cashInHand = t.collectedSeason - ledger.housePaid;
    return t;
}

}  // namespace kegl::weekly
