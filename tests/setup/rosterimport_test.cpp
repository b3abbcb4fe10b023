// League > Import Roster on the headless console: the file chosen from the
// folder's CSV files or its name typed, its faults listed, names in the
// roster asked about before they go, and the roster taken in with each
// bowler as a season starts.
#include "league/session.h"
#include "setup/rosterimport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/doserror.h"
#include "support/headless.h"
#include "support/tempdir.h"

using namespace kegl;
namespace slot = league::slot;

namespace {

struct ImportTest : kegl::testing::HeadlessTest {
    kegl::testing::TempDir dir;
    league::League l;
    league::Session session;

    // Two teams of two in a mixed league, 90 % of 200, kept for 9 games;
    // the first team already has a bowler.
    ImportTest() {
        league::LeagueRules& r = l.rules;
        r.mixedLeague = "Y";
        r.teamCount = 2;
        r.bowlersPerTeam = 2;
        r.handicapFactor = 0.9f;
        r.maleBase = r.femaleBase = 200;
        r.maxHandicapFemale = 60;
        r.gamesToKeepAverage = 9;
        r.substituteCount = 1;
        l.team(1).name() = "Pins";
        l.team(1).bowler(1).name = "Old Timer";
        l.team(1).bowler(1).stats[slot::gamesBowled] = 30;
        l.substitute(1).name = "Old Sub";
        session.leaguePresent = true;
    }

    // The file's name typed: first to the list's entry for it, when the
    // folder has CSV files to list.
    void fileName(const std::string& name, bool listed = true) {
        if (listed) {
            key(kegl::testing::keys::k::Up);
            enter();
        }
        type(name);
        enter();
    }
};

}  // namespace

TEST_F(ImportTest, TheRosterReplacesTheOldOneOnceAsked) {
    dir.write("Roster.csv",
              "team,team name,name,sex,average\n1,,ann smith,F,150\n1,,bob jones,M,\n2,Lanes,cy,M,120\nsub,,dee,F,90\n");
    enter();                 // the folder's one CSV file, chosen in the list
    type("Y");               // replace the names
    enter();                 // past "3 bowlers and 1 substitute imported"
    EXPECT_EQ(setup::importRosterCommand(tk, l, session), league::Next::ReturnToLoop);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Replace the names in the roster with the file's?"));
    EXPECT_TRUE(shown("3 bowlers and 1 substitute imported"));
    EXPECT_TRUE(session.dataChanged);

    EXPECT_EQ(l.team(1).name(), "Pins");  // the file gives team 1 no name
    EXPECT_EQ(l.team(2).name(), "Lanes");
    const league::Bowler& ann = l.team(1).bowler(1);
    EXPECT_EQ(ann.name, "Ann Smith");
    league::Slots want{};
    want[slot::sex] = 2;
    want[slot::average] = 150;
    want[slot::averageMode] = 2;
    want[slot::newHandicap] = 45;  // (200 - 150) x 0.9
    EXPECT_EQ(ann.stats, want) << "the old bowler's games are gone with him";
    const league::Slots& bob = l.team(1).bowler(2).stats;
    EXPECT_EQ(bob[slot::averageMode], 1) << "no average to keep: the first games make it";
    EXPECT_EQ(bob[slot::average], 0);
    EXPECT_EQ(l.team(2).bowler(1).stats[slot::newHandicap], 72);
    EXPECT_EQ(l.rules.substituteCount, 1);
    EXPECT_EQ(l.substitute(1).name, "Dee");
    EXPECT_EQ(l.substitute(1).stats[slot::newHandicap], 60) << "a woman's maximum";
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(ImportTest, NoToTheQuestionOrAFaultyFileChangesNothing) {
    const league::League before = l;
    dir.write("r.csv", "team,name,sex\n1,Al,M\n");
    dir.write("bad.csv", "team,name,sex\n1,Al,X\n3,Bo,M\n");
    key(kegl::testing::keys::k::Down);  // past bad.csv to r.csv
    enter();
    type("N");
    enter();  // past the message
    EXPECT_EQ(setup::importRosterCommand(tk, l, session), league::Next::ReturnToLoop);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Nothing imported"));
    EXPECT_EQ(l.team(1), before.team(1));
    EXPECT_FALSE(session.dataChanged);

    enter();  // bad.csv, the first file of the list
    esc();    // the list of faults
    EXPECT_EQ(setup::importRosterCommand(tk, l, session), league::Next::ReturnToLoop);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("[ The roster has faults: nothing was imported ]"));
    EXPECT_TRUE(shown("line 2, column 3 (sex): \"X\" is no sex: 1 or M for a man, 2, F or W for \u2551"));
    EXPECT_TRUE(shown("\u2551   a woman  "));  // a long fault goes on on the next line
    EXPECT_TRUE(shown("line 3, column 1 (team): no team 3: the league's teams are 1 to 2"));
    EXPECT_EQ(l.team(1), before.team(1));
    EXPECT_EQ(l.substitute(1), before.substitute(1));
    EXPECT_FALSE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);

    const std::size_t listed = mark();
    esc();  // at the list of files
    EXPECT_EQ(setup::importRosterCommand(tk, l, session), league::Next::ReturnToLoop);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_FALSE(shown("Nothing imported", listed)) << "Esc goes back a step without a word";
    EXPECT_EQ(l.team(1), before.team(1));

    // A week bowled: its bowlers' games would go while the teams' stay.
    l.weekNumber = 3;
    enter();  // past the message; no file is asked for
    EXPECT_EQ(setup::importRosterCommand(tk, l, session), league::Next::ReturnToLoop);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Week 3 is bowled: a roster goes into a start file"));
    EXPECT_EQ(l.team(1), before.team(1));
    EXPECT_FALSE(session.dataChanged);
    l.weekNumber = 0;

    // A file that is not there goes to the error trap, as every file does.
    fileName("none.csv");
    EXPECT_THROW(setup::importRosterCommand(tk, l, session), platform::DosError);
}

