// The roster as CSV: what spreadsheets write read alike, the columns and
// their forms, and the export read back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/rostercsv.h"
#include "platform/cp437.h"
#include "support/tempdir.h"

using namespace kegl;
using namespace kegl::league;

namespace {

// Four teams of four, mixed, as the sample league.
League mixedLeague(const std::string& nameCase = "P") {
    // The team and bowler counts bound what a roster may hold: with four teams, a row for team 9
    // is a fault. The name case is the one setting the tests vary.
    League l;
    l.rules.mixedLeague = "Y";
    l.rules.teamCount = 4;
    l.rules.bowlersPerTeam = 4;
    l.rules.gamesToKeepAverage = 9;
    l.options.nameCase = nameCase;
    return l;
}

// The roster read, one line a named position or substitute ("2.3 Name
// F 151"), team names as "2 = Name"; or its faults.
std::string summary(const RosterRead& r) {
    std::string s;
    for (const std::string& f : r.faults) s += "! " + f + "\n";
    for (int t = 1; t <= kMaxTeams; ++t) {
        if (!r.teamNames[t].empty()) s += std::to_string(t) + " = " + platform::cp437ToUtf8(r.teamNames[t]) + "\n";
        for (int p = 1; p <= kMaxBowlers; ++p) {
            const RosterBowler& b = r.teams[t][p];
            if (b.name.empty()) continue;
            char avg[32];
            std::snprintf(avg, sizeof avg, "%g", b.average);
            s += std::to_string(t) + "." + std::to_string(p) + " " + platform::cp437ToUtf8(b.name) + " " +
                 (b.sex == 2 ? "F" : b.sex == 1 ? "M" : "-") + " " + avg + (b.email.empty() ? "" : " " + b.email) +
                 "\n";
        }
    }
    for (const RosterBowler& b : r.substitutes)
        s += "sub " + platform::cp437ToUtf8(b.name) + " " + (b.sex == 2 ? "F" : b.sex == 1 ? "M" : "-") +
             (b.email.empty() ? "" : " " + b.email) + "\n";
    return s;
}

std::string fixture(const std::string& name) {
    return kegl::testing::TempDir::readFile(std::string(KEGL_TEST_SOURCE_DIR) + "/tests/league/files/roster/" + name);
}

}  // namespace

TEST(RosterCsv, SpreadsheetsOwnFilesReadAlike) {
    const std::string want =
        "1 = Pin Pals\n"
        "1.1 Ann Smith F 158\n"
        "1.2 Jones- Bob M 176.5\n"  // the comma of a name as a typed one's
        "1.3 Zoë Müller F 142\n"
        "1.4 Dave Olsen M 189\n"
        "2 = Gutter Kings\n"
        "2.1 Ed McBride M 201\n"
        "2.2 Fran Novak F 149\n"
        "2.3 Gary Holt M 163\n"
        "2.4 Hanna Berg F 0\n"
        "sub Gus Petrakis M\n"
        "sub Rosa Lindqvist F\n";
    for (const char* file : {"source.csv", "libreoffice_comma.csv", "libreoffice_semicolon.csv", "bom_crlf.csv"}) {
        const std::string bytes = fixture(file);
        // Stops the test here with the file's name, before an unreadable or empty fixture shows up
        // as a roster that differs in every line.
        ASSERT_FALSE(bytes.empty()) << file;
        const RosterRead r = readRosterCsv(bytes, mixedLeague());
        EXPECT_EQ(summary(r), want) << file;
        // Two teams of four; the two substitutes are not in this count.
        EXPECT_EQ(r.bowlers, 8) << file;
    }
}

