// The season's awards and the schedule ahead.
#include <gtest/gtest.h>

#include "season/ahead.h"
#include "season/awards.h"
#include "season/history.h"
#include "season/weeks.h"

using namespace kegl;
using namespace kegl::testing;

// Builds a four-week season by hand, so that each award can be worked out on paper, and then asks
// for the awards twice: with the default honour scores and with limits just above the best scores
// bowled.
TEST(SeasonAwards, ImprovementHonourScoresAndTheChampionsOfEachHalf) {
    season::Season s;
    s.weeks.resize(4);
    // Week numbers start at 1, while the first argument of bowlerWeek and the indexes into the
    // weeks start at 0.
    for (int w = 0; w < 4; ++w) s.weeks[static_cast<std::size_t>(w)].number = w + 1;
    s.bowlers = {
        // Entered 150, now 170: +20.
        seasonBowler("Kept", {bowlerWeek(0, {150, 150, 150}, 150, 0, true), bowlerWeek(1, {190, 190, 190}, 160), bowlerWeek(3, {200, 210, 190}, 170)}),
        // No entered average: the first three weeks' games average 160
        // (141 is cut off, not rounded), now 181: +21; a 250 and a 701.
        seasonBowler("Worked", {bowlerWeek(0, {150, 150, 170}, 156), bowlerWeek(1, {160, 160, 170}, 160), bowlerWeek(2, {160, 160, 160}, 161),
                          bowlerWeek(3, {250, 201, 250}, 181)}),
        // The same rise as Kept: the same place.
        seasonBowler("Same", {bowlerWeek(1, {130, 130, 130}, 130, 0, true), bowlerWeek(2, {150, 150, 150}, 150)}),
    };
    s.bowlers[2].weeks[0].average = 130;
    s.bowlers[2].weeks[1].average = 150;
    s.teams.resize(2);
    for (int t = 0; t < 2; ++t) {
        s.teams[static_cast<std::size_t>(t)].number = t + 1;
        // Each team needs an entry for every week of the season, since the won totals below are
        // stored by week index.
        s.teams[static_cast<std::size_t>(t)].weeks.resize(4);
    }
    // Team 1 leads the first half (weeks 1, 2), team 2 wins the second and
    // the season.
    const float won[2][4] = {{6, 12, 13, 14}, {4, 8, 15, 22}};
    for (int t = 0; t < 2; ++t)
        for (int w = 0; w < 4; ++w)
            s.teams[static_cast<std::size_t>(t)].weeks[static_cast<std::size_t>(w)].totals[reports::total::won] = won[t][w];
    // The standing holds team numbers, the leader first, and agrees with the final totals of 22 to
    // 14.
    s.weeks.back().standing = {2, 1};

    season::AwardRules rules;
    rules.halves = 2;
    const season::Awards a = season::seasonAwards(s, rules);
    ASSERT_EQ(a.improved.size(), 3u);
    // The bowler is an index into the season's bowlers: 1 is Worked, whose nine games make 1440
    // pins, an average of 160, and whose rise of 21 beats the other two.
    EXPECT_EQ(a.improved[0].bowler, 1);
    EXPECT_EQ(a.improved[0].before, 160);
    EXPECT_FALSE(a.improved[0].entered);
    EXPECT_EQ(a.improved[1].place, 2);
    EXPECT_EQ(a.improved[2].place, 2);
    EXPECT_TRUE(a.improved[1].entered);
    // Of the two who share second place, Kept comes first, as in the bowlers' list; Same would
    // show 130 here.
    EXPECT_EQ(a.improved[1].before, 150);
    ASSERT_EQ(a.games.size(), 2u);
    // Games count from 0 as well: the first and third games were 250, and the 201 between them
    // earns nothing.
    EXPECT_EQ(a.games[0].game, 0);
    EXPECT_EQ(a.games[1].game, 2);
    ASSERT_EQ(a.series.size(), 1u);
    EXPECT_EQ(a.series[0].score, 701);
    // The whole season comes first, then the two halves. The teams of each are a list, and the
    // points of a half are those won within it.
    ASSERT_EQ(a.champions.size(), 3u);
    EXPECT_EQ(a.champions[0].teams, std::vector<int>{2});
    EXPECT_EQ(a.champions[1].what, "First half (weeks 1 to 2)");
    EXPECT_EQ(a.champions[1].teams, std::vector<int>{1});
    EXPECT_EQ(a.champions[1].points, 12);
    EXPECT_EQ(a.champions[2].teams, std::vector<int>{2});
    EXPECT_EQ(a.champions[2].points, 14);

    // One more than the best game, 250, and the best series, 701, so both lists must come out
    // empty.
    rules.honourGame = 251;
    rules.honourSeries = 702;
    const season::Awards high = season::seasonAwards(s, rules);
    EXPECT_TRUE(high.games.empty());
    EXPECT_TRUE(high.series.empty());
}

// Starts from week 3 as the last one bowled and follows the lane orders from week 4 on, giving
// each week a date, its lane pairs and the weeks off skipped before it.
TEST(SeasonAhead, TheWeeksOfTheScheduleAfterTheLastAWeekApartAndWeeksOffSkipped) {
    season::Season s;
    s.weeks.resize(1);
    s.weeks[0].number = 3;
    s.weeks[0].isoDate = "2026-12-15";
    s.weeks[0].startingLane = 5;
    // Position 0 of each order is unused; the teams follow from position 1 and are paired two by
    // two, so 4, 1, 2, 3 means 4 against 1 and 2 against 3. Week 8 is there to show that the gap
    // at week 7 ends the list.
    const season::LaneOrders lanes = {{3, {0, 1, 2, 3, 4}}, {4, {0, 4, 1, 2, 3}}, {5, {0, 1, 3, 2, 4}},
                                      {6, {0, 2, 4, 1, 3}}, {8, {0, 1, 2, 3, 4}}};
    const std::vector<season::AheadWeek> a = season::scheduleAhead(s, lanes, {"2026-12-29", "2027-01-05"});
    // Weeks 4 to 6: the schedule has no line for week 7.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].number, 4);
    EXPECT_EQ(a[0].isoDate, "2026-12-22");
    EXPECT_EQ(a[0].startingLane, 5);
    EXPECT_EQ(a[0].pairs, (std::vector<std::pair<int, int>>{{4, 1}, {2, 3}}));
    // Week 5 would fall on 29 December and then on 5 January, both off, so it moves to 12 January
    // and week 6 follows seven days after that.
    EXPECT_EQ(a[1].offBefore, (std::vector<std::string>{"2026-12-29", "2027-01-05"}));
    EXPECT_EQ(a[1].isoDate, "2027-01-12");
    EXPECT_EQ(a[2].isoDate, "2027-01-19");
    // A last week whose date names no day: the weeks without dates.
    s.weeks[0].isoDate.clear();
    EXPECT_EQ(season::scheduleAhead(s, lanes, {})[0].isoDate, "");
    EXPECT_EQ(season::isoDaysLater("2028-02-28", 1), "2028-02-29");
    // 2027 is no leap year, so the date names no day and gives an empty string even when no days
    // are added.
    EXPECT_EQ(season::isoDaysLater("2027-02-29", 0), "");
}
