// The season's leaders from the bowlers' weeks.
#include <gtest/gtest.h>

#include "season/leaders.h"
#include "season/weeks.h"

#include <stdexcept>

using namespace kegl;
using season::BowlerWeek;
using kegl::testing::bowlerWeek;
using kegl::testing::seasonBowler;

TEST(SeasonLeaders, TheAverageInForceOnANight) {
    const season::SeasonBowler worked = seasonBowler("A", {bowlerWeek(0, {150, 160, 170}, 160, 3), bowlerWeek(1, {}, 160, 3),
                                                     bowlerWeek(2, {180, 180, 180}, 165, 6)});
    const season::SeasonBowler entered = seasonBowler("B", {bowlerWeek(0, {150, 160, 170}, 158, 3, true)});
    const season::SeasonBowler none = seasonBowler("C", {bowlerWeek(0, {}, 0, 0), bowlerWeek(1, {150, 150, 150}, 150, 3)});
    const season::SeasonBowler twoLines =
        seasonBowler("D", {bowlerWeek(0, {160, 160, 160}, 160, 3), bowlerWeek(1, {170, 170, 170}, 165, 9), bowlerWeek(1, {180, 180, 180}, 165, 9)});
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
        {&twoLines, 2, 160},  // a second line of week 1 stood on week 0's average too
    };
    for (const Case& c : cases) EXPECT_EQ(season::averageInForce(*c.b, c.entry), c.average) << c.b->name << c.entry;
}

const season::LeaderList& listOf(const season::Leaders& l, const std::string& group, season::LeaderKind kind,
                                 bool handicap) {
    for (const season::LeaderList& list : l.lists)
        if (list.group == group && list.kind == kind && list.handicap == handicap) return list;
    throw std::runtime_error("no list");
}

std::vector<std::pair<int, int>> placesAndBowlers(const season::LeaderList& l) {
    std::vector<std::pair<int, int>> out;
    for (const season::LeaderEntry& e : l.entries) out.emplace_back(e.place, e.bowler);
    return out;
}

TEST(SeasonLeaders, HighScoresScratchAndWithHandicapAndGamesOverTheAverage) {
    season::Season s;
    s.weeks.resize(3);
    s.bowlers = {
        // Its best game 200 in week 1 and again in week 2 counts once, for
        // week 1; with its handicap of 20 a game of 220.
        seasonBowler("Up", {bowlerWeek(0, {200, 140, 150}, 150, 3, true), bowlerWeek(1, {200, 160, 155}, 158, 6),
                      bowlerWeek(2, {170, 170, 175}, 165, 9)}),
        // An absent 250 is no game of the bowler's.
        seasonBowler("Short", {bowlerWeek(0, {}, 0, 0), bowlerWeek(1, {130, 130, 130}, 150, 3),
                         bowlerWeek(2, {210, 210, 250}, 190, 6, false, {false, false, true})}),
        // No average before its first night: only week 2 counts over it.
        seasonBowler("Steady", {bowlerWeek(1, {180, 190, 170}, 180, 3), bowlerWeek(2, {181, 181, 150}, 175, 9)}),
    };
    for (season::BowlerWeek& w : s.bowlers[0].weeks) w.handicapBowled = 20;
    const season::Leaders l = season::seasonLeaders(s);
    using season::LeaderKind;

    const season::LeaderList& games = listOf(l, "", LeaderKind::Game, false);
    EXPECT_EQ(games.title(), "High game, scratch");
    ASSERT_EQ(placesAndBowlers(games), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {3, 2}}));
    EXPECT_EQ(games.entries[0].value, 210);
    EXPECT_EQ(games.entries[1].value, 200);
    EXPECT_EQ(games.entries[1].week, 0);
    const season::LeaderList& handicapGames = listOf(l, "", LeaderKind::Game, true);
    EXPECT_EQ(handicapGames.title(), "High game, with handicap");
    EXPECT_EQ(handicapGames.entries[0].bowler, 0);
    EXPECT_EQ(handicapGames.entries[0].value, 220);
    // The handicap series is the series and three times the handicap.
    const season::LeaderList& handicapSeries = listOf(l, "", LeaderKind::Series, true);
    EXPECT_EQ(handicapSeries.entries[0].bowler, 0);
    EXPECT_EQ(handicapSeries.entries[0].value, 515 + 60);
    // Short's best series is its second; Steady's 540 is the best.
    const season::LeaderList& series = listOf(l, "", LeaderKind::Series, false);
    EXPECT_EQ(series.entries[0].bowler, 2);
    EXPECT_EQ(series.entries[0].value, 540);
    EXPECT_EQ(series.entries[2].bowler, 1);
    EXPECT_EQ(series.entries[2].value, 420);
    // Averages only of bowlers of nine games: Short's six are too few.
    const season::LeaderList& averages = listOf(l, "", LeaderKind::Average, false);
    EXPECT_EQ(averages.title(), "High average (at least 9 games), scratch");
    EXPECT_EQ(placesAndBowlers(averages), (std::vector<std::pair<int, int>>{{1, 2}, {2, 0}}));

    // Up: 200 over the entered 150 in week 0; 200 and 160 over 150, then
    // 170, 170, 175 over 158. Short: 210 and 210 over 150. Steady: 181
    // and 181 over 180: tied with Short, the same place.
    ASSERT_EQ(l.overAverage.size(), 3u);
    EXPECT_EQ(l.overAverage[0].bowler, 0);
    EXPECT_EQ(l.overAverage[0].games, 7);
    EXPECT_EQ(l.overAverage[1].games, 2);
    EXPECT_EQ(l.overAverage[1].place, 2);
    EXPECT_EQ(l.overAverage[2].place, 2);
}

