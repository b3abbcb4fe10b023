#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/headless_console.h"
#include "text/numtext.h"
#include "support/tempdir.h"
#include "tui/screen.h"
#include "varied_league.h"
#include "support/leaguefile_bytes.h"
#include "support/leagues.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::TempDir;
using kegl::testing::expectSameSaved;
using kegl::testing::fullLeague;

namespace {

// Names, rules and texts the same, and every number the same as it is
// written (7 significant digits): what a file can keep of a league.
void expectSameSavedText(const League& a, const League& b) {
    EXPECT_EQ(a.rules, b.rules);
    EXPECT_EQ(a.options, b.options);
    EXPECT_EQ(a.weekDateText, b.weekDateText);
    auto same = [](const Slots& x, const Slots& y) {
        for (int i = 0; i < kSlots; ++i)
            if (text::plainNumber(x[i]) != text::plainNumber(y[i])) return false;
        return true;
    };
    for (int t = 1; t <= a.rules.teamCount; ++t)
        for (int p = 0; p <= a.rules.bowlersPerTeam; ++p) {
            EXPECT_EQ(a.team(t).positions[p].name, b.team(t).positions[p].name);
            EXPECT_TRUE(same(a.team(t).positions[p].stats, b.team(t).positions[p].stats)) << t << "/" << p;
        }
    for (int s = 1; s <= a.rules.substituteCount; ++s)
        EXPECT_TRUE(same(a.substitute(s).stats, b.substitute(s).stats)) << "sub " << s;
}

std::vector<std::string> lines(std::initializer_list<const char*> ls) { return {ls.begin(), ls.end()}; }

void appendValues(std::vector<std::string>& to, int first, int count) {
    for (int i = 0; i < count; ++i) to.push_back(" " + std::to_string(first + i) + " ");
}

void appendHighScores(std::vector<std::string>& to) {
    for (int i = 1; i <= kHighScores; ++i) {
        to.push_back("H" + std::to_string(i));
        to.push_back(" " + std::to_string(150 + i) + " ");
    }
}

}  // namespace

TEST(LeagueFile, SaveAndReadBackGiveTheSameLeague) {
    const League original = fullLeague();
    const League back = parseLeagueFile(leagueFileLines(original), League{}, false);
    expectSameSaved(original, back);
    EXPECT_EQ(back.fileVersion, 3);
}

