/*
 * Exercises adding, deleting, swapping and counting substitutes through the real screens, with a
 * scripted keyboard. A test first queues the keys on the headless console, then calls the setup
 * function, which consumes them as it asks its questions. What remains is checked afterwards: the
 * league's records and counts, the session's flags, the function's return value and the screens
 * recorded on the way. The keys must therefore be queued in the exact order of the questions,
 * including the one that dismisses each message. Where a test checks that no keys are left and no
 * windows are open, it proves that the dialogue ended where expected.
 */
#include "league/session.h"
#include "setup/substitutes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "tui/screen.h"

using namespace kegl;
namespace k = platform::key;
namespace slot = league::slot;
using league::Next;

namespace {

// GoogleTest builds a new fixture for each test, so the league and session start afresh there, but
// within one test they carry over from call to call, and several tests rely on that.
struct SubstituteTest : kegl::testing::HeadlessTest {
    league::League l;
    league::Session session;

    // Five substitutes "Sub A".."Sub E" and two teams of three, every
    // record with figures of its own.
    SubstituteTest() {
        l.rules.teamCount = 2;
        l.rules.bowlersPerTeam = 3;
        l.rules.substituteCount = 5;
        for (int s = 1; s <= 5; ++s) {
            l.substitute(s).name = std::string("Sub ") + static_cast<char>('A' + s - 1);
            // Substitute s holds s * 100 + i in slot i, so substitute 2 has 200, 201, 202 and so
            // on. A record that ends up in the wrong place is then recognised by its figures as
            // well as its name.
            for (int i = 0; i < league::kSlots; ++i)
                l.substitute(s).stats[static_cast<std::size_t>(i)] = s * 100.0f + i;
        }
        for (int t = 1; t <= 2; ++t) {
            l.team(t).name() = "Team " + std::to_string(t);
            for (int b = 1; b <= 3; ++b) {
                league::Bowler& bw = l.team(t).bowler(b);
                bw.name = "Bowler " + std::to_string(t) + std::to_string(b);
                // Bowlers get negative figures, substitutes positive ones: bowler 3 of team 2
                // starts at -23, then -24. A figure left behind by a swap shows by its sign.
                for (int i = 0; i < league::kSlots; ++i) bw.stats[static_cast<std::size_t>(i)] = -(t * 10.0f + b) - i;
            }
        }
    }

    void anyKey() { type(" "); }
    // The warning, then the add-or-delete question answered.
    void toTheQuestion(const char* answer) {
        // The answer is one key without Enter. An Enter queued here would go to whatever is asked
        // next.
        anyKey();
        type(answer);
    }
};

}  // namespace

TEST_F(SubstituteTest, DeletingMovesTheLastSubstituteIntoThePlace) {
    // Copies, not references: the deletion overwrites place 2, and the checks below need both
    // records as they were.
    const league::Bowler second = l.substitute(2), fifth = l.substitute(5);
    // The week's lines of substitutes who bowled for both teams move with
    // them; the removed one's go.
    l.substituteLines = {{.team = 1, .substitute = 2}, {.team = 2, .substitute = 2},
                         {.team = 1, .substitute = 5}, {.team = 2, .substitute = 5}};
    toTheQuestion("N");
    // The grid opens on entry 1, so one step right reaches 2.
    key(k::Right);  // substitute 2 in the grid
    enter();
    anyKey();  // "Removing Sub B"
    EXPECT_EQ(setup::addOrDeleteSubstitute(tk, l, session), Next::ReturnToLoop);
    EXPECT_EQ(l.rules.substituteCount, 4);
    EXPECT_EQ(l.substitute(2), fifth);
    EXPECT_EQ(l.substitute(5), second);  // past the end: neither shown nor saved
    // The lines of substitute 5 must be renumbered to 2 along with the record. Left at 5, they
    // would point past the new count of 4.
    EXPECT_EQ(l.substituteLines, (std::vector<league::SubstituteLine>{{.team = 1, .substitute = 2},
                                                                      {.team = 2, .substitute = 2}}));
    EXPECT_TRUE(shown("Warning Deleted subs will not show up in final average sheet"));
    EXPECT_TRUE(shown("Yes to Add Sub, No to Delete Sub and ESC to Abort."));
    EXPECT_TRUE(shown("Removing Sub B"));
    EXPECT_TRUE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);
}

// With the last place chosen there is nothing to move into it: the count drops from 5 to 4 and
// every record stays where it was, the removed one included.
TEST_F(SubstituteTest, DeletingTheLastOnlyLowersTheCount) {
    const league::League before = l;
    toTheQuestion("N");
    key(k::Down);  // entry 5 starts the grid's second line
    enter();
    anyKey();
    setup::addOrDeleteSubstitute(tk, l, session);
    EXPECT_EQ(l.rules.substituteCount, 4);
    EXPECT_EQ(l.substitutes, before.substitutes);
    EXPECT_TRUE(shown("Removing Sub E"));
}

