// keglomat roster export and import: the sample league out and in again,
// the new season from the last, the same file as the roster screens make
// when the roster is typed, and hostile CSV files refused with every fault
// and nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "league/session.h"
#include "platform/dosfs.h"
#include "setup/rosters.h"
#include "setup/substitutes.h"
#include "shell/cmdline.h"
#include "support/command_run.h"
#include "support/headless.h"
#include "support/leaguefile_bytes.h"
#include "support/tempdir.h"

using namespace kegl;
using kegl::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The build's own copy of the sample, which no user works in.
fs::path sampleDir() { return KEGL_TEST_SAMPLE_DIR; }

// Reads the file anew on each call, so a test can compare a working copy with the sample's bytes
// after the commands have run. The tests write those bytes into a TempDir and let commands change
// that copy.
std::string sampleFile(const std::string& name) { return TempDir::readFile((sampleDir() / name).string()); }

// Turns the bytes of a league file into a League, so tests can compare single fields where a byte
// compare would say too little. The lines are copied into strings because the parser takes a
// vector of strings, while textLines is walked here as string_views.
league::League leagueOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::string_view l : platform::textLines(bytes)) lines.emplace_back(l);
    return league::parseLeagueFile(lines, league::League{}, false);
}

// keglomat roster with these words; `input` is its standard input.
kegl::testing::CommandRun roster(const std::vector<std::string>& args, const std::string& input = "") {
    // The parser gets the words that follow the program's name, so the command's own name comes
    // first: roster({"export", "00START.KGL"}) is parsed as roster export 00START.KGL.
    std::vector<std::string> words{"roster"};
    words.insert(words.end(), args.begin(), args.end());
    const shell::Command c = shell::parseCommand(words);
    // A real stream stands in for standard input, so an import from "-" reads it as it would a
    // pipe. With the default empty input the command meets the end of file at once and does not
    // wait for a terminal.
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    // After the write the position is at the end; without going back the command would read
    // nothing. C also requires a repositioning call between writing and reading on one update
    // stream.
    std::rewind(in);
    shell::CommandIo io;
    io.in = in;
    io.out = std::tmpfile();
    io.err = std::tmpfile();
    // The braces matter: a braced list is evaluated from left to right, so the command has run
    // before its two output streams are read. With parentheses the order would be unspecified and
    // the texts could be read while still empty.
    kegl::testing::CommandRun r{shell::runCommand(c, io), kegl::testing::fileContents(io.out),
                                kegl::testing::fileContents(io.err)};
    // Closing a tmpfile also deletes it, so the streams must stay open until both texts have been
    // copied into the result.
    for (std::FILE* f : {in, io.out, io.err}) std::fclose(f);
    return r;
}

// Gives bare names, without the temporary directory's path, so a test can compare them with a
// fixed list. This is how the tests show that a command left no extra file behind.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is walked in no particular order. The sort is by character code, so expected
    // lists must put digits before capitals and capitals before small letters: 00START.KGL,
    // 04OCT01.KGL, notes.txt, r.csv.
    std::sort(names.begin(), names.end());
    return names;
}

// The sample's start file without its roster: the rules as Input Startup
// leaves them before the names are typed.
league::League rulesOnly() {
    // Parses a fresh copy on each call, so callers can change the league they get without
    // affecting the next one. The typing test relies on this when it calls here once for the
    // screens and once for the import.
    league::League l = leagueOf(sampleFile("00START.KGL"));
    // A blank Team drops the team's name as well as its bowlers, so imports into this league start
    // with unnamed teams.
    for (int t = 1; t <= l.rules.teamCount; ++t) l.team(t) = league::Team{};
    // The substitutes must be cleared before the count is set to 0: the loop runs up to that
    // count, and in the other order it would clear nobody and leave the old records in place.
    for (int s = 1; s <= l.rules.substituteCount; ++s) l.substitute(s) = league::Bowler{};
    l.rules.substituteCount = 0;
    return l;
}

}  // namespace

