// The dues screens on a headless console: the rules form taken only when
// its amounts read and add up, and the night's payments with a refund
// asked about first.
#include <gtest/gtest.h>

#include <string>

#include "league/session.h"
#include "reports/dues_league.h"
#include "setup/duesforms.h"
#include "support/headless.h"
#include "weekly/dues.h"

using namespace kegl;
using namespace kegl::league;
namespace k = platform::key;

namespace {

struct DuesFormsTest : kegl::testing::HeadlessTest {
    League l = kegl::testing::duesLeague();
    league::Session session;

    void amount(const std::string& typed) {
        console.pushKey(platform::key::ch(k::CtrlY));
        type(typed);
        enter();
    }
    const DuesAccount& account(const std::string& name) const {
        for (const DuesAccount& a : l.dues.ledger.accounts)
            if (a.name == name) return a;
        ADD_FAILURE() << name;
        return l.dues.ledger.accounts.front();
    }
};

}  // namespace

TEST_F(DuesFormsTest, RulesAreTakenOnlyWhenTheyReadAndAddUp) {
    l.dues = {};
    amount("18");
    amount("12,5");
    amount("5.005");  // refused: three decimals
    amount("5.00");
    amount("");       // no secretary's fee
    amount("n");
    amount("y");      // past the last field: 12.50 + 5.00 is not 18.00
    amount("17.50");  // the fee again, and the rest as typed
    enter(5);
    setup::duesRulesForm(tk, l, session);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Two decimals at most"));
    EXPECT_TRUE(shown("Lineage, prize fund and secretary's fee must add up to the fee"));
    ASSERT_TRUE(l.dues.rules.has_value());
    EXPECT_EQ(*l.dues.rules, (DuesRules{.fee = 1750, .lineage = 1250, .prizeFund = 500, .secretaryFee = 0,
                                        .absentOwes = false, .substitutePays = true}));
    EXPECT_TRUE(session.dataChanged);
}

TEST_F(DuesFormsTest, EscLeavesTheRulesAsTheyWere) {
    const Dues before = l.dues;
    amount("99");
    esc();
    setup::duesRulesForm(tk, l, session);
    EXPECT_EQ(l.dues, before);
    EXPECT_FALSE(session.dataChanged);
}

TEST_F(DuesFormsTest, ARefundIsAskedAboutAndTheHouseIsTheLastLine) {
    // Lines: Ann, Bob, Cy, Di, Ed, Flo, Gus, Ivy (Sam bowled no game this
    // week), then the house.
    const Cents cyPaid = account("Cy Oakes").paid;
    enter(2);
    amount("-4");  // Cy's credit refunded: asked first, No
    enter();       // No, offered
    amount("-4");
    type("Y");     // Yes
    enter(5);
    amount("250");
    setup::duesScreen(tk, l, session, false);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Refund 4.00 to Cy Oakes?"));
    const DuesAccount& cy = account("Cy Oakes");
    EXPECT_EQ(cy.weekPaid, -400);
    EXPECT_EQ(cy.paid, cyPaid - 2000 - 400);
    EXPECT_EQ(l.dues.ledger.weekHousePaid, 25000);
    EXPECT_EQ(weekly::duesTotals(l.dues.ledger).collectedWeek, 8400 - 2000 - 400);
}
