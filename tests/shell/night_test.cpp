// Whole league nights typed by keys, saved, and read back from the file.
#include "night_fixture.h"
#include "support/leaguefile_bytes.h"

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

namespace {

// Three games of the same score.
std::vector<std::string> three(const char* s) { return {s, s, s}; }

}  // namespace

TEST_F(NightTest, ANewSubstituteAndOneWhoBowlsForTwoTeams) {
    laneFile(4, {"4", "  1  2  3  4"});
    League l = nightLeague({.mixed = "Y", .keep = 9});
    l.rules.substituteCount = 1;
    Bowler& sam = l.substitute(1);
    sam.name = "Sam Sub";
    sam.stats[slot::sex] = 1;
    sam.stats[slot::totalPins] = 1440;  // 160 in 9 games
    sam.stats[slot::gamesBowled] = 9;
    weekly::updateHandicap(l.rules, sam.stats);  // (200 - 160) x 0.9 = 36
    ASSERT_EQ(sam.stats[slot::newHandicap], 36);
    startNight(l);
    dateWeekAndLane();
    enter();
    auto sheet = [&](const std::vector<std::string>& subLine, const char* b3Handicap) {
        for (const std::string& s : three("150")) field(s);  // B1, average: no handicap field
        for (const std::string& s : three("170")) field(s);  // B2
        field(b3Handicap);
        for (const std::string& s : three("100")) field(s);  // B3
        for (const std::string& s : subLine) field(s);
        field("Y");
    };
    // Team 1: New Sub (the first in the chooser), a woman keeping 140.
    field("1");
    enter();
    field("nora new");
    field("2");
    enter();  // 2 = keep average, as offered
    field("350");  // above the maximum score: the error tone, asked again
    field("140");
    sheet(three("130"), "40");
    // Team 2: Sam, to the right of New Sub.
    field("1");
    key(platform::key::Right);
    enter();
    sheet(three("200"), "40");
    // Team 3: Sam again.
    field("1");
    key(platform::key::Right);
    enter();
    sheet(three("150"), "40");
    enter();  // team 4: no substitutes
    sheet({}, "40");
    save();
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Enter Sub #  1"));
    EXPECT_TRUE(shown("New Sub"));

    const League back = readLeague("01MAR02.KGL");
    ASSERT_EQ(back.rules.substituteCount, 2);
    const Bowler& nora = back.substitute(2);
    EXPECT_EQ(nora.name, "Nora New");
    EXPECT_EQ(nora.stats[slot::sex], 2);
    EXPECT_EQ(nora.stats[slot::averageMode], 2);
    // The typed average stands for fewer than 9 games; its handicap is
    // (200 - 140) x 0.9 = 54.
    EXPECT_EQ(nora.stats[slot::average], 140);
    EXPECT_EQ(nora.stats[slot::newHandicap], 54);
    EXPECT_EQ(nora.stats[slot::totalPins], 390);
    EXPECT_EQ(nora.stats[slot::gamesBowled], 3);
    EXPECT_EQ(nora.stats[slot::highSeries], 390);
    EXPECT_EQ(nora.stats[slot::highGame], 0);

    const Bowler& s = back.substitute(1);
    EXPECT_EQ(s.name, "Sam Sub");
    // 1440 + 600 + 450 in 15 games: 166, 34 x 0.9 = 30.6.
    EXPECT_EQ(s.stats[slot::totalPins], 2490);
    EXPECT_EQ(s.stats[slot::gamesBowled], 15);
    EXPECT_EQ(s.stats[slot::average], 166);
    EXPECT_EQ(s.stats[slot::newHandicap], 30);
    EXPECT_EQ(s.stats[slot::highSeries], 600);
    EXPECT_EQ(s.stats[slot::weekSeries], 450);
    // On team 3 Sam kept the handicap of team 2's sheet (36), not the 27
    // worked out after it: 45 + 18 + 40 + 36 a game.
    EXPECT_EQ(back.team(3).teamStats()[teamSlot::gameHandicap1], 139);
    EXPECT_EQ(back.team(1).teamStats()[teamSlot::gameHandicap1], 45 + 18 + 40 + 54);
    EXPECT_EQ(lg().team(1).bowler(4).name, "Nora New");  // the sub position, not saved
    EXPECT_GE(beeps(), 1);
}

