/*
 * Checks how a league's dues are written to the league file and read back. Most tests fill a
 * league with the same sample dues, turn it into lines with leagueFileLines, and parse those
 * lines, changed or not, through readLines; the last one calls the section's own writer and reader
 * directly. Together they fix the section's exact text, its place among the other sections, the
 * refusal of damaged lines, and the merge of a made-up week with the ledger already in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/duesfile.h"
#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "support/leaguefile_bytes.h"
#include "varied_league.h"

using namespace kegl;
using namespace kegl::league;

namespace {

// Sample dues that reach the limits the reader takes: team 36, position 10, and substitute 100
// under team 0. The parts must add up to the fee (1000 + 500 + 75 = 1575), or the section is
// refused on reading. Ann's charges agree with her weeks: 7 x 1575 = 11025. The comma in the
// second name is there to show what writing does to it.
Dues someDues() {
    Dues d;
    d.rules = DuesRules{.fee = 1575, .lineage = 1000, .prizeFund = 500, .secretaryFee = 75, .absentOwes = false,
                        .substitutePays = true};
    DuesLedger& l = d.ledger;
    l.accounts = {
        {.name = "Ann Lee", .team = 1, .position = 2, .weeksCharged = 7, .charged = 11025, .paid = 12000,
         .weekCharge = 1575, .weekPaid = 3000},
        {.name = "Sub, the first", .team = 0, .position = 100, .weeksCharged = 1, .charged = 1575, .paid = 0,
         .weekCharge = 0, .weekPaid = -250},
        // Who left keeps his balance; a season's total beyond a float's cents.
        {.name = "Old Bob", .team = 36, .position = 10, .left = true, .weeksCharged = 9999, .charged = 987654321012,
         .paid = 17, .weekCharge = 0, .weekPaid = 0},
    };
    l.lineageCharged = 123456789;
    l.prizeCharged = 2;
    l.secretaryCharged = 3;
    l.housePaid = 44444;
    l.weekHousePaid = -100;
    return d;
}

// The views point into the caller's strings, so the vector must outlive them and stay unchanged
// while they are in use.
std::vector<std::string_view> views(const std::vector<std::string>& lines) {
    return {lines.begin(), lines.end()};
}

League readLines(const std::vector<std::string>& lines, const League& current = {}, bool makeup = false) {
    return parseLeagueFile(lines, current, makeup);
}

}  // namespace

// Rules decide whether the section exists at all. The expected text pins the order of the fields:
// layout, fee and its three parts, two flags; then the running totals with the number of accounts
// last; then two lines for each account, its name and its numbers.
TEST(DuesFile, WrittenAfterTheLeagueOnlyWhenRulesAreSet) {
    League l = kegl::testing::variedLeague();
    const std::vector<std::string> without = leagueFileLines(l);
    // A ledger without rules is no dues section.
    l.dues.ledger = someDues().ledger;
    EXPECT_EQ(leagueFileLines(l), without);

    l.dues = someDues();
    const std::vector<std::string> with = leagueFileLines(l);
    // The file as it was, the section after it: a reader that stops at the
    // end of the league reads the same league.
    ASSERT_GT(with.size(), without.size());
    EXPECT_EQ(std::vector<std::string>(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(without.size())),
              without);
    const std::vector<std::string> section(with.begin() + static_cast<std::ptrdiff_t>(without.size()), with.end());
    const std::vector<std::string> expected = {
        "DUES",
        " 1  1575  1000  500  75  0  1 ",
        " 123456789  2  3  44444 -100  3 ",
        "Ann Lee",
        " 1  2  0  7  11025  12000  1575  3000 ",
        "Sub- the first",
        " 0  100  0  1  1575  0  0 -250 ",
        "Old Bob",
        " 36  10  1  9999  987654321012  17  0  0 ",
    };
    EXPECT_EQ(section, expected);

    // A comma in a name is written as a dash, so the league read back differs from the sample in
    // that one name. Writing it again changes nothing more.
    const League back = readLines(with);
    Dues kept = someDues();
    kept.ledger.accounts[1].name = "Sub- the first";
    EXPECT_EQ(back.dues, kept);
    EXPECT_EQ(leagueFileLines(back), with);
}

// With substitute lines and a night in progress also in the file, each section must still be found
// and read. Accounts are compared by number only, since the comma in one name does not survive
// writing.
TEST(DuesFile, ComesAfterTheOtherSections) {
    League l = kegl::testing::variedLeague();
    l.dues = someDues();
    l.substituteLines = {{.team = 1, .substitute = 1, .games = {100, 110, 120, 0}, .handicap = 12}};
    l.nightInProgress = NightInProgress{.stage = nightStage::laneTaken, .sheets = {}};
    const std::vector<std::string> lines = leagueFileLines(l);
    const League back = readLines(lines);
    EXPECT_EQ(back.dues.ledger.housePaid, l.dues.ledger.housePaid);
    EXPECT_EQ(back.dues.ledger.accounts.size(), 3u);
    EXPECT_EQ(back.substituteLines, l.substituteLines);
    ASSERT_TRUE(back.nightInProgress.has_value());
    EXPECT_EQ(back.nightInProgress->stage, nightStage::laneTaken);
}

TEST(DuesFile, ADamagedSectionRefusesTheFileLikeAnyDamagedFile) {
    League l = kegl::testing::variedLeague();
    l.dues = someDues();
    const std::vector<std::string> good = leagueFileLines(l);
    std::size_t marker = 0;
    while (good[marker] != "DUES") ++marker;
    // Lines are counted from the marker: 1 holds the rules, 2 the totals, and 3 to 8 a name and a
    // number line for each of three accounts. Some rows break one rule while keeping the others,
    // so that rule alone must refuse them: 1000 - 500 + 1075 still makes 1575, but a part is
    // negative.
    const struct {
        std::size_t line;  // after the marker
        const char* text;  // nullptr: the file ends before this line
    } cases[] = {
        {1, " 2  1575  1000  500  75  0  1 "},  // a layout not known
        {1, " 1  1575  1000  500  74  0  1 "},  // the parts are not the fee
        {1, " 1  1575  1000  500  75  2  1 "},
        {1, " 1  1575  1000  500  75  0 "},     // an item missing
        {1, " 1  1575  1000  500  75  0  1  0 "},
        {1, " 1  1000000  1000000  0  0  0  1 "},
        {1, " 1  1575  1000  -500  1075  0  1 "},
        {2, " 123456789  2  3  44444 -100  4 "},  // more accounts than lines
        {2, " 123456789  2  3  44444 -100 -1 "},
        {2, " 123456789  2  3  44444 -100  99999 "},
        {2, " 1.5  2  3  44444 -100  3 "},
        {2, " 1E3  2  3  44444 -100  3 "},
        {2, " 12x  2  3  44444 -100  3 "},
        {2, " +1  2  3  44444 -100  3 "},
        {2, " 10000000000000  2  3  44444 -100  3 "},
        {4, " 37  2  0  7  11025  12000  1575  3000 "},
        {4, " 1  11  0  7  11025  12000  1575  3000 "},
        {4, " 1  0  0  7  11025  12000  1575  3000 "},
        {4, " 1  2  3  7  11025  12000  1575  3000 "},
        {4, " 1  2  0 -7  11025  12000  1575  3000 "},
        {6, " 0  101  0  1  1575  0  0 -250 "},
        {8, nullptr},
        {2, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> bad = good;
        if (c.text) bad[marker + c.line] = c.text;
        else bad.resize(marker + c.line);
        try {
            readLines(bad);
            ADD_FAILURE() << "read: line " << c.line << " " << (c.text ? c.text : "(end)");
        } catch (const platform::DosError& e) {
            EXPECT_EQ(e.code(), 9) << c.line << " " << (c.text ? c.text : "(end)");
        }
    }
}

// Rules and the week's own figures come from the file, totals to date and positions from memory.
// Accounts are matched by name, which is why the comma is taken out of the substitute's name on
// both sides: written as a dash, it would no longer match.
TEST(DuesFile, AMadeUpWeekRunsOnFromTheLedgerInMemory) {
    // Memory: the week before, to date. File: the late week as first saved.
    Dues memory = someDues();
    memory.ledger.accounts.pop_back();
    memory.ledger.accounts[1].name = "Sub the first";
    Dues file = someDues();
    file.ledger.accounts[1].name = "Sub the first";
    file.ledger.accounts.pop_back();
    // Fee and lineage both rise by 425, so the parts still add up (1425 + 500 + 75 = 2000) and the
    // file is accepted.
    file.rules->fee = 2000;
    file.rules->lineage = 1425;
    file.ledger.weekHousePaid = 700;
    file.ledger.accounts[0].charged = 1;  // the file's own totals are not used
    file.ledger.accounts[0].weekPaid = 1600;
    file.ledger.accounts[1].position = 4;  // renumbered: found by name
    file.ledger.accounts.push_back({.name = "New Nan", .team = 2, .position = 1, .weeksCharged = 1,
                                    .charged = 2000, .paid = 2000, .weekCharge = 2000, .weekPaid = 2000});
    League current = kegl::testing::variedLeague();
    current.dues = memory;
    League week = current;
    week.dues = file;
    const League l = readLines(leagueFileLines(week), current, true);

    EXPECT_EQ(l.dues.rules, file.rules);
    const DuesLedger& got = l.dues.ledger;
    EXPECT_EQ(got.lineageCharged, memory.ledger.lineageCharged);
    EXPECT_EQ(got.housePaid, memory.ledger.housePaid);
    EXPECT_EQ(got.weekHousePaid, 700);
    ASSERT_EQ(got.accounts.size(), 3u);
    EXPECT_EQ(got.accounts[0].charged, 11025);
    EXPECT_EQ(got.accounts[0].paid, 12000);
    EXPECT_EQ(got.accounts[0].weekPaid, 1600);
    EXPECT_EQ(got.accounts[1].position, 100);
    EXPECT_EQ(got.accounts[1].weekPaid, -250);
    // An account found only in the file joins with its totals to date at zero, though the file
    // says 2000 charged and paid; just its week's figures are kept.
    EXPECT_EQ(got.accounts[2].name, "New Nan");
    EXPECT_EQ(got.accounts[2].charged, 0);
    EXPECT_EQ(got.accounts[2].paid, 0);
    EXPECT_EQ(got.accounts[2].weeksCharged, 0);
    EXPECT_EQ(got.accounts[2].weekPaid, 2000);
}

TEST(DuesFile, ReadsFromItsMarkerToItsEnd) {
    std::vector<std::string> lines;
    duesLines(lines, someDues());
    lines.emplace_back("WHAT COMES AFTER");
    // Reading starts on the line after the marker and moves the index past the last account, here
    // from 1 to 9, leaving it on the extra line.
    std::size_t next = 1;
    const Dues d = readDuesSection(views(lines), next);
    EXPECT_EQ(next, lines.size() - 1);
    EXPECT_EQ(d.ledger.accounts.size(), 3u);
}
