#include <gtest/gtest.h>

#include "league/session.h"
#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "setup/rulesform.h"
#include "tui/screen.h"

using namespace kegl;
namespace k = platform::key;

namespace {

struct RulesFormTest : kegl::testing::HeadlessTest {
    league::League l;
    league::Session session;

    void up() { key(k::Up); }
    tui::FormEnd run() { return setup::leagueRulesForm(tk, l, session); }

    // Where the cursor stood (row, column) at the key waits, in order.
    std::vector<std::pair<int, int>> fieldsVisited() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& s : console.screensAtKeyWaits()) out.emplace_back(s.cursor.row, s.cursor.col);
        return out;
    }
};

}  // namespace

TEST_F(RulesFormTest, TheFormLooksAsItsLabelsSay) {
    esc();
    run();
    EXPECT_EQ(row(3, 15, 50).substr(0, 3), "╔");
    EXPECT_NE(row(3, 15, 50).find("[ Startup Menu ]"), std::string::npos);
    EXPECT_EQ(row(4, 17, 45), "League Name..:                              :");
    EXPECT_EQ(row(11, 17, 45), "Handicap...............................:0.00:");
    EXPECT_EQ(row(13, 17, 45), "Max Hndcp Male:999: Female:999: Minimum:   0:");
    EXPECT_EQ(row(14, 17, 45), "Individual Points..:0: Points Per Game....:1:");
    EXPECT_EQ(row(15, 17, 45), "Points per series.:0: Maximum Score.....:300:");
    EXPECT_EQ(row(16, 17, 45), "Manually Enter Wins And Losses......(Y/N) :N:");
    EXPECT_EQ(row(20, 17, 45), "Week No(1 - 99): 1:Position Rounds To Date:0:");
    EXPECT_EQ(row(21, 17, 45), "Number Of Physical Games Bowled (3-4).....:3:");
}

