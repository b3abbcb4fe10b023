// The standings work table and the sections of the standings sheet.
#include "reports/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "leagues.h"

namespace {

using namespace kegl;
using reports::Lines;
namespace tt = reports::total;

// Team names take their letter from the number, 'A' for team 1 and so on, so past 26 teams they
// would run beyond the alphabet. With one bowler a team and one point a game, the cases only need
// to fill in the totals they are about.
league::League teams(int n) {
    league::League lg;
    lg.rules.teamCount = static_cast<std::int16_t>(n);
    lg.rules.bowlersPerTeam = 1;
    lg.rules.pointsPerGame = 1;
    for (int t = 1; t <= n; ++t) lg.team(t).name() = "Team " + std::string(1, static_cast<char>('A' + t - 1));
    return lg;
}

// Writes straight into the team's season totals, as if the weeks had already been bowled. Scratch
// pins are not touched, so a case that depends on them has to set that slot itself.
void set(league::League& lg, int t, float won, float pins, float games = 3) {
    auto& s = lg.team(t).teamStats();
    s[league::teamSlot::pointsWon] = won;
    s[league::teamSlot::pinsWithHandicap] = pins;
    s[league::teamSlot::gamesBowled] = games;
}

// Row 0 is skipped because the table's rows count from 1, so the table must reach index n. A label
// holds the team's number and its name, which makes the list of labels enough to show the sorted
// order.
std::vector<std::string> order(const reports::StandingsTable& rows, int n) {
    std::vector<std::string> labels;
    for (int r = 1; r <= n; ++r) labels.push_back(rows[static_cast<std::size_t>(r)].label);
    return labels;
}

// Finds the first line equal to the whole text, so a difference of one blank counts as absent and
// gives -1. Callers that go on to index the sheet assert on the result first, since -1 cast to
// size_t would be a huge index.
int indexOf(const Lines& lines, const std::string& line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// Teams of equal points and pins may change places when a better team passes them. With 5, 5 and 9
// points, C is exchanged with A in the first row, which gives C, B, A; B and A are then equal and
// stay. A stable sort would give C, A, B and fail the third case. In the last case the keys are
// 199999 and 200000, so one pin less for team A is not what decides it.
TEST(StandingsTable, PointsFirstThenPinsAndTheExchangeSortOrderOfTies) {
    struct Case {
        std::vector<std::pair<float, float>> wonPins;  // teams 1..n
        std::vector<std::string> order;
    } const cases[] = {
        {{{10, 1500}, {12, 1400}}, {" 2  Team B", " 1  Team A"}},
        {{{10, 1500}, {10, 1600}}, {" 2  Team B", " 1  Team A"}},   // the tie goes to the pins
        {{{5, 100}, {5, 100}, {9, 100}}, {" 3  Team C", " 2  Team B", " 1  Team A"}},  // not 3, 1, 2
        {{{5, 100}, {5, 100}}, {" 1  Team A", " 2  Team B"}},  // equal keys are never exchanged
        // won x 100000 + pins: 1 point outweighs 99999 pins
        {{{1, 99999}, {2, 0}}, {" 2  Team B", " 1  Team A"}},
    };
    // The pairs count from 0 and the teams from 1, hence t + 1 when the totals are set.
    for (const auto& c : cases) {
        league::League lg = teams(static_cast<int>(c.wonPins.size()));
        for (std::size_t t = 0; t < c.wonPins.size(); ++t)
            set(lg, static_cast<int>(t + 1), c.wonPins[t].first, c.wonPins[t].second);
        EXPECT_EQ(order(reports::buildStandingsTable(lg), lg.rules.teamCount), c.order);
    }
}

// Points lost are the points at stake a night, times the nights bowled, less the points won. In
// the first case 6 games at 3 a night make 2 nights, so 2 x 53 - 60 = 46. Without match point the
// individual points drop out: 3 x 1 + 2 = 5, and 2 x 5 - 4 = 6. Points won beyond the stake give a
// negative figure: 4 - 5.5 = -1.5.
TEST(StandingsTable, LostPinsAndAverageByTheLeaguesRules) {
    struct Case {
        const char* what;
        std::string matchPoint, scratch;
        int perTeam, individual, perGame, perSeries, gamesPerNight;
        float won, games, pinsHdcp, pinsScratch;
        float lost, pins, average;
    } const cases[] = {
        // 3 x 1 + 2 + 8 x 2 x 3 = 53 at stake a night
        {"match point", "Y", "N", 8, 2, 1, 2, 3, 60, 6, 3000, 2400, 46, 3000, 500},
        {"individual points need match point", "N", "N", 8, 2, 1, 2, 3, 4, 6, 3000, 2400, 6, 3000, 500},
        {"scratch pins in a P league", "N", "P", 4, 0, 2, 3, 4, 10, 8, 1700, 1601, 12, 1601, 200},
        {"no games bowled", "N", "N", 4, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0},
        {"half points", "N", "N", 4, 0, 1, 1, 3, 5.5f, 3, 600, 500, -1.5f, 600, 200},
    };
    for (const auto& c : cases) {
        // A fresh league for each case, so that no rule or total is carried over from the one
        // before.
        league::League lg = teams(2);
        auto& r = lg.rules;
        r.matchPoint = c.matchPoint;
        r.scratchLeague = c.scratch;
        r.bowlersPerTeam = static_cast<std::int16_t>(c.perTeam);
        r.individualPoints = static_cast<std::int16_t>(c.individual);
        r.pointsPerGame = static_cast<std::int16_t>(c.perGame);
        r.pointsPerSeries = static_cast<std::int16_t>(c.perSeries);
        r.gamesPerNight = static_cast<std::int16_t>(c.gamesPerNight);
        set(lg, 1, c.won, c.pinsHdcp, c.games);
        // The two pin totals differ wherever games were bowled, so the pins and the average show
        // which one was taken. Under "P" it is the scratch pins: 1601 over 8 games is 200.125, and
        // the average is 200.
        lg.team(1).teamStats()[league::teamSlot::pinsScratch] = c.pinsScratch;
        set(lg, 2, -100, 0);  // stays below
        // Team 2's -100 points give it a lower key than team 1 even in the case where team 1 has
        // no points and no pins.
        const auto rows = reports::buildStandingsTable(lg);
        // The figures below are read from row 1 and mean nothing unless team 1 is there, so the
        // test stops here if it is not.
        ASSERT_EQ(rows[1].label, " 1  Team A") << c.what;
        EXPECT_FLOAT_EQ(rows[1].totals[tt::lost], c.lost) << c.what;
        EXPECT_FLOAT_EQ(rows[1].totals[tt::pins], c.pins) << c.what;
        EXPECT_FLOAT_EQ(rows[1].totals[tt::average], c.average) << c.what;
    }
}

// Whole lines are compared, blanks included, so a column that moves by one character fails here as
// surely as a wrong figure.
TEST(StandingsSheet, TeamTableLineAndHighScoreBlocks) {
    league::League lg = kegl::testing::mixedHandicapLeague();
    const Lines sheet = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
    // Pin Pals and Gutter Gang both won 13; Gutter Gang has more pins.
    ASSERT_GE(indexOf(sheet, "Pos. No. Team Name                    Won   Lost   Pins Games  Ave Hi G Hi S"), 0);
    // The first number is the place and the second the team's own number. The average is in whole
    // pins: 11556 over 21 games is 550.3 and prints as 550.
    EXPECT_GE(indexOf(sheet, "  1   3  Gutter Gang                 13.0   15.0  11556    21  550  597 1701"), 0);
    EXPECT_GE(indexOf(sheet, "  2   1  Pin Pals                    13.0   15.0  10651    21  507  560 1602"), 0);
    // Everything in the blocks is found by its distance from this heading. The blocks start two
    // lines below it and take four lines each, so the women's, the third, fills hs + 10 to hs +
    // 12.
    const int hs = indexOf(sheet, "High Scratch  Game  High Handicap Game High Scratch Series High Handicap Series");
    ASSERT_GE(hs, 0);
    // Holder names cut to 14 characters; men, then women of a mixed league.
    EXPECT_EQ(sheet[static_cast<std::size_t>(hs + 10)],
              "Jana Kowalski  222 Eva Sj\x94strand   201  Jana Kowalski   588 Eva Sj\x94strand   556");
    // The third and last line of the women's block. The letter written as \x81 is a single byte,
    // so counting bytes still puts the columns in the right place.
    EXPECT_EQ(sheet[static_cast<std::size_t>(hs + 12)],
              "Hilde Rasmusse 181 Lena Fox        185  Hilde Rasmusse  488 Anna M\x81ller     579");

    struct Case {
        std::string mixed, scratch;
        bool women;
    } const cases[] = {{"Y", "N", true}, {"", "N", true}, {"N", "N", false}, {"N", "Y", false}, {"Y", "Y", true}};
    // The same league serves all the cases. That works because each pass sets both rules again,
    // and the sheet and its table are built anew from them.
    for (const auto& c : cases) {
        lg.rules.mixedLeague = c.mixed;
        lg.rules.scratchLeague = c.scratch;
        const Lines s = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
        const bool scratch = c.scratch == "Y";
        // A scratch league has a heading of its own, so finding the expected one also shows that
        // the right kind of block was printed.
        const int head = indexOf(s, scratch ? "     High       Scratch       Game           High      Scratch      Series"
                                            : "High Scratch  Game  High Handicap Game High Scratch Series High Handicap Series");
        // The lines below use head as an index, so a missing heading must end the test here.
        ASSERT_GE(head, 0) << c.mixed << c.scratch;
        // Groups of three lines and an empty one; the roster heading follows.
        const int groups = c.women ? 3 : 2;
        // Three groups put the roster heading at head + 14 and two at head + 10. A women's block
        // too many or too few would move it by four lines. Only an "N" for mixed leaves the women
        // out; a blank counts as mixed.
        const std::string roster = s[static_cast<std::size_t>(head + 2 + 4 * groups)];
        EXPECT_EQ(roster.substr(0, 13), "Bowler's Name") << c.mixed << c.scratch;
        if (scratch) {  // scratch game and scratch series only
            EXPECT_EQ(s[static_cast<std::size_t>(head + 2)],
                      "     Gutter Gang               597           Gutter Gang              1701");
        }
    }
}

// The second half of the teams stands beside the first: of ten, team 1 is paired with 6 and team 5
// with 10. Pairing neighbours, 1 with 2, would fail.
TEST(StandingsSheet, RostersPairTheTeamsByNumberWithTheirSums) {
    league::League lg;
    lg.rules.teamCount = 10;
    lg.rules.bowlersPerTeam = 2;
    for (int t = 1; t <= 10; ++t) {
        lg.team(t).name() = "T" + std::to_string(t);
        lg.team(t).bowler(1).name = "B" + std::to_string(t);
        lg.team(t).bowler(1).stats[league::slot::totalPins] = 100;
    }
    const Lines sheet = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
    // None of the names above contains a #, so the mark picks out the captions. Should another
    // line of the sheet hold one, the comparison below would show it.
    std::vector<std::string> captions;
    for (const std::string& l : sheet)
        if (l.find('#') != std::string::npos) captions.push_back(l);
    // Caption columns: 20 - len / 2 and 60 - len / 2, halves to the even.
    const std::vector<std::string> want = {
        std::string(18, ' ') + "#1 T1" + std::string(35, ' ') + "#6 T6",
        std::string(18, ' ') + "#2 T2" + std::string(35, ' ') + "#7 T7",
        std::string(18, ' ') + "#3 T3" + std::string(35, ' ') + "#8 T8",
        std::string(18, ' ') + "#4 T4" + std::string(35, ' ') + "#9 T9",
        std::string(18, ' ') + "#5 T5" + std::string(34, ' ') + "#10 T10",
    };
    // The captions are centred, so a longer one starts earlier. "#6 T6" follows 58 characters and
    // "#10 T10", two characters longer, follows 57.
    EXPECT_EQ(captions, want);
}

// A league file can hold an odd number of teams: every team still gets its
// roster, the last one alone on the left.
TEST(StandingsSheet, RostersOfAnOddNumberOfTeamsLeaveNoTeamOut) {
    // With five teams the left side takes three, the half rounded up. Teams 4 and 5 stand beside 1
    // and 2, and team 3 has no partner. Rounding down would drop a team.
    league::League lg;
    lg.rules.teamCount = 5;
    lg.rules.bowlersPerTeam = 1;
    for (int t = 1; t <= 5; ++t) {
        lg.team(t).name() = "T" + std::to_string(t);
        lg.team(t).bowler(1).name = "B" + std::to_string(t);
        // The pins differ from team to team, so a roster line shows whose it is.
        lg.team(t).bowler(1).stats[league::slot::totalPins] = 100 * t;
        lg.team(t).bowler(1).stats[league::slot::average] = 150;
        lg.team(t).bowler(1).stats[league::slot::newHandicap] = 10;
    }
    const Lines sheet = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
    std::vector<std::string> captions;
    for (const std::string& l : sheet)
        if (l.find('#') != std::string::npos) captions.push_back(l);
    const std::vector<std::string> want = {
        std::string(18, ' ') + "#1 T1" + std::string(35, ' ') + "#4 T4",
        std::string(18, ' ') + "#2 T2" + std::string(35, ' ') + "#5 T5",
        std::string(18, ' ') + "#3 T3",
    };
    EXPECT_EQ(captions, want);

    // The caption of the team without a partner; its bowler's line and its sums are the next two.
    const int last = indexOf(sheet, want[2]);
    ASSERT_GE(last, 0);
    // The average is the one stored with the bowler. No games were set, so the games column shows
    // 0 while the average still reads 150.
    EXPECT_EQ(sheet[static_cast<std::size_t>(last + 1)], "B3                  10   300   0 150");
    // Only handicap and average are summed under a roster, not pins or games. With no team on the
    // right, the line ends after the left half and is not filled with blanks.
    EXPECT_EQ(sheet[static_cast<std::size_t>(last + 2)], std::string(18, ' ') + "  10           150");
}

// One caption serves as the anchor for both sheets: position 1 is at cap + 1, position 3 at cap +
// 3 and the sums at cap + 4.
TEST(StandingsSheet, AbsentPositionsAndScratchRosters) {
    league::League lg = kegl::testing::mixedHandicapLeague();
    // Team 2 position 3 is empty and has no pins: no line part, no sums.
    // A blank-named position with pins prints with an empty name.
    lg.team(4).bowler(3).name = "   ";
    const Lines sheet = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
    const int cap = indexOf(sheet, "             #2 Split Happens                        #4 The Strikers");
    ASSERT_GE(cap, 0);
    EXPECT_EQ(sheet[static_cast<std::size_t>(cap + 1)],
              "Dieter Brandt       23  3595  21 171    Jana Kowalski       16  3778  21 179");
    // The left half is blank but keeps its width, so the right-hand team's figures stay in their
    // columns. A position that is empty on one side only still takes up its line.
    EXPECT_EQ(sheet[static_cast<std::size_t>(cap + 3)], std::string(59, ' ') + " 66  2462  21 117");
    EXPECT_EQ(sheet[static_cast<std::size_t>(cap + 4)],
              "                    90           287                       108           463");

    // In a scratch league the handicaps vanish from the lines and from the sums, while the pins,
    // games and averages keep their columns.
    lg.rules.scratchLeague = "Y";
    const Lines scratch = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
    const int sc = indexOf(scratch, "             #2 Split Happens                        #4 The Strikers");
    ASSERT_GE(sc, 0);
    EXPECT_EQ(scratch[static_cast<std::size_t>(sc + 1)],
              "Dieter Brandt           3595  21 171    Jana Kowalski           3778  21 179");
    EXPECT_EQ(scratch[static_cast<std::size_t>(sc + 4)], std::string(32, ' ') + " 287" + std::string(36, ' ') + " 463");
    // The heading still says Hdcp in a scratch league, although the column under it is blank.
    EXPECT_GE(indexOf(scratch, "Bowler's Name     Hdcp  Tpins Gms Ave  Bowler's Name      Hdcp  Tpins Gms Ave"), 0);
}

// Substitutes are printed two to a line in the order of their numbers, and an odd one stands alone
// on the left. An average is in whole pins: 295 over 2 games is 147.5 and shows as 147.
TEST(StandingsSheet, SubstitutesInPairsAndClosingComments) {
    league::League lg = kegl::testing::mixedHandicapLeague();
    const std::vector<std::string> comments = {"Bowling banquet May 20", "x", "Pay dues", "Tonight", ""};
    const Lines sheet = reports::standingsSheet(lg, reports::buildStandingsTable(lg), comments, {});
    // 35 and 36 signs around the eight characters of the caption make 79, the same width as the
    // closing rule.
    const int subs = indexOf(sheet, std::string(35, '=') + "[ SUBS ]" + std::string(36, '='));
    ASSERT_GE(subs, 0);
    // Taking all that follows the heading, and not just the lines looked for, makes a stray line
    // at the end of the sheet fail the test too.
    const std::vector<std::string> tail(sheet.begin() + subs + 1, sheet.end());
    const std::vector<std::string> want = {
        "Max Sub             32  1440   9 160    Nina Sub            56  1560  12 130",
        "Otto Sub            42   295   2 147",
        std::string(79, '='),
        "",
        // 22 characters from column 29, 8 from 36, 7 from 36; "x" and "" print nothing.
        std::string(28, ' ') + "Bowling banquet May 20",
        std::string(35, ' ') + "Pay dues",
        std::string(35, ' ') + "Tonight",
    };
    EXPECT_EQ(tail, want);

    // The substitutes are still stored in the league; the count alone decides that the section is
    // left out. The closing rule and the empty line after it remain.
    lg.rules.substituteCount = 0;
    const Lines none = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, {});
    EXPECT_EQ(indexOf(none, std::string(35, '=') + "[ SUBS ]" + std::string(36, '=')), -1);
    EXPECT_EQ(none.back(), "");
    EXPECT_EQ(none[none.size() - 2], std::string(79, '='));
}

// A comment is centred on column 40: its column is 40 less half its length, halves going to the
// even number. Length 5 gives 37.5 and so 38, length 7 gives 36.5 and so 36. Comments shorter than
// two characters are not printed.
TEST(StandingsSheet, CommentColumnsByLength) {
    struct Case {
        int length;
        int column;  // 0: not printed
    } const cases[] = {{1, 0}, {0, 0}, {2, 39}, {5, 38}, {7, 36}, {20, 30}, {70, 5}};
    league::League lg = teams(2);
    for (const auto& c : cases) {
        const std::string comment(static_cast<std::size_t>(c.length), 'c');
        const Lines sheet = reports::standingsSheet(lg, reports::buildStandingsTable(lg), {comment}, {});
        if (c.column == 0) {
            // With no comment printed, the last line is the empty one after the closing rule.
            EXPECT_EQ(sheet.back(), "") << c.length;
        } else {
            // Columns count from 1, so column 39 means 38 blanks before the text.
            EXPECT_EQ(sheet.back(), std::string(static_cast<std::size_t>(c.column - 1), ' ') + comment) << c.length;
        }
    }
}

}  // namespace