TEST(RosterCommand, TheSampleLeagueGoesOutAndInAgainUnchanged) {
    TempDir dir;
    // The commands below name their files without a directory and find what dir wrote, so these
    // tests depend on the TempDir being the working directory while it lives.
    dir.write("00START.KGL", sampleFile("00START.KGL"));
    const auto out = roster({"export", "00START.KGL"});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    // The line ends on both sides pin the whole row, so an added, missing or moved column fails.
    // The fields begin with team, team name, position, name, sex and average; the empty one after
    // 158 is the email.
    EXPECT_NE(out.out.find("\r\n1,Pin Pals,1,Ann Smith,F,158,,55,0,0,0,0\r\n"), std::string::npos) << out.out;
    // A substitute's row has the word sub in place of a team number and no team name, and its
    // position is the number in the substitute list, here 2.
    EXPECT_NE(out.out.find("\r\nsub,,2,Rosa Lindqvist,F,151,,62,0,0,0,0\r\n"), std::string::npos) << out.out;

    // The "-" makes import read the CSV from standard input, which is given the exact text the
    // export printed, as if the two commands were joined by a pipe.
    const auto in = roster({"import", "-", "--into", "00start.kgl"}, out.out);  // the file in any case
    ASSERT_EQ(in.status, 0) << in.err;
    // Joining the two streams checks in one step that a successful import prints nothing on
    // either.
    EXPECT_EQ(in.out + in.err, "");
    // The name was given in small letters, so a second file 00start.kgl would show up here if the
    // import had created one instead of finding the existing one.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"00START.KGL"});
    // The round trip is judged by a second export: what the CSV carries must come back the same.
    // The bytes of the league file itself are not compared here.
    EXPECT_EQ(roster({"export", "00START.KGL"}).out, out.out);
}

TEST(RosterCommand, LastSeasonsFinalAveragesStartTheNext) {
    TempDir dir;
    dir.write("04OCT01.KGL", sampleFile("04OCT01.KGL"));
    dir.write("00START.KGL", sampleFile("00START.KGL"));
    // With --csv the roster goes to the named file instead of standard output, and the next
    // command reads it from there.
    const auto out = roster({"export", "04OCT01.KGL", "--csv", "final.csv"});
    ASSERT_EQ(out.status, 0) << out.err;
    ASSERT_EQ(roster({"import", "final.csv", "--into", "00START.KGL", "--as", "NEXT.KGL"}).status, 0);
    EXPECT_EQ(dir.read("00START.KGL"), sampleFile("00START.KGL")) << "--as leaves the start file alone";

    const league::League last = leagueOf(sampleFile("04OCT01.KGL"));
    const league::League start = leagueOf(sampleFile("00START.KGL"));
    const league::League next = leagueOf(dir.read("NEXT.KGL"));
    // The rules come from the file --into names and not from last season's, since the CSV carries
    // people and not rules. The week number must still be 0, that of a start file.
    EXPECT_EQ(next.rules, start.rules);
    EXPECT_EQ(next.weekNumber, 0);
    namespace slot = league::slot;
    for (int t = 1; t <= start.rules.teamCount; ++t) {
        EXPECT_EQ(next.team(t).name(), last.team(t).name());
        // The team names come from last season's roster, but the teams' own figures stay those of
        // the start file, so no team result is carried over.
        EXPECT_EQ(next.team(t).teamStats(), start.team(t).teamStats());
        for (int b = 1; b <= start.rules.bowlersPerTeam; ++b) {
            const league::Bowler& was = last.team(t).bowler(b);
            const league::Slots& s = next.team(t).bowler(b).stats;
            EXPECT_EQ(next.team(t).bowler(b).name, was.name);
            // All slots begin at zero and four are then filled in. Comparing the whole array
            // therefore also proves that last season's scores, pins and games did not come along.
            league::Slots want{};
            want[slot::average] = was.stats[slot::average];
            want[slot::sex] = was.stats[slot::sex];
            // Mode 2 is the kept average, the same choice the roster screens take as "2". An
            // imported average has no pins or games behind it to work it out from.
            want[slot::averageMode] = 2;
            // The handicap the last night left is the one the new season
            // starts with: the same average, the same rule.
            want[slot::newHandicap] = was.stats[slot::newHandicap];
            EXPECT_EQ(s, want) << was.name;
        }
    }
    EXPECT_EQ(next.rules.substituteCount, 2);
    EXPECT_EQ(next.substitute(2).stats[slot::average], last.substitute(2).stats[slot::average]);
}

