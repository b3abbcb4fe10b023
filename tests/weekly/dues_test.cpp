/*
 * Checks how attendance becomes fees, and how fees and payments become balances. nightFees counts
 * fees from the league's scores and the substitutes on the sheets, chargeNight books a night in
 * accounts kept by name, setWeekPayment records what a person paid, and duesTotals sums up the
 * league. A new week is opened with beginDuesWeek, then charged, then paid. The small tests use a
 * hand-made league; the season test draws a full one at random and works out the same figures
 * separately. Money is in whole cents, and the test leagues mark an absent bowler by a first game
 * of zero or less.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "weekly/dues.h"

namespace kegl::league {
// The rule a case of the season runs under, as a failure names it.
void PrintTo(const DuesRules& r, std::ostream* os) {
    *os << "fee " << r.fee << " (" << r.lineage << "+" << r.prizeFund << "+" << r.secretaryFee << ") absent "
        << (r.absentOwes ? "owes" : "owes nothing") << ", substitute " << (r.substitutePays ? "pays" : "paid for");
}
}  // namespace kegl::league

using namespace kegl;
using namespace kegl::league;
using namespace kegl::weekly;

namespace {

// The parts 950 + 500 + 50 make up the 1500, as duesRulesFault demands. The two flags choose
// whether an absent bowler owes, and whether a substitute pays for himself or the bowler he stood
// in for pays.
DuesRules rules(bool absentOwes, bool substitutePays) {
    return {.fee = 1500, .lineage = 950, .prizeFund = 500, .secretaryFee = 50, .absentOwes = absentOwes,
            .substitutePays = substitutePays};
}

// A positive first game is enough to count as present; the other games can stay empty.
void bowls(Bowler& b, float game) { b.stats[slot::gameScore1] = game; }

// One team of four: Ann bowled, Bob was absent, a BLIND position and an
// empty one; a BLIND team beside it; two substitutes on Ann's sheet.
League smallLeague() {
    League l;
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 4;
    l.rules.substituteCount = 3;
    l.team(1).name() = "Eagles";
    l.team(1).bowler(1).name = "Ann";
    // Bob gets no score at all, and that is what makes him absent.
    l.team(1).bowler(2).name = "Bob";
    // Mixed case here and capitals for team 2: both have to be recognised as BLIND.
    l.team(1).bowler(3).name = "Blind";
    // A name of nothing but spaces has to count as an empty position.
    l.team(1).bowler(4).name = "  ";
    l.team(2).name() = "BLIND";
    for (int b = 1; b <= 4; ++b) {
        l.team(2).bowler(b).name = "Ghost " + std::to_string(b);
        // The ghosts have scores so that the fees of 0 expected for them come from the team being
        // BLIND and not from absence.
        bowls(l.team(2).bowler(b), 120);
    }
    bowls(l.team(1).bowler(1), 150);
    bowls(l.team(1).bowler(3), 140);  // a BLIND position keeps its score
    l.substitute(1).name = "Sam";
    l.substitute(2).name = "Sue";
    l.substitute(3).name = "Sid";
    return l;
}

}  // namespace

TEST(DuesRules, ThePartsMustAddUpToTheFee) {
    const struct {
        // The last two cases do add up and must be refused all the same, one for a negative part
        // and one for the size of the fee. The case before them misses the fee by one cent: 1000 +
        // 400 + 101 = 1501.
        DuesRules r;
        bool ok;
    } cases[] = {
        {{.fee = 1500, .lineage = 1000, .prizeFund = 500}, true},
        {{.fee = 1500, .lineage = 950, .prizeFund = 500, .secretaryFee = 50}, true},
        {{.fee = 0}, true},
        {{.fee = 1500, .lineage = 1000, .prizeFund = 400}, false},
        {{.fee = 1500, .lineage = 1000, .prizeFund = 400, .secretaryFee = 101}, false},
        {{.fee = 1500, .lineage = 2000, .prizeFund = -500}, false},
        {{.fee = 1000000, .lineage = 1000000}, false},
    };
    // duesRulesFault returns an empty text when the rules hold.
    for (const auto& c : cases) EXPECT_EQ(duesRulesFault(c.r).empty(), c.ok) << c.r.fee << " " << c.r.prizeFund;
}

TEST(NightFees, PresentAbsentSubstituteAndBlindUnderEachRule) {
    const League l = smallLeague();
    // Sam and Sue are on the Eagles' sheet, where Bob is the one absent bowler, so Sam covers him
    // and Sue covers no one. Sid is on the sheet of the BLIND team.
    const std::vector<SheetAttendance> sheets = {{1, {1, 2}}, {2, {3}}};
    const struct {
        bool absentOwes, substitutePays;
        // The number of fees each person owes for the night. Where the absent owe and substitutes
        // do not pay, Bob's own fee also settles Sam's game: he owes one fee, not two.
        int ann, bob, sam, sue, sid;
    } cases[] = {
        // Sid stood in on the BLIND team: no one there to pay for him.
        {true, true, 1, 1, 1, 1, 1},
        {true, false, 1, 1, 0, 1, 1},   // Sam stood in for Bob; Sue for no one
        {false, true, 1, 0, 1, 1, 1},
        {false, false, 1, 1, 0, 1, 1},  // Bob owes the week Sam bowled for him
    };
    for (const auto& c : cases) {
        const NightFees f = nightFees(l, rules(c.absentOwes, c.substitutePays), sheets);
        const std::string rule = std::to_string(c.absentOwes) + std::to_string(c.substitutePays);
        EXPECT_EQ(f.bowler[1][1], c.ann) << rule;
        EXPECT_EQ(f.bowler[1][2], c.bob) << rule;
        EXPECT_EQ(f.bowler[1][3], 0) << rule << " BLIND position";
        EXPECT_EQ(f.bowler[1][4], 0) << rule << " empty position";
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(f.bowler[2][b], 0) << rule << " BLIND team";
        EXPECT_EQ(f.substitute[1], c.sam) << rule;
        EXPECT_EQ(f.substitute[2], c.sue) << rule;
        EXPECT_EQ(f.substitute[3], c.sid) << rule;
        // The total must include what each person owes and nothing for the BLIND or empty
        // positions: five fees under the first rule, four under the others.
        EXPECT_EQ(f.total, c.ann + c.bob + c.sam + c.sue + c.sid) << rule;
    }
}

TEST(NightFees, ASubstituteOnTwoSheetsOwesEachAndCoversOneAbsenceOnEach) {
    League l = smallLeague();
    // With a real name the second team counts, and its four bowlers can be absent.
    l.team(2).name() = "Hawks";
    for (int b = 1; b <= 4; ++b) bowls(l.team(2).bowler(b), 0);  // all four absent
    // Sam is on both sheets. Where substitutes pay he owes two fees, one for each sheet, and Sue
    // one.
    const std::vector<SheetAttendance> sheets = {{1, {1}}, {2, {1, 2}}};
    NightFees f = nightFees(l, rules(true, true), sheets);
    EXPECT_EQ(f.substitute[1], 2);
    EXPECT_EQ(f.substitute[2], 1);
    // Now the absent pay for those who stood in, so both substitutes owe nothing. The Hawks have
    // four absent but two substitutes, and the bowlers in positions 3 and 4 owe nothing.
    f = nightFees(l, rules(false, false), sheets);
    EXPECT_EQ(f.substitute[1], 0);
    EXPECT_EQ(f.bowler[1][2], 1);  // Bob for Sam on the Eagles
    // The Hawks' first two absent bowlers by position, for Sam and Sue.
    EXPECT_EQ(f.bowler[2][1], 1);
    EXPECT_EQ(f.bowler[2][2], 1);
    EXPECT_EQ(f.bowler[2][3], 0);
    EXPECT_EQ(f.bowler[2][4], 0);
}

TEST(NightFees, ASubstituteLineWithoutAGameIsNoAttendance) {
    NightSheet sheet;
    sheet.team = 3;
    sheet.substitutes = 3;
    sheet.substituteNumbers = {7, 8, 9};
    sheet.lines.resize(2 + 3);
    sheet.lines[2].stats[slot::gameScore1 + 2] = 180;  // sub 7 bowled game 3
    sheet.lines[3].stats[slot::gameScore1] = -150;     // sub 8: a score entered for the absent
    sheet.lines[4].stats[slot::gameScore1 + 1] = 99;   // sub 9 bowled game 2
    // A positive score in any of the games counts as having bowled, not just in the first: 7 and 9
    // stay, in sheet order, and 8 drops out.
    const auto a = attendanceOf({sheet}, 2);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].team, 3);
    EXPECT_EQ(a[0].substitutes, (std::vector<int>{7, 9}));
}

TEST(DuesLedger, ACreditIsCarriedForwardAndArrearsCountInWeeks) {
    League l = smallLeague();
    l.dues.rules = rules(true, true);
    // The balance is all charges less all payments, negative for a credit. After week 5 it is 7500
    // - 3500 = 4000, and 4000 / 1500 gives 2 weeks behind, the started third not counted. A credit
    // gives 0.
    const struct {
        Cents pays;
        Cents balance;
        int behind;
    } weeks[] = {
        {3000, -1500, 0},  // paid two weeks: one in credit
        {0, 0, 0},         // the credit pays this week
        {0, 1500, 1},
        {0, 3000, 2},
        {500, 4000, 2},
        {6000, -500, 0},
        {-500, 1500, 1},   // the credit refunded
    };
    Cents paid = 0;
    int week = 0;
    for (const auto& w : weeks) {
        ++week;
        // Has to come before the charge: it closes the week before, so that weekCharge starts
        // again and the next payment is added to the season instead of replacing the last one.
        beginDuesWeek(l.dues.ledger);
        // No sheets means no substitutes; the bowlers are still charged from their scores.
        chargeNight(l, {});
        // Taken anew each week, since chargeNight adds and reorders accounts and a reference from
        // before it might no longer be valid.
        DuesAccount& ann = l.dues.ledger.accounts.front();
        ASSERT_EQ(ann.name, "Ann");
        // A second payment in the same week replaces the first. If the two were added, paid would
        // be 100 too high after one week.
        setWeekPayment(ann, 100);  // typed, then changed
        setWeekPayment(ann, w.pays);
        paid += w.pays;
        EXPECT_EQ(ann.weekCharge, 1500) << week;
        EXPECT_EQ(ann.charged, week * 1500) << week;
        EXPECT_EQ(ann.paid, paid) << week;
        EXPECT_EQ(balance(ann), w.balance) << week;
        EXPECT_EQ(weeksBehind(ann, *l.dues.rules), w.behind) << week;
        EXPECT_EQ(ann.weeksCharged, week);
    }
}

TEST(DuesLedger, AReplacedBowlerKeepsHisBalanceUnderHisName) {
    League l = smallLeague();
    l.dues.rules = rules(true, true);
    // Sam is charged as a substitute here, and that fee has to follow him when he joins the team.
    chargeNight(l, {{1, {1}}});
    auto& accounts = l.dues.ledger.accounts;
    // The BLIND position, the empty one and the BLIND team get no accounts.
    ASSERT_EQ(accounts.size(), 5u);  // Ann, Bob, Sam, Sue, Sid
    // Bob now owes 1500 - 500 = 1000, a balance that must outlast his place in the team.
    setWeekPayment(accounts[1], 500);

    // Bob leaves; Carl takes his place, and Sam joins the team in the
    // empty position.
    l.team(1).bowler(2).name = "Carl";
    // The name is in a different place now, and the account has to be found by name rather than by
    // position. Sal takes over the substitute number but not the account.
    l.team(1).bowler(4).name = "Sam";
    l.substitute(1).name = "Sal";
    beginDuesWeek(l.dues.ledger);
    chargeNight(l, {});
    // Looks the account up on each call, so it also works after chargeNight has moved the
    // accounts. A missing name is reported as a failure, and the first account is returned so that
    // the test can go on.
    const auto find = [&](const std::string& name) -> const DuesAccount& {
        for (const DuesAccount& a : accounts)
            if (a.name == name) return a;
        ADD_FAILURE() << name;
        return accounts.front();
    };
    const DuesAccount& bob = find("Bob");
    EXPECT_TRUE(bob.left);
    EXPECT_EQ(bob.charged, 1500);
    EXPECT_EQ(bob.paid, 500);
    EXPECT_EQ(bob.weekCharge, 0);
    EXPECT_EQ(find("Carl").charged, 1500);
    EXPECT_FALSE(find("Carl").left);
    const DuesAccount& sam = find("Sam");  // his substitute's week comes with him
    EXPECT_EQ(sam.team, 1);
    EXPECT_EQ(sam.position, 4);
    // One fee of 1500 as a substitute in the first week and one as an absent bowler in the second.
    EXPECT_EQ(sam.charged, 3000);
    EXPECT_EQ(find("Sal").charged, 0);
    // Team order, the substitutes, those who left.
    std::vector<std::string> order;
    for (const DuesAccount& a : accounts) order.push_back(a.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Ann", "Carl", "Sam", "Sal", "Sue", "Sid", "Bob"}));

    // Bob comes back in Carl's place: his own account again.
    l.team(1).bowler(2).name = "Bob";
    // Bob's 3000 is the fee of the first week plus this one, so the old account has been taken up
    // again and not a new one opened.
    chargeNight(l, {});
    EXPECT_FALSE(find("Bob").left);
    EXPECT_EQ(find("Bob").charged, 3000);
    EXPECT_TRUE(find("Carl").left);
}

namespace {

// A season of a full league: 36 teams of 10, 100 substitutes, 34 weeks,
// everyone's attendance and payments drawn at random, the expected figures
// worked out by the test from what it drew.
struct FullSeason {
    League l;
    // Both have 36 x 10 + 100 = 460 places. The first bowler is at 0, the last at 359, and
    // substitutes 1 to 100 at 360 to 459.
    std::vector<Cents> expectCharged, expectPaid;  // bowler (t-1)*10+b-1, then substitutes
    Cents allPaid = 0, housePaid = 0;
    int fees = 0;

    static std::size_t bowler(int t, int b) { return static_cast<std::size_t>((t - 1) * 10 + b - 1); }
    static std::size_t sub(int s) { return static_cast<std::size_t>(360 + s - 1); }

    // Plays the whole season. Each charge is added to the expected figures from the draws alone,
    // without asking nightFees or the ledger, so the two sides can be compared afterwards.
    explicit FullSeason(const DuesRules& r) : expectCharged(460), expectPaid(460) {
        l.rules.teamCount = 36;
        l.rules.bowlersPerTeam = 10;
        l.rules.substituteCount = 100;
        for (int t = 1; t <= 36; ++t)
            for (int b = 1; b <= 10; ++b) l.team(t).bowler(b).name = "B" + std::to_string(t) + "-" + std::to_string(b);
        for (int s = 1; s <= 100; ++s) l.substitute(s).name = "S" + std::to_string(s);
        l.dues.rules = r;

        // The fixed seed repeats the same season on each run, so a failure can be looked at again.
        // Another draw put in here shifts all later ones, but the expected figures follow.
        std::mt19937 rng(30);
        const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
        for (int week = 1; week <= 34; ++week) {
            beginDuesWeek(l.dues.ledger);
            std::vector<SheetAttendance> sheets;
            // Substitutes are handed out in a row from a random start and wrap from 100 back to 1,
            // so no one stands twice on the same sheet.
            int nextSub = static_cast<int>(rng() % 100);
            for (int t = 1; t <= 36; ++t) {
                std::vector<int> absent;
                for (int b = 1; b <= 10; ++b) {
                    const bool away = chance(15);
                    // Half of the absent get a negative score and half a zero, as both forms must
                    // count as absence.
                    l.team(t).bowler(b).stats[slot::gameScore1] = away ? (chance(50) ? -140.0f : 0.0f) : 150.0f;
                    if (away) absent.push_back(b);
                }
                // Substitutes for some of the absent, now and then one more.
                const int subs = std::min<int>(static_cast<int>(absent.size()), static_cast<int>(rng() % 3)) +
                                 (chance(10) ? 1 : 0);
                SheetAttendance& sheet = sheets.emplace_back();
                sheet.team = t;
                for (int k = 0; k < subs; ++k) {
                    const int s = nextSub++ % 100 + 1;
                    sheet.substitutes.push_back(s);
                    // Substitute k stands in for the absent bowler k by position; one beyond the
                    // number of absent covers no one and always pays for himself.
                    const bool covers = k < static_cast<int>(absent.size());
                    if (r.substitutePays || !covers) {
                        expectCharged[sub(s)] += r.fee;
                        // When the absent owe anyway, nothing is added for a covering substitute,
                        // because the loop below charges the absent bowler. Adding it here too
                        // would count that fee twice.
                        ++fees;
                    } else if (!r.absentOwes) {
                        expectCharged[bowler(t, absent[static_cast<std::size_t>(k)])] += r.fee;
                        ++fees;
                    }
                }
                for (int b = 1; b <= 10; ++b) {
                    // Read back from the score, not from the list of absent, so it tests the same
                    // zero or negative value that was stored.
                    const bool away = l.team(t).bowler(b).stats[slot::gameScore1] <= 0;
                    if (!away || r.absentOwes) {
                        expectCharged[bowler(t, b)] += r.fee;
                        ++fees;
                    }
                }
            }
            chargeNight(l, sheets);
            // Payments come after chargeNight because some are drawn around weekCharge. An account
            // with team 0 is a substitute's, and its position is then the substitute number.
            for (DuesAccount& a : l.dues.ledger.accounts) {
                const std::size_t at = a.team == 0 ? sub(a.position) : bowler(a.team, a.position);
                // Exactly the week, nothing, a little more, or a refund.
                Cents pay = 0;
                // Two in five pay exactly the week through the default, one pays up to 1999 cents
                // more, and one now and then gets up to 499 back, which makes the payment
                // negative.
                switch (rng() % 5) {
                    case 0: pay = 0; break;
                    case 1: pay = a.weekCharge + static_cast<Cents>(rng() % 2000); break;
                    case 2: pay = chance(30) ? -static_cast<Cents>(rng() % 500) : 0; break;
                    default: pay = a.weekCharge; break;
                }
                setWeekPayment(a, pay);
                expectPaid[at] += pay;
                allPaid += pay;
            }
            const Cents house = static_cast<Cents>(rng() % 300000);
            setWeekHousePayment(l.dues.ledger, house);
            housePaid += house;
        }
    }
};

}  // namespace

// One season is played for each rule in the list at the end, and PrintTo puts that rule into words
// when a check fails.
class FullLeagueSeason : public ::testing::TestWithParam<DuesRules> {};

TEST_P(FullLeagueSeason, SumsToTheCentAndTheLeagueIsTheSumOfItsPeople) {
    const FullSeason s(GetParam());
    const DuesRules& r = GetParam();
    const DuesLedger& ledger = s.l.dues.ledger;
    ASSERT_EQ(ledger.accounts.size(), 460u);
    // owed collects the positive balances and credit the others with their sign turned, so owed -
    // credit is charged - paid.
    Cents charged = 0, paid = 0, owed = 0, credit = 0, week = 0;
    for (const DuesAccount& a : ledger.accounts) {
        const std::size_t at = a.team == 0 ? FullSeason::sub(a.position) : FullSeason::bowler(a.team, a.position);
        EXPECT_EQ(a.charged, s.expectCharged[at]) << a.name;
        EXPECT_EQ(a.paid, s.expectPaid[at]) << a.name;
        EXPECT_FALSE(a.left);
        charged += a.charged;
        paid += a.paid;
        // weekPaid still holds the last of the 34 weeks, which is what collectedWeek must add up
        // to.
        week += a.weekPaid;
        (balance(a) > 0 ? owed : credit) += balance(a) > 0 ? balance(a) : -balance(a);
    }
    const DuesTotals t = duesTotals(ledger);
    EXPECT_EQ(t.charged, charged);
    // Counts the fees a second way: the number drawn times the fee must give what the accounts add
    // up to.
    EXPECT_EQ(t.charged, static_cast<Cents>(s.fees) * r.fee);
    // The parts make up the fee, so the three sums booked beside the accounts must give the same
    // total to the cent.
    EXPECT_EQ(ledger.lineageCharged + ledger.prizeCharged + ledger.secretaryCharged, charged);
    EXPECT_EQ(t.lineageOwed, static_cast<Cents>(s.fees) * r.lineage);
    EXPECT_EQ(t.secretaryFees, static_cast<Cents>(s.fees) * r.secretaryFee);
    EXPECT_EQ(t.collectedSeason, s.allPaid);
    EXPECT_EQ(t.collectedSeason, paid);
    EXPECT_EQ(t.collectedWeek, week);
    EXPECT_EQ(t.lineagePaid, s.housePaid);
    EXPECT_EQ(t.lineageDue, t.lineageOwed - s.housePaid);
    EXPECT_EQ(t.owedByBowlers, owed);
    EXPECT_EQ(t.creditsHeld, credit);
    // Debts weigh on the prize fund alone; the house and the secretary are owed their full parts
    // whether or not the bowlers have paid. That makes the four shares of the next check come to
    // everything collected less what the house was paid.
    EXPECT_EQ(t.prizeFund, static_cast<Cents>(s.fees) * r.prizeFund - owed);
    // Every cent in hand is someone's: the house's, the secretary's, a
    // bowler's credit or the prize fund's.
    EXPECT_EQ(t.cashInHand, t.lineageDue + t.secretaryFees + t.creditsHeld + t.prizeFund);
    // A season's money is more than a float holds to the cent.
    EXPECT_GT(t.charged, Cents{1} << 24);
}

// The parts of each rule add up to its fee, such as 1025 + 500 + 50 = 1575. The fees also have to
// be large enough for the last check: 2 to the power of 24 is 16777216 cents, and at the smallest
// fee of 1500 that takes 11185 fees, about 329 a week. A much lower fee or a shorter season would
// fail there with the ledger still right.
INSTANTIATE_TEST_SUITE_P(
    EachRule, FullLeagueSeason,
    ::testing::Values(DuesRules{.fee = 1575, .lineage = 1025, .prizeFund = 500, .secretaryFee = 50},
                      DuesRules{.fee = 1500, .lineage = 1000, .prizeFund = 500, .absentOwes = false,
                                .substitutePays = false},
                      DuesRules{.fee = 2000, .lineage = 1500, .prizeFund = 500, .absentOwes = true,
                                .substitutePays = false},
                      DuesRules{.fee = 2100, .lineage = 700, .prizeFund = 700, .secretaryFee = 700,
                                .absentOwes = false, .substitutePays = true}));
