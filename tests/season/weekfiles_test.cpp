// Which files of a folder are weeks, which of them make the season, and
// damaged files left out with the reason while the rest is read.
#include <gtest/gtest.h>

#include <filesystem>

#include "season/weekfiles.h"
#include "season/weeks.h"
#include "support/leaguefile_bytes.h"
#include "support/tempdir.h"

using namespace kegl;
using kegl::testing::smallLeague;
using kegl::testing::weekFile;

namespace {

// Keeps the order of f.weeks, so comparing with a written list checks both which files were chosen
// and how they are sorted.
std::vector<std::string> namesOf(const season::WeekFiles& f) {
    std::vector<std::string> names;
    for (const season::WeekFile& w : f.weeks) names.push_back(w.name);
    return names;
}

// Looks for part anywhere inside a note, so a test may quote just the start of a long one.
bool noted(const season::WeekFiles& f, const std::string& part) {
    for (const std::string& n : f.notes)
        if (n.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(WeekFiles, WhichNamesAreWeeks) {
    const struct Case {
        const char* name;
        bool week;
    } cases[] = {
        {"07MAR02.KGL", true}, {"07mar02.kgl", true}, {"12.KGL", true},     {"99ABCDE.Kgl", true},
        {"00START.KGL", false}, {"00Start.KGL", false}, {"RESCUE01.KGL", false}, {"7MAR02.KGL", false},
        {"07MAR02.TXT", false}, {"07MAR.02.KGL", false}, {"07MAR02.KGL~", false}, {"SCREEN.TXT", false},
    };
    // EXPECT rather than ASSERT, so a wrong answer for one name does not hide the others; the name
    // is printed to tell them apart.
    for (const Case& c : cases) EXPECT_EQ(season::isWeekFileName(c.name), c.week) << c.name;
}

TEST(WeekFiles, OneFileAWeekOfTheSeasonsLeagueInTheOrderOfTheWeeks) {
    // Has the season's four teams and differs by name alone; 08T.KGL below is the reverse, the
    // same name with six teams. Either difference makes it another league.
    league::League other = smallLeague(3);
    other.rules.leagueName = "Another League";
    std::vector<season::WeekFile> files;
    files.push_back(weekFile("02B.KGL", smallLeague(2)));
    // Added after week 2 on purpose: the expected list starts with 01A.KGL, so the order of adding
    // must not show through.
    files.push_back(weekFile("01A.KGL", smallLeague(1)));
    // The week the file holds counts, not its name.
    files.push_back(weekFile("03X.KGL", smallLeague(4)));
    // Week 5 twice: the one saved later, whatever its name.
    files.push_back(weekFile("05A.KGL", smallLeague(5), 2000));
    files.push_back(weekFile("05B.KGL", smallLeague(5), 1000));
    // Week 6 twice at the same time: the later name.
    files.push_back(weekFile("06A.KGL", smallLeague(6), 1000));
    files.push_back(weekFile("06B.KGL", smallLeague(6), 1000));
    files.push_back(weekFile("07O.KGL", other));
    files.push_back(weekFile("08T.KGL", smallLeague(8, 6)));
    // Week number 0 marks a start file, even under a name that begins with 09.
    files.push_back(weekFile("09S.KGL", smallLeague(0)));

    const season::WeekFiles f = season::chooseWeeks(std::move(files));
    // Ten files go in and five come out. 03X.KGL stands between 02B.KGL and 05A.KGL because it
    // holds week 4.
    EXPECT_EQ(namesOf(f), (std::vector<std::string>{"01A.KGL", "02B.KGL", "03X.KGL", "05A.KGL", "06B.KGL"}));
    // The note names the file left out first, then the one used.
    EXPECT_TRUE(noted(f, "05B.KGL and 05A.KGL both hold week 5: 05A.KGL, saved last, is used"));
    EXPECT_TRUE(noted(f, "06A.KGL and 06B.KGL both hold week 6: 06B.KGL, saved last, is used"));
    EXPECT_TRUE(noted(f, "07O.KGL: a week of another league (Another League, 4 teams; the season's is Small "
                         "League, 4 teams): left out"));
    EXPECT_TRUE(noted(f, "08T.KGL: a week of another league (Small League, 6 teams;"));
    EXPECT_TRUE(noted(f, "09S.KGL: a start file, not a week"));
    // One note for each file left out: 05B, 06A, 07O, 08T and 09S. 03X.KGL, whose name disagrees
    // with its week, gets none.
    EXPECT_EQ(f.notes.size(), 5u);
}

TEST(WeekFiles, TheSeasonIsTheLeagueOfMostFilesOrOfTheLatestWeek) {
    auto named = [](int week, const char* name) {
        league::League l = smallLeague(week);
        l.rules.leagueName = name;
        return l;
    };
    std::vector<season::WeekFile> most;
    // Three files of A against two of B: the count decides before the week does, although B holds
    // the later weeks 4 and 5.
    for (int w : {1, 2, 3}) most.push_back(weekFile("0" + std::to_string(w) + "A.KGL", named(w, "A")));
    for (int w : {4, 5}) most.push_back(weekFile("0" + std::to_string(w) + "B.KGL", named(w, "B")));
    EXPECT_EQ(season::chooseWeeks(std::move(most)).weeks.size(), 3u);

    std::vector<season::WeekFile> even;
    even.push_back(weekFile("01A.KGL", named(1, "A")));
    even.push_back(weekFile("02B.KGL", named(2, "B")));
    // One file each is a tie, so the league holding the latest week wins: B with week 2 over A
    // with week 1.
    EXPECT_EQ(namesOf(season::chooseWeeks(std::move(even))), std::vector<std::string>{"02B.KGL"});
}

TEST(WeekFiles, DamagedFilesAreNamedWithTheReasonAndTheRestIsRead) {
    kegl::testing::TempDir dir;
    const std::string good = kegl::testing::leagueFileBytes(smallLeague(1));
    dir.write("01MAR01.KGL", good);
    dir.write("02MAR08.KGL", kegl::testing::leagueFileBytes(smallLeague(2)));
    // Half the bytes of a file that reads well, so the reader runs out of data and reports
    // InputPastEnd.
    dir.write("03CUT.KGL", good.substr(0, good.size() / 2));
    dir.write("04JUNK.KGL", "not a league\r\nat all\r\n");
    // A folder whose name passes as a week's; reading it fails with EISDIR and must not stop the
    // rest.
    std::filesystem::create_directory(dir.path() / "05DIR.KGL");
    // Not weeks: not read at all.
    dir.write("00START.KGL", "junk");
    dir.write("RESCUE01.KGL", "junk");
    dir.write("06MAR22.TXT", "junk");

    const season::WeekFiles f = season::readWeekFiles(dir.path().string());
    EXPECT_EQ(namesOf(f), (std::vector<std::string>{"01MAR01.KGL", "02MAR08.KGL"}));
    // ASSERT, because the lines below index three entries; the three ignored files must not be
    // counted here either.
    ASSERT_EQ(f.unread.size(), 3u);
    EXPECT_EQ(f.unread[0].name, "03CUT.KGL");
    ASSERT_TRUE(f.unread[0].error);
    EXPECT_EQ(f.unread[0].error->code(), platform::err::InputPastEnd);
    EXPECT_EQ(f.unread[1].name, "04JUNK.KGL");
    EXPECT_EQ(f.unread[2].name, "05DIR.KGL");
    ASSERT_TRUE(f.unread[2].error);
    EXPECT_EQ(f.unread[2].error->errnum(), EISDIR);

    try {
        season::readWeekFiles((dir.path() / "nowhere").string());
        // Reached only when nothing was thrown. A missing folder is an error for the caller,
        // unlike a damaged file, which is listed in unread.
        ADD_FAILURE() << "a missing folder was read";
    } catch (const platform::DosError& e) {
        EXPECT_EQ(e.errnum(), ENOENT);
    }
}
