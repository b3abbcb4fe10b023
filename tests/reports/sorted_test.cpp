// The sorted lists: the fixed records, the order of their keys, the
// choice of men, women or all, and the lines as printed.
#include "reports/sorted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "leagues.h"

namespace {

using namespace kegl;
using reports::BowlerChoice;
using reports::Lines;
namespace sl = league::slot;
namespace tsl = league::teamSlot;

// Two records are compared character by character because the sort reads its key from fixed
// columns. A field that grew or shrank by one character would shift every key after it. The team
// name shows the cut: only its first twenty characters remain.
TEST(SortedLists, RecordsHoldEveryFigureInItsColumns) {
    league::Team t;
    t.name() = "A Very Long Team Name Indeed";
    t.teamStats()[tsl::weekSeries] = 2400;
    // The team's handicap already covers the whole series and is added once, 2400 + 300 = 2700,
    // while a bowler's weekHandicap below counts three times.
    t.teamStats()[tsl::seriesHandicap] = 300;
    t.teamStats()[tsl::pinsWithHandicap] = 12345.5f;
    t.teamStats()[tsl::highGame] = 880;
    t.teamStats()[tsl::highSeries] = 2500;
    EXPECT_EQ(reports::teamRecord(t),
              "A Very Long Team Nam      2400         2700   12345.5       880      2500      ");

    league::Bowler b{"Ann", {}, {}};
    b.stats[sl::weekSeries] = 540;
    b.stats[sl::weekHandicap] = 20;
    b.stats[sl::average] = 180;
    b.stats[sl::totalPins] = 9720;
    b.stats[sl::highGame] = 245;
    b.stats[sl::highSeries] = 650;
    // The sex is the record's last character, directly behind the high series, so 650 and 2 end
    // the line as "6502".
    b.stats[sl::sex] = 2;
    // Handicap series 20 x 3 + 540, three games also in a four-game league.
    EXPECT_EQ(reports::bowlerRecord(b),
              "Ann                      540       600       180      9720       245       6502");
    b.stats[sl::sex] = 0;
    EXPECT_EQ(reports::bowlerRecord(b).back(), '0');
    // A number too long for its field keeps its last characters.
    EXPECT_EQ(reports::numberField(-1234567, 8), "-1234567");
    // Eight characters just fit, as the number above shows with its sign. This one prints in
    // exponent form and loses its leading digits, so the field keeps its width but no longer shows
    // the value.
    EXPECT_EQ(reports::numberField(static_cast<float>(123456789), 8), "4568E+08");  // " 1.234568E+08"
}

// Runs the bowler list over two small teams whose series differ in their number of digits.
// Compared as unpadded text, "95" would come after "187" and "1020" before both, so the expected
// orders hold only if the keys are padded on the left.
TEST(SortedLists, KeysSortNumericallyAndPrintHighestFirst) {
    league::League lg;
    lg.rules.teamCount = 2;
    lg.rules.bowlersPerTeam = 3;
    const struct {
        const char* name;
        float series, hdcp;
        int sex;
    } bowlers[2][3] = {{{"Ann", 95, 20, 2}, {"Bob", 187, 30, 1}, {"", 300, 0, 1}},
                       {{"Cid", 540, 20, 0}, {"   ", 999, 0, 1}, {"Dee", 1020, 0, 2}}};
    for (int t = 1; t <= 2; ++t)
        for (int p = 1; p <= 3; ++p) {
            // Teams and positions count from 1, the table from 0.
            league::Bowler& b = lg.team(t).bowler(p);
            b.name = bowlers[t - 1][p - 1].name;
            b.stats[sl::weekSeries] = bowlers[t - 1][p - 1].series;
            b.stats[sl::weekHandicap] = bowlers[t - 1][p - 1].hdcp;
            b.stats[sl::sex] = static_cast<float>(bowlers[t - 1][p - 1].sex);
        }
    // With 700 the substitute would stand between Dee and Cid if the list took substitutes in. The
    // two blank names, with 999 and 300, would show up between other bowlers in the same way.
    lg.rules.substituteCount = 1;
    lg.substitute(1) = {"Sub", {}, {}};
    lg.substitute(1).stats[sl::weekSeries] = 700;

    auto names = [](const Lines& lines) {
        std::vector<std::string> out;
        // Takes the rows between the eight lines of heading and the two closing lines. Adding 2 to
        // the index, rather than subtracting it from the unsigned size, keeps a very short list
        // from wrapping round to a huge bound.
        for (std::size_t i = 8; i + 2 < lines.size(); ++i) out.push_back(lines[i].substr(0, 3));
        return out;
    };
    struct Case {
        int item;
        BowlerChoice choice;
        std::vector<std::string> order;
    } const cases[] = {
        // Blank names and substitutes are not listed; 95 below 187.
        {2, BowlerChoice::All, {"Dee", "Cid", "Bob", "Ann"}},
        {2, BowlerChoice::Men, {"Cid", "Bob"}},  // sex 0 counts as a man
        {2, BowlerChoice::Women, {"Dee", "Ann"}},
        {4, BowlerChoice::All, {"Dee", "Cid", "Bob", "Ann"}},  // 1020, 600, 277, 155
    };
    for (const auto& c : cases) {
        const Lines list = reports::sortedBowlerList(lg, c.item, c.choice);
        EXPECT_EQ(names(list), c.order) << c.item;
        // Printed rows are 78 characters wide, one less than a bowler's record, whose closing sex
        // digit serves the choice of men or women and is not shown.
        for (std::size_t i = 8; i + 2 < list.size(); ++i) EXPECT_EQ(list[i].size(), 78u) << list[i];
    }
}

TEST(SortedLists, TeamListWithItsHeadAndMarker) {
    league::League lg = kegl::testing::mixedHandicapLeague();
    // Item 3 sorts on the handicap series, so the rows run 1836, 1751, 1735, 1151.
    const Lines list = reports::sortedTeamList(lg, 3, {});
    const Lines want = {
        "                        Scratch      Handicp  Total Pins  Hi Team   Hi Team",
        "Team Name                Series       Series    + Hndcp     Game    Series",
        std::string(79, '='),
        std::string(38, ' ') + "[Sort]",  // over the handicap series, key from column 38
        "Gutter Gang               1632         1836     11556       597      1701      ",
        "Pin Pals                  1451         1751     10651       560      1602      ",
        "The Strikers              1432         1735     10425       541      1544      ",
        "Split Happens              887         1151      9149       470      1380      ",
        "",
        std::string(79, '='),
    };
    EXPECT_EQ(Lines(list.begin() + 5, list.end()), want);  // after the page head
}

// Goes through the sort items with 36 teams of ten bowlers and checks the records themselves,
// which come in ascending order, while the printed lists above run from the highest down.
TEST(SortedLists, EveryItemSortsOnItsColumnsAndAFullLeagueHasAllRecords) {
    league::League lg;
    lg.rules.teamCount = 36;
    lg.rules.bowlersPerTeam = 10;
    for (int t = 1; t <= 36; ++t) {
        lg.team(t).name() = "Team " + std::to_string(t);
        for (int p = 1; p <= 10; ++p) {
            league::Bowler& b = lg.team(t).bowler(p);
            b.name = "B" + std::to_string(t * 100 + p);
            // Spreads the figures out of order and lets some tie: team 1's first bowler and team
            // 29's fifth both get 48, from 37 + 11 and from 1073 + 55 = 1128 less 3 x 360.
            const float k = static_cast<float>((t * 37 + p * 11) % 360);
            for (int s = 0; s < 16; ++s) b.stats[static_cast<std::size_t>(s)] = k + static_cast<float>(s);
            // Must follow the loop, which has just put an ordinary figure into the sex slot as
            // well.
            b.stats[sl::sex] = 1;
        }
        // 7 and 36 share no factor, so the 36 teams get the values 0 to 35 once each, in mixed
        // order.
        for (int s = 0; s < 16; ++s) lg.team(t).teamStats()[static_cast<std::size_t>(s)] = static_cast<float>(t * 7 % 36);
    }
    for (int item = 1; item <= reports::kSortItems; ++item) {
        // This item lists nothing; the last line of the test checks that it gives no records.
        if (item == reports::kQuitItem) continue;
        const auto& it = reports::sortItem(item);
        const std::vector<std::string> records = reports::sortedRecords(lg, item);
        ASSERT_EQ(records.size(), it.teams ? 36u : 360u) << item;
        // keyStart and keyEnd count columns from 1 and both belong to the key, hence the + 1 here
        // and the - 1 in substr.
        const int len = it.keyEnd - it.keyStart + 1;
        // Each record is compared with its neighbour on the key columns alone. Equal keys may
        // follow each other in either order, so the test asks for no more than "not greater".
        for (std::size_t i = 1; i < records.size(); ++i)
            EXPECT_LE(records[i - 1].substr(static_cast<std::size_t>(it.keyStart - 1), static_cast<std::size_t>(len)),
                      records[i].substr(static_cast<std::size_t>(it.keyStart - 1), static_cast<std::size_t>(len)))
                << item;
    }
    EXPECT_TRUE(reports::sortedRecords(lg, reports::kQuitItem).empty());
}

}  // namespace