TEST_F(ImportTest, TheFoldersCsvFilesAreListedAndAnotherNameCanBeTyped) {
    namespace fs = std::filesystem;
    fs::create_directory("more");
    dir.write("more/r.csv", "team,name,sex\n1,Typed,M\n");
    // No CSV file here: the name is asked at once.
    fileName("more/r.csv", false);
    type("Y");
    enter();
    setup::importRosterCommand(tk, l, session);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("CSV file:"));
    EXPECT_FALSE(shown("Another file: type its name"));
    EXPECT_EQ(l.team(1).bowler(1).name, "Typed");

    // Those a spreadsheet saved, long names and capitals too; no other file.
    dir.write("Thursday league 2026.CSV", "team,name,sex\n1,Long,M\n");
    dir.write("b.csv", "team,name,sex\n1,Short,F\n");
    dir.write("notes.txt", "");
    fs::create_directory("folder.csv");
    const std::size_t first = mark();
    key(kegl::testing::keys::k::Down);  // past b.csv, capitals aside the first
    enter();
    type("Y");
    enter();
    setup::importRosterCommand(tk, l, session);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(drawing({.row = 4, .col = 10, .height = 5, .width = 31}, static_cast<int>(first)),
              "╔══════[ Import Roster ]══════╗\n"
              "║ Another file: type its name ║\n"
              "║ b.csv                       ║\n"
              "║ Thursday league 2026.CSV    ║\n"
              "╚═════════════════════════════╝\n");
    EXPECT_EQ(l.team(1).bowler(1).name, "Long");

    fileName("more/r.csv");  // a name typed, from the list's first entry
    type("Y");
    enter();
    setup::importRosterCommand(tk, l, session);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(l.team(1).bowler(1).name, "Typed");
    EXPECT_EQ(tk.windows.count, 0);
}
