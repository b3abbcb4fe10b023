/*
 * Checks how the cursor moves over a score sheet and which typed fields are accepted, mostly as
 * tables of cases run through a loop. The movement tests build a SheetShape with shape() and
 * compare the SheetStep, an event with a position, that startSheet and stepSheet return. A
 * position is {line, field}, where field 0 is the handicap and 1 upward are the games. The field
 * tests hand typed text to the read functions together with a preset variable, so that both the
 * verdict and the stored value can be checked.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "weekly/sheetmove.h"

using namespace kegl;
using namespace kegl::weekly;
namespace k = kegl::platform::key;

namespace {

// Three lines; line 2's bowler has an average.
SheetShape shape(int games, bool scratch, int lines = 3) {
    SheetShape s;
    s.lines = lines;
    s.games = games;
    s.scratch = scratch;
    s.hasAverage = {false, false, true, false};
    s.hasAverage.resize(static_cast<std::size_t>(lines) + 1, false);
    return s;
}

constexpr SheetEvent Move = SheetEvent::Move, Tone = SheetEvent::ErrorTone, Restart = SheetEvent::Restart,
                     Total = SheetEvent::Total, Done = SheetEvent::Done;

}  // namespace

TEST(SheetMove, KeysAcrossTheFields) {
    const struct Case {
        const char* what;
        SheetShape s;
        SheetPos at;
        int key;
        // The whole step is compared, position included: in these cases an event other than Move
        // hands back the position it was given.
        SheetStep want;
    } cases[] = {
        {"Enter: next game", shape(3, false), {1, 1}, 0, {Move, {1, 2}}},
        {"Down goes on like Enter", shape(3, false), {1, 0}, k::Down, {Move, {1, 1}}},
        {"PgDn goes on too", shape(3, false), {1, 2}, k::PgDn, {Move, {1, 3}}},
        {"last game: next line's handicap skipped for a bowler with an average", shape(3, false), {1, 3}, 0,
         {Move, {2, 1}}},
        {"...asked for one without", shape(3, false), {2, 3}, 0, {Move, {3, 0}}},
        {"game 3 is the last in a three-game league", shape(3, false), {3, 3}, 0, {Done, {3, 3}}},
        {"game 4 in a four-game league", shape(4, false), {3, 3}, 0, {Move, {3, 4}}},
        {"four games: line ends after game 4", shape(4, false), {3, 4}, 0, {Done, {3, 4}}},
        {"scratch: no handicap on the next line", shape(3, true), {2, 3}, 0, {Move, {3, 1}}},
        {"Up: previous game", shape(3, false), {2, 3}, k::Up, {Move, {2, 2}}},
        {"Up from game 1 reaches a skipped handicap", shape(3, false), {2, 1}, k::Up, {Move, {2, 0}}},
        {"Up from the handicap: previous line's game 3", shape(3, false), {3, 0}, k::Up, {Move, {2, 3}}},
        {"...game 4 in a four-game league", shape(4, false), {3, 0}, k::Up, {Move, {2, 4}}},
        {"scratch: Up from game 1 to the previous line", shape(4, true), {2, 1}, k::Up, {Move, {1, 4}}},
        {"Up on line 1's handicap", shape(3, false), {1, 0}, k::Up, {Tone, {1, 0}}},
        {"Up on line 1's game 1 in a scratch league", shape(3, true), {1, 1}, k::Up, {Tone, {1, 1}}},
        {"Up on line 1's game 1 goes to its handicap", shape(3, false), {1, 1}, k::Up, {Move, {1, 0}}},
        {"PgUp restarts the team", shape(3, false), {2, 2}, k::PgUp, {Restart, {2, 2}}},
        {"Esc totals", shape(3, false), {3, 1}, k::Esc, {Total, {3, 1}}},
        {"one line", shape(3, false, 1), {1, 3}, 0, {Done, {1, 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(stepSheet(c.s, c.at, c.key), c.want) << c.what;
}

TEST(SheetMove, WhereASheetStarts) {
    EXPECT_EQ(startSheet(shape(3, false)), (SheetStep{Move, {1, 0}}));
    EXPECT_EQ(startSheet(shape(3, true)), (SheetStep{Move, {1, 1}}));
    SheetShape s = shape(3, false);
    s.hasAverage[1] = true;
    EXPECT_EQ(startSheet(s), (SheetStep{Move, {1, 1}}));
    // Without lines there is no field to start on, so just the event is checked and the position
    // is left open.
    EXPECT_EQ(startSheet(shape(3, false, 0)).event, Done);
}

TEST(SheetMove, AWalkForwardVisitsEveryFieldOnce) {
    SheetShape s = shape(4, false, 3);
    std::vector<SheetPos> seen;
    SheetStep st = startSheet(s);
    // Each Move feeds its own position back in as the next starting point. The loop ends at the
    // first other event, so steps that went in a circle would hang here rather than fail.
    while (st.event == Move) {
        seen.push_back(st.next);
        st = stepSheet(s, st.next, 0);
    }
    const std::vector<SheetPos> want = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                        {2, 3}, {2, 4}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(st.event, Done);
}

TEST(SheetFields, GameScoresAsTyped) {
    const struct Case {
        const char* typed;
        bool ok;
        float value;
    } cases[] = {
        {"150", true, 150},  {" 150", true, 150}, {"-150", true, -150}, {"0", true, 0},     {"", true, 0},
        {"    ", true, 0},   {"-", true, 0},      {"-0", true, 0},      {"300", true, 300}, {"-300", true, -300},
        {"301", false, 0},   {"-301", false, 0},  {"--5", false, 0},    {"5-", false, 0},   {"1-5", false, 0},
        {"9999", false, 0},  {"12a", false, 0},
    };
    for (const Case& c : cases) {
        // 12345 lies beyond the limit of 300, so no accepted score can equal it and a store on
        // refusal shows up.
        float v = 12345;
        EXPECT_EQ(readGameScore(c.typed, 300, v), c.ok) << '"' << c.typed << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.typed << '"';
        } else {
            EXPECT_EQ(v, 12345) << "a refused field stores nothing: " << c.typed;
        }
    }
}

TEST(SheetFields, Handicaps) {
    const struct Case {
        const char* typed;
        int minimum;
        bool ok;
        float value;
    } cases[] = {
        {"45", 0, true, 45}, {"", 0, true, 0},     {"0", 5, false, 0},   {"5", 5, true, 5},
        {"300", 0, true, 300}, {"301", 0, false, 0}, {"-5", -10, false, 0}, {"4 5", 0, false, 0},
    };
    for (const Case& c : cases) {
        // The preset -1 proves that an accepted 0, as for an empty field, was really stored. The
        // case "-5" with minimum -10 shows that a negative handicap is refused even when the
        // minimum would let it through.
        float v = -1;
        EXPECT_EQ(readHandicap(c.typed, 300, c.minimum, v), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.typed;
        }
    }
}

TEST(SheetFields, ANewSubstitutesSexAndAverage) {
    const struct Case {
        const char* typed;
        bool ok;
        float value;
    } sexes[] = {
        {"1", true, 1},      {" 2  ", true, 2},           {"", false, 0},   {"0", false, 0}, {"3", false, 0},
        {"12", false, 0},    {"999999", false, 0},        {"1.0", false, 0}, {"-1", false, 0},
        {"2-", false, 0},    {"1.234568E+09", false, 0},
    },
      averages[] = {
        {"150", true, 150},  {" 150 ", true, 150}, {"", true, 0},     {"0", true, 0},   {"300", true, 300},
        {"152.5", true, 152.5f}, {"301", false, 0}, {"5-", false, 0},  {"-5", false, 0}, {"+5", false, 0},
        {"1.2.3", false, 0}, {".", false, 0},      {"1E2", false, 0}, {"1 5", false, 0},
    };
    for (const Case& c : sexes) {
        // 7 is neither of the accepted values 1 and 2, so a refused field that wrote to v would be
        // noticed.
        float v = 7;
        EXPECT_EQ(readSex(c.typed, v), c.ok) << '"' << c.typed << '"';
        EXPECT_EQ(v, c.ok ? c.value : 7) << '"' << c.typed << '"';
    }
    for (const Case& c : averages) {
        // Unlike the sex, an empty average is accepted, as 0. 152.5 has an exact binary form, so
        // comparing the floats for equality works.
        float v = 7;
        EXPECT_EQ(readAverage(c.typed, 300, v), c.ok) << '"' << c.typed << '"';
        EXPECT_EQ(v, c.ok ? c.value : 7) << '"' << c.typed << '"';
    }
}
