// Whole weeks of a season typed by keys: two nights of a mixed handicap
// league with their points and high scores, and a late week made up.
#include <array>
#include <map>

#include "night_fixture.h"
#include "support/leagues.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::NightTest;

namespace {

// Four teams of a man and a woman (kegl::testing::fourPairs), each bowler
// with an average brought along (kept for the first three games, then
// calculated); handicap 80 % of 200.
League mixedLeague() {
    return kegl::testing::buildLeague({.name = "Season Test", .mixed = "Y", .factor = 0.8f, .pointsPerSeries = 2,
                                       .keep = 3, .teams = kegl::testing::fourPairs(1)});
}

using Night = int[4][2][3];  // team, position, game

class SeasonTest : public NightTest {
protected:
    // One team's sheet: no substitutes, every game typed (the handicap
    // fields are skipped, every bowler has an average), accepted.
    void sheet(const int (&lines)[2][3]) {
        enter();
        for (const auto& games : lines)
            for (int s : games) field(std::to_string(s));
        field("Y");
    }
    void teamsInLaneOrder(const Night& night, const std::array<int, 4>& lanes) {
        for (int t : lanes) sheet(night[t - 1]);
    }
};

}  // namespace

// Week 1 from a lane schedule file, week 2 typed by hand (the file has no
// line for it). Every number below is worked out from the scores.
TEST_F(SeasonTest, TwoNightsPointsGamesAndTheHighScoreTable) {
    laneFile(4, {"4", "  1  2  3  4"});
    const Night week1 = {{{200, 180, 190}, {150, 160, 140}},
                         {{170, 190, 180}, {130, 150, 140}},
                         {{160, 150, 170}, {120, 140, 130}},
                         {{210, 200, 180}, {110, 130, 120}}};
    const Night week2 = {{{210, 190, 200}, {160, 150, 170}},
                         {{180, 200, 190}, {150, 140, 160}},
                         {{170, 180, 160}, {140, 130, 150}},
                         {{230, 190, 220}, {121, 140, 110}}};
    startNight(mixedLeague());
    dateWeekAndLane();
    enter();  // the pairs from the file: 1-2, 3-4
    teamsInLaneOrder(week1, {1, 2, 3, 4});
    save();
    weeklyNight();
    dateWeekAndLane();
    for (const char* team : {"4", "1", "3", "2"}) field(team);
    enter();  // the pairs 4-1, 3-2 are correct
    teamsInLaneOrder(week2, {4, 1, 3, 2});
    save();
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);

    // Handicaps of week 1, (200 - average) x 0.8: Al 16, Bea 40, Cy 24,
    // Di 48, Ed 32, Flo 56, Gus 8, Ida 64; team handicaps a game 56, 72,
    // 88, 72. Eagles 350/340/330 +56 = 406/396/386, series 1020 + 168;
    // Hawks 300/340/320 +72 = 372/412/392, 960 + 216: 1 + 2 to 2 points.
    // Owls 280/290/300 +88 = 368/378/388, 870 + 264; Ravens 320/330/300
    // +72 = 392/402/372, 950 + 216: 1 to 2 + 2.
    const League first = readLeague("01MAR02.KGL");
    const float won1[4] = {3, 2, 1, 4};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(first.team(t).teamStats()[teamSlot::pointsWon], won1[t - 1]) << t;
        EXPECT_EQ(first.team(t).teamStats()[teamSlot::gamesBowled], 3) << t;
    }

    // Week 2: the averages are calculated after three games (Al 190,
    // Bea 150, Cy 180, Di 140, Ed 160, Flo 130, Gus 196, Ida 120), so the
    // handicaps are 8, 40, 16, 48, 32, 56, 3, 64. Ravens 351/330/330 +67 =
    // 418/397/397, 1011 + 201; Eagles 370/340/370 +48 = 418/388/418,
    // 1080 + 144: the first game ties, Ravens 0.5 + 1, Eagles 0.5 + 1 + 2.
    // Owls 310 a game +88 = 398, 930 + 264; Hawks 330/340/350 +64 =
    // 394/404/414, 1020 + 192: Owls 1, Hawks 2 + 2.
    const League back = readLeague("02MAR02.KGL");
    const float won[4] = {3 + 3.5f, 2 + 4, 1 + 1, 4 + 1.5f};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(back.team(t).teamStats()[teamSlot::pointsWon], won[t - 1]) << t;
        EXPECT_EQ(back.team(t).teamStats()[teamSlot::gamesBowled], 6) << t;
    }

    // The table, offered in lane order each night, teams before bowlers,
    // games before series; a newcomer who ties goes ahead.
    const Record want[37] = {
        {},
        // Team scratch game: Eagles' 370, Ravens' 351, Hawks' 350.
        {"Eagles", 370}, {"Ravens", 351}, {"Hawks", 350},
        // Team handicap game: Ravens' 418 first in week 2, Eagles' tie
        // goes ahead; Hawks' 414 replaces their own 412.
        {"Eagles", 418}, {"Ravens", 418}, {"Hawks", 414},
        {"Eagles", 1080}, {"Hawks", 1020}, {"Ravens", 1011},
        // Hawks' 1212 ties Ravens' second place and goes ahead; the Owls'
        // 1194 drops out.
        {"Eagles", 1224}, {"Hawks", 1212}, {"Ravens", 1212},
        // Men.
        {"Gus", 230}, {"Al", 210}, {"Cy", 200},
        {"Gus", 233}, {"Al", 218}, {"Cy", 216},
        {"Gus", 640}, {"Al", 600}, {"Cy", 570},
        {"Gus", 649}, {"Al", 624}, {"Cy", 618},
        // Women: Di's 150 ties Flo's second place and goes ahead, then her
        // 160 raises her own entry.
        {"Bea", 170}, {"Di", 160}, {"Flo", 150},
        {"Bea", 210}, {"Di", 208}, {"Flo", 206},
        {"Bea", 480}, {"Di", 450}, {"Flo", 420},
        {"Bea", 600}, {"Di", 594}, {"Flo", 588},
    };
    for (int i = 1; i <= kHighScores; ++i)
        EXPECT_EQ(back.highScores[i], want[i]) << "record " << i << ": " << back.highScores[i].name << " "
                                               << back.highScores[i].value;
    // The full series handicap of every rostered bowler: 3 x 3 for Gus.
    EXPECT_EQ(back.team(4).bowler(1).stats[slot::seriesHandicapWork], 9);
}

