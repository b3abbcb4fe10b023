#include <gtest/gtest.h>

#include "league/session.h"
#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "setup/rosters.h"
#include "tui/screen.h"

using namespace kegl;
namespace k = platform::key;

namespace {

struct RosterTest : kegl::testing::HeadlessTest {
    league::League l;
    league::Session session;

    RosterTest() {
        l.rules.teamCount = 4;
        l.rules.bowlersPerTeam = 3;
        l.rules.maleBase = 200;
        l.rules.femaleBase = 200;
        l.rules.handicapFactor = 0.9f;
        l.rules.maxHandicapMale = 999;
        l.rules.maxHandicapFemale = 999;
    }
    void ext(int scan) { key(scan); }
};

}  // namespace

TEST_F(RosterTest, TheMidSeasonQuestion) {
    type("y");
    enter();
    esc();  // the team names
    setup::askMidSeasonAndTeamNames(tk, l, session);
    EXPECT_TRUE(session.midSeasonStart);
    EXPECT_EQ(row(13, 26, 29, 0), "Start in mid season (Y/N)?:N:");
    EXPECT_EQ(cursorAt(0), std::make_pair(13, 53));

    esc();
    EXPECT_FALSE(setup::askMidSeasonAndTeamNames(tk, l, session));  // Esc ends the whole step
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(RosterTest, TheTeamFormHasTwoColumns) {
    l.rules.teamCount = 20;
    for (int t = 1; t <= 20; ++t) l.team(t).name() = "T" + std::to_string(t);
    type("n");
    enter();
    // Team 1: Up goes to the last team; Down from 19 (top of the right
    // column) to 20 and Up back; Up from 19 to 18; PgDn ends the form.
    ext(k::Up);
    ext(k::Up);
    ext(k::Down);
    ext(k::Up);
    ext(k::Up);
    ext(k::PgDn);
    const bool wentOn = setup::askMidSeasonAndTeamNames(tk, l, session);
    EXPECT_EQ(cursorAt(2), std::make_pair(4, 13));   // team 1, left column
    EXPECT_EQ(cursorAt(3), std::make_pair(5, 48));   // team 20, right column, row 2
    EXPECT_EQ(cursorAt(4), std::make_pair(4, 48));   // team 19
    EXPECT_EQ(cursorAt(5), std::make_pair(5, 48));   // team 20 by Down
    EXPECT_EQ(cursorAt(6), std::make_pair(4, 48));   // team 19
    EXPECT_EQ(cursorAt(7), std::make_pair(21, 13));  // team 18
    EXPECT_EQ(row(4, 9, 5, 2), " 1..T");              // the field covers the label's last character
    EXPECT_EQ(row(4, 44, 6, 2), " 19.T1");
    EXPECT_NE(row(3, 4, 74, 2).find("Enter Team Names"), std::string::npos);
    EXPECT_TRUE(wentOn);  // PgDn ends the form, and the set-up goes on
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(RosterTest, TheTeamNamesKeepTheirHelpAfterTheTeamEditorInMidSeason) {
    type("y");
    enter();
    enter();  // team 1's name: in mid season the team editor opens on it
    esc();    // and is left at once
    esc();    // team 2's name
    setup::askMidSeasonAndTeamNames(tk, l, session);
    EXPECT_EQ(tk.currentHelpTopic, 36);
}

TEST_F(RosterTest, TeamNamesAreTyped) {
    type("n");
    enter();
    for (const char* name : {"pin pals", "gutter kings", "split happens", "lane rangers"}) {
        type(name);
        enter();
    }
    setup::askMidSeasonAndTeamNames(tk, l, session);
    EXPECT_EQ(l.team(1).name(), "Pin Pals");
    EXPECT_EQ(l.team(4).name(), "Lane Rangers");
    EXPECT_FALSE(session.midSeasonStart);
    EXPECT_EQ(session.currentTeam, 4);
}

TEST_F(RosterTest, BowlerNamesAndTheQuestionsOfASeasonStart) {
    l.rules.gamesToKeepAverage = 9;
    l.rules.mixedLeague = "Y";
    for (int t = 1; t <= 4; ++t) l.team(t).name() = "Team " + std::to_string(t);
    // Team 1: a bowler who keeps an average of 150, a woman who calculates,
    // a third named only; PgUp on the first team beeps and stays.
    type("ann smith");
    enter();
    enter();  // keep (offered as 2)
    type("150");
    enter();
    type("2");
    enter();
    type("bob jones");
    enter();
    type("1");
    enter();
    type("3");
    enter();  // refused: not 1 or 2
    type("1");
    enter();
    ext(k::PgUp);
    esc();
    EXPECT_FALSE(setup::enterBowlerNames(tk, l, session));
    const league::Slots& ann = l.team(1).bowler(1).stats;
    EXPECT_EQ(l.team(1).bowler(1).name, "Ann Smith");
    EXPECT_EQ(ann[league::slot::averageMode], 2);
    EXPECT_EQ(ann[league::slot::average], 150);
    EXPECT_EQ(ann[league::slot::newHandicap], 45);  // (200 - 150) x 0.9
    EXPECT_EQ(ann[league::slot::sex], 2);
    const league::Slots& bob = l.team(1).bowler(2).stats;
    EXPECT_EQ(bob[league::slot::averageMode], 1);
    EXPECT_EQ(bob[league::slot::sex], 1);
    EXPECT_EQ(beeps(), 2);  // the refused sex, then PgUp on the first team
    EXPECT_EQ(tk.windows.count, 0);
    bool titled = false, keysShown = false;
    for (std::size_t i = 0; i < console.screensAtKeyWaits().size(); ++i) {
        titled = titled || row(5, 25, 30, static_cast<int>(i)).find("[ Team 1 ]") != std::string::npos;
        keysShown = keysShown || row(23, 10, 60, static_cast<int>(i)).find("Del/Restore line") != std::string::npos;
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(keysShown);
}

TEST_F(RosterTest, AKeptAverageGetsTheHandicapOfTheSexAnsweredAfterIt) {
    // Women from 210, men from 220: the sex comes after the average, and the
    // handicap is that of the sex answered, not of the sex stored before.
    l.rules.gamesToKeepAverage = 9;
    l.rules.mixedLeague = "Y";
    l.rules.femaleBase = 210;
    l.rules.maleBase = 220;
    l.rules.maxHandicapFemale = 65;
    for (const char* answer : {"ann", "", "142", "2", "bob", "", "142", "1"}) {
        type(answer);
        enter();
    }
    esc();
    setup::enterBowlerNames(tk, l, session);
    const league::Slots& ann = l.team(1).bowler(1).stats;
    const league::Slots& bob = l.team(1).bowler(2).stats;
    EXPECT_EQ(ann[league::slot::sex], 2);
    EXPECT_EQ(ann[league::slot::newHandicap], 61);  // (210 - 142) x 0.9, under the women's maximum
    EXPECT_EQ(bob[league::slot::sex], 1);
    EXPECT_EQ(bob[league::slot::newHandicap], 70);  // (220 - 142) x 0.9, the men's maximum 999
}

TEST_F(RosterTest, NoQuestionsWithoutAKeepPeriodOrAMixedLeague) {
    for (int t = 1; t <= 4; ++t) {
        for (int b = 1; b <= 3; ++b) {
            type("b" + std::to_string(t) + std::to_string(b));
            enter();
        }
    }
    setup::enterBowlerNames(tk, l, session);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(l.team(4).bowler(3).name, "B43");
    EXPECT_EQ(l.team(4).bowler(3).stats[league::slot::sex], 0);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(RosterTest, PageKeysMoveBetweenTeams) {
    // PgDn from team 1 goes to team 2 (display pass first), Up there wraps to
    // its last position; Enter after the last position goes on to team 3;
    // PgDn to team 4, then PgDn on the last team beeps.
    ext(k::PgDn);
    ext(k::Up);
    type("last of two");
    enter();
    ext(k::PgDn);
    ext(k::PgDn);
    esc();
    setup::enterBowlerNames(tk, l, session);
    EXPECT_EQ(l.team(2).bowler(3).name, "Last Of Two");
    EXPECT_EQ(beeps(), 1);
}