// The sample's roster typed into the roster screens of Input Startup (the
// team names, the bowler names with each one's average kept and sex, the
// substitutes added one by one) makes the very file the import writes.
TEST(RosterCommand, TheImportWritesWhatTypingTheRosterMakes) {
    TempDir dir;
    const league::League sample = leagueOf(sampleFile("00START.KGL"));
    league::League typed = rulesOnly();

    // The whole script is queued before any screen runs, so keys must be pushed in the exact order
    // the screens ask. One answer too many or too few shifts all the later ones into the wrong
    // fields.
    kegl::testing::Headless h;
    auto field = [&](const std::string& text) {
        h.type(text);
        h.enter();
    };
    field("n");  // not in mid season
    // All the team names come before the first bowler, because askMidSeasonAndTeamNames runs to
    // its end before enterBowlerNames starts and both draw on the same queue.
    for (int t = 1; t <= sample.rules.teamCount; ++t) field(sample.team(t).name());
    namespace slot = league::slot;
    // The cast makes to_string give plain whole digits, such as 158, the way a person would type
    // them; a floating value would come out with six decimals.
    auto average = [](const league::Bowler& b) { return std::to_string(static_cast<int>(b.stats[slot::average])); };
    auto sex = [](const league::Bowler& b) { return b.stats[slot::sex] == 2 ? "2" : "1"; };
    for (int t = 1; t <= sample.rules.teamCount; ++t)
        for (int b = 1; b <= sample.rules.bowlersPerTeam; ++b) {
            const league::Bowler& bowler = sample.team(t).bowler(b);
            // Each bowler takes four answers: name, average mode, average, sex. The mode comes
            // before the average here, while the substitute screen below asks for it after the
            // average and the sex.
            field(bowler.name);
            field("2");  // keep the average
            field(average(bowler));
            field(sex(bowler));
        }
    league::Session session;
    setup::askMidSeasonAndTeamNames(h.tk, typed, session);
    setup::enterBowlerNames(h.tk, typed, session);
    // An empty queue shows that the screens asked for as much as was typed. The test stops here
    // otherwise, since leftover keys would be taken as answers by the substitute screen.
    ASSERT_EQ(h.console.keysLeft(), 0u);
    // One call of the screen adds one substitute, so keys are queued and used up a round at a
    // time. The number of substitutes starts at 0 from rulesOnly and grows to the sample's.
    for (int s = 1; s <= sample.rules.substituteCount; ++s) {
        const league::Bowler& sub = sample.substitute(s);
        h.enter();  // past the warning
        // Y is pushed without Enter, as this question takes a single key; an Enter after it would
        // land in the name field.
        h.type("Y");  // add
        field(sub.name);
        field("0");  // games bowled
        field("0");  // total pins
        field(average(sub));
        field(sex(sub));
        field("2");  // keep the average
        field("0");
        field("0");
        setup::addOrDeleteSubstitute(h.tk, typed, session);
    }
    ASSERT_EQ(h.console.keysLeft(), 0u);
    ASSERT_EQ(typed.rules.substituteCount, sample.rules.substituteCount);

    // rulesOnly is called again because typed already holds the whole roster by now. Both ways
    // thus start from equal rules, and the only difference is how the people got in.
    dir.write("RULES.KGL", kegl::testing::leagueFileBytes(rulesOnly()));
    dir.write("roster.csv", roster({"export", (sampleDir() / "00START.KGL").string()}).out);
    const auto in = roster({"import", "roster.csv", "--into", "RULES.KGL"});
    ASSERT_EQ(in.status, 0) << in.err;
    // A byte compare covers what a field by field check could miss, such as slots the CSV does not
    // mention or the place of a substitute in the list.
    EXPECT_EQ(dir.read("RULES.KGL"), kegl::testing::leagueFileBytes(typed));
}

