// The night's questions and score entry on a headless console, called
// directly on small leagues.
#include <gtest/gtest.h>

#include "support/headless.h"
#include "support/tempdir.h"
#include "weekly/handicap.h"
#include "weekly/night.h"
#include "weekly/nightsteps.h"
#include "weekly/scoreentry.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::HeadlessTest;
namespace k = platform::key;

namespace {

// Teams "Team 1".. of bowlers "Tt Bb" with averages of 150 (no handicap
// field on the sheet).
League small(int teams, int bowlers) {
    League l;
    l.rules.teamCount = static_cast<std::int16_t>(teams);
    l.rules.bowlersPerTeam = static_cast<std::int16_t>(bowlers);
    l.rules.scratchLeague = "N";
    l.rules.handicapFactor = 0.9f;
    l.rules.maleBase = l.rules.femaleBase = 200;
    for (int t = 1; t <= teams; ++t) {
        l.team(t).name() = "Team " + std::to_string(t);
        l.laneTable[t] = static_cast<std::int16_t>(t);
        for (int b = 1; b <= bowlers; ++b) {
            Bowler& w = l.team(t).bowler(b);
            w.name = "T" + std::to_string(t) + " B" + std::to_string(b);
            w.stats[slot::totalPins] = 1350;
            w.stats[slot::gamesBowled] = 9;
            weekly::updateHandicap(l.rules, w.stats);
        }
    }
    return l;
}

class NightSteps : public HeadlessTest {
protected:
    league::Session session;
    kegl::testing::TempDir dir;
    void field(const std::string& s) {
        type(s);
        enter();
    }
    bool shownAt(int r, int col, const std::string& text) const {
        const int n = static_cast<int>(console.screensAtKeyWaits().size());
        for (int i = 0; i < n; ++i)
            if (row(r, col, static_cast<int>(text.size()), i) == text) return true;
        return false;
    }
    void sheetOfThrees(int bowlers, const char* s = "150") {
        for (int i = 0; i < 3 * bowlers; ++i) field(s);
        field("Y");
    }
};

}  // namespace

TEST_F(NightSteps, TheOneLetterAnswer) {
    const struct Case {
        const char* keys;
        const char* preset;
        const char* answer;
        int beeps;
        int lastKey;
    } cases[] = {
        {"y\r", " ", "Y", 0, 0},         {"\r", "Y", "Y", 0, 0},           {"f\r", " ", "F", 0, 0},
        {"d\r", " ", "D", 0, 0},         {"p\r", " ", "P", 0, 0},          {"n\r", " ", "N", 0, 0},
        {"x\r\rq\ry\r", " ", "Y", 3, 0}, {"1\rN\r", "Y", "N", 1, 0},       {"\x1b", "Y", "N", 0, k::Esc},
    };
    for (const Case& c : cases) {
        console.clearSounds();
        type(c.keys);
        const int windows = tk.windows.count;
        const tui::Answer answer = weekly::askLetter(tk, "Correct (Y/N/<F>orfeit?: :", c.preset, 27);
        EXPECT_EQ(answer.text, c.answer) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
        EXPECT_EQ(answer.key, c.lastKey) << c.keys;
        EXPECT_EQ(tk.currentHelpTopic, 27) << c.keys;
        EXPECT_EQ(tk.windows.count, windows) << c.keys;
        EXPECT_EQ(console.keysLeft(), 0u) << c.keys;
    }
    // The question at row 23 from column 28, the answer between its colons.
    type("y\r");
    weekly::askLetter(tk, "Correct (Y/N/<F>orfeit?: :", " ", 27);
    EXPECT_EQ(row(23, 28, 26, 0), "Correct (Y/N/<F>orfeit?: :");
}

TEST_F(NightSteps, AbortAsksNoOrYes) {
    type("N");
    EXPECT_FALSE(weekly::askAbort(tk));
    type("Y");
    EXPECT_TRUE(weekly::askAbort(tk));
    EXPECT_TRUE(shown("Abort?"));
}