TEST(LeagueFile, TheHeaderLinesAsWritten) {
    League l;
    l.rules.leagueName = "City League";
    l.rules.leaguePresident = "Ann Lee";
    l.rules.leagueSecretary = "Bob Roe";
    l.rules.association = "ABC";
    l.weekDateText = "March  2  1990";
    l.rules.mixedLeague = "Y";
    l.rules.scratchLeague = "N";
    l.rules.handicapFactor = 0.9f;
    l.rules.maleBase = 200;
    l.rules.femaleBase = 190;
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.rules.pointsPerGame = 1;
    l.rules.pointsPerSeries = 2;
    l.rules.gamesToKeepAverage = 9;
    l.weekNumber = 7;
    l.weeklyHighs[1] = {"Al", 245};
    l.weeklyHighs[4] = {"Di", 612.5f};
    l.weeklyHighs[6] = {"Ed", -12};
    const std::vector<std::string> expected = {
        "City League,Ann Lee,Bob Roe,ABC,March  2  1990",
        ",Y,Y,N",
        ",,,P,",
        " .9  200  2  1  0  1  2  9 ",
        " 0  1  1  7  3  0  1  190 ",
        "Al,,,Ed",
        " 245  0  0 -12 ",
        ",Di,,",
        " 0  612.5  0  0 ",
        "N,,,",
        " 999  999  0  300  0  0  3  0 ",
    };
    const auto got = leagueFileLines(l);
    ASSERT_GE(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    // Body: team name, 16 slots, each bowler, then 36 high-score pairs.
    EXPECT_EQ(got.size(), 11u + 2 * 17 + 2 * 17 + 72);
}

TEST(LeagueFile, AFullLeagueIsWrittenByteForByteAsKeptAndReadsBackUnchanged) {
    // The kept file was written from the same league: every number form
    // must come out exactly as before.
    const std::string keptPath = std::string(KEGL_TEST_SOURCE_DIR) + "/tests/league/files/31VARIED.KGL";
    std::ifstream in(keptPath, std::ios::binary);
    ASSERT_TRUE(in) << keptPath;
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    const League varied = kegl::testing::variedLeague();
    const std::string written = kegl::testing::leagueFileBytes(varied);
    ASSERT_EQ(written.size(), kept.size());
    EXPECT_TRUE(written == kept) << "first difference at byte "
                                 << std::mismatch(written.begin(), written.end(), kept.begin()).first - written.begin();
    const League back = parseLeagueFile(platform::textLines(kept), League{}, false);
    expectSameSavedText(varied, back);
    const std::string again = kegl::testing::leagueFileBytes(back);
    EXPECT_TRUE(again == kept);
}

TEST(LeagueFile, CommasNeverReachTheFile) {
    League l;
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.rules.leagueName = "Jones- Bob, Jr";
    l.team(1).name() = "A,B";
    const auto got = leagueFileLines(l);
    EXPECT_EQ(got[0], "Jones- Bob- Jr,,,,");
    EXPECT_EQ(got[11], "A-B");
    const League back = parseLeagueFile(got, League{}, false);
    EXPECT_EQ(back.rules.leaguePresident, "");
    EXPECT_EQ(back.team(1).name(), "A-B");
}

TEST(LeagueFile, OlderLayouts) {
    // Version 1: header lines 1..7 only; 14 slots in team rows and
    // substitutes (slots 1..14), 15 in bowler rows (slots 0..14).
    std::vector<std::string> v1 = lines({"Old League,,,,Jan 1", ",Y,N,N", ",,,P,", " .8  210  2  1  1  1  0  0 ",
                                         " 0  1  1  4  1  0  1  0 ", "A,B,C,D", " 1  2  3  4 "});
    for (int t = 1; t <= 2; ++t) {
        v1.push_back("Team" + std::to_string(t));
        appendValues(v1, 101, 14);
        v1.push_back("Bowler" + std::to_string(t));
        appendValues(v1, 201, 15);
    }
    appendHighScores(v1);
    v1.push_back("Sub");
    appendValues(v1, 301, 14);

    League before;
    before.weeklyHighs[3] = {"Kept", 99};
    before.rules.maxHandicapMale = 77;
    before.rules.gamesPerNight = 3;
    const League l = parseLeagueFile(v1, before, false);
    const Slots& team = l.team(1).teamStats();
    // Games moved down a slot, game 4 empty, slots 13 and 15 exchanged.
    const Slots teamExpected = {101, 102, 103, 0, 104, 105, 106, 107, 108, 109, 110, 111, 112, 0, 114, 113};
    EXPECT_EQ(team, teamExpected);
    const Slots bowlerExpected = {202, 203, 204, 0, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 0};
    EXPECT_EQ(l.team(2).bowler(1).stats, bowlerExpected);
    const Slots subExpected = {301, 302, 303, 0, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 0};
    EXPECT_EQ(l.substitute(1).stats, subExpected);
    EXPECT_EQ(l.rules.femaleBase, 210);  // 0 takes the men's base
    EXPECT_EQ(l.weeklyHighs[1].name, "A");
    EXPECT_EQ(l.weeklyHighs[6].value, 4);
    // Lines 8..11 are not in the file: what memory held stays.
    EXPECT_EQ(l.weeklyHighs[3].name, "Kept");
    EXPECT_EQ(l.rules.maxHandicapMale, 77);
    EXPECT_EQ(l.rules.gamesPerNight, 3);
    EXPECT_EQ(l.fileVersion, 3);
    EXPECT_EQ(l.highScores[36].value, 186);

    // Version 0 is read like version 1, but bowler rows start at slot 1.
    std::vector<std::string> v0 = v1;
    v0[4] = " 0  1  1  4  0  0  1  0 ";
    v0.clear();
    v0 = lines({"Old,,,,", ",Y,N,N", ",,,P,", " .8  210  1  1  0  1  0  0 ", " 0  1  1  4  0  0  1  0 ", ",,,",
                " 0  0  0  0 ", "Team"});
    appendValues(v0, 101, 14);
    v0.push_back("Bowler");
    appendValues(v0, 201, 14);
    appendHighScores(v0);
    const League l0 = parseLeagueFile(v0, League{}, false);
    const Slots v0Bowler = {201, 202, 203, 0, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 0};
    EXPECT_EQ(l0.team(1).bowler(1).stats, v0Bowler);

    // Version 2: all 11 header lines, the old rows.
    std::vector<std::string> v2 = lines({"Two,,,,", ",Y,Y,N", ",,,U,", " .9  200  0  0  0  1  0  0 ",
                                         " 0  1  1  9  2  0  3  185 ", "a,b,c,d", " 1  2  3  4 ", "e,f,g,h",
                                         " 5  6  7  8 ", "Y,,,", " 50  60  1  280  1  2  0  0 "});
    appendHighScores(v2);
    const League l2 = parseLeagueFile(v2, League{}, false);
    EXPECT_EQ(l2.weeklyHighs[8].name, "h");
    EXPECT_EQ(l2.weeklyHighs[7].value, 7);
    EXPECT_EQ(l2.rules.matchPoint, "Y");
    EXPECT_EQ(l2.rules.maximumScore, 280);
    EXPECT_EQ(l2.rules.gamesPerNight, 0);
    EXPECT_EQ(l2.options.nameCase, "U");
    EXPECT_EQ(l2.startingLane, 3);
}

TEST(LeagueFile, DamagedFilesAreRefusedWhole) {
    const League original = fullLeague();
    const auto good = leagueFileLines(original);
    auto codeOf = [&](const std::vector<std::string>& ls) {
        try {
            parseLeagueFile(ls, original, false);
        } catch (const platform::DosError& e) {
            return e.code();
        }
        return 0;
    };
    std::vector<std::string> cut(good.begin(), good.end() - 5);
    EXPECT_EQ(codeOf(cut), 62);
    EXPECT_EQ(codeOf({}), 62);
    const struct { const char* line4; const char* line5; int code; } cases[] = {
        {" .9  200  37  3  5  1  1  9 ", nullptr, 9},      // teams above 36
        {" .9  200  4  11  5  1  1  9 ", nullptr, 9},      // bowlers above 10
        {" .9  200  4  3  101  1  1  9 ", nullptr, 9},     // substitutes above 100
        {" .9  200 -2  3  5  1  1  9 ", nullptr, 9},       // a negative count
        {" .9  99999  4  3  5  1  1  9 ", nullptr, 6},     // no 16-bit number
        {nullptr, " 1  0  0  7  4  0  5  190 ", 9},         // an unknown layout
    };
    for (const auto& c : cases) {
        auto bad = good;
        if (c.line4) bad[3] = c.line4;
        if (c.line5) bad[4] = c.line5;
        EXPECT_EQ(codeOf(bad), c.code) << (c.line4 ? c.line4 : c.line5);
    }
    // Long lines are cut; a text beginning with a quote is an ordinary name.
    auto odd = good;
    odd[11] = "\"Quoted Team";
    odd[28] = std::string(1000, 'x');
    const League l = parseLeagueFile(odd, League{}, false);
    EXPECT_EQ(l.team(1).name(), "\"Quoted Team");
    EXPECT_EQ(l.team(1).bowler(1).name.size(), 255u);
}

TEST(LeagueFile, ANumberItemThatIsNoNumberRefusesTheFile) {
    const League original = fullLeague();
    const auto good = leagueFileLines(original);
    // Line 13 is slot 0 of the first team row; line 4 starts with the
    // handicap factor and holds the counts.
    const struct { std::size_t line; std::string text; int code; } refused[] = {
        {12, "abc", 13},
        {12, "12abc", 13},
        {12, " 1.2.3 ", 13},
        {12, " 1  2 ", 13},                    // two numbers where the file holds one
        {12, "\x81", 13},
        {12, " inf ", 13},
        {12, " nan ", 13},
        {12, " 5E ", 13},
        {12, " - ", 13},
        {12, std::string(100000, '7'), 6},     // no single holds it
        {12, " 1E+39 ", 6},
        {12, "-4E+38 ", 6},
        {3, " .9  200  4  3  5  1  1  x9 ", 13},
        {3, " .9  2" + std::string(10000, '0') + "  4  3  5  1  1  9 ", 6},
        {10, " 999  999  0  3OO  0  0  4  0 ", 13},
    };
    for (const auto& c : refused) {
        auto bad = good;
        bad[c.line] = c.text;
        int code = 0;
        try {
            parseLeagueFile(bad, original, false);
        } catch (const platform::DosError& e) {
            code = e.code();
        }
        EXPECT_EQ(code, c.code) << c.text.substr(0, 40);
    }
    // Every form a number of an older file may take still reads.
    const struct { std::string text; float value; } read[] = {
        {" 1.5D+02 ", 150}, {"+7", 7}, {" 0007 ", 7}, {"-.25 ", -0.25f}, {" 5. ", 5},
        {" 1E-999 ", 0},    {"", 0},   {"   ", 0},   {" 2.5e1 ", 25},    {"0." + std::string(5000, '0') + "1", 0},
    };
    for (const auto& c : read) {
        auto ok = good;
        ok[12] = c.text;
        EXPECT_EQ(parseLeagueFile(ok, League{}, false).team(1).teamStats()[0], c.value) << c.text.substr(0, 40);
    }
}

// In makeup mode a later week is read over the season in memory: the
// season's totals, averages, highs and high-score tables run on from
// memory; the week's scores, its handicaps and everything else come from
// the file.
TEST(LeagueFile, MakeupModeKeepsTheSeason) {
    League inMemory = fullLeague();
    League later = fullLeague();
    for (int t = 1; t <= 4; ++t) {
        later.team(t).teamStats().fill(1);
        for (int b = 1; b <= 3; ++b) later.team(t).bowler(b).stats.fill(2);
    }
    later.substitute(3).stats.fill(3);
    for (int i = 1; i <= kHighScores; ++i) later.highScores[i] = {"File", 1};
    for (int i = 1; i <= kWeeklyHighs; ++i) later.weeklyHighs[i] = {"File", 1};
    const League l = parseLeagueFile(leagueFileLines(later), inMemory, true);
    const struct {
        const char* what;
        const Slots& read;
        const Slots& memory;
        float file;
        std::vector<int> kept;
    } rows[] = {
        {"team", l.team(2).teamStats(), inMemory.team(2).teamStats(), 1, {5, 6, 7, 8, 9, 14}},
        {"bowler", l.team(4).bowler(3).stats, inMemory.team(4).bowler(3).stats, 2, {5, 6, 7, 9, 10, 11, 13}},
        {"substitute", l.substitute(3).stats, inMemory.substitute(3).stats, 3, {5, 6, 7, 9, 10, 11, 13}},
    };
    for (const auto& row : rows)
        for (int i = 0; i < kSlots; ++i) {
            const bool kept = std::find(row.kept.begin(), row.kept.end(), i) != row.kept.end();
            EXPECT_EQ(row.read[i], kept ? row.memory[i] : row.file) << row.what << " slot " << i;
        }
    EXPECT_EQ(l.highScores, inMemory.highScores);
    EXPECT_EQ(l.weeklyHighs, inMemory.weeklyHighs);
    EXPECT_EQ(l.rules, later.rules);
    EXPECT_EQ(l.team(1).name(), later.team(1).name());
}

// A bowler or substitute whom memory does not hold under that name (made in
// the week read, a new name in a position) starts from the file's season
// less the week's own games: the night adds them again.
TEST(LeagueFile, MakeupModeTakesANewcomersWeekOffTheFilesSeason) {
    League inMemory = fullLeague();
    inMemory.rules.substituteCount = 2;
    League later = fullLeague();
    Slots& sub = later.substitute(4).stats;  // beyond memory's two
    sub = {150, 160, -145, 0, 310, 150, 455, 3, 2, 2, 160, 455, 63, 189, 0, 0};
    later.team(1).bowler(2).name = "New Name";
    Slots& bowler = later.team(1).bowler(2).stats;
    bowler = {180, 0, 200, 0, 380, 190, 1900, 10, 1, 1, 200, 380, 9, 27, 0, 0};
    const League l = parseLeagueFile(leagueFileLines(later), inMemory, true);
    const Slots subWant = {150, 160, -145, 0, 310, 150, 455 - 310, 3 - 2, 2, 2, 160, 455, 63, 189, 0, 0};
    EXPECT_EQ(l.substitute(4).stats, subWant);
    // Four games a night: game 4's 0 is no game either.
    const Slots bowlerWant = {180, 0, 200, 0, 380, 190, 1900 - 380, 10 - 2, 1, 1, 200, 380, 9, 27, 0, 0};
    EXPECT_EQ(l.team(1).bowler(2).stats, bowlerWant);
}

// A load replaces the whole league: what a league loaded before held
// beyond this file's counts is gone, so two runs that load the same file
// hold the same league.
TEST(LeagueFile, ALoadReplacesTheWholeLeague) {
    League small = fullLeague();
    small.rules.teamCount = 2;
    small.rules.bowlersPerTeam = 2;
    small.rules.substituteCount = 1;
    const auto lines = leagueFileLines(small);
    League before = fullLeague();
    before.laneTable[3] = 4;
    const League over = parseLeagueFile(lines, before, false);
    const League fresh = parseLeagueFile(lines, League{}, false);
    EXPECT_EQ(over.team(3), fresh.team(3));
    EXPECT_EQ(over.team(3), Team{});
    EXPECT_EQ(over.team(1).bowler(3), Bowler{});
    EXPECT_EQ(over.substitute(2), Bowler{});
    EXPECT_EQ(over.laneTable, fresh.laneTable);
    EXPECT_EQ(leagueFileLines(over), leagueFileLines(fresh));
}

// A rescue taken during a league night keeps the night after the league;
// it reads back whole, each sheet's substitute lines with their own games,
// and a damaged night part refuses the file.
TEST(LeagueFile, ANightInProgressReadsBack) {
    League l = fullLeague();
    l.rules.bowlersPerTeam = 2;
    NightInProgress& n = l.nightInProgress.emplace();
    n.stage = nightStage::lanesTaken;
    n.makeup = true;
    n.substitutesAtStart = 4;
    n.laneTable = {0, 3, 1, 4, 2};
    NightSheet sheet;
    sheet.team = 3;
    sheet.substitutes = 2;
    sheet.newSubstitutes = 1;
    sheet.linePositions = {4, 1, 2, 3};
    sheet.substituteNumbers = {2, 5};
    for (int b = 1; b <= 2; ++b) sheet.lines.push_back(l.team(3).bowler(b));
    for (int number : {2, 5}) {
        Bowler line = l.substitute(number);
        line.stats[slot::gameScore1] = 150.0f + static_cast<float>(number);
        line.stats[slot::gameScore1 + 1] = -140;
        line.stats[slot::gameScore1 + 2] = 0;
        line.stats[slot::gameScore1 + 3] = 0;
        line.stats[slot::weekSeries] = 150.0f + static_cast<float>(number);
        line.stats[slot::weekHandicap] = 40;
        sheet.lines.push_back(line);
    }
    n.sheets = {sheet, sheet};
    n.sheets[1].team = 1;
    n.sheets[1].forfeit = true;
    n.sheets[1].newSubstitutes = 0;  // 5, made on team 3's sheet, bowls for team 1 too
    n.sheets[1].lines[0] = l.team(1).bowler(1);
    n.sheets[1].lines[1] = l.team(1).bowler(2);
    const auto lines = leagueFileLines(l);
    const League back = parseLeagueFile(lines, League{}, false);
    ASSERT_TRUE(back.nightInProgress);
    EXPECT_EQ(*back.nightInProgress, n);
    EXPECT_EQ(leagueFileLines(back), lines);

    // Loaded as a week made up, it is that week; without the night part
    // the file is an ordinary week.
    EXPECT_FALSE(parseLeagueFile(lines, back, true).nightInProgress);
    const std::vector<std::string> week(lines.begin(), std::find(lines.begin(), lines.end(), "NIGHT IN PROGRESS"));
    EXPECT_FALSE(parseLeagueFile(week, League{}, false).nightInProgress);

    const std::size_t night = week.size();
    const struct {
        std::size_t line;
        const char* text;
    } damaged[] = {
        {1, " 2  4  1  4  2 "},   // an unknown layout
        {1, " 1  5  1  4  2 "},   // no such stage
        {1, " 1  4  1  6  2 "},   // more substitutes at the start than there are
        {1, " 1  4  1  5  2 "},   // new ones beyond the league's substitutes
        {1, " 1  4  1  4  5 "},   // more sheets than teams
        {2, " 3  1  9  2 "},      // a lane of no team
        {3, " 7  0  2  1  4 "},   // a sheet of no team
        {3, " 3  0  9  1  4 "},   // more lines than positions
        {3, " 3  0  2  3  4 "},   // more new substitutes than substitutes
        {4, " 4  1  2  11 "},     // a line of no position
        {5, " 2  6 "},            // no such substitute
    };
    for (const auto& d : damaged) {
        std::vector<std::string> bad = lines;
        bad[night + d.line] = d.text;
        try {
            parseLeagueFile(bad, League{}, false);
            ADD_FAILURE() << d.text << " was read";
        } catch (const platform::DosError& e) {
            EXPECT_EQ(e.code(), 9) << d.text;
        }
    }
    std::vector<std::string> cut(lines.begin(), lines.end() - 2);
    EXPECT_THROW(parseLeagueFile(cut, League{}, false), platform::DosError);
}

// The lines of a substitute who bowled for two teams follow the
// substitutes: they read back, and a week made up takes both off his
// season when memory does not hold him.
TEST(LeagueFile, ASubstituteWhoBowledForTwoTeamsKeepsBothLines) {
    League l = fullLeague();
    Slots& sam = l.substitute(2).stats;
    sam[slot::totalPins] = 2000;
    sam[slot::gamesBowled] = 12;
    // His record holds the last team's line, 150 160 170.
    for (int g = 0; g < 4; ++g) sam[slot::gameScore1 + g] = g < 3 ? 150.0f + 10.0f * static_cast<float>(g) : 0.0f;
    sam[slot::weekSeries] = 480;
    l.substituteLines = {{.team = 1, .substitute = 2, .games = {120, 130, 140, 0}, .handicap = 30},
                         {.team = 3, .substitute = 2, .games = {150, 160, 170, 0}, .handicap = 30}};
    const auto lines = leagueFileLines(l);
    const League back = parseLeagueFile(lines, League{}, false);
    EXPECT_EQ(back.substituteLines, l.substituteLines);
    EXPECT_EQ(leagueFileLines(back), lines);
    // Without any, the file is as it always was.
    League none = l;
    none.substituteLines.clear();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SUBSTITUTE LINES"), 1);
    EXPECT_EQ(leagueFileLines(none).size(), lines.size() - 4);

    const League madeUp = parseLeagueFile(lines, League{}, true);
    EXPECT_EQ(madeUp.substitute(2).stats[slot::totalPins], 2000 - 390 - 480);
    EXPECT_EQ(madeUp.substitute(2).stats[slot::gamesBowled], 12 - 6);
    // One who bowled once loses that week only.
    EXPECT_EQ(madeUp.substitute(3).stats[slot::totalPins],
              l.substitute(3).stats[slot::totalPins] - l.substitute(3).stats[slot::weekSeries]);

    const std::size_t at = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), "SUBSTITUTE LINES") -
                                                    lines.begin());
    for (const char* bad : {" 0 ", " 99 "}) {
        std::vector<std::string> damaged = lines;
        damaged[at + 1] = bad;
        EXPECT_THROW(parseLeagueFile(damaged, League{}, false), platform::DosError) << bad;
    }
    for (const char* bad : {" 5  2  1  1  1  0  0 ", " 1  6  1  1  1  0  0 "}) {  // no team 5, no substitute 6
        std::vector<std::string> damaged = lines;
        damaged[at + 2] = bad;
        EXPECT_THROW(parseLeagueFile(damaged, League{}, false), platform::DosError) << bad;
    }
}

