/*
 * Checks that the next rescue name is worked out from the names already there, and that the sorted
 * list puts the highest rescue number first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "league/rescue.h"

using namespace kegl::league;

TEST(RescueFile, TheNextNameIsOneAboveTheHighestRescue) {
    struct Case {
        std::vector<std::string> there;
        const char* next;
    };
    // Only RESCUE with exactly two digits counts, in either case, so RESCUE1, RESCUE123 and
    // XRESCUE5 still give 01. After 99 the name stays RESCUE99.KGL, which keeps it within the
    // eight characters of a DOS name.
    const Case cases[] = {
        {{}, "RESCUE01.KGL"},
        {{"07MAR02.KGL ", "00START.KGL "}, "RESCUE01.KGL"},
        {{"RESCUE01.KGL"}, "RESCUE02.KGL"},
        {{"RESCUE03.KGL", "RESCUE01.KGL"}, "RESCUE04.KGL"},  // a gap is not filled: the latest is the highest
        {{"rescue07.kgl"}, "RESCUE08.KGL"},
        {{"RESCUE.KGL", "RESCUE1.KGL", "RESCUEAB.KGL", "RESCUE123.KGL", "XRESCUE5.KGL"}, "RESCUE01.KGL"},
        {{"RESCUE98.KGL"}, "RESCUE99.KGL"},
        {{"RESCUE99.KGL"}, "RESCUE99.KGL"},
        {{"RESCUE04.BAK", "RESCUE02.KGL"}, "RESCUE05.KGL"},  // a served rescue keeps its number
    };
    for (const Case& c : cases) EXPECT_EQ(nextRescueFileName(c.there), c.next) << ::testing::PrintToString(c.there);
}

// The weeks run downwards too, 08, 07, 00, and the blank ending some names must survive the sort.
TEST(RescueFile, TheFileListOffersTheLatestRescueFirstThenTheWeeks) {
    std::vector<std::string> names = {"00START.KGL ", "RESCUE01.KGL", "07MAR02.KGL ", "RESCUE02.KGL", "08MAR09.KGL "};
    sortFileNames(names, true);
    EXPECT_EQ(names, (std::vector<std::string>{"RESCUE02.KGL", "RESCUE01.KGL", "08MAR09.KGL ", "07MAR02.KGL ",
                                                "00START.KGL "}));
}