TEST(RosterCommand, HostileFilesAreRefusedWithEveryFaultAndNothingWritten) {
    const std::string header = "team,team name,position,name,sex,average\r\n";
    // A fixed seed gives the same bytes on every run and platform, so a failure of the binary case
    // can be repeated.
    std::mt19937 rng(20);
    std::string binary(4096, '\0');
    for (char& c : binary) c = static_cast<char>(rng());
    std::string subs = "team,name,sex\n";
    for (int i = 1; i <= 101; ++i) subs += "sub,Sub " + std::to_string(i) + ",M\n";
    // The faults leave out the prefix that the loop adds and must stand in the order told, since
    // the whole error text is compared. One slip can tell two: in 1,Jones, Bob,M the unquoted
    // comma makes four values under three columns, so Bob lands in the sex column and M lies
    // beyond the header.
    const struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> faults;  // empty: any, as long as some are told
    } cases[] = {
        {"an empty file", "", {"the file is empty: a roster begins with a header row (team, name, sex, average)"}},
        {"a header only", header, {"line 1: no bowler or substitute after the header row"}},
        {"10 MB", std::string(10 << 20, 'x'), {"the file is larger than 1 MB, which no roster is: it is not a roster"}},
        {"binary bytes", binary, {}},
        {"binary bytes in a name", header + "1,,,Ann\xff\xfe\x01,F,150\r\n",
         {"line 2, column 4 (name): not UTF-8 text (save the file as CSV in UTF-8)"}},
        {"a header without the columns it needs", "Team Name;Position;Average\n1;2;3\n",
         {"line 1: no column \"team\" in the header row", "line 1: no column \"name\" in the header row",
          "line 1: no column \"sex\", which a mixed league needs"}},
        {"a column twice", "team,name,sex,Name\n1,A,M,B\n", {"line 1, column 4 (Name): a second column \"name\""}},
        {"every fault of the rows at once",
         header + "5,,,Al,M,150\r\n1,,,Bo,X,150\r\n1,,,Cy,M,301\r\n1,,,Di,M,abc\r\n0,,,Ed,M,\r\n",
         {"line 2, column 1 (team): no team 5: the league's teams are 1 to 4",
          "line 3, column 5 (sex): \"X\" is no sex: 1 or M for a man, 2, F or W for a woman",
          "line 4, column 6 (average): \"301\" is no average from 0 to the league's maximum score, 300",
          "line 5, column 6 (average): \"abc\" is no average from 0 to the league's maximum score, 300",
          "line 6, column 1 (team): no team 0: the league's teams are 1 to 4"}},
        {"a name too long, a character code page 437 lacks, an empty name with an average",
         header + "1,,,Bartholomew Fitzgerald,M,150\r\n1,,,\xc5\x81ukasz,M,150\r\n1,,,,M,150\r\n",
         {"line 2, column 4 (name): longer than the 20 characters of a name",
          "line 3, column 4 (name): \xc5\x81 (U+0141) is no character of the league's code page 437",
          "line 4, column 4 (name): empty"}},
        {"what would act on a terminal is shown by its code point or as ?",
         header + "1,,,Al\xe2\x80\xae,M,150\r\n1,,,Bo,\x1b]0;x\x07,150\r\n",
         {"line 2, column 4 (name): U+202E is no character of the league's code page 437",
          "line 3, column 5 (sex): \"?]0;x?\" is no sex: 1 or M for a man, 2, F or W for a woman"}},
        {"an average that may hold a thousands separator", header + "1,,,Al,M,1.234\r\n1,,,Bo,M,\"1,234\"\r\n",
         {"line 2, column 6 (average): \"1.234\" could be 1234 with a thousands separator, or a fraction: write the "
          "average without a thousands separator, a fraction with one or two decimals",
          "line 3, column 6 (average): \"1,234\" could be 1234 with a thousands separator, or a fraction: write the "
          "average without a thousands separator, a fraction with one or two decimals"}},
        {"a sex missing in a mixed league", header + "1,,,Al,,150\r\n",
         {"line 2, column 5 (sex): empty, but a mixed league needs 1 or M for a man, 2, F or W for a woman"}},
        {"positions: beyond the team, not a number, taken twice", header + "1,,5,Al,M,\r\n1,,x,Bo,M,\r\n1,,2,Cy,M,\r\n1,,2,Di,M,\r\n",
         {"line 2, column 3 (position): position 5 is beyond the 4 bowlers of a team",
          "line 3, column 3 (position): \"x\" is no position",
          "line 5, column 3 (position): position 2 is taken by line 4"}},
        {"a team of more bowlers than its positions", header + "1,,,A,M,\r\n1,,,B,M,\r\n1,,,C,M,\r\n1,,,D,M,\r\n1,,,E,M,\r\n",
         {"line 6, column 1 (team): team 1 has no position left: a team has 4 bowlers"}},
        {"a name of two teams of the league", "team,name,sex\nLucky Splits,a,M\npinpals,b,M\n",
         {"line 3, column 1 (team): \"Pinpals\" is the name of teams 1 and 2 of the league: give the teams by number"}},
        {"more team names than teams", "team,name,sex\nLucky Splits,a,M\nTigers,b,M\nLions,c,M\n",
         {"line 4, column 1 (team): no team left for \"Lions\": the league's 4 teams all have names, in the league or "
          "on the lines above"}},
        {"teams by number and by name", "team,name,sex\n1,a,M\nTigers,b,M\n",
         {"line 3, column 1 (team): teams are given by number above: give every team the same way"}},
        {"one team under two names", header + "1,Pin Pals,,A,M,\r\n1,Pin Pies,,B,M,\r\n",
         {"line 3, column 2 (team name): team 1 is called \"Pin Pals\" on line 2"}},
        {"a team name on a substitute's row", header + ",Pin Pals,,A,M,\r\n",
         {"line 2, column 1 (team): empty, which makes a substitute, but the row has a team name"}},
        {"101 substitutes", subs, {"line 102, column 1 (team): one substitute too many: a league holds 100"}},
        {"a value beyond the header's columns", "team,name,sex\n1,Jones, Bob,M\n",
         {"line 2, column 4: a value beyond the 3 columns of the header row",
          "line 2, column 3 (sex): \"Bob\" is no sex: 1 or M for a man, 2, F or W for a woman"}},
        {"a stray quote and a quote never closed", "team,name,sex\n1,Al \"Doc\" Smith,M\n2,M,\"Bo\n3,Cy,M\n",
         {"line 2, column 2 (name): a quote inside a field that does not begin with one, or text after a closing "
          "quote: quote the whole field, its own quotes doubled",
          "line 3, column 3 (sex): a quoted field that is never closed"}},
    };
    // One directory serves all the cases: r.csv is replaced each time, while the start file must
    // come through each refusal unchanged for the next case to mean anything.
    TempDir dir;
    // Teams 1 and 2 of one name, blanks and case aside; team 3 without one.
    league::League named = leagueOf(sampleFile("00START.KGL"));
    // Apart from blanks and capitals this is team 1's name, so pinpals in a CSV fits two teams and
    // must be refused instead of going to the first match.
    named.team(2).name() = "PIN  PALS";
    named.team(3).name() = "";
    named.team(4).name() = "Lucky Splits";
    const std::string start = kegl::testing::leagueFileBytes(named);
    dir.write("00START.KGL", start);
    for (const Case& c : cases) {
        dir.write("r.csv", c.csv);
        const auto r = roster({"import", "r.csv", "--into", "00START.KGL"});
        // Status 1 means the command was understood but its files were refused; wrong words on the
        // command line give 2, as the next test shows.
        EXPECT_EQ(r.status, 1) << c.what;
        std::string want;
        for (const std::string& f : c.faults) want += "keglomat roster import: r.csv: " + f + "\n";
        const std::string told = "keglomat roster import: nothing written\n";
        // Which faults random bytes cause is not spelled out, so only the beginning and the
        // closing line of the message are checked.
        if (c.faults.empty()) {
            EXPECT_TRUE(r.err.starts_with("keglomat roster import: r.csv: line 1")) << c.what << ":\n" << r.err;
            EXPECT_TRUE(r.err.ends_with(told)) << c.what << ":\n" << r.err;
        } else {
            // Equality, not a search: a fault left out, told twice, told in another order or not
            // foreseen fails the case.
            EXPECT_EQ(r.err, want + told) << c.what;
        }
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(dir.read("00START.KGL"), start) << c.what;
        // Only the two files the test wrote may be there, so a temporary or half written file left
        // by a refused import is caught too.
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"00START.KGL", "r.csv"})) << c.what;
    }
}