TEST(RosterCsv, ColumnsTeamsAndPositions) {
    const struct Case {
        const char* what;
        std::string csv;
        std::string nameCase;
        std::string want;
    } cases[] = {
        {"header words in any order, case and blanks", "NAME , Sex,TEAM,  Average\nann smith,f,1,158\n", "P",
         "1.1 Ann Smith F 158\n"},
        {"named teams numbered as they first appear; a position of the team's own",
         "team,name,sex,position\nTigers,A,M,\nLions,B,F,\ntigers,C,M,4\nTigers,D,F,\n", "N",
         "1 = Tigers\n1.1 A M 0\n1.2 D F 0\n1.4 C M 0\n2 = Lions\n2.1 B F 0\n"},
        {"positions given go first, the others fill what is left in order",
         "team,position,name,sex\n1,,First,M\n1,1,Given,M\n1,,Second,M\n", "N",
         "1.1 Given M 0\n1.2 First M 0\n1.3 Second M 0\n"},
        {"a team's row alone names it; blank rows and a spreadsheet's empty rows are nothing",
         "team,team name,name,sex\n\n3,Spares,,\n,,,\n3,,Al,M\n\n", "P", "3 = Spares\n3.1 Al M 0\n"},
        {"substitutes: empty, sub or substitute; their places close up",
         "team,position,name,sex\n,,A,M\nSUB,9,B,F\nSubstitute,3,C,M\n", "N", "sub A M\nsub C M\nsub B F\n"},
        {"semicolons, a decimal comma, a lone CR between rows",
         "team;name;sex;average\r1;Bo;1;150,9\r2;Cy;2;0\r", "P", "1.1 Bo M 150.9\n2.1 Cy F 0\n"},
        {"fractions of other than three decimals, after a point or a comma",
         "team,name,sex,average\n1,A,M,178.5\n1,B,M,\"178,5\"\n1,C,M,178.25\n1,D,M,178.2500\n", "N",
         "1.1 A M 178.5\n1.2 B M 178.5\n1.3 C M 178.25\n1.4 D M 178.25\n"},
        {"quoted fields: separators, doubled quotes, a line end blanked as a typed control",
         "team,name,sex\n1,\"Smith, \"\"Doc\"\"\",M\n2,\"Al\nBo\",M\n", "N",
         "1.1 Smith- \"Doc\" M 0\n2.1 Al Bo M 0\n"},
        {"the league's name case: upper", "team,name,sex\n1,ed mcbride,M\n", "U", "1.1 ED MCBRIDE M 0\n"},
        {"a single letter is upper case, as a one-letter field makes it", "team,name,sex\n1,x,M\n", "N", "1.1 X M 0\n"},
        {"the sex in every form", "team,name,sex\n1,A,m\n1,B,2\n1,C,w\n1,D,1\n", "N",
         "1.1 A M 0\n1.2 B F 0\n1.3 C F 0\n1.4 D M 0\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(summary(readRosterCsv(c.csv, mixedLeague(c.nameCase))), c.want) << c.what;

    // A league that is not mixed needs no sex.
    League single = mixedLeague("N");
    single.rules.mixedLeague = "N";
    EXPECT_EQ(summary(readRosterCsv("team,name\n1,Al\n", single)), "1.1 Al - 0\n");
}

// A team given by its name goes to the league's team of that name, case
// and blanks aside, keeping the league's spelling; a name the league lacks
// takes the teams without a name in order.
TEST(RosterCsv, TeamsByNameFindTheLeaguesTeamsOfThatName) {
    League l = mixedLeague("P");
    l.team(1).name() = "Pin Pals";
    l.team(4).name() = "Lucky Splits";
    const RosterRead r = readRosterCsv(
        "team,name,sex\nLUCKY SPLITS,Al,M\nTigers,Bo,M\nPinPals,Cy,F\nLions,Di,F\nlucky  splits,Ed,M\n", l);
    EXPECT_EQ(summary(r),
              "1 = Pin Pals\n1.1 Cy F 0\n2 = Tigers\n2.1 Bo M 0\n3 = Lions\n3.1 Di F 0\n4 = Lucky Splits\n"
              "4.1 Al M 0\n4.2 Ed M 0\n");
    EXPECT_FALSE(rosterReplacesNames(l, r)) << "a team found by its name is no name replaced";
}

TEST(RosterCsv, AtMostAHundredFaultsAreToldAndTheRestCounted) {
    std::string csv = "team,name,sex\n1,Good,M\n";
    for (int i = 0; i < 150; ++i) csv += "9,A,M\n";
    const RosterRead r = readRosterCsv(csv, mixedLeague());
    // 150 faults give 100 told and one closing line for the other 50. It must be an ASSERT, as
    // front() and back() below need a list that is not empty.
    ASSERT_EQ(r.faults.size(), static_cast<std::size_t>(kMaxRosterFaults) + 1);
    EXPECT_EQ(r.faults.front(), "line 3, column 1 (team): no team 9: the league's teams are 1 to 4");
    EXPECT_EQ(r.faults.back(), "and 50 more faults");
    EXPECT_EQ(summary(r).find("Good"), std::string::npos) << "a refused roster holds nothing but its faults";
}

TEST(RosterCsv, TheExportReadsBackAsItWas) {
    League l = mixedLeague("N");
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 3;
    l.rules.substituteCount = 3;
    l.team(1).name() = "Pin Pals";
    auto bowler = [](const std::string& name, float sex, float average, float handicap) {
        Bowler b;
        b.name = name;
        b.stats[slot::sex] = sex;
        b.stats[slot::average] = average;
        b.stats[slot::newHandicap] = handicap;
        b.stats[slot::gamesBowled] = 12;
        b.stats[slot::totalPins] = 1900.5f;
        b.stats[slot::highGame] = 210;
        b.stats[slot::highSeries] = 560;
        return b;
    };
    l.team(1).bowler(1) = bowler("Bob \"Doc\" Smith", 1, 176, 39);
    l.team(1).bowler(1).email = "bob.smith+league@example.org";
    l.team(1).bowler(3) = bowler("M\x81ller", 2, 142, 70);  // ü; position 2 is empty
    l.team(2).name() = "-Lane Rangers";                       // a team without bowlers yet
    l.substitute(1) = bowler("=1+2", 0, 168, 46);             // sex never set: a man
    l.substitute(3) = bowler("'@Rosa", 2, 151, 62);           // substitute 2 has no name
    l.substitute(3).email = "rosa@localhost";
    const std::string csv = rosterCsv(l);
    // A spreadsheet takes the file as UTF-8 by its mark, and runs no name
    // as a formula.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "team,team name,position,name,sex,average,email,handicap,games,total pins,high game,high series\r\n"
              "1,Pin Pals,1,\"Bob \"\"Doc\"\" Smith\",M,176,bob.smith+league@example.org,39,12,1900.5,210,560\r\n"
              "1,Pin Pals,3,Müller,F,142,,70,12,1900.5,210,560\r\n"
              "2,'-Lane Rangers,,,,,,,,,,\r\n"
              "sub,,1,'=1+2,M,168,,46,12,1900.5,210,560\r\n"
              "sub,,2,''@Rosa,F,151,rosa@localhost,62,12,1900.5,210,560\r\n");
    EXPECT_EQ(summary(readRosterCsv(csv, l)),
              "1 = Pin Pals\n1.1 Bob \"Doc\" Smith M 176 bob.smith+league@example.org\n1.3 Müller F 142\n"
              "2 = -Lane Rangers\nsub =1+2 M\nsub '@Rosa F rosa@localhost\n");

    // Outside a mixed league a sex never set stays unsaid.
    l.rules.mixedLeague = "N";
    EXPECT_NE(rosterCsv(l).find("\r\nsub,,1,'=1+2,,168,"), std::string::npos) << rosterCsv(l);
}

// An address goes into a mail header and an SMTP command as it stands: what
// would make it more than one address, a name, or a line of its own is
// refused with its line and column, and nothing of the file is taken.
TEST(RosterCsv, HostileAddressesAreRefusedWhereTheyStand) {
    const League l = mixedLeague();
    const struct Case {
        std::string cell;  // as a CSV field
        std::string fault;
    } cases[] = {
        {"\"ann@example.org\r\nBcc: all@example.org\"", "a control character"},
        {"\"ann@example.org; bob@example.org\"", "a comma or semicolon"},
        {"\"ann@example.org,bob@example.org\"", "a comma or semicolon"},
        {"<ann@example.org>", "an angle bracket"},
        {"Ann <ann@example.org>", "a blank"},
        {std::string(290, 'a') + "@example.org", "longer than the 254 characters of an address"},
        {"zo\xC3\xAB@example.org", "a letter beyond ASCII"},
        {"ann@example", "a domain without a dot"},
        {"ann", "no @"},
        {"ann@@example.org", "more than one @"},
        {"@example.org", "nothing before the @"},
        {"ann.@example.org", "a dot at an end"},
        {"ann@-example.org", "the domain takes"},
        {"\"\"\"ann\"\"@example.org\"", "a \""},
    };
    for (const Case& c : cases) {
        const RosterRead r = readRosterCsv("team,name,sex,email\n1,Ann,F,ok@example.org\n1,Bea,F," + c.cell + "\n", l);
        ASSERT_EQ(r.faults.size(), 1u) << c.cell << "\n" << summary(r);
        EXPECT_TRUE(r.faults[0].starts_with("line 3, column 4 (email): ")) << r.faults[0];
        EXPECT_NE(r.faults[0].find(c.fault), std::string::npos) << r.faults[0];
        EXPECT_EQ(summary(r).find("ok@example.org"), std::string::npos);
    }
    // The forms that are taken; a blank beside one is a spreadsheet's.
    const RosterRead ok = readRosterCsv(
        "team,name,sex,Email\n1,Ann,F, Ann.O'Neil+bowling@Mail.Example.org \n1,Bea,F,bea@localhost\n1,Cy,M,\n", l);
    EXPECT_EQ(summary(ok), "1.1 Ann F 0 Ann.O'Neil+bowling@Mail.Example.org\n1.2 Bea F 0 bea@localhost\n1.3 Cy M 0\n");
}