TEST_F(NightSteps, TheDateTextIsWrittenWithSignPositions) {
    EXPECT_EQ(weekly::dateText(3, 2, 1990), "March  2  1990");
    EXPECT_EQ(weekly::dateText(12, 25, 2026), "December  25  2026");
}

TEST_F(NightSteps, DateAndWeek) {
    League l = small(2, 1);
    l.weekNumber = 6;
    console.setToday({29, 2, 1992, 6});
    // A date of one's own, then week 0 and 100 (not weeks), then 7.
    type(std::string(1, '\x19'));  // Ctrl-Y blanks the field
    field("Feb 28 1992");
    field("0");
    field("99");
    const int windows = tk.windows.count;
    EXPECT_TRUE(weekly::enterDateAndWeek(tk, l, session));
    EXPECT_EQ(l.weekDateText, "Feb 28 1992");
    EXPECT_EQ(l.weekNumber, 99);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(tk.windows.count, windows);
    EXPECT_TRUE(shown("[ February 1992 ]"));
    EXPECT_TRUE(shown("Please enter the Week Number:  7"));

    // Esc in the date keeps today's text and the week; Esc in the week
    // keeps the date typed.
    esc();
    EXPECT_FALSE(weekly::enterDateAndWeek(tk, l, session));
    EXPECT_EQ(l.weekDateText, "February  29  1992");
    EXPECT_EQ(l.weekNumber, 99);
    enter();
    esc();
    EXPECT_FALSE(weekly::enterDateAndWeek(tk, l, session));
    EXPECT_EQ(l.weekNumber, 99);
    EXPECT_EQ(tk.windows.count, windows);
}

TEST_F(NightSteps, TheStartingLaneMustBeOdd) {
    const struct Case {
        int before;
        std::vector<std::string> typed;
        int lane, messages;
        int teams = 2;
    } cases[] = {
        {0, {""}, 1, 0},          {7, {""}, 7, 0},          {1, {"2", "0", "17"}, 17, 2},
        {1, {"-3", "3"}, 3, 1},   {1, {"abc", "5"}, 5, 1},  {1, {"4.4", "3"}, 3, 1},  {1, {"4.6"}, 5, 0},
        // The last pair ends at lane 99 at most: 97-98 for two teams, 63..98
        // for 36; far past it, no 16-bit lane is taken either.
        {1, {"99", "97"}, 97, 1}, {1, {"65", "63"}, 63, 1, 36}, {1, {"999999", "32767", "11"}, 11, 2},
    };
    for (const Case& c : cases) {
        League l = small(c.teams, 1);
        l.startingLane = static_cast<std::int16_t>(c.before);
        enter(2);  // date and week as offered
        for (const std::string& t : c.typed) {
            if (!t.empty()) type(std::string(1, '\x19'));
            field(t);
            if (&t != &c.typed.back()) type(" ");  // the message waits for a key
        }
        const std::size_t shownBefore = console.screensAtKeyWaits().size();
        weekly::enterStartingLane(tk, l, session);
        EXPECT_EQ(l.startingLane, c.lane);
        EXPECT_TRUE(session.dataChanged);
        EXPECT_EQ(console.keysLeft(), 0u);
        int messages = 0;
        const auto& screens = console.screensAtKeyWaits();
        for (std::size_t i = shownBefore; i < screens.size(); ++i)
            messages += tui::rowText(screens[i], 11).find("You must start on an odd numbered lane") != std::string::npos;
        EXPECT_EQ(messages, c.messages) << c.lane;
    }

    // A refused lane is not kept when the night is left there.
    League l = small(2, 1);
    l.startingLane = 7;
    enter(2);
    field("999999");
    type(" ");
    esc();
    EXPECT_FALSE(weekly::enterStartingLane(tk, l, session));
    EXPECT_EQ(l.startingLane, 7);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NightSteps, TenBowlersAndSubstitutesAtMost) {
    League l = small(2, 3);
    field("8");   // 3 + 8 > 10
    type(" ");    // the message
    enter();      // asked again: none
    sheetOfThrees(3);
    enter();
    sheetOfThrees(3);
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_TRUE(shown("Ten subs and bowlers only"));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(l.team(1).teamStats()[teamSlot::weekSeries], 1350);
}