namespace {

// The scores of the four weeks of the makeup scenario.
int score(int week, int team, int position, int game) {
    return 100 + (team * 37 + position * 53 + week * 29 + game * 17) % 120;
}

const std::array<std::array<int, 4>, 4> kLanes = {{{1, 2, 3, 4}, {3, 4, 1, 2}, {1, 3, 2, 4}, {1, 4, 2, 3}}};

class MakeupSeasonTest : public SeasonTest {
protected:
    void laneFileForFourWeeks() { laneFile(4, {"4", "  1  2  3  4", "  3  4  1  2", "  1  3  2  4", "  1  4  2  3"}); }
    // A week typed from the scores above; `missing` is a team whose sheet
    // is left at 0 (entered late).
    void bowlWeek(int week, int missing = 0) {
        dateWeekAndLane();
        enter();  // the pairs from the file
        for (int t : kLanes[week - 1]) {
            enter();  // no substitutes
            for (int b = 1; b <= 2; ++b)
                for (int g = 1; g <= 3; ++g) field(t == missing ? "0" : std::to_string(score(week, t, b, g)));
            field("Y");
        }
        save();
    }
    // A week stepped through in makeup: the first team's sheet is edited
    // (Enter keeps each stored score), every later one is shown and
    // accepted; the late team's sheet is answered N and typed.
    void stepThrough(int week, int late = 0) {
        dateWeekAndLane();  // the week offered is the file's own
        enter();
        bool first = true;
        for (int t : kLanes[week - 1]) {
            enter();  // the number of substitutes offered: none
            if (first) {
                enter(6);
            } else if (t == late) {
                field("N");
                for (int b = 1; b <= 2; ++b)
                    for (int g = 1; g <= 3; ++g) field(std::to_string(score(week, t, b, g)));
            }
            field("Y");
            first = false;
        }
        enter();    // "Save as MAR02"
        type("Y");  // "File already exists, replace?"
    }
};

}  // namespace