TEST(RosterCommand, WrongWordsAndMissingFiles) {
    TempDir dir;
    dir.write("00START.KGL", sampleFile("00START.KGL"));
    dir.write("04OCT01.KGL", sampleFile("04OCT01.KGL"));
    // This roster is valid, so the import cases below fail for the reason each one names and not
    // for the CSV. It also serves as the file that is no league when export is given it.
    dir.write("r.csv", "team,name,sex\n1,Al,M\n");
    dir.write("notes.txt", "not a league\n");
    // Status 2 is for words that do not make a command, 1 for a sound command whose files cannot
    // be used. The text is only the start of the message, so some entries stop part way. A bowled
    // week stays refused even with --force, and its name is told as the directory spells it,
    // 04OCT01.KGL for 04oct01.kgl.
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the first line
    } cases[] = {
        {{"export"}, 2, "keglomat roster export: which week file?"},
        {{"export", "a.kgl", "b.kgl"}, 2, "keglomat roster export: one week file"},
        {{"export", "00START.KGL", "--csv"}, 2, "keglomat roster export: --csv needs a value"},
        {{"import", "r.csv"}, 2, "keglomat roster import: --into STARTFILE: which league file?"},
        {{"import", "--into", "00START.KGL"}, 2, "keglomat roster import: which CSV file?"},
        {{"import", "r.csv", "--into", "00START.KGL", "-x"}, 2, "keglomat roster import: unknown option -x"},
        {{"export", "NONE.KGL"}, 1, "keglomat roster export: NONE.KGL: no such file or directory"},
        {{"export", "r.csv"}, 1, "keglomat roster export: r.csv: the file ends too early: it is not a whole week file"},
        {{"import", "none.csv", "--into", "00START.KGL"}, 1, "keglomat roster import: none.csv: no such file or directory"},
        {{"import", "r.csv", "--into", "NONE.KGL"}, 1, "keglomat roster import: NONE.KGL: no such file or directory"},
        {{"import", "r.csv", "--into", "00START.KGL", "--as", "."}, 1, "keglomat roster import: .: "},
        // Nothing read is written over, nor a week's bowlers emptied.
        {{"export", "04OCT01.KGL", "--csv", "04OCT01.KGL"}, 1,
         "keglomat roster export: 04OCT01.KGL: not written: it is a file this command reads"},
        {{"export", "04OCT01.KGL", "--csv", "roster.kgl"}, 1,
         "keglomat roster export: roster.kgl: not written: a league file's name (.KGL)"},
        {{"import", "r.csv", "--into", "00START.KGL", "--as", "r.csv"}, 1,
         "keglomat roster import: r.csv: not written: it is a file this command reads"},
        {{"import", "r.csv", "--into", "04OCT01.KGL"}, 1,
         "keglomat roster import: 04OCT01.KGL: Week 4 is bowled: a roster goes into a start file (week 0), "
         "nothing written"},
        {{"import", "r.csv", "--into", "04OCT01.KGL", "--as", "NEW.KGL"}, 1,
         "keglomat roster import: 04OCT01.KGL: Week 4 is bowled"},
        // --as writes over no week file, and over nothing else unless asked.
        {{"import", "r.csv", "--into", "00START.KGL", "--as", "04oct01.kgl", "--force"}, 1,
         "keglomat roster import: 04OCT01.KGL: not written: Week 4 is bowled: a roster goes into a start file"},
        {{"import", "r.csv", "--into", "00START.KGL", "--as", "notes.txt"}, 1,
         "keglomat roster import: notes.txt: not written: it already exists (--force replaces it)"},
    };
    for (const Case& c : cases) {
        const auto r = roster(c.args);
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        EXPECT_EQ(r.status, c.status) << shown;
        EXPECT_TRUE(r.err.starts_with(c.err)) << shown << ":\n" << r.err;
    }
    // None of the cases may write, so one check after the loop covers them all. The list of names
    // also rules out NEW.KGL and roster.kgl, which refused commands asked for.
    EXPECT_EQ(dir.read("00START.KGL"), sampleFile("00START.KGL"));
    EXPECT_EQ(dir.read("04OCT01.KGL"), sampleFile("04OCT01.KGL"));
    EXPECT_EQ(dir.read("r.csv"), "team,name,sex\n1,Al,M\n");
    EXPECT_EQ(dir.read("notes.txt"), "not a league\n");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"00START.KGL", "04OCT01.KGL", "notes.txt", "r.csv"}));
}