TEST_F(NightTest, AbsentScoresEmptyLinesRedoTotallingRejectingAndAForfeit) {
    laneFile(4, {"4", "  1  2  3  4"});
    startNight(nightLeague({}));
    dateWeekAndLane();
    enter();
    // Team 1: B1 absent in game 2, B2 left at 0, then "N" and Esc.
    enter();
    for (const char* s : {"180", "-150", "0", "0", "0", "0", "40", "150", "150", "150"}) field(s);
    field("N");
    esc();  // the edit pass again, left at once: totalled
    field("Y");
    // Team 2: a game typed, then PgUp; the game stays as the field's preset.
    enter();
    field("111");
    key(platform::key::PgUp);
    enter();  // no substitutes, asked again
    enter();  // 111 kept
    for (const char* s : {"150", "150", "170", "170", "170", "40", "100", "100", "100"}) field(s);
    field("Y");
    // Team 3 forfeits.
    enter();
    for (const char* s : {"150", "150", "150", "170", "170", "170", "40", "100", "100", "100"}) field(s);
    field("F");
    // Team 4: game fields refuse "--5", "5-" and 301; "-" alone is no score.
    enter();
    for (const char* s : {"--5", "5-", "301", "-", "150", "150", "170", "170", "170", "40", "100", "100", "100"})
        field(s);
    field("Y");
    save();
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(beeps(), 3);

    // Team 1's sheet: B1's Total Pins 180 + 150 + 0; B2's handicap gone.
    EXPECT_TRUE(shownAt(6, 68, "   330"));
    EXPECT_TRUE(shownAt(7, 29, "  0"));
    EXPECT_TRUE(shownAt(7, 68, "     0"));
    // Three games: no game 4 total. Scratch 180 + 0 + 150, 150 + 0 + 150,
    // 0 + 0 + 150; handicap 45 + 40 where B1 has a score (the absent one
    // too) and 40 in game 3.
    EXPECT_TRUE(shownAt(10, 36, totalsRow({330, 300, 150}, 780)));
    EXPECT_TRUE(shownAt(11, 36, totalsRow({85, 85, 40}, 210)));
    EXPECT_TRUE(shownAt(12, 36, totalsRow({415, 385, 190}, 990)));

    const League back = readLeague("01MAR02.KGL");
    const Slots& b1 = back.team(1).bowler(1).stats;
    EXPECT_EQ(b1[slot::weekSeries], 180);
    EXPECT_EQ(b1[slot::gamesBowled], 10);  // the absent game is no game
    EXPECT_EQ(b1[slot::totalPins], 1350 + 180);
    const Slots& b2 = back.team(1).bowler(2).stats;
    EXPECT_EQ(b2[slot::weekHandicap], 0);
    EXPECT_EQ(b2[slot::gamesBowled], 9);
    EXPECT_EQ(back.team(1).teamStats()[teamSlot::weekSeries], 780);
    EXPECT_EQ(back.team(1).teamStats()[teamSlot::pinsWithHandicap], 990);

    EXPECT_EQ(back.team(2).bowler(1).stats[slot::gameScore1], 111);
    EXPECT_EQ(back.team(2).teamStats()[teamSlot::weekSeries], 111 + 150 + 150 + 3 * 170 + 3 * 100);

    // The forfeit: the team row keeps nothing of the night, the bowlers do.
    const Slots& t3 = back.team(3).teamStats();
    EXPECT_EQ(t3[teamSlot::weekSeries], 0);
    EXPECT_EQ(t3[teamSlot::pinsScratch], 0);
    EXPECT_EQ(t3[teamSlot::pinsWithHandicap], 0);
    EXPECT_EQ(back.team(3).bowler(1).stats[slot::totalPins], 1350 + 450);

    EXPECT_EQ(back.team(4).bowler(1).stats[slot::gameScore1], 0);
    EXPECT_EQ(back.team(4).bowler(1).stats[slot::weekSeries], 300);
    EXPECT_EQ(back.team(4).bowler(1).stats[slot::gameScore1 + 3], 0);
}

TEST_F(NightTest, AScratchLeaguesSheetHasNoHandicaps) {
    laneFile(2, {"2", "  1  2"});
    startNight(nightLeague({.teams = 2, .bowlers = 2, .games = 4, .scratch = "Y"}));
    dateWeekAndLane();
    enter();
    for (int t = 1; t <= 2; ++t) {
        enter();
        for (const char* s : {"150", "160", "170", "180", "200", "210", "220", "230"}) field(s);
        field("Y");
    }
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Data has not been saved, End anyway?"));
    // Four games: game 4 is asked and totalled; no handicap rows below.
    EXPECT_TRUE(shownAt(9, 36, totalsRow({350, 370, 390, 410}, 1520)));
    EXPECT_TRUE(shownAt(10, 36, std::string(38, ' ')));
    EXPECT_EQ(lg().team(1).teamStats()[teamSlot::highSeries], 1520);
    EXPECT_EQ(lg().team(1).teamStats()[teamSlot::seriesHandicap], 0);
}