// The two ways out return different values: Esc at the question rebuilds the menu, Esc in the grid
// goes back to the top of the loop. Neither may mark the data as changed.
TEST_F(SubstituteTest, LeavingTheQuestionOrTheGrid) {
    const league::League before = l;
    anyKey();
    esc();
    EXPECT_EQ(setup::addOrDeleteSubstitute(tk, l, session), Next::RebuildMenu);
    toTheQuestion("N");
    esc();
    EXPECT_EQ(setup::addOrDeleteSubstitute(tk, l, session), Next::LoopTop);
    EXPECT_EQ(l.substitutes, before.substitutes);
    EXPECT_EQ(l.rules.substituteCount, 5);
    EXPECT_FALSE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);
}

// An entry counts only once it has a name. "new guy" is stored capitalised and raises the count
// from 5 to 6; an empty name or an immediate Esc leaves it at 5.
TEST_F(SubstituteTest, AddingASubstitute) {
    const struct {
        const char* name;  // typed into the new form's name; nullptr: Esc there
        int count;
        const char* stored;
    } cases[] = {{"new guy", 6, "New Guy"}, {"", 5, ""}, {nullptr, 5, ""}};
    for (const auto& c : cases) {
        // A new console drops the keys and screens of the case before, so that a screen found
        // below belongs to this case.
        console = platform::HeadlessConsole{};
        l.rules.substituteCount = 5;
        // The first case stores a name in place 6, which would otherwise still be there for the
        // next two.
        l.substitute(6) = league::Bowler{};
        toTheQuestion("Y");
        if (c.name) {
            type(c.name);
            enter();
        }
        esc();
        EXPECT_EQ(setup::addOrDeleteSubstitute(tk, l, session), Next::RebuildMenu);
        EXPECT_EQ(l.rules.substituteCount, c.count) << c.stored;
        // The current substitute follows the count: 6 after a successful entry, back to 5 when the
        // new one is given up.
        EXPECT_EQ(session.currentSubstitute, c.count) << c.stored;
        EXPECT_EQ(l.substitute(6).name, c.stored);
        EXPECT_TRUE(shown("[ Sub Number  6 ]"));  // the new entry's form, without the grid
        EXPECT_FALSE(session.midSeasonStart);
        EXPECT_EQ(tk.windows.count, 0);
    }
}

// Deleting Sub B leaves its record in place 5, just past the count of 4, and the next addition
// takes that same place. Unless the place is cleared first, Nell would start with Sub B's 200, 201
// and so on.
TEST_F(SubstituteTest, ANewSubstituteStartsWithoutTheFiguresOfADeletedOne) {
    toTheQuestion("N");
    key(k::Right);
    enter();
    anyKey();
    setup::addOrDeleteSubstitute(tk, l, session);  // Sub B now sits in place 5, past the end
    toTheQuestion("Y");
    type("Nell");
    enter();
    esc();
    setup::addOrDeleteSubstitute(tk, l, session);
    EXPECT_EQ(l.rules.substituteCount, 5);
    EXPECT_EQ(l.substitute(5).name, "Nell");
    EXPECT_EQ(l.substitute(5).stats, league::Slots{});
}

// Only the count is raised to 100, which is enough for the limit to apply. The one key after "Y"
// dismisses the message, and no form opens.
TEST_F(SubstituteTest, TheHundredAndFirstSubstituteIsRefused) {
    l.rules.substituteCount = 100;
    toTheQuestion("Y");
    anyKey();
    EXPECT_EQ(setup::addOrDeleteSubstitute(tk, l, session), Next::LoopTop);
    EXPECT_TRUE(shown("A maximum of 100 subs are allowed in this program"));
    EXPECT_EQ(l.rules.substituteCount, 100);
    EXPECT_FALSE(session.midSeasonStart);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(SubstituteTest, SwappingExchangesNamesAndEveryFigure) {
    // Copied before the call, since the swap overwrites both places.
    const league::Bowler sub = l.substitute(2), bowler = l.team(2).bowler(3);
    anyKey();  // "[ Choose Sub, Team and Bowler ]"
    key(k::Right);
    enter();  // substitute 2
    key(k::Down);
    enter();  // team 2
    key(k::Down);
    key(k::Down);
    enter();  // its bowler 3
    enter();  // "Y" is offered
    anyKey();
    EXPECT_EQ(setup::swapSubstitute(tk, l, session), Next::LoopTop);
    EXPECT_EQ(l.team(2).bowler(3), sub);
    EXPECT_EQ(l.substitute(2), bowler);
    EXPECT_TRUE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.currentHelpTopic, 12);

    // One screen is kept for each key wait, counted from 0. Ten keys are queued above, so index 8
    // is the screen waiting for the Enter on "Y" and index 9 the one waiting for the last key. A
    // key added to the script shifts these indexes.
    const auto& waits = console.screensAtKeyWaits();
    EXPECT_NE(tui::rowText(waits.at(0), 13).find("[ Choose Sub, Team and Bowler ]"), std::string::npos);
    // The question: both names, the answer between the title's colons.
    const platform::ScreenImage& ask = waits.at(8);
    EXPECT_EQ(tui::rowText(ask, 18, 26, 29), "[ Swap these Two (Y/N)? :Y: ]");
    EXPECT_EQ(ask.cursor.row, 18);
    // The text starts in column 26 and the offered Y is its 26th character, which puts the cursor
    // on column 51.
    EXPECT_EQ(ask.cursor.col, 51);
    EXPECT_NE(tui::rowText(ask, 16).find("Bowler 23"), std::string::npos);
    EXPECT_NE(tui::rowText(ask, 17).find("Sub B"), std::string::npos);
    // Afterwards the new team bowler above, the new substitute below.
    const platform::ScreenImage& done = waits.at(9);
    EXPECT_NE(tui::rowText(done, 18).find("[ Sub and bowler Swaped ]"), std::string::npos);
    EXPECT_NE(tui::rowText(done, 16).find("Sub B"), std::string::npos);
    EXPECT_NE(tui::rowText(done, 17).find("Bowler 23"), std::string::npos);
}