TEST_F(RulesFormTest, OpeningAndEscapingStoresTheDefaults) {
    l.rules.maximumScore = 0;
    l.rules.maxHandicapMale = 0;
    l.rules.maxHandicapFemale = 0;
    l.rules.gamesPerNight = 7;
    l.rules.handicapFactor = 0.876f;
    esc();
    EXPECT_EQ(run(), tui::FormEnd::Escaped);
    EXPECT_EQ(l.rules.maximumScore, 300);
    EXPECT_EQ(l.rules.pointsPerGame, 1);
    EXPECT_EQ(l.weekNumber, 1);
    EXPECT_EQ(l.rules.maxHandicapMale, 999);
    EXPECT_EQ(l.rules.maxHandicapFemale, 999);
    EXPECT_EQ(l.rules.gamesPerNight, 3);
    EXPECT_EQ(l.rules.matchPoint, "N");
    EXPECT_FLOAT_EQ(l.rules.handicapFactor, 0.88f);  // rounded by its mask
    EXPECT_TRUE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(RulesFormTest, TheHandicapPercentage) {
    const struct { const char* typed; float stored; const char* shown; } cases[] = {
        {"90", 0.9f, "0.90"}, {".9", 0.9f, "0.90"}, {"1", 1.0f, "1.00"}, {"85", 0.85f, "0.85"}, {"x", 0, "0.00"},
    };
    for (const auto& c : cases) {
        enter(7);
        type(c.typed);
        enter();
        esc();
        run();
        EXPECT_FLOAT_EQ(l.rules.handicapFactor, c.stored) << c.typed;
        EXPECT_EQ(row(11, 57, 4), c.shown) << c.typed;
    }
}

TEST_F(RulesFormTest, AnOddTeamCountIsAskedAgain) {
    enter(17);  // fields 1..18; individual points are skipped without match points
    type("15");
    enter();
    type(" ");  // the message box
    type("0");
    enter();
    esc();
    run();
    EXPECT_EQ(l.rules.teamCount, 0);
    EXPECT_EQ(beeps(), 1);  // the message's own tone, once
    bool said = false;
    for (const auto& s : console.screensAtKeyWaits())
        said = said || tui::rowText(s, 11).find("Add a buy or dummy team for an even number of teams") != std::string::npos;
    EXPECT_TRUE(said);

    for (const char* refused : {"38", "37"}) {
        enter(17);
        type(refused);  // above 36: the error tone, no message
        enter();
        type("12");
        enter();
        esc();
        run();
        EXPECT_EQ(l.rules.teamCount, 12) << refused;
    }
}

TEST_F(RulesFormTest, TheChecksOfTheEditPass) {
    // "y" passes as Y; "x" in a Y/N field and 0 points per game beep.
    type("Lakeside");
    enter(4);
    type("y");
    enter();
    type("p");
    enter();
    type("x");
    enter();
    type("N");
    enter();
    enter(6);  // factor and bases
    type("0");
    enter();  // points per game 0 is refused
    type("2");
    enter();
    esc();
    console.clearSounds();
    run();
    EXPECT_EQ(l.rules.leagueName, "Lakeside");
    EXPECT_EQ(l.rules.mixedLeague, "Y");
    EXPECT_EQ(l.rules.scratchLeague, "P");
    EXPECT_EQ(l.rules.matchPoint, "N");
    EXPECT_EQ(l.rules.pointsPerGame, 2);
    int beeps = 0;
    for (auto s : console.sounds()) beeps += s == platform::Sound::SweepDown;
    EXPECT_EQ(beeps, 2);
}

TEST_F(RulesFormTest, AScratchLeagueSkipsTheHandicapFields) {
    l.rules.maleBase = 200;
    l.rules.femaleBase = 190;
    l.rules.handicapFactor = 0.9f;
    enter(5);
    type("Y");
    enter();  // scratch
    enter();  // match point N: on to points per game
    up();     // back to the match point field
    esc();
    run();
    EXPECT_EQ(l.rules.maleBase, 0);
    EXPECT_EQ(l.rules.femaleBase, 0);
    EXPECT_EQ(l.rules.handicapFactor, 8);
    const auto visited = fieldsVisited();
    ASSERT_GE(visited.size(), 10u);
    EXPECT_EQ(visited[7], std::make_pair(10, 60));  // the match point field
    EXPECT_EQ(visited[8], std::make_pair(14, 60));  // then points per game
    EXPECT_EQ(visited[9], std::make_pair(10, 60));  // Up: back to the match point field
    EXPECT_EQ(row(11, 57, 4), "   0");
    EXPECT_EQ(row(12, 45, 3), "  0");
    EXPECT_EQ(row(12, 58, 3), "  0");
}

TEST_F(RulesFormTest, UpFollowsTheChain) {
    l.rules.matchPoint = "Y";
    enter(13);  // to individual points
    up();       // back to the minimum handicap
    console.pushKey(k::ext(k::Down));
    console.pushKey(k::ext(k::PgDn));  // PgDn in individual points goes on
    up();                              // from points per game back to individual points
    up();
    up();
    up();
    esc();
    run();
    const auto v = fieldsVisited();
    ASSERT_GE(v.size(), 20u);
    EXPECT_EQ(v[13], std::make_pair(14, 37));  // individual points
    EXPECT_EQ(v[14], std::make_pair(13, 57));  // the minimum handicap
    EXPECT_EQ(v[15], std::make_pair(14, 37));
    EXPECT_EQ(v[16], std::make_pair(14, 60));  // points per game
    EXPECT_EQ(v[17], std::make_pair(14, 37));
    EXPECT_EQ(v[18], std::make_pair(13, 57));
    EXPECT_EQ(v[19], std::make_pair(13, 44));

    // Up in the first field ends the form.
    up();
    EXPECT_EQ(run(), tui::FormEnd::UpFromFirst);
    // PgDn elsewhere ends it.
    enter(2);
    console.pushKey(k::ext(k::PgDn));
    EXPECT_EQ(run(), tui::FormEnd::PgDn);
}

TEST_F(RulesFormTest, AMaximumScoreOfZeroBecomes300WhenTheFieldIsLeft) {
    // Whether the field is left forwards or backwards, typed as 0 or
    // blanked, the league never holds a maximum of 0, and the form shows
    // what it holds at the next key wait.
    namespace kk = kegl::testing::keys;
    const std::vector<std::vector<platform::Key>> leaving = {
        {"0", kk::Enter, kk::Esc}, {"0", kk::Up, kk::Esc}, {kk::CtrlY, kk::Enter, kk::Esc}, {"000", kk::Up, kk::Esc}};
    for (std::size_t i = 0; i < leaving.size(); ++i) {
        SCOPED_TRACE(i);
        l = league::League{};
        l.rules.maximumScore = 250;
        enter(15);  // fields 1..13, 15 and 16 of a handicap league without match points
        script(leaving[i]);
        run();
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(l.rules.maximumScore, 300);
        EXPECT_EQ(row(15, 58, 3), "300");
    }
}