namespace {

class LaneTest : public NightTest {
protected:
    const std::vector<std::string> fourWeeks = {"4", "  1  2  3  4", "  2  1  4  3", "  3  4  1  2", "  4  3  2  1"};

    // The night up to the confirmation of the pairs, which Esc leaves.
    // Lanes typed when the file does not serve.
    void upToThePairs(int lastWeek, int rounds, const std::vector<std::string>& typed) {
        League l = nightLeague({});
        l.weekNumber = static_cast<std::int16_t>(lastWeek);
        l.rules.positionRounds = static_cast<std::int16_t>(rounds);
        startNight(l);
        dateWeekAndLane();
        for (const std::string& t : typed) field(t);
        esc();
        endProgram();
        EXPECT_EQ(run(), shell::RunEnd::Ended);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    // The teams of lane positions 1..4 as the last confirmation of the
    // pairs showed them ("Team 3" on the left of row 1 is position 1).
    std::vector<int> lanes() const {
        const int waits = static_cast<int>(console.screensAtKeyWaits().size());
        for (int w = waits - 1; w >= 0; --w) {
            if (row(23, 28, 23, w) != "Correct (Y/N/<P>osition") continue;
            std::vector<int> v;
            for (int r = 2; r <= 3; ++r)
                for (int col : {12, 40}) {
                    const std::string name = row(r, col, 6, w);
                    v.push_back(name.rfind("Team ", 0) == 0 ? name[5] - '0' : 0);
                }
            return v;
        }
        return {};
    }
    // Since `since` (a mark), or since the test began.
    bool askedByHand(std::size_t since = 0) const { return shown("What team bowled on lane", since); }
};

}  // namespace

TEST_F(LaneTest, Week5AfterTwoPositionRoundsTakesTheFilesFourthLine) {
    laneFile(4, fourWeeks);
    upToThePairs(4, 2, {});
    EXPECT_FALSE(askedByHand());
    EXPECT_EQ(lanes(), (std::vector<int>{3, 4, 1, 2}));
    // The pairs: Team 3 against Team 4, Team 1 against Team 2.
    EXPECT_TRUE(shownAt(2, 12, "Team 3"));
    EXPECT_TRUE(shownAt(2, 40, "Team 4"));
    EXPECT_TRUE(shownAt(3, 12, "Team 1"));
    EXPECT_TRUE(shownAt(23, 28, "Correct (Y/N/<P>osition:Y:"));
}

TEST_F(LaneTest, AFileTooShortIsTypedByHand) {
    laneFile(4, fourWeeks);
    upToThePairs(4, 0, {"4", "3", "2", "1"});  // week 5, the file has 4
    EXPECT_TRUE(askedByHand());
    EXPECT_EQ(lanes(), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(LaneTest, ADamagedLineIsTypedByHand) {
    for (const char* bad : {"  1  2  3  9", "  1  2  2  4", "  1  2", "  1 x3  4  2"}) {
        SCOPED_TRACE(bad);
        program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData()));
        laneFile(4, {"4", bad});
        const std::size_t since = mark();
        upToThePairs(0, 0, {"4", "3", "2", "1"});
        EXPECT_TRUE(askedByHand(since));
        EXPECT_EQ(lanes(), (std::vector<int>{4, 3, 2, 1}));
    }
}

TEST_F(LaneTest, TypedLanesRefuseTeamsTwiceAndOutOfRangeAndPRetypes) {
    laneFile(4, {"1", "  1"});  // serves only one lane: typed by hand
    upToThePairs(0, 0, {"2", "5", "0", "2", " ", "1", "4", "3", "P", "1", "2", "3", "4"});
    EXPECT_TRUE(shown("Team Already assigned"));
    EXPECT_TRUE(shown("[ Press any key ]"));
    EXPECT_EQ(beeps(), 4);  // 5, 0, the blank answer and the second 2
    EXPECT_EQ(lanes(), (std::vector<int>{1, 2, 3, 4}));
    // The check marks of the first round, left of each team's number.
    EXPECT_TRUE(shownAt(2, 11, "\u221A 1...Team 1"));
    EXPECT_TRUE(shownAt(3, 39, "\u221A 4...Team 4"));
    // The lane number in the question.
    EXPECT_TRUE(shownAt(22, 24, "What team bowled on lane   4 :"));
}

TEST_F(NightTest, AbortStartsTheProgramAgainAndLeavesTheFilesAlone) {
    laneFile(2, {"2", "  1  2"});
    const League l = nightLeague({.teams = 2, .bowlers = 1});
    const std::string week = kegl::testing::leagueFileBytes(l);
    dir.write("00START.KGL", week);
    startNight(l);
    dateWeekAndLane();
    enter();
    enter();
    for (const char* s : {"150", "160", "170"}) field(s);
    esc();     // at the confirmation: "Abort?"
    type("N");  // No: the question again
    esc();
    type("Y");
    EXPECT_EQ(run(), shell::RunEnd::Restart);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Abort?"));
    EXPECT_EQ(dir.read("00START.KGL"), week);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2);  // the week and the lane file, nothing more