// Only "Y" swaps; a lower-case "n" or a stray letter counts as no. The three Enters accept the
// first substitute, team and bowler offered.
TEST_F(SubstituteTest, AnythingButYesSwapsNothing) {
    for (const char* answer : {"N", "x", "n", static_cast<const char*>(nullptr)}) {
        console = platform::HeadlessConsole{};
        // Taken anew in each round, so a change is blamed on the answer that caused it.
        const league::League before = l;
        anyKey();
        enter();
        enter();
        enter();
        if (answer) {
            // Unlike the add-or-delete question, this one is a field and needs Enter after the
            // letter.
            type(answer);
            enter();
        } else {
            esc();  // the offered "Y" comes back, but Esc means no
        }
        setup::swapSubstitute(tk, l, session);
        const std::string name = answer ? answer : "Esc";
        EXPECT_EQ(l.teams, before.teams) << name;
        EXPECT_EQ(l.substitutes, before.substitutes) << name;
        EXPECT_FALSE(session.dataChanged) << name;
        EXPECT_EQ(tk.windows.count, 0);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

// The records are still filled in; the count alone decides that there is nobody to swap. One key
// dismisses the message.
TEST_F(SubstituteTest, NoSubstitutesToSwap) {
    l.rules.substituteCount = 0;
    anyKey();
    setup::swapSubstitute(tk, l, session);
    EXPECT_TRUE(shown("No Subs to swap"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(SubstituteTest, TheMidSeasonCountOfSubstitutes) {
    // Without a mid-season start nothing is asked.
    setup::askSubstituteCount(tk, l, session);
    EXPECT_EQ(console.presentCount(), 0);

    session.midSeasonStart = true;
    l.rules.substituteCount = 0;
    // 150 is over the limit of 100, so the message takes one key and the count is asked again,
    // where 3 is accepted.
    type("150");
    enter();
    anyKey();  // the limit's message; the count is asked again
    type("3");
    enter();
    type("ann");
    enter();
    esc();  // in the first form: substitutes 2 and 3 are not asked
    // Esc in the first form ends the round with false, yet the count of 3 stands and the name
    // already entered is kept. Substitute 2 still has the fixture's name because its form never
    // opened.
    EXPECT_FALSE(setup::askSubstituteCount(tk, l, session));
    EXPECT_TRUE(shown("A maximum of 100 subs are allowed in this program"));
    EXPECT_TRUE(shown("Enter Number of Subs 1 - 100"));
    EXPECT_TRUE(shown("[ Sub Number  1 ]"));
    EXPECT_EQ(l.rules.substituteCount, 3);
    EXPECT_EQ(l.substitute(1).name, "Ann");
    EXPECT_EQ(l.substitute(2).name, "Sub B");
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(tk.windows.count, 0);

    // Going through every form to its end visits each substitute in turn.
    console = platform::HeadlessConsole{};
    // Set apart from the typed 2, so that the count checked below can only come from the answer.
    // The mid-season flag is still set from the first half.
    l.rules.substituteCount = 5;
    type("2");
    enter();
    // Two forms of eight fields take 16 Enters. One field more or less would leave the script out
    // of step, and the check for leftover keys is there to notice it.
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 8; ++f) enter();
    setup::askSubstituteCount(tk, l, session);
    EXPECT_EQ(l.rules.substituteCount, 2);
    EXPECT_EQ(session.currentSubstitute, 2);
    EXPECT_EQ(console.keysLeft(), 0u);
}