TEST_F(NightSteps, AHundredAndFirstSubstituteIsRefused) {
    League l = small(2, 1);
    l.rules.substituteCount = 100;
    for (int s = 1; s <= 100; ++s) l.substitute(s).name = "Sub " + std::to_string(s);
    const Bowler last = l.substitute(100);
    field("1");
    enter();     // New Sub, the first in the grid
    type(" ");   // the message
    enter();     // the team again: no substitutes
    sheetOfThrees(1);
    enter();
    sheetOfThrees(1);
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Too many substitutes"));
    EXPECT_EQ(l.rules.substituteCount, 100);
    EXPECT_EQ(l.substitute(100), last);
    EXPECT_EQ(l.team(1).bowler(2).name, "");
}

TEST_F(NightSteps, UpFromGameOneReachesASkippedHandicap) {
    League l = small(2, 2);
    enter();  // no substitutes
    field("150");
    key(k::Up);  // back to game 1 ...
    key(k::Up);  // ... and to the handicap it skipped
    key(k::Up);  // nothing above line 1: the error tone
    type(std::string(1, '\x19'));
    field("30");
    for (const char* s : {"151", "152", "153", "160", "160", "160"}) field(s);
    field("Y");
    enter();
    sheetOfThrees(2);
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(beeps(), 1);
    const Slots& b1 = l.team(1).bowler(1).stats;
    EXPECT_EQ(b1[slot::weekHandicap], 30);
    EXPECT_EQ(b1[slot::gameScore1], 151);
    EXPECT_EQ(b1[slot::gameScore1 + 2], 153);
    EXPECT_EQ(l.team(1).teamStats()[teamSlot::gameHandicap1], 30 + 45);
    EXPECT_EQ(l.team(2).teamStats()[teamSlot::gameHandicap1], 45 + 45);
}

TEST_F(NightSteps, MakeupModeKeepsTheWeeksScoresAndShowsTheLaterSheets) {
    League l = small(2, 2);
    session.makeupMode = true;
    l.weekNumber = 3;
    for (int t = 1; t <= 2; ++t) {
        for (int b = 1; b <= 2; ++b) {
            Slots& s = l.team(t).bowler(b).stats;
            if (t == 2 && b == 2) continue;  // absent from the stored week
            s[slot::gameScore1] = 140;
            s[slot::gameScore1 + 1] = 150;
            s[slot::gameScore1 + 2] = 160;
            s[slot::weekSeries] = 450;
        }
        l.team(t).teamStats()[teamSlot::weekSeries] = t == 1 ? 900 : 450;
    }
    enter(3);  // date, week 4, lane 1
    field("2");  // no schedule file: the lanes typed
    field("1");
    enter();     // the pairs
    // Team 2 first: one bowler without scores, so one sub is offered.
    type(std::string(1, '\x19'));
    field("0");
    for (int i = 0; i < 6; ++i) enter();  // the first team's sheet is edited: the stored scores as offered
    field("Y");
    enter();     // team 1: no substitutes
    field("Y");  // its sheet only shown, then accepted as stored
    EXPECT_EQ(weekly::runLeagueNight(tk, l, session), weekly::NightEnd::Completed);
    EXPECT_EQ(console.keysLeft(), 0u);
    // The sub count offered for team 2: its one bowler without scores.
    EXPECT_TRUE(shownAt(10, 55, " 1"));
    EXPECT_EQ(l.team(1).teamStats()[teamSlot::weekSeries], 900);
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::totalPins], 1350 + 450);
    EXPECT_EQ(l.team(2).teamStats()[teamSlot::weekSeries], 450);
    EXPECT_TRUE(session.leaguePresent);
    EXPECT_EQ(beeps(), 0);  // no key went into a field it was not meant for
}