    // The restart: a new run from the banner, with no league in memory.
    shell::Program fresh(console, options(kegl::testing::installedData()));
    console.keepAllPresents(true);
    shell::startUp(fresh);
    EXPECT_EQ(fresh.league.rules.teamCount, 0);
    bool banner = false;
    for (const auto& s : console.allPresents())
        banner = banner || tui::rowText(s, 9, 33, 16) == "KEGLOMAT Ver 1.0";
    EXPECT_TRUE(banner);
}

TEST_F(NightTest, ACommandLineEndingIn99KeepsLastWeeksScores) {
    program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData(), ". 99"));
    laneFile(2, {"2", "  1  2"});
    League l = nightLeague({.teams = 2, .bowlers = 1});
    for (int t = 1; t <= 2; ++t) {
        Slots& s = l.team(t).bowler(1).stats;
        s[slot::gameScore1] = 201;
        s[slot::gameScore1 + 1] = 202;
        s[slot::gameScore1 + 2] = 203;
        s[slot::weekSeries] = 606;
    }
    startNight(l);
    dateWeekAndLane();
    enter();
    for (int t = 1; t <= 2; ++t) {
        enter();
        enter(3);  // last week's games, as offered
        field("Y");
    }
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(p().session.keepLastWeek);
    EXPECT_TRUE(shownAt(6, 36, " 201     202     203"));
    const Slots& s = lg().team(1).bowler(1).stats;
    EXPECT_EQ(s[slot::totalPins], 1350 + 606);
    EXPECT_EQ(lg().team(1).teamStats()[teamSlot::weekSeries], 606);
}

TEST_F(NightTest, WithoutThe99LastWeeksScoresAreCleared) {
    laneFile(2, {"2", "  1  2"});
    League l = nightLeague({.teams = 2, .bowlers = 1});
    l.team(1).bowler(1).stats[slot::gameScore1] = 201;
    startNight(l);
    dateWeekAndLane();
    enter();
    for (int t = 1; t <= 2; ++t) {
        enter();
        enter(3);
        field("Y");
    }
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_FALSE(p().session.keepLastWeek);
    EXPECT_EQ(lg().team(1).bowler(1).stats[slot::gameScore1], 0);
    EXPECT_EQ(lg().team(1).teamStats()[teamSlot::weekSeries], 0);
}