TEST(RosterCommand, AsWritesOverAnotherFileOnlyWithForce) {
    TempDir dir;
    dir.write("00START.KGL", sampleFile("00START.KGL"));
    // The file in the way is itself a start file, week 0, so what stops the first import is that
    // it exists and not that a week was bowled.
    dir.write("OLD.KGL", sampleFile("00START.KGL"));
    dir.write("r.csv", "team,name,sex\n1,Al,M\n");
    EXPECT_EQ(roster({"import", "r.csv", "--into", "00START.KGL", "--as", "old.kgl"}).status, 1);
    EXPECT_EQ(dir.read("OLD.KGL"), sampleFile("00START.KGL"));
    const auto forced = roster({"import", "r.csv", "--into", "00START.KGL", "--as", "old.kgl", "--force"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    // The name was typed as old.kgl but is read back as OLD.KGL: the existing file was replaced,
    // and no second one was made beside it.
    EXPECT_EQ(leagueOf(dir.read("OLD.KGL")).team(1).bowler(1).name, "Al") << "the file of that name in any case";
    EXPECT_EQ(dir.read("00START.KGL"), sampleFile("00START.KGL"));
    // --as the file --into reads is the import without --as.
    ASSERT_EQ(roster({"import", "r.csv", "--into", "00START.KGL", "--as", "00start.kgl"}).status, 0);
    // Both files come from the same CSV put into the same start file, so they must be equal byte
    // for byte. The last import needed no --force, although its target existed.
    EXPECT_EQ(dir.read("00START.KGL"), dir.read("OLD.KGL"));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"00START.KGL", "OLD.KGL", "r.csv"}));
}