TEST_F(NightSteps, ALineupAnsweredNIsPickedAgain) {
    namespace keys = kegl::testing::keys;
    League l = small(2, 3);
    script({keys::Enter, keys::Enter, keys::Enter});  // as listed
    field("N");
    // Again: B3 first, then Esc (the others are absent).
    script({keys::Down, keys::Down, keys::Enter, keys::Esc});
    field("Y");
    EXPECT_EQ(weekly::enterLineup(tk, l, 1, 1, 3, 26), 1);
    EXPECT_EQ(tk.currentHelpTopic, 26);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(l.lineups[1][1], 3);
    // The lineup to confirm, without its check marks.
    EXPECT_TRUE(shownAt(9, 30, " T1 B3"));
    EXPECT_FALSE(shown("After this lineup, the games won / lost"));
}

TEST_F(NightSteps, LanesOfAnOddNumberOfTeams) {
    League l = small(3, 1);
    l.laneTable = {};
    l.laneTable[4] = 9;  // left from a larger league
    for (const char* t : {"3", "1", "2"}) field(t);
    field("Y");
    const int windows = tk.windows.count;
    EXPECT_TRUE(weekly::enterLaneAssignments(tk, l, session, false));
    EXPECT_EQ(tk.windows.count, windows);
    EXPECT_EQ(l.laneTable[1], 3);
    EXPECT_EQ(l.laneTable[2], 1);
    EXPECT_EQ(l.laneTable[3], 2);
    EXPECT_EQ(l.laneTable[4], 0);
    // Every team is listed, the third beside the first.
    EXPECT_TRUE(shownAt(2, 40, " 3...Team 3"));
    EXPECT_TRUE(shownAt(3, 12, " 2...Team 2"));
    // The pairs: Team 3 against Team 1, Team 2 without an opponent.
    EXPECT_TRUE(shownAt(2, 12, "Team 3"));
    EXPECT_TRUE(shownAt(2, 40, "Team 1"));
    EXPECT_TRUE(shownAt(3, 12, "Team 2"));

    // Esc while typing: both windows go, the night stops.
    field("2");
    esc();
    EXPECT_FALSE(weekly::enterLaneAssignments(tk, l, session, false));
    EXPECT_EQ(tk.windows.count, windows);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NightSteps, UnsavedDataIsAskedAboutFirst) {
    League l = small(2, 1);
    session.dataChanged = true;
    l.team(1).bowler(1).stats[slot::gameScore1] = 190;
    type("N");
    EXPECT_EQ(weekly::runLeagueNight(tk, l, session), weekly::NightEnd::Stopped);
    EXPECT_TRUE(shown("Data has not been saved, Continue anyway?"));
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::gameScore1], 190) << "No: nothing happens";

    // Yes, then Esc at the date: the night stops and leaves the league as
    // it found it, last week's scores, week number and unsaved mark
    // included; in makeup mode too.
    type("Y");
    esc();
    EXPECT_EQ(weekly::runLeagueNight(tk, l, session), weekly::NightEnd::Stopped);
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::gameScore1], 190);
    EXPECT_EQ(l.weekNumber, 0);
    EXPECT_TRUE(session.dataChanged);
    EXPECT_FALSE(session.night) << "no night left under way";
    session.dataChanged = false;
    session.makeupMode = true;
    esc();
    weekly::runLeagueNight(tk, l, session);
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::gameScore1], 190);
    EXPECT_FALSE(session.dataChanged);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NightSteps, RestartingATeamForgetsItsNewSubstitutes) {
    League l = small(3, 1);
    // Team 1: Esc at the new sub's name starts the team again.
    field("1");
    esc();
    // Then a new sub, the sheet, and PgUp: the sub is forgotten.
    field("1");
    field("ann");
    field("150");
    key(k::PgUp);
    enter();  // no substitutes after all
    sheetOfThrees(1);
    // Team 2 takes the first new number; team 3 cannot pick that sub, as
    // the chooser lists the substitutes of before the night: a new one.
    field("1");
    field("bo");
    field("30");
    for (const char* s : {"150", "150", "150", "120", "120", "120"}) field(s);
    field("Y");
    field("1");
    field("bo");
    field("30");
    for (const char* s : {"150", "150", "150", "110", "110", "110"}) field(s);
    field("Y");
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(l.rules.substituteCount, 2);
    EXPECT_EQ(l.substitute(1).name, "Bo");
    EXPECT_EQ(l.substitute(1).stats[slot::totalPins], 360);
    EXPECT_EQ(l.substitute(2).name, "Bo");
    EXPECT_EQ(l.substitute(2).stats[slot::totalPins], 330);
    EXPECT_EQ(l.team(1).teamStats()[teamSlot::weekSeries], 450);
}

