// keglomat new-season: the next season's start file in a folder of its own,
// made from the last week of the sample season, and the folders and files
// it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "shell/cmdline.h"
#include "support/command_run.h"
#include "support/leaguefile_bytes.h"
#include "support/tempdir.h"

using namespace kegl;
using kegl::testing::TempDir;
namespace fs = std::filesystem;
namespace slot = league::slot;

namespace {

// The words go through the real command parser, so a usage mistake (status 2) and a refused file
// or folder (status 1) both come back in the same CommandRun.
kegl::testing::CommandRun newSeason(const std::vector<std::string>& args) {
    std::vector<std::string> words{"new-season"};
    words.insert(words.end(), args.begin(), args.end());
    return kegl::testing::carriedOut(shell::parseCommand(words));
}

// The sample season's week files copied into `to`.
void copySample(const fs::path& to) {
    // Relative paths here count from the test's TempDir, so one must exist before this is called.
    fs::create_directories(to);
    // The extension is compared exactly, so only names ending in upper-case .KGL are copied.
    // copy_file throws if the target exists, so `to` must not already hold these weeks.
    for (const auto& e : fs::directory_iterator(KEGL_TEST_SAMPLE_DIR))
        if (e.path().extension() == ".KGL") fs::copy_file(e.path(), to / e.path().filename());
}

// Every file under `dir` with its bytes, by name.
std::vector<std::pair<std::string, std::string>> contents(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.emplace_back(e.path().string(), TempDir::readFile(e.path().string()));
    // Directory iteration has no fixed order. Sorted by path, two snapshots are equal only if no
    // file was added, removed or changed. Empty folders don't show up.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(NewSeason, TheLastWeeksRosterStartsTheNextSeasonInAFolderOfItsOwn) {
    TempDir dir;
    copySample("2026");
    {
        // Addresses go with their bowlers into the next season.
        league::League week = shell::readLeagueFile("2026/04OCT01.KGL");
        week.team(1).bowler(2).email = "bob@example.org";
        week.substitute(1).email = "gus@example.org";
        shell::writeLeagueFile("2026/04OCT01.KGL", week);
    }
    // Taken after the addresses are written, so that rewrite doesn't count as a change made by the
    // command.
    const auto before = contents("2026");
    const auto run = newSeason({"2026/04OCT01.KGL", "2027"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(contents("2026"), before);
    // Stops here unless the folder holds exactly one file; its name is proved by the read of
    // 00START.KGL below.
    ASSERT_EQ(contents("2027").size(), 1u);

    const league::League last = shell::readLeagueFile("2026/04OCT01.KGL");
    const league::League next = shell::readLeagueFile("2027/00START.KGL");
    EXPECT_EQ(next.rules, last.rules);
    EXPECT_EQ(next.options, last.options);
    EXPECT_EQ(next.weekNumber, 0);
    EXPECT_EQ(next.weekDateText, "");
    // A default League supplies the expected empty records, for the season's highs and the week's
    // alike.
    EXPECT_EQ(next.highScores, league::League{}.highScores);
    EXPECT_EQ(next.weeklyHighs, league::League{}.weeklyHighs);
    // Each bowler and substitute: the final average kept as an entered
    // average, with the handicap the last night left (the same average, the
    // same rule); every score, pin and high gone.
    auto startOf = [](const league::Bowler& was) {
        // Starts from a default Bowler and copies only what may survive. As whole bowlers are
        // compared, any score, pin count or high carried over by mistake fails the test.
        league::Bowler b;
        b.name = was.name;
        b.email = was.email;
        for (int i : {slot::average, slot::sex, slot::newHandicap}) b.stats[i] = was.stats[i];
        b.stats[slot::averageMode] = 2;
        return b;
    };
    for (int t = 1; t <= last.rules.teamCount; ++t) {
        EXPECT_EQ(next.team(t).name(), last.team(t).name());
        EXPECT_EQ(next.team(t).teamStats(), league::Slots{});
        for (int b = 1; b <= last.rules.bowlersPerTeam; ++b)
            EXPECT_EQ(next.team(t).bowler(b), startOf(last.team(t).bowler(b))) << t << "." << b;
    }
    for (int s = 1; s <= last.rules.substituteCount; ++s)
        EXPECT_EQ(next.substitute(s), startOf(last.substitute(s))) << "substitute " << s;
    // Without games in the old week, the comparison above would pass even if nothing had been
    // cleared.
    ASSERT_GT(last.substitute(1).stats[slot::gamesBowled], 0) << "the sample's substitute has bowled";
    // startOf takes the address from the week file, so an address lost when that file was written
    // would go unnoticed in the loops. The literal text catches it.
    EXPECT_EQ(next.team(1).bowler(2).email, "bob@example.org");
    EXPECT_EQ(next.substitute(1).email, "gus@example.org");
}

TEST(NewSeason, AFolderWithALeagueFileAndFilesThatAreNoWeekAreRefused) {
    TempDir dir;
    copySample("2026");
    dir.write("notes.txt", "not a league\r\n");
    // A valid week turned into a night under way: emplace() gives the optional a value, and that
    // alone makes the difference from the accepted file.
    league::League night = shell::readLeagueFile("2026/04OCT01.KGL");
    night.nightInProgress.emplace();
    dir.write("RESCUE01.KGL", kegl::testing::leagueFileBytes(night));
    fs::create_directory("used");
    // Empty and in lower case: the folder is refused for the file's name, whatever its case or
    // content.
    dir.write("used/old.kgl", "");
    fs::create_directory("lanes");
    dir.write("lanes/4Lanes.dat", "4\r\n");
    const auto before = contents(".");
    // Status 2 is for a wrong number of words, 1 for a file or folder that can't be used. In the
    // last case the parent folder is missing: the command makes 2027 itself, but not the folders
    // above it.
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the first line
    } cases[] = {
        {{}, 2, "keglomat new-season: which week file?"},
        {{"2026/04OCT01.KGL"}, 2, "keglomat new-season: which new folder?"},
        {{"2026/04OCT01.KGL", "a", "b"}, 2, "keglomat new-season: one week file and one new folder"},
        {{"NONE.KGL", "2027"}, 1, "keglomat new-season: NONE.KGL: no such file or directory"},
        {{"notes.txt", "2027"}, 1, "keglomat new-season: notes.txt: the file ends too early"},
        {{"RESCUE01.KGL", "2027"}, 1,
         "keglomat new-season: RESCUE01.KGL: a league night in progress: resume it and save the week first"},
        {{"2026/04OCT01.KGL", "2026"}, 1,
         "keglomat new-season: 2026: not written: it holds the league file 00START.KGL, and a new season begins "
         "in a folder of its own"},
        {{"2026/04OCT01.KGL", "used"}, 1, "keglomat new-season: used: not written: it holds the league file old.kgl"},
        {{"2026/04OCT01.KGL", "notes.txt"}, 1, "keglomat new-season: notes.txt: not written: not a folder"},
        {{"2026/04OCT01.KGL", "none/2027"}, 1, "keglomat new-season: none/2027: no such file or directory"},
    };
    for (const Case& c : cases) {
        const auto r = newSeason(c.args);
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        EXPECT_EQ(r.status, c.status) << shown;
        // Only the start is compared, so further text may follow the expected message.
        EXPECT_TRUE(r.err.starts_with(c.err)) << shown << ":\n" << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
    // One comparison after the loop covers every case, since a file left behind by any of them
    // would still be there.
    EXPECT_EQ(contents("."), before);
    // Needed besides the snapshot, which lists files only and would miss an empty folder left by a
    // refusal.
    EXPECT_FALSE(fs::exists("2027"));

    // A folder of other files takes the new season beside them.
    ASSERT_EQ(newSeason({"2026/04OCT01.KGL", "lanes"}).status, 0);
    EXPECT_EQ(dir.read("lanes/4Lanes.dat"), "4\r\n");
    EXPECT_EQ(shell::readLeagueFile("lanes/00START.KGL").weekNumber, 0);
}