TEST(LeagueFile, FileNames) {
    EXPECT_EQ(leagueFileName(7, "MAR02"), "07MAR02.KGL");
    EXPECT_EQ(leagueFileName(12, "mar16"), "12MAR16.KGL");
    EXPECT_EQ(leagueFileName(0, "Start"), "00START.KGL");
    EXPECT_TRUE(badNamePart("MAR2"));
    EXPECT_FALSE(badNamePart("MAR02"));
    EXPECT_FALSE(badNamePart(""));
    EXPECT_FALSE(badNamePart("ABC"));
    // Letters, digits and the marks of a DOS name pass; anything else is
    // refused, bytes above 127 (a typed "Ã©" is one) included.
    for (const char* good : {"mar02", "A_B-C", "!#$%&", "'()@^", "`{}~1", "Start", "X"})
        EXPECT_FALSE(badNamePart(good)) << good;
    for (const char* bad : {"../X", "A/B", "A\\B", "C:X", "AB\tC", "AB*CD", "AB?", "A<B>C", "A|B", "A\"B",
                            "CAF\x82", "\xFF", "A B", "A.B", "A+B", "A=B", "A;B", "A,B", "A[B]", "\x7F"})
        EXPECT_TRUE(badNamePart(bad)) << bad;
}

TEST(LeagueFile, EmailAddressesComeLastAndOnlyWhenOneIsSet) {
    League l = fullLeague();
    l.substituteLines = {{.team = 1, .substitute = 2, .games = {120, 130, 140, 0}, .handicap = 30}};
    const auto without = leagueFileLines(l);
    l.team(1).bowler(2).email = "ann@example.org";
    l.team(2).bowler(1).email = "Bob.Jones+league@mail.example.org";
    l.substitute(2).email = "sam@localhost";
    const auto lines = leagueFileLines(l);
    // The file without them, then the section: readers that know nothing
    // of it have what they know before it.
    ASSERT_EQ(lines.size(), without.size() + 8);
    EXPECT_TRUE(std::equal(without.begin(), without.end(), lines.begin()));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()),
              (std::vector<std::string>{"E-MAIL ADDRESSES", " 3 ", " 1  2 ", "ann@example.org", " 2  1 ",
                                        "Bob.Jones+league@mail.example.org", " 0  2 ", "sam@localhost"}));
    const League back = parseLeagueFile(lines, League{}, false);
    EXPECT_EQ(back.team(1).bowler(2).email, "ann@example.org");
    EXPECT_EQ(back.team(2).bowler(1).email, "Bob.Jones+league@mail.example.org");
    EXPECT_EQ(back.substitute(2).email, "sam@localhost");
    EXPECT_EQ(back.team(1).bowler(1).email, "");
    EXPECT_EQ(back.substituteLines, l.substituteLines);
    EXPECT_EQ(leagueFileLines(back), lines);
    // A rescue's night in progress stays before them.
    l.nightInProgress = NightInProgress{};
    const auto rescue = leagueFileLines(l);
    EXPECT_EQ(rescue[rescue.size() - 8], "E-MAIL ADDRESSES");
    EXPECT_EQ(parseLeagueFile(rescue, League{}, false).substitute(2).email, "sam@localhost");

    const std::size_t at = lines.size() - 8;
    const struct Case {
        std::size_t line;
        std::string text;
    } damaged[] = {
        {at + 1, " 0 "},            // a count of none
        {at + 1, " 4 "},            // more than the lines hold
        {at + 1, " 9999 "},         // more than the league has bowlers
        {at + 4, " 1  2 "},         // two addresses for one bowler
        {at + 2, " 99  1 "},        // no team 99
        {at + 2, " 1  99 "},        // no position 99
        {at + 6, " 0  0 "},         // no substitute 0
        {at + 3, "ann@example.org\x0D\x0A" "Bcc: all@example.org"},
        {at + 3, "ann@example.org,bob@example.org"},
        {at + 3, "<ann@example.org>"},
        {at + 3, std::string(300, 'a') + "@example.org"},
        {at + 3, "ann\x82@example.org"},
        {at + 3, ""},
        {at + 3, "x"},
    };
    for (const Case& c : damaged) {
        std::vector<std::string> bad = lines;
        bad[c.line] = c.text;
        EXPECT_THROW(parseLeagueFile(bad, League{}, false), platform::DosError) << c.line - at << ": " << c.text;
    }
    std::vector<std::string> cut(lines.begin(), lines.end() - 1);
    EXPECT_THROW(parseLeagueFile(cut, League{}, false), platform::DosError);
}

TEST(LeagueFile, DuesAndAddressesTogetherReadBackInTheirOrder) {
    // Each trailing section reads only its own lines: a week with both
    // keeps both, and the file it writes again is the same.
    League l = fullLeague();
    l.dues.rules = DuesRules{.fee = 1500, .lineage = 1000, .prizeFund = 500};
    l.team(1).bowler(2).email = "ann@example.org";
    l.substitute(2).email = "sam@localhost";
    const auto lines = leagueFileLines(l);
    const League back = parseLeagueFile(lines, League{}, false);
    EXPECT_EQ(back.dues.rules, l.dues.rules);
    EXPECT_EQ(back.team(1).bowler(2).email, "ann@example.org");
    EXPECT_EQ(back.substitute(2).email, "sam@localhost");
    EXPECT_EQ(leagueFileLines(back), lines);
}
