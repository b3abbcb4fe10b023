// A league night bowled by keys, then its sheets from the menu: the
// standings sheet to the screen and reprinted from the preview on the
// printer, and the averages sheet to the screen, with the night's figures.
#include <algorithm>

#include "night_fixture.h"

using namespace kegl;
using namespace kegl::testing;

namespace {

bool hasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST_F(NightTest, TheSheetsOfANightJustBowled) {
    tk().sys.printer = platform::PrinterSettings{"cat > printed.txt", true};
    laneFile(4, {"4", "  1  2  3  4", "  3  1  4  2"});
    startNight(nightLeague({}));
    dateWeekAndLane();
    enter();  // the pairs from the file are correct
    for (int t = 1; t <= 4; ++t) {
        enter();  // no substitutes
        for (const char* s : t == 1 ? std::vector<const char*>{"160", "170", "180", "200", "190", "210"}
                                    : std::vector<const char*>{"150", "150", "150", "170", "170", "170"})
            field(s);
        field("40");  // B3's handicap
        for (const char* s : t == 1 ? std::vector<const char*>{"130", "140", "150"}
                                    : std::vector<const char*>{"100", "100", "100"})
            field(s);
        field("Y");
    }
    // Print > Standings Sheet to the screen, no comment, out of the viewer.
    esc();
    type("PS");
    enter();
    script({keys::Down, keys::Enter});
    enter();
    esc();
    // Print > Standings Sheet, the last preview reprinted: one copy.
    type("S");
    enter();
    script({keys::Down, keys::Down, keys::Enter});
    enter(2);
    // Print > Bowler Averages Sheet to the screen, no absent bowlers.
    script({keys::Down, keys::Enter});
    script({keys::Down, keys::Enter});
    type("N");
    esc();
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);

    // Team 1 won all three games and the series on handicap (593, 603, 643
    // against 523 each): 4 points, none lost; 1839 pins in 3 games.
    const std::string standings = dir.read("printed.txt");
    EXPECT_TRUE(hasLine(standings, "  1   1  Team 1" + sp(21) + "  4.0" + sp(2) + "  0.0" + sp(1) + "  1839" + sp(3) +
                                       "  3" + sp(1) + " 613" + sp(1) + " 643" + sp(1) + "1839"))
        << standings;
    // Next week's lanes from the schedule's second line, from lane 1.
    EXPECT_TRUE(hasLine(standings, "Lanes  1-2   3-4  "));
    EXPECT_TRUE(hasLine(standings, "Team   3-1   4-2  "));
    EXPECT_TRUE(hasLine(standings, "Week Bowled  1 "));
    // The roster: T1 B1's new handicap (200 - 155) x 0.9 = 40, 1860 pins in 12.
    EXPECT_NE(standings.find("\r\nT1 B1               40  1860  12 155"), std::string::npos) << standings;

    const std::string averages = dir.read("SCREEN.TXT");
    EXPECT_TRUE(hasLine(averages, "Team 1" + sp(17) + " 593" + sp(1) + " 603" + sp(1) + " 643" + sp(7) + "1839" +
                                      sp(6) + " 1839" + sp(4) + "  3" + sp(7) + " 613"))
        << averages;
    EXPECT_TRUE(hasLine(averages, "  T1 B1" + sp(12) + "  45" + sp(1) + "160" + sp(2) + "170" + sp(2) + "180" + sp(7) +
                                      " 510" + sp(6) + " 1860" + sp(4) + " 12" + sp(8) + "155"))
        << averages;
    EXPECT_TRUE(hasLine(averages, "High Handicap game     T1 B2                  228                            0"))
        << averages;
}
