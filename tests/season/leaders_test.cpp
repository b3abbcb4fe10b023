// The season's leaders from the bowlers' weeks.
#include <gtest/gtest.h>

#include "season/leaders.h"

using namespace kegl;
using season::BowlerWeek;

namespace {

BowlerWeek week(int w, std::array<float, 4> games, float average, float gamesBowled, bool kept = false,
                std::array<bool, 4> absent = {}) {
    BowlerWeek b;
    b.week = w;
    b.games = games;
    b.absent = absent;
    for (int g = 0; g < 4; ++g)
        if (!absent[static_cast<std::size_t>(g)]) b.series += games[static_cast<std::size_t>(g)];
    b.average = average;
    b.gamesBowled = gamesBowled;
    b.keptAverage = kept;
    return b;
}

season::SeasonBowler bowler(const std::string& name, std::vector<BowlerWeek> weeks) {
    season::SeasonBowler b;
    b.name = name;
    b.team = 1;
    b.weeks = std::move(weeks);
    return b;
}

}  // namespace

TEST(SeasonLeaders, TheAverageInForceOnANight) {
    const season::SeasonBowler worked = bowler("A", {week(0, {150, 160, 170}, 160, 3), week(1, {}, 160, 3),
                                                     week(2, {180, 180, 180}, 165, 6)});
    const season::SeasonBowler entered = bowler("B", {week(0, {150, 160, 170}, 158, 3, true)});
    const season::SeasonBowler none = bowler("C", {week(0, {}, 0, 0), week(1, {150, 150, 150}, 150, 3)});
    const struct Case {
        const season::SeasonBowler* b;
        std::size_t entry;
        std::optional<float> average;
    } cases[] = {
        {&worked, 0, std::nullopt},  // worked out from this very night
        {&worked, 1, 160},
        {&worked, 2, 160},
        {&entered, 0, 158},  // an entered average stood through the night
        {&none, 1, std::nullopt},  // nothing to stand on yet
    };
    for (const Case& c : cases) EXPECT_EQ(season::averageInForce(*c.b, c.entry), c.average) << c.b->name << c.entry;
}

TEST(SeasonLeaders, ImprovedHighAndOverTheAverage) {
    season::Season s;
    s.weeks.resize(3);
    s.bowlers = {
        // From an entered 150 to 165 over nine games: +15; its best game
        // 200 in week 1 and again in week 2 counts once, for week 1.
        bowler("Up", {week(0, {200, 140, 150}, 150, 3, true), week(1, {200, 160, 155}, 158, 6),
                      week(2, {170, 170, 175}, 165, 9)}),
        // A rise of 40 in six games is not yet counted; an absent 250 is
        // no game of the bowler's.
        bowler("Short", {week(0, {}, 0, 0), week(1, {130, 130, 130}, 150, 3),
                         week(2, {210, 210, 250}, 190, 6, false, {false, false, true})}),
        // No average before its first night: only week 2 counts over it.
        bowler("Steady", {week(1, {180, 190, 170}, 180, 3), week(2, {181, 181, 150}, 175, 9)}),
    };
    const season::Leaders l = season::seasonLeaders(s);

    ASSERT_EQ(l.improved.size(), 2u);
    EXPECT_EQ(l.improved[0].bowler, 0);
    EXPECT_EQ(l.improved[0].first, 150);
    EXPECT_EQ(l.improved[0].now, 165);
    EXPECT_EQ(l.improved[1].bowler, 2);
    EXPECT_EQ(l.improved[1].now - l.improved[1].first, -5);

    ASSERT_EQ(l.games.size(), 3u);
    EXPECT_EQ(l.games[0].bowler, 1);
    EXPECT_EQ(l.games[0].score, 210);
    EXPECT_EQ(l.games[1].bowler, 0);
    EXPECT_EQ(l.games[1].score, 200);
    EXPECT_EQ(l.games[1].week, 0);
    // Short's best series is its second.
    ASSERT_EQ(l.series.size(), 3u);
    EXPECT_EQ(l.series[0].bowler, 2);
    EXPECT_EQ(l.series[0].score, 540);
    EXPECT_EQ(l.series[2].bowler, 1);
    EXPECT_EQ(l.series[2].score, 420);
    EXPECT_EQ(l.series[2].week, 2);

    // Up: 200 over the entered 150 in week 0; 200 and 160 over 150, then
    // 170, 170, 175 over 158. Short: 210 and 210 over 150. Steady: 181
    // and 181 over 180.
    ASSERT_EQ(l.overAverage.size(), 3u);
    EXPECT_EQ(l.overAverage[0].bowler, 0);
    EXPECT_EQ(l.overAverage[0].games, 7);
    EXPECT_EQ(l.overAverage[1].games, 2);
    EXPECT_EQ(l.overAverage[1].bowler, 1);
    EXPECT_EQ(l.overAverage[2].bowler, 2);
}

TEST(SeasonLeaders, EachListKeepsItsBestFive) {
    season::Season s;
    s.weeks.resize(1);
    for (int i = 0; i < 8; ++i) s.bowlers.push_back(bowler("B" + std::to_string(i), {week(0, {100.0f + i, 0, 0}, 0, 1)}));
    const season::Leaders l = season::seasonLeaders(s);
    ASSERT_EQ(l.games.size(), static_cast<std::size_t>(season::kLeaders));
    EXPECT_EQ(l.games.front().bowler, 7);
    EXPECT_EQ(l.games.back().bowler, 3);
}
