// Setting up a league from nothing, by keys only, through the menu.
#include "league/leaguefile.h"
#include "shell_fixture.h"

using namespace kegl;
using kegl::testing::ShellTest;
namespace k = platform::key;

namespace {

// What is typed and what must be stored are kept apart, because the program sets the capitals
// itself: "ed mcbride" becomes "Ed McBride".
struct Typed {
    const char* name;   // as typed
    const char* proper; // as stored
    int sex;            // 1 man, 2 woman
    int average;        // an average brought along, kept; 0: calculate
};

const char* const kTeams[4][2] = {
    {"pin pals", "Pin Pals"}, {"gutter kings", "Gutter Kings"}, {"split happens", "Split Happens"},
    {"lane rangers", "Lane Rangers"}};

// Three bowlers for each team, in the order of kTeams. The averages lie on both sides of the base,
// so that one handicap falls below zero before it is limited.
const Typed kBowlers[4][3] = {
    {{"ann smith", "Ann Smith", 2, 158}, {"bob jones", "Bob Jones", 1, 0}, {"carla macdonald", "Carla MacDonald", 2, 142}},
    {{"ed mcbride", "Ed McBride", 1, 201}, {"fran novak", "Fran Novak", 2, 0}, {"gary holt", "Gary Holt", 1, 163}},
    {{"ivan petrov", "Ivan Petrov", 1, 0}, {"june park", "June Park", 2, 166}, {"ken adams", "Ken Adams", 1, 0}},
    {{"mike rossi", "Mike Rossi", 1, 185}, {"nora quinn", "Nora Quinn", 2, 160}, {"otto kranz", "Otto Kranz", 1, 231}},
};

}  // namespace

TEST_F(ShellTest, SettingUpAMixedHandicapLeagueWritesItsStartFile) {
    enterLoop();
    p().shell.firstPass = 1;
    p().shell.choice = 203;
    enter();  // League, Input Startup
    // One answer and the Enter that ends it. With an empty text only Enter is sent, which takes
    // what the form offers.
    auto field = [&](const std::string& typed) {
        keys(typed);
        enter();
    };
    // The rules, field by field (individual points are skipped without
    // match points; blank answers keep what is offered).
    for (const char* answer : {"thursday mixed", "helen baxter", "walt kowalski", "riverside usbc", "y", "n", "n",
                               "90", "210", "220", "80", "90", "0", "2", "2", "", "", "4", "3", "9", "", "", ""})
        field(answer);
    // From here the answers must follow the prompts exactly: one too many or too few shifts all
    // that come after it.
    field("n");  // not in mid season
    for (const auto& team : kTeams) field(team[0]);
    for (const auto& team : kBowlers) {
        for (const Typed& b : team) {
            field(b.name);
            // A bowler with an average answers one prompt more than one without, so the number of
            // fields depends on the table.
            if (b.average != 0) {
                field("");  // keep the average (offered as 2)
                field(std::to_string(b.average));
            } else {
                field("1");
            }
            field(b.sex == 2 ? "2" : "");
        }
    }
    keys("Y");  // Save as START.KGL ?
    esc();
    keys("FE");
    enter();
    keys("Y");
    // Up to here the keys were only queued; this call works through them all.
    EXPECT_EQ(shell::menuLoop(p()), shell::RunEnd::Ended);
    // Keys left over would mean that a prompt was never asked, even if the loop ended well.
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Save as START.KGL ?"));

    // The league that was typed, as its start file must hold it.
    league::League want;
    // Built without the forms. What is not set here keeps the default of League, so the blank
    // answers must lead to those same values.
    league::LeagueRules& r = want.rules;
    r.leagueName = "Thursday Mixed";
    r.leaguePresident = "Helen Baxter";
    r.leagueSecretary = "Walt Kowalski";
    r.association = "Riverside Usbc";
    r.mixedLeague = "Y";
    r.scratchLeague = "N";
    r.matchPoint = "N";
    r.handicapFactor = 0.9f;
    r.femaleBase = 210;
    r.maleBase = 220;
    r.maxHandicapMale = 80;
    r.maxHandicapFemale = 90;
    r.pointsPerGame = 2;
    r.pointsPerSeries = 2;
    r.teamCount = 4;
    r.bowlersPerTeam = 3;
    r.gamesToKeepAverage = 9;
    want.weekNumber = 0;
    // The tables count from 0, teams and bowlers in the league from 1.
    for (int t = 0; t < 4; ++t) {
        want.team(t + 1).name() = kTeams[t][1];
        for (int b = 0; b < 3; ++b) {
            const Typed& in = kBowlers[t][b];
            league::Bowler& bw = want.team(t + 1).bowler(b + 1);
            bw.name = in.proper;
            bw.stats[league::slot::sex] = static_cast<float>(in.sex);
            bw.stats[league::slot::averageMode] = in.average ? 2 : 1;
            if (in.average) {
                bw.stats[league::slot::average] = static_cast<float>(in.average);
                // (base - average) x 90 %, fraction dropped, within 0 .. the
                // maximum, both of the bowler's own sex.
                const bool woman = in.sex == 2;
                // Ann Smith: (210 - 158) x 0.9 = 46.8, so 46. For Nora Quinn 50 x 0.9 is exactly
                // 45, and the small addition keeps a rounding error from cutting it to 44.
                const int h = static_cast<int>(((woman ? 210 : 220) - in.average) * 0.9 + 0.001);
                // Otto Kranz's 231 is above the base of 220, which gives -9 and is raised to 0.
                bw.stats[league::slot::newHandicap] = static_cast<float>(std::clamp(h, 0, woman ? 90 : 80));
            }
        }
    }
    const std::string file = dir.read("00START.KGL");
    ASSERT_FALSE(file.empty()) << "the start file was written";
    std::vector<std::string> got;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        // Has to stop the test: npos + 2 wraps around to 1, and the loop would start over without
        // end.
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        got.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    const std::vector<std::string> expected = league::leagueFileLines(want);
    // The loop below indexes both lists by the expected length, so the sizes must agree first.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    EXPECT_TRUE(p().session.leaguePresent);
    // Saving has cleared the mark, so leaving the program finds nothing unsaved.
    EXPECT_FALSE(p().session.dataChanged);
    EXPECT_EQ(p().session.currentFileName, "Start");
}