// Week 2 is first entered without the Ravens, weeks 3 and 4 are bowled, then
// week 2 is made up and weeks 3 and 4 stepped through. The season's scratch
// totals then equal those of the four weeks bowled in order, and the
// handicaps bowled with stay as they were bowled.
TEST_F(MakeupSeasonTest, ALateWeekMadeUpGivesTheSeasonOfTheWeeksInOrder) {
    laneFileForFourWeeks();
    startNight(mixedLeague());
    bowlWeek(1);
    weeklyNight();
    bowlWeek(2, 4);
    weeklyNight();
    bowlWeek(3);
    weeklyNight();
    bowlWeek(4);
    endProgram();
    ASSERT_EQ(run(), shell::RunEnd::Ended);
    ASSERT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(readLeague("02MAR02.KGL").team(4).teamStats()[teamSlot::weekSeries], 0);
    const League asBowled = readLeague("04MAR02.KGL");
    EXPECT_EQ(asBowled.team(4).bowler(1).stats[slot::gamesBowled], 9) << "the late week is missing";

    // A new run: the first pass offers the newest week, 04.
    program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData()));
    enterLoop();
    enter();
    openMakeup(1, 2);
    stepThrough(2, 4);
    anyKey();  // "Select next week and repeat through current week, then press ESC"
    chooseWeek(3);
    stepThrough(3);
    anyKey();
    chooseWeek(4);
    stepThrough(4);
    anyKey();
    esc();  // no more weeks: makeup mode ends
    // The next weekly run clears the week's scores: the first sheet of
    // week 5 (its lanes typed, the schedule has four weeks) is empty, and
    // the night is given up at "Abort?".
    type("W");
    enter();
    dateWeekAndLane();
    for (const char* team : {"1", "2", "3", "4"}) field(team);
    enter();  // the pairs are correct
    enter();  // no substitutes
    esc();    // the sheet totalled as it stands
    esc();    // "Abort?" at the confirmation
    type("Y");
    ASSERT_EQ(run(), shell::RunEnd::Restart);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_FALSE(p().session.makeupMode);
    EXPECT_TRUE(shown("Select next week and repeat through current week, then press ESC"));
    for (int t = 1; t <= 4; ++t)
        for (int b = 0; b <= 2; ++b)
            for (int s = slot::gameScore1; s <= slot::weekSeries; ++s)
                EXPECT_EQ(lg().team(t).positions[b].stats[s], 0) << "team " << t << " position " << b;

    const League made = readLeague("04MAR02.KGL");
    for (int t = 1; t <= 4; ++t) {
        float teamPins = 0;
        for (int b = 1; b <= 2; ++b) {
            float pins = 0;
            for (int w = 1; w <= 4; ++w)
                for (int g = 1; g <= 3; ++g) pins += static_cast<float>(score(w, t, b, g));
            teamPins += pins;
            const Slots& s = made.team(t).bowler(b).stats;
            EXPECT_EQ(s[slot::totalPins], pins) << made.team(t).bowler(b).name;
            EXPECT_EQ(s[slot::gamesBowled], 12) << made.team(t).bowler(b).name;
            EXPECT_EQ(s[slot::average], static_cast<float>(static_cast<int>(pins / 12 + 0.001f)))
                << made.team(t).bowler(b).name;
            EXPECT_EQ(s[slot::weekHandicap], asBowled.team(t).bowler(b).stats[slot::weekHandicap])
                << made.team(t).bowler(b).name;
        }
        EXPECT_EQ(made.team(t).teamStats()[teamSlot::pinsScratch], teamPins) << t;
        EXPECT_EQ(made.team(t).teamStats()[teamSlot::gamesBowled], 12) << t;
    }
    // The late team's week, made up.
    EXPECT_EQ(readLeague("02MAR02.KGL").team(4).bowler(2).stats[slot::gameScore1 + 2],
              static_cast<float>(score(2, 4, 2, 3)));
}

// A later week whose file cannot be read: the error trap names the failure,
// makeup mode ends with it, the weeks made up so far stay saved, and the
// damaged file is left as it was.
TEST_F(MakeupSeasonTest, AnUnreadableLaterWeekEndsMakeupThroughTheErrorTrap) {
    laneFileForFourWeeks();
    startNight(mixedLeague());
    bowlWeek(1);
    weeklyNight();
    bowlWeek(2);
    endProgram();
    ASSERT_EQ(run(), shell::RunEnd::Ended);
    const std::string week2 = dir.read("02MAR02.KGL");
    const std::string damaged = week2.substr(0, week2.size() / 2);
    dir.write("03MAR02.KGL", damaged);

    // A week later: the made-up night offers the date its week was bowled
    // on, a weekly night today's.
    console.setToday({9, 3, 1990, 5});
    program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData()));
    const League loaded = readLeague("02MAR02.KGL");
    lg() = loaded;
    p().session.leaguePresent = true;
    enterLoop();
    p().shell.firstPass = 1;
    p().shell.choice = 202;
    enter();
    anyKey();
    chooseWeek(1);
    anyKey();
    chooseWeek(2);
    anyKey();
    stepThrough(2);
    anyKey();
    chooseWeek(3);
    anyKey();  // the error trap's message
    type("W");  // the bar's League menu is open: the weekly night
    enter();
    esc();  // at the date
    endProgram();
    ASSERT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Input Past End Of File"));
    EXPECT_FALSE(p().session.makeupMode);
    EXPECT_TRUE(shownAt(21, 40, "March  2  1990")) << "the made-up week's own date";
    EXPECT_TRUE(shownAt(21, 40, "March  9  1990")) << "the weekly night after it: today's";
    EXPECT_EQ(readLeague("02MAR02.KGL").weekDateText, "March  2  1990");
    EXPECT_EQ(dir.read("03MAR02.KGL"), damaged);
    const League saved = readLeague("02MAR02.KGL");
    EXPECT_EQ(saved.team(1).bowler(1).stats[slot::totalPins], loaded.team(1).bowler(1).stats[slot::totalPins]);
    EXPECT_EQ(saved.team(1).bowler(1).stats[slot::gameScore1], static_cast<float>(score(2, 1, 1, 1)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 4);
}