TEST(RosterCommand, AddressesComeInWithTheRosterAndAHostileOneKeepsTheFileAsItWas) {
    TempDir dir;
    const std::string rules = kegl::testing::leagueFileBytes(rulesOnly());
    dir.write("00START.KGL", rules);
    // The quoted field holds a line break, which CSV allows, so the row itself reads well and the
    // address has to be refused for what it contains. Put into a mail unchanged, the text after
    // the break would become a header line of its own.
    dir.write("hostile.csv", "team,name,sex,email\r\n1,Ann Smith,F,ann@example.org\r\n"
                             "1,Bob Jones,M,\"bob@example.org\r\nBcc: all@example.org\"\r\n");
    const auto refused = roster({"import", "hostile.csv", "--into", "00START.KGL"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("line 3, column 4 (email): "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("a control character"), std::string::npos) << refused.err;
    // Ann's row was good, yet she is not in the file either: an import takes the whole roster or
    // none of it.
    EXPECT_EQ(dir.read("00START.KGL"), rules);

    // Bob's empty address is no fault. Neither row gives a position, so the bowlers fill the team
    // in the order of their rows, Ann first and Bob second.
    dir.write("good.csv", "team,name,sex,email\r\n1,Ann Smith,F,ann@example.org\r\n1,Bob Jones,M,\r\n"
                          "sub,Gus Petrakis,M,gus@example.org\r\n");
    const auto in = roster({"import", "good.csv", "--into", "00START.KGL"});
    ASSERT_EQ(in.status, 0) << in.err;
    // Read through the program's own reader, so the check covers that addresses survive being
    // written to the league file and loaded again.
    const league::League l = shell::readLeagueFile("00START.KGL");
    EXPECT_EQ(l.team(1).bowler(1).email, "ann@example.org");
    EXPECT_EQ(l.team(1).bowler(2).email, "");
    EXPECT_EQ(l.substitute(1).email, "gus@example.org");
    // And out again, for the spreadsheet.
    const auto out = roster({"export", "00START.KGL"});
    // The CSV gave no team name and no average, so the row shows an empty name and 0, while
    // position 1 was filled in by the import. The text stops after the address and leaves the
    // later columns open.
    EXPECT_NE(out.out.find("\r\n1,,1,Ann Smith,F,0,ann@example.org,"), std::string::npos) << out.out;
}