TEST_F(NightTest, MatchPointLineups) {
    namespace keys = kegl::testing::keys;
    laneFile(4, {"4", "  1  2  3  4"});
    startNight(nightLeague({.matchPoint = "Y"}));
    dateWeekAndLane();
    enter();
    // Team 1 bowls B3, B2, B1.
    enter();
    script({keys::Down, keys::Down, keys::Enter, keys::Enter, keys::Enter});
    enter();  // "Is this correct (Y/N)?" Y
    field("40");  // B3 has no average
    for (const char* s : {"101", "102", "103", "170", "170", "170", "150", "150", "150"}) field(s);
    field("Y");
    // Team 2: a new substitute makes four lines for three bowlers.
    field("1");
    field("zed");
    enter(4);
    enter();
    type(" ");  // the warning waits for a key
    for (const char* s : {"150", "150", "150", "170", "170", "170", "40", "100", "100", "100", "30", "90", "90", "90"})
        field(s);
    field("Y");
    // Team 3: Esc at the first pick leaves no lines; "F" at the match-point question.
    enter();
    esc();
    enter();
    field("F");
    // Team 4 as rostered.
    enter();
    enter(3);
    enter();
    for (const char* s : {"150", "150", "150", "170", "170", "170", "40", "100", "100", "100"}) field(s);
    field("Y");
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);

    EXPECT_TRUE(shown("Select Bowlers"));
    EXPECT_TRUE(shown("Place bowlers in proper lineup by selecting them in the"));
    EXPECT_TRUE(shown("Is this correct (Y/N)? : :"));
    EXPECT_TRUE(shown("After this lineup, the games won / lost"));
    EXPECT_TRUE(shown("You will have to edit them  before"));
    const auto& lineups = lg().lineups;
    EXPECT_EQ(lineups[1][1], 3);
    EXPECT_EQ(lineups[1][2], 2);
    EXPECT_EQ(lineups[1][3], 1);
    EXPECT_TRUE(shownAt(6, 7, "T1 B3"));
    EXPECT_TRUE(shownAt(8, 7, "T1 B1"));
    EXPECT_EQ(lg().team(1).bowler(3).stats[slot::gameScore1], 101);
    EXPECT_EQ(lg().team(1).bowler(3).stats[slot::weekHandicap], 40);
    EXPECT_EQ(lg().team(1).bowler(1).stats[slot::gameScore1], 150);
    EXPECT_TRUE(shownAt(9, 7, "Zed"));
    EXPECT_EQ(lg().substitute(1).name, "Zed");
    EXPECT_EQ(lg().substitute(1).stats[slot::totalPins], 270);
    EXPECT_EQ(lg().rules.substituteCount, 1);
    // No lines and a forfeit: nothing for the team.
    EXPECT_EQ(lg().team(3).teamStats()[teamSlot::weekSeries], 0);
    EXPECT_EQ(lg().team(3).bowler(1).stats[slot::gamesBowled], 9);
    EXPECT_TRUE(p().session.leaguePresent);
    EXPECT_TRUE(p().session.dataChanged);
}

// Leaving the weekly night before its first score sheet, at the date, the
// week number, the starting lane or the lanes, leaves the league exactly as
// it was: last week's scores, its date and number (the next night offers
// the same week again), saved as it was; its averages sheet is the same.
TEST_F(NightTest, EscBeforeTheFirstSheetLeavesTheLeagueAsItWas) {
    tk().sys.printer = platform::PrinterSettings{"cat >> printed.txt", true};
    laneFile(2, {"2", "  1  2", "  2  1"});
    startNight(nightLeague({.teams = 2, .bowlers = 1}));
    dateWeekAndLane();
    enter();
    for (const char* scores : {"150", "170"}) {
        enter();
        for (int g = 0; g < 3; ++g) field(scores);
        field("Y");
    }
    save();
    // Print > Bowler Averages Sheet on the printer, with the absent bowlers.
    auto printAverages = [&] {
        esc();
        type("PA");
        enter();
        enter();    // Direct to Printer
        type("Y");  // with the absent bowlers
        enter(2);   // one copy; Press ENTER to continue
    };
    printAverages();
    auto weeklyNight = [&] {
        esc();
        type("LW");
        enter();
    };
    weeklyNight();
    esc();  // at the date
    weeklyNight();
    field("July 4");
    esc();  // at the week number
    weeklyNight();
    enter();
    field("5");
    esc();  // at the starting lane
    weeklyNight();
    enter(3);
    esc();  // at the pairs from the file
    weeklyNight();
    field("May 1");
    field("9");
    field("3");
    field("2");  // the file has no line for week 9: the lanes are typed
    esc();
    printAverages();
    endProgram();
    EXPECT_EQ(run(), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_FALSE(shown("Data has not been saved")) << "nothing left unsaved";
    EXPECT_TRUE(shown("What team bowled on lane"));

    const platform::TextFileReader file("01MAR02.KGL");
    const auto saved = file.lines();
    EXPECT_EQ(league::leagueFileLines(lg()), std::vector<std::string>(saved.begin(), saved.end()));
    EXPECT_FALSE(p().session.dataChanged);
    const std::string printed = dir.read("printed.txt");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.substr(0, printed.size() / 2), printed.substr(printed.size() / 2));
    EXPECT_NE(printed.find("T1 B1"), std::string::npos);
}