TEST(SeasonLeaders, TiesSharePlacesAndEveryoneTiedOnTheLastIsListed) {
    season::Season s;
    s.weeks.resize(1);
    // Games 100, 101, 102, 103, 103, 105, 105, 107: the places 1, 2, 2,
    // 4, 4, 6 ... and the fifth place held by two.
    for (float g : {100.0f, 101.0f, 102.0f, 103.0f, 103.0f, 105.0f, 105.0f, 107.0f})
        s.bowlers.push_back(seasonBowler("B" + std::to_string(s.bowlers.size()), {bowlerWeek(0, {g, 0, 0}, 0, 1)}));
    const season::Leaders l = season::seasonLeaders(s);
    EXPECT_EQ(placesAndBowlers(listOf(l, "", season::LeaderKind::Game, false)),
              (std::vector<std::pair<int, int>>{{1, 7}, {2, 5}, {2, 6}, {4, 3}, {4, 4}}));
    EXPECT_EQ(season::sharedPlaces({9, 7, 7, 7, 3}), (std::vector<int>{1, 2, 2, 2, 5}));
}

TEST(SeasonLeaders, AMixedLeagueKeepsMenAndWomenApartAndAScratchLeagueHasNoHandicapLists) {
    season::Season s;
    s.weeks.resize(1);
    s.mixed = true;
    s.bowlers = {seasonBowler("Ann", {bowlerWeek(0, {190, 0, 0}, 0, 1)}), seasonBowler("Bob", {bowlerWeek(0, {230, 0, 0}, 0, 1)}),
                 seasonBowler("Cat", {bowlerWeek(0, {210, 0, 0}, 0, 1)})};
    s.bowlers[0].woman = s.bowlers[2].woman = true;
    season::Leaders l = season::seasonLeaders(s);
    EXPECT_EQ(l.lists.size(), 12u);
    const season::LeaderList& women = listOf(l, "Women", season::LeaderKind::Game, false);
    EXPECT_EQ(women.title(), "Women: high game, scratch");
    EXPECT_EQ(placesAndBowlers(women), (std::vector<std::pair<int, int>>{{1, 2}, {2, 0}}));
    EXPECT_EQ(placesAndBowlers(listOf(l, "Men", season::LeaderKind::Game, true)),
              (std::vector<std::pair<int, int>>{{1, 1}}));
    s.mixed = false;
    s.scratch = true;
    l = season::seasonLeaders(s);
    ASSERT_EQ(l.lists.size(), 3u);
    for (const season::LeaderList& list : l.lists) EXPECT_FALSE(list.handicap);
}