TEST_F(NightSteps, AHandicapTypedStaysWhenUpLeavesTheLineAndComesBack) {
    League l = small(2, 2);
    Slots& b2 = l.team(1).bowler(2).stats;
    b2 = Slots{};  // no average: the handicap is asked
    b2[slot::newHandicap] = 5;
    enter();
    for (const char* s : {"150", "150", "150"}) field(s);
    type(std::string(1, '\x19'));
    field("33");   // B2's handicap
    key(k::Up);    // game 1 back to the handicap
    key(k::Up);    // and up to B1's game 3
    enter();       // down again: B2's handicap, still 33
    enter();
    for (const char* s : {"140", "140", "140"}) field(s);
    field("Y");
    enter();
    sheetOfThrees(2);
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(l.team(1).teamStats()[teamSlot::gameHandicap1], 45 + 33);
}

TEST_F(NightSteps, FAtTheMatchPointQuestionIsAForfeit) {
    League l = small(2, 1);
    l.rules.matchPoint = "Y";
    for (int t = 1; t <= 2; ++t) {
        enter();  // no substitutes
        enter();  // the one bowler placed
        enter();  // "Is this correct (Y/N)?" Y
        for (int g = 0; g < 3; ++g) field("150");
        field(t == 1 ? "F" : "Y");
    }
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown("Is this correct (Y/N)? : :"));
    EXPECT_EQ(l.team(1).teamStats()[teamSlot::weekSeries], 0);
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::totalPins], 1350 + 450);
    EXPECT_EQ(l.team(2).teamStats()[teamSlot::weekSeries], 450);
}

