// keglomat season ...: the options, a folder with damaged files among its
// weeks, and folders that are not written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/dosfs.h"
#include "platform/filerecord.h"
#include "season/site.h"
#include "shell/cmdline.h"
#include "shell/seasoncommand.h"
#include "support/command_run.h"
#include "support/leaguefile_bytes.h"
#include "support/tempdir.h"

using namespace kegl;
using namespace kegl::shell;
using kegl::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Puts the word "season" in front of the arguments and lets parseCommand read the whole, so a test
// passes through the same parsing as a typed command line and gets back status, output and error
// text together.
kegl::testing::CommandRun seasonRun(const std::vector<std::string>& args) {
    std::vector<std::string> words{"season"};
    words.insert(words.end(), args.begin(), args.end());
    return kegl::testing::carriedOut(parseCommand(words));
}

// The test season's week files copied into `to` (made), with the times
// they were saved: of the week saved twice the later one counts.
void copySeason(const fs::path& to) {
    // Accepts a folder that is there already, but copy_file below is called without an overwrite
    // option and throws on an existing name, so the folder must not yet hold week files of the
    // same names.
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(KEGL_TEST_SEASON_DIR)) {
        if (e.path().extension() != ".KGL") continue;  // the build's record of what it wrote
        fs::copy_file(e.path(), to / e.path().filename());
        // A copy does not keep the time of its source by itself. Without this line the choice
        // between two files of one week would hang on the order in which they were copied.
        fs::last_write_time(to / e.path().filename(), fs::last_write_time(e.path()));
    }
}

// Counts the places where the part begins, moving on by one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa". Called with "\n" it gives the number
// of finished lines.
int lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SeasonRequest, OptionsAndTheirMisuse) {
    // One command line and what must come of it. In a row with an error only that text is
    // compared, and its folder, format and target are mere filler. The last three members have
    // defaults, so a row names them only when its options set them.
    const struct Case {
        std::vector<std::string> words;
        std::string error;  // a part of it; empty when accepted
        std::string folder;
        SeasonFormat format;
        std::string target;
        std::vector<std::string> skip = {};
        // 0 is also what the request must hold when --halves was not given, since the rows without
        // the option are compared with this default.
        int halves = 0;
        std::string paper = {};
    } cases[] = {
        {{}, "", ".", SeasonFormat::Text, ""},
        {{"league"}, "", "league", SeasonFormat::Text, ""},
        {{"--html", "site"}, "", ".", SeasonFormat::Html, "site"},
        {{"league", "--pdf", "book.pdf"}, "", "league", SeasonFormat::Pdf, "book.pdf"},
        {{"--csv", "tables", "league"}, "", "league", SeasonFormat::Csv, "tables"},
        {{"--", "-odd"}, "", "-odd", SeasonFormat::Text, ""},
        {{"a", "b"}, "one folder of week files", "", SeasonFormat::Text, ""},
        {{"--html", "s", "--pdf", "p"}, "one of --html, --pdf and --csv", "", SeasonFormat::Text, ""},
        {{"--pdf"}, "--pdf needs a value", "", SeasonFormat::Text, ""},
        {{"--html", ""}, "an empty name", "", SeasonFormat::Text, ""},
        {{"-x"}, "unknown option -x", "", SeasonFormat::Text, ""},
        {{"--skip", "2026-11-24", "--skip", "2026-12-01", "--halves", "17"}, "", ".", SeasonFormat::Text, "",
         {"2026-11-24", "2026-12-01"}, 17},
        {{"--pdf", "b.pdf", "--paper", "a4"}, "", ".", SeasonFormat::Pdf, "b.pdf", {}, 0, "a4"},
        {{"--skip", "2026-02-30"}, "--skip 2026-02-30: a date such as", "", SeasonFormat::Text, ""},
        {{"--skip", "24.11.2026"}, "a date such as 2026-11-24", "", SeasonFormat::Text, ""},
        {{"--html", "s", "--paper", "a4"}, "--paper is for the book", "", SeasonFormat::Text, ""},
        {{"--pdf", "b.pdf", "--paper", "a5"}, "--paper", "", SeasonFormat::Text, ""},
        {{"--honour-game", "0"}, "--honour-game", "", SeasonFormat::Text, ""},
        {{"--halves", "x"}, "--halves", "", SeasonFormat::Text, ""},
    };
    // Accepted rows are compared member by member. Two --skip options with 2026-11-24 and
    // 2026-12-01 must give both dates in the order typed, while 2026-02-30 has the right form and
    // is still refused, because February has no such day.
    for (const Case& c : cases) {
        const SeasonRequest r = parseSeasonRequest(c.words);
        if (!c.error.empty()) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            // The same words once more, now as a whole command: the parser's error must turn into
            // status 2, with the usage text on the error stream.
            const kegl::testing::CommandRun run = seasonRun(c.words);
            EXPECT_EQ(run.status, 2);
            // rfind with position 0 can match only at the very start, so this holds just when the
            // message begins with the command's name.
            EXPECT_EQ(run.err.rfind("keglomat season: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find("usage: keglomat season"), std::string::npos);
            continue;
        }
        // The number of words printed on a failure helps to tell which row it was.
        EXPECT_EQ(r.error, "") << c.words.size();
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.format, c.format);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.skip, c.skip);
        EXPECT_EQ(r.halves, c.halves);
        EXPECT_EQ(r.paper, c.paper);
    }
    // Help that was asked for is no error: status 0, and the text goes to the normal output, where
    // misuse prints its usage on the error stream.
    const kegl::testing::CommandRun help = seasonRun({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, seasonUsageText());
    EXPECT_NE(usageText().find("keglomat season [FOLDER] [--html DIR | --pdf FILE | --csv DIR]\n"), std::string::npos);
}

