// Whole league nights typed by keys, saved, and read back from the file.
#include "night_fixture.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::NightLeague;
using kegl::testing::NightTest;
using kegl::testing::nightLeague;

TEST_F(NightTest, AHandicapNightTypedSavedAndReadBack) {
    laneFile(4, {"4", "  1  2  3  4"});
    startNight(nightLeague({}));
    dateWeekAndLane();
    enter();  // the pairs from the file are correct
    for (int t = 1; t <= 4; ++t) {
        enter();  // no substitutes
        const bool first = t == 1;
        // B1 and B2 have averages: their handicap fields are skipped.
        for (const char* s : first ? std::vector<const char*>{"160", "170", "180", "200", "190", "210"}
                                   : std::vector<const char*>{"150", "150", "150", "170", "170", "170"})
            field(s);
        field("40");  // B3's handicap, asked as B3 has no average
        for (const char* s : first ? std::vector<const char*>{"130", "140", "150"}
                                   : std::vector<const char*>{"100", "100", "100"})
            field(s);
        field("Y");
    }
    save();
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);

    const League back = readLeague("01MAR02.KGL");
    EXPECT_EQ(back.weekNumber, 1);
    EXPECT_EQ(back.weekDateText, "March  2  1990");
    const Slots& row = back.team(1).teamStats();
    // Games: 160 + 200 + 130, 170 + 190 + 140, 180 + 210 + 150.
    EXPECT_EQ(row[teamSlot::gameScore1], 490);
    EXPECT_EQ(row[teamSlot::gameScore1 + 1], 500);
    EXPECT_EQ(row[teamSlot::gameScore1 + 2], 540);
    EXPECT_EQ(row[teamSlot::weekSeries], 1530);
    // Handicap 45 + 18 + 40 = 103 in each game: (200 - 150) x 0.9, (200 - 180) x 0.9, typed.
    EXPECT_EQ(row[teamSlot::gameHandicap1], 103);
    EXPECT_EQ(row[teamSlot::seriesHandicap], 309);
    EXPECT_EQ(row[teamSlot::pinsScratch], 1530);
    EXPECT_EQ(row[teamSlot::pinsWithHandicap], 1839);
    EXPECT_EQ(row[teamSlot::highGame], 643);  // 540 + 103
    EXPECT_EQ(row[teamSlot::highSeries], 1839);
    // Team 2: 150 + 170 + 100 = 420 a game.
    EXPECT_EQ(back.team(2).teamStats()[teamSlot::weekSeries], 1260);
    EXPECT_EQ(back.team(2).teamStats()[teamSlot::pinsWithHandicap], 1569);

    const struct Want {
        int b;
        float pins, games, average, handicap, highGame, highSeries, series;
    } want[] = {
        // 1350 + 510 = 1860 in 12 games: 155, (200 - 155) x 0.9 = 40.5.
        {1, 1860, 12, 155, 40, 180, 510, 510},
        // 1620 + 600 = 2220 in 12: 185, 15 x 0.9 = 13.5.
        {2, 2220, 12, 185, 13, 210, 600, 600},
        // 420 in 3: 140, 60 x 0.9 = 54.
        {3, 420, 3, 140, 54, 150, 420, 420},
    };
    for (const Want& w : want) {
        const Slots& s = back.team(1).bowler(w.b).stats;
        EXPECT_EQ(s[slot::totalPins], w.pins) << w.b;
        EXPECT_EQ(s[slot::gamesBowled], w.games) << w.b;
        EXPECT_EQ(s[slot::average], w.average) << w.b;
        EXPECT_EQ(s[slot::newHandicap], w.handicap) << w.b;
        EXPECT_EQ(s[slot::highGame], w.highGame) << w.b;
        EXPECT_EQ(s[slot::highSeries], w.highSeries) << w.b;
        EXPECT_EQ(s[slot::weekSeries], w.series) << w.b;
    }
    EXPECT_EQ(back.team(1).bowler(3).stats[slot::weekHandicap], 40);
    // Weekly highs: T1 B2's 210 + 18 = 228 beats T1 B1's 180 + 45 = 225;
    // series 600 + 54 = 654 beats 510 + 135 = 645. Over average, T1 B3's
    // 150 - 0 (no average before the night) and 420 - 3 x 0 lead.
    EXPECT_EQ(back.weeklyHighs[weeklyHigh::menHandicapGame], (Record{"T1 B2", 228}));
    EXPECT_EQ(back.weeklyHighs[weeklyHigh::menHandicapSeries], (Record{"T1 B2", 654}));
    EXPECT_EQ(back.weeklyHighs[weeklyHigh::menGameOverAverage], (Record{"T1 B3", 150}));
    EXPECT_EQ(back.weeklyHighs[weeklyHigh::menSeriesOverAverage], (Record{"T1 B3", 420}));
    EXPECT_EQ(back.weeklyHighs[weeklyHigh::womenHandicapGame].value, 0);
}
