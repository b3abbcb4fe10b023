// The marks of a team chart's place axis: every place of a league of up to
// twelve teams, even steps in a larger one.
#include <gtest/gtest.h>

#include "season/charts.h"

using namespace kegl;

TEST(SeasonCharts, ThePlaceAxisMarksEveryPlaceOfTwelveTeamsAndEvenStepsAboveThat) {
    const struct Case {
        int teams;
        std::vector<int> marks;
    } cases[] = {
        {2, {1, 2}},
        {6, {1, 2, 3, 4, 5, 6}},
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // 2 would crowd 1: one place is half a step.
        {13, {1, 4, 6, 8, 10, 12}},
        {24, {1, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
        {25, {1, 4, 8, 12, 16, 20, 24}},
        {36, {1, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
    };
    for (const Case& c : cases) EXPECT_EQ(season::placeTicks(c.teams), c.marks) << c.teams << " teams";
}