TEST(SeasonCommand, DamagedFilesAreNamedAndTheRestOfTheSeasonIsWritten) {
    // Comes before everything else, because the relative paths below, such as "weeks", are meant
    // to lie inside this directory.
    TempDir dir;
    copySeason("weeks");
    const std::string week = TempDir::readFile("weeks/03SEP22.KGL");
    // The first third of a good week: its beginning reads well and then the lines run out, which
    // must be told apart from wrong content.
    dir.write("weeks/09CUT.KGL", week.substr(0, week.size() / 3));
    std::string junk;
    // 300 lines of 19 bytes each. With that many lines the complaint expected below is about text
    // in place of a number, and not about a file that ends too early.
    for (int i = 0; i < 300; ++i) junk += "not a league file\r\n";
    dir.write("weeks/10JUNK.KGL", junk);
    // A directory with the extension of a week file, so the name alone would let it pass for one.
    fs::create_directory("weeks/11DIR.KGL");
    const platform::TextFileReader in("weeks/03SEP22.KGL");
    // Starts from a real week and changes only the league's name and the week number. The file
    // written from it is well formed, so what keeps it out is that it belongs to another league,
    // not damage.
    league::League other = league::parseLeagueFile(in.lines(), league::League{}, false);
    other.rules.leagueName = "Friday Fours";
    other.weekNumber = 12;
    dir.write("weeks/12OTHER.KGL", kegl::testing::leagueFileBytes(other));

    const kegl::testing::CommandRun text = seasonRun({"weeks"});
    // Files left out do not make the command fail: as long as weeks remain that can be read, the
    // status is 0 and the reasons go to the error stream.
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.err.find("keglomat season: 09CUT.KGL: the file ends too early"), std::string::npos) << text.err;
    EXPECT_NE(text.err.find("keglomat season: 10JUNK.KGL: damaged: a line holds text where a number belongs"), std::string::npos) << text.err;
    EXPECT_NE(text.err.find("keglomat season: 11DIR.KGL: is a directory"), std::string::npos) << text.err;
    EXPECT_NE(text.err.find("keglomat season: 12OTHER.KGL: a week of another league (Friday Fours, 6 teams"),
              std::string::npos)
        << text.err;
    // The two names differ in one character, a letter O against the digit 9. Which file counts is
    // settled by the time of saving that copySeason carried over.
    EXPECT_NE(text.err.find("keglomat season: 04SEP2O.KGL and 04SEP29.KGL both hold week 4: 04SEP29.KGL, saved last"),
              std::string::npos)
        << text.err;
    // And the league's lane schedule, which the command is not shown here.
    EXPECT_NE(text.err.find("keglomat season: no lane schedule 6Lanes.dat for the league: no lane pairs and no "
                            "schedule ahead\n"),
              std::string::npos)
        << text.err;
    EXPECT_NE(text.err.find("keglomat season: 06OCT13.KGL and 06OCT15.KGL both hold week 6: 06OCT15.KGL, saved last"),
              std::string::npos)
        << text.err;
    // Four files left out, two weeks saved twice and one missing lane schedule make seven lines.
    // The exact count also catches a message that nobody expected or one that is printed twice.
    EXPECT_EQ(lines(text.err, "\n"), 7) << text.err;
    // The eight weeks of the season, each once, in the table of weeks.
    for (const char* file : {"01SEP08.KGL", "04SEP29.KGL", "08OCT27.KGL"}) EXPECT_EQ(lines(text.out, file), 1) << file;
    // The earlier copy of week 4 is named in the messages only and must not show up as a week in
    // the output.
    EXPECT_EQ(lines(text.out, "04SEP2O.KGL"), 0);

    const kegl::testing::CommandRun csv = seasonRun({"weeks", "--csv", "tables"});
    EXPECT_EQ(csv.status, 0);
    // The messages are the same whatever the format, so a change to one kind of output must not
    // add or drop any of them.
    EXPECT_EQ(csv.err, text.err);
    EXPECT_TRUE(fs::exists("tables/weeks.csv"));

    // Nothing to read: status 1, nothing written.
    fs::create_directory("broken");
    fs::copy_file("weeks/09CUT.KGL", "broken/09CUT.KGL");
    // The start file is whole, yet it holds no week. Beside a damaged week it must not be enough
    // to make a season.
    dir.write("broken/00START.KGL", TempDir::readFile("weeks/00START.KGL"));
    for (const char* folder : {"broken", "nowhere"}) {
        const kegl::testing::CommandRun none = seasonRun({folder, "--html", "site"});
        EXPECT_EQ(none.status, 1) << folder;
        // Checked after each run, because even an empty target folder would be a trace of a run
        // that had nothing to write.
        EXPECT_FALSE(fs::exists("site")) << folder;
    }
    // The same folder as plain text: nothing may reach the output, and the error stream must hold
    // both the reason for the single file and the verdict on the folder.
    const kegl::testing::CommandRun broken = seasonRun({"broken"});
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("keglomat season: 09CUT.KGL: "), std::string::npos);
    EXPECT_NE(broken.err.find("keglomat season: broken: no week file could be read"), std::string::npos) << broken.err;
    // A folder that is not there is reported as such, not as one without a readable week.
    EXPECT_NE(seasonRun({"nowhere"}).err.find("keglomat season: nowhere: no such file or directory"), std::string::npos);
}