TEST_F(NightSteps, AHandicapTypedStaysWhateverKeyLeavesTheLine) {
    namespace keys = kegl::testing::keys;
    using Keys = std::vector<platform::Key>;
    const Keys b1 = {"150\r", "150\r", "150\r"};
    const struct Case {
        const char* how;
        Keys line2;  // B2: no average, so its handicap (48 from last night) is asked first
    } cases[] = {
        // Esc before the line is finished: the display pass totals it.
        {"Esc", {"40\r", "140\r", "140\r", keys::Esc, "Y\r"}},
        // PgUp: the team again, every field offered as it was left.
        {"PgUp", {"40\r", "140\r", "140\r", keys::PgUp, "\r", "\r", "\r", "\r", "\r", "\r", "\r", "140\r", "Y\r"}},
        // An absent bowler's line (no series of its own), then "N".
        {"N", {"40\r", "-140\r", "-140\r", "-140\r", "N\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "Y\r"}},
    };
    for (const Case& c : cases) {
        League l = small(2, 2);
        Slots& b2 = l.team(1).bowler(2).stats;
        b2 = Slots{};
        b2[slot::newHandicap] = 48;
        b2[slot::weekHandicap] = 48;
        enter();  // no substitutes
        script(b1);
        script(c.line2);
        enter();
        sheetOfThrees(2);
        EXPECT_TRUE(weekly::enterScores(tk, l, session)) << c.how;
        EXPECT_EQ(console.keysLeft(), 0u) << c.how;
        EXPECT_EQ(b2[slot::weekHandicap], 40) << c.how;
        EXPECT_EQ(l.team(1).teamStats()[teamSlot::gameHandicap1], 45 + 40) << c.how;
    }
}

TEST_F(NightSteps, ASheetFieldTakesOnlyItsCharactersAndLeavesARefusedValueBehind) {
    namespace keys = kegl::testing::keys;
    using Keys = std::vector<platform::Key>;
    const struct Case {
        const char* how;
        Keys typed;
        float game1, game2, handicap2;
        int beeps;
    } cases[] = {
        // B1's game 2 held 123 before the night's typing; each refusal
        // sounds the error tone, and the field is asked again with what it
        // held, which Esc, Up and PgUp then leave as it was.
        {"Esc from 9999", {"150\r", "9999\r", keys::Esc, "Y\r"}, 150, 123, 0, 1},
        {"Up from --5", {"150\r", "--5\r", keys::Up, "151\r", "\r", "150\r", "40\r", "140\r", "140\r", "140\r", "Y\r"},
         151, 123, 40, 1},
        {"PgUp from 5-", {"150\r", "5-", keys::PgUp, "\r", "\r", "\r", "150\r", "40\r", "140\r", "140\r", "140\r",
                          "Y\r"}, 150, 123, 40, 1},
        // A handicap typed, then 9999 over it: Esc keeps the 40.
        {"Esc from a handicap of 9999", {"150\r", "\r", "150\r", "40\r", "140\r", keys::Up, "9999\r", keys::Esc, "Y\r"},
         150, 123, 40, 1},
        // Letters never reach a game or a handicap field: each is refused
        // with the tone as it is typed.
        {"letters in the games", {"1O5\r", "abc\r", keys::Esc, "Y\r"}, 15, 123, 0, 4},
        {"letters in a handicap", {"150\r", "\r", "150\r", "4x0\r", "140\r", keys::Esc, "Y\r"}, 150, 123, 40, 1},
    };
    for (const Case& c : cases) {
        League l = small(2, 2);
        l.team(1).bowler(1).stats[slot::gameScore1 + 1] = 123;
        Slots& b2 = l.team(1).bowler(2).stats;
        b2 = Slots{};
        b2[slot::newHandicap] = 48;
        console.clearSounds();
        enter();  // no substitutes
        script(c.typed);
        enter();
        sheetOfThrees(2);
        EXPECT_TRUE(weekly::enterScores(tk, l, session)) << c.how;
        EXPECT_EQ(console.keysLeft(), 0u) << c.how;
        const Slots& b1 = l.team(1).bowler(1).stats;
        EXPECT_EQ(b1[slot::gameScore1], c.game1) << c.how;
        EXPECT_EQ(b1[slot::gameScore1 + 1], c.game2) << c.how;
        EXPECT_EQ(b2[slot::weekHandicap], c.handicap2) << c.how;
        EXPECT_EQ(beeps(), c.beeps) << c.how;
    }
}

TEST_F(NightSteps, ARefusedGameIsNotLeftOnTheScreen) {
    League l = small(2, 1);
    enter();  // no substitutes
    field("9-9");
    sheetOfThrees(1);
    enter();
    sheetOfThrees(1);
    const std::size_t since = mark();
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::gameScore1], 150);
    // Typed, "9-9" shows as the field is edited; refused, the field is
    // asked again with the game it held.
    const auto& screens = console.screensAtKeyWaits();
    std::size_t typed = since;
    while (typed < screens.size() && row(6, 36, 4, static_cast<int>(typed)) != "9-9 ") ++typed;
    ASSERT_LT(typed + 1, screens.size());
    EXPECT_EQ(row(6, 36, 4, static_cast<int>(typed + 1)), "   0");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(NightSteps, ANewSubstitutesSexIsOneOrTwoAndItsAverageANumber) {
    League l = small(2, 1);
    l.rules.mixedLeague = "Y";
    l.rules.gamesToKeepAverage = 9;
    field("1");
    field("ann");
    // The sex: a long number, a pasted line and an empty answer are refused.
    field("999999");
    field("1.234568E+09");
    type(std::string(1, '\x19'));
    enter();
    field("2");
    enter();        // keep the average, as offered
    field("5-");    // refused, as a number field refuses it
    field("150");
    sheetOfThrees(2);
    enter();
    sheetOfThrees(1);
    EXPECT_TRUE(weekly::enterScores(tk, l, session));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(beeps(), 4);
    const Slots& ann = l.substitute(1).stats;
    EXPECT_EQ(l.substitute(1).name, "Ann");
    EXPECT_EQ(ann[slot::sex], 2);
    EXPECT_EQ(ann[slot::average], 150);
    EXPECT_EQ(ann[slot::newHandicap], 45);
}