TEST(SeasonCommand, ASiteOfNamesAsLongAsAWeekFileHoldsThem) {
    TempDir dir;
    copySeason("weeks");
    const platform::TextFileReader in("weeks/08OCT27.KGL");
    league::League last = league::parseLeagueFile(in.lines(), league::League{}, false);
    // Used whole, 244 letters would make a page name of 7 + 244 + 5 = 256 bytes with "bowler-" and
    // ".html", one more than the 255 that common Linux file systems allow.
    last.team(2).bowler(1).name = std::string(244, 'W');
    last.team(2).name() = std::string(244, 'T');
    dir.write("weeks/08OCT27.KGL", kegl::testing::leagueFileBytes(last));

    const kegl::testing::CommandRun run = seasonRun({"weeks", "--html", "site"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The name is put in small letters and cut to 60 of them, for the page and for its chart
    // alike, so that the two still belong together.
    EXPECT_TRUE(fs::exists("site/bowler-" + std::string(60, 'w') + ".html"));
    EXPECT_TRUE(fs::exists("site/charts/bowler-" + std::string(60, 'w') + ".svg"));
}

TEST(SeasonCommand, AFolderIsReplacedOnlyWhenItHoldsAnEarlierOutputOfTheCommand) {
    TempDir dir;
    copySeason("weeks");
    // The sites made below are copies of this one, so the test stops here if it was not written or
    // has no record.
    ASSERT_EQ(seasonRun({"weeks", "--html", "site"}).status, 0);
    ASSERT_TRUE(fs::exists("site/" + std::string(season::kSiteRecord)));
    // Earlier sites the user has put files of his own into, or changed.
    const auto siteWith = [&](const std::string& name, const std::string& file, const std::string& bytes) {
        // Takes the whole site with its record under a new name and then writes one file into it.
        // The record stays as it was, so an added file is missing from it, and an edited
        // index.html no longer fits the digest noted there.
        fs::copy("site", name, fs::copy_options::recursive);
        // Needed for photos, which the site does not have; for a file at the top or in charts the
        // folder exists and nothing happens.
        fs::create_directories(fs::path(name + "/" + file).parent_path());
        dir.write(name + "/" + file, bytes);
    };
    siteWith("withpage", "about.html", "<p>About us</p>");
    siteWith("withchart", "charts/mine.svg", "<svg/>");
    siteWith("changed", "index.html", "<p>Edited</p>");
    siteWith("withfolder", "photos/team.jpg", "mine");
    // A page the run before wrote that this season has no more (a bowler
    // renamed since): the record names it.
    siteWith("oldpage", "bowler-x.html", "<p>X</p>");
    platform::FileRecord record = platform::readFileRecord("oldpage/" + std::string(season::kSiteRecord));
    // The record maps a file's name to the digest of its bytes. The digest must be taken from
    // exactly the bytes written above, or the page would count as changed and the folder would be
    // refused.
    record["bowler-x.html"] = platform::fileDigest("<p>X</p>");
    dir.write("oldpage/" + std::string(season::kSiteRecord), platform::fileRecordText(record));
    // Pages and charts alone, but no record of having written them.
    fs::create_directories("norecord/charts");
    // The generator mark in a page is no proof that the folder may be replaced; without the record
    // the site is refused.
    dir.write("norecord/index.html", "<!DOCTYPE html>\n<html><head><meta name=\"generator\" content=\"" +
                                         std::string(season::kSiteGenerator) + "\">\n");
    dir.write("norecord/charts/team-1.svg", "");
    fs::create_directories("empty");
    fs::create_directories("mine");
    dir.write("mine/letter.txt", "mine");
    fs::create_directories("oldtables");
    // Both tables are empty here and the folder is still accepted for new tables, so these two
    // names are what counts, not the contents.
    dir.write("oldtables/weeks.csv", "");
    dir.write("oldtables/teams.csv", "");
    const struct Case {
        const char* dir;
        SeasonFormat format;
        // An empty string stands for "may be replaced". Where either of two files could be the one
        // named, as in norecord and oldtables, the row gives only the part of the sentence that
        // does not depend on it.
        const char* refused;  // a part of the reason; empty when it may be replaced
    } cases[] = {
        {"new", SeasonFormat::Html, ""},
        {"empty", SeasonFormat::Html, ""},
        {"empty", SeasonFormat::Csv, ""},
        {"site", SeasonFormat::Html, ""},
        {"oldpage", SeasonFormat::Html, ""},
        {"withpage", SeasonFormat::Html, "it holds about.html, which no earlier run of this command wrote"},
        {"withchart", SeasonFormat::Html, "it holds charts/mine.svg, which no earlier run"},
        {"withfolder", SeasonFormat::Html, "it holds photos, which no earlier run"},
        {"changed", SeasonFormat::Html, "it holds index.html, which was changed since this command wrote it"},
        {"norecord", SeasonFormat::Html, "which no earlier run of this command wrote"},
        {"mine", SeasonFormat::Html, "it holds letter.txt, which no earlier run"},
        {"mine", SeasonFormat::Csv, "other files than weeks.csv and teams.csv"},
        {"site", SeasonFormat::Csv, "other files"},
        {"oldtables", SeasonFormat::Csv, ""},
        {"oldtables", SeasonFormat::Html, "it holds "},
        {"weeks", SeasonFormat::Csv, "it holds the week files"},
        {".", SeasonFormat::Html, "it holds the week files"},
        {"weeks/..", SeasonFormat::Csv, "it holds the week files"},
    };
    // The season folder is "weeks" in each row. The current directory is refused because that
    // folder lies within it, and "weeks/.." because it leads to the same place under another
    // spelling, so comparing the names as typed would not do.
    for (const Case& c : cases) {
        const std::string why = folderRefused(c.dir, "weeks", c.format);
        if (*c.refused == 0) EXPECT_EQ(why, "") << c.dir;
        else EXPECT_NE(why.find(c.refused), std::string::npos) << c.dir << ": " << why;
    }

    // Refused: status 1, the folder as it was.
    for (const char* target : {"withpage", "withchart"}) {
        // The same refusal through the whole command. It must come before anything is removed or
        // written, which the two files read back after the loop confirm.
        const kegl::testing::CommandRun r = seasonRun({"weeks", "--html", target});
        EXPECT_EQ(r.status, 1) << target;
        EXPECT_NE(r.err.find(std::string("keglomat season: ") + target + ": not replaced: it holds "), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(TempDir::readFile("withpage/about.html"), "<p>About us</p>");
    EXPECT_EQ(TempDir::readFile("withchart/charts/mine.svg"), "<svg/>");
    const kegl::testing::CommandRun weeks = seasonRun({"weeks", "--csv", "weeks"});
    EXPECT_EQ(weeks.status, 1);
    EXPECT_NE(weeks.err.find("keglomat season: weeks: not replaced: it holds the week files"), std::string::npos);
    // Eight weeks, two of them saved twice, give the ten. The refused run has neither added a
    // table nor taken a file away.
    EXPECT_EQ(std::distance(fs::directory_iterator("weeks"), fs::directory_iterator()), 11);  // the start file and ten week files

    // An earlier site is replaced by the new one, whole, and again.
    const kegl::testing::CommandRun site = seasonRun({"weeks", "--html", "oldpage"});
    EXPECT_EQ(site.status, 0) << site.err;
    // The page was listed in the old record with a fitting digest, so it may go. Replacing means
    // that nothing of the old site is left over, not that new pages are laid over it.
    EXPECT_FALSE(fs::exists("oldpage/bowler-x.html"));
    EXPECT_TRUE(fs::exists("oldpage/bowler-tina-marsh.html"));
    EXPECT_TRUE(fs::exists("oldpage/charts/team-6.svg"));
    // The record is made anew with the site. An old name kept in it would speak for a page that
    // this run never wrote.
    EXPECT_FALSE(platform::readFileRecord("oldpage/" + std::string(season::kSiteRecord)).contains("bowler-x.html"));
    // A second run over the fresh site shows that the record just written fits the files beside
    // it; otherwise the command would refuse its own output.
    EXPECT_EQ(seasonRun({"weeks", "--html", "oldpage"}).status, 0);

    // The book is written over no league file, named as one or reached
    // through a link.
    fs::create_symlink("05OCT06.KGL", "weeks/book.pdf");
    for (const char* target : {"weeks/05OCT06.KGL", "weeks/00START.KGL", "weeks/book.pdf", "book.kgl"}) {
        // A target that does not exist counts as empty text, so one comparison after the run
        // serves all four.
        const std::string before = fs::exists(target) ? TempDir::readFile(target) : "";
        const kegl::testing::CommandRun r = seasonRun({"weeks", "--pdf", target});
        EXPECT_EQ(r.status, 1) << target;
        EXPECT_NE(r.err.find(std::string("keglomat season: ") + target + ": not written: "), std::string::npos)
            << r.err;
        EXPECT_EQ(fs::exists(target) ? TempDir::readFile(target) : "", before) << target;
    }
    // An empty file would have passed the comparison in the loop, so that none was made has to be
    // asked separately. The small letters show that the extension counts in either case.
    EXPECT_FALSE(fs::exists("book.kgl"));

    // A file that cannot be written says why.
    const kegl::testing::CommandRun book = seasonRun({"weeks", "--pdf", "empty"});
    // The target is a folder made earlier in this test, so the book cannot be opened for writing
    // there.
    EXPECT_EQ(book.status, 1);
    EXPECT_NE(book.err.find("keglomat season: empty: is a directory"), std::string::npos) << book.err;
}

// A name a spreadsheet would run as a formula is written with the guard a
// spreadsheet shows as nothing, in both tables.
TEST(SeasonCommand, TheTablesRunNoNameAsAFormula) {
    TempDir dir;
    fs::create_directory("weeks");
    for (const auto& e : fs::directory_iterator(KEGL_TEST_SAMPLE_DIR)) {
        if (e.path().extension() != ".KGL") continue;
        const platform::TextFileReader in(e.path().string());
        league::League week = league::parseLeagueFile(in.lines(), league::League{}, false);
        // Set in each week alike, so the tables, which draw on all of them, cannot pick up the old
        // name from a week left unchanged.
        week.team(1).name() = "=Pin Pals";
        week.team(1).bowler(1).name = "@Ann Smith";
        dir.write("weeks/" + e.path().filename().string(), kegl::testing::leagueFileBytes(week));
    }
    const kegl::testing::CommandRun csv = seasonRun({"weeks", "--csv", "tables"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string weeks = dir.read("tables/weeks.csv"), teams = dir.read("tables/teams.csv");
    // The apostrophe is the guard. It stands before both "=" and "@", and inside the cell,
    // directly after the comma.
    EXPECT_NE(weeks.find(",'=Pin Pals,1,'@Ann Smith,F,"), std::string::npos) << weeks;
    EXPECT_NE(teams.find(",1,'=Pin Pals,"), std::string::npos) << teams;
    // The comma belongs to the search: a guarded cell has the apostrophe between comma and "=", so
    // only an unguarded one can match.
    for (const std::string& table : {weeks, teams}) EXPECT_EQ(table.find(",=Pin Pals,"), std::string::npos);
}
