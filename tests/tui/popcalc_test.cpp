/*
 * The calculator is tested in three layers: the 16-place number format, the key steps as plain
 * state changes without a screen, and the whole calculator run by scripted keys on a headless
 * console. The console keeps a picture of the screen at each wait for a key, and most screen
 * checks read those pictures, because closing the calculator puts the old screen back. Figures and
 * tape live in tk.calc and outlast a call, so several tests run the calculator more than once and
 * depend on what the earlier run left. A script ends with a key that ends the calculator.
 */
#include "tui/popcalc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "tui/helpfile.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::HeadlessConsole;
using kegl::platform::Key;
using kegl::platform::ScreenImage;
namespace k = kegl::platform::key;

namespace {

using namespace kegl::testing::keys;

// The calculator of the hook stands at row 20, column 4: its tape runs over
// columns 6..27, numbers at 8..23, labels at 25; the display is row 22,
// columns 9..24.
constexpr int kDisplayRow = 22, kDisplayCol = 9, kTapeCol = 6;

std::string tapeLine(const std::string& number, char label) {
    // The parts add up to the 22 columns of the tape: edge, blank, 16 places, blank, label, blank,
    // edge. The blank right after \xB3 also ends the hex escape, which would otherwise swallow a
    // following hex digit.
    return "\xB3 " + number + " " + std::string(1, label) + " \xB3";
}
// Uses the calculator's own formatter, so these expectations are only as good as the CalcNumber
// test.
std::string tapeLine(double number, char label) { return tapeLine(calcNumberText(number), label); }
const std::string kEmptyLine = "\xB3" + std::string(20, ' ') + "\xB3";
const std::string kTopEdge = "\xDA" + std::string(20, '\xC4') + "\xBF";

struct CalcTest : kegl::testing::HeadlessTest {
    const ScreenImage& lastWait() const { return screenAt(); }
    // Picture i is taken before key i is read, counting from 0, so it shows the effect of the
    // first i keys. Each character of a script string counts as one key.
    const ScreenImage& wait(std::size_t i) const { return screenAt(static_cast<int>(i)); }
    static std::string tape(const ScreenImage& s, int row) { return rowText(s, row, kTapeCol, 22); }
    static std::string display(const ScreenImage& s) { return rowText(s, kDisplayRow, kDisplayCol, 16); }
    // Screen rows first..last of the tape, top to bottom.
    static std::vector<std::string> tapeRows(const ScreenImage& s, int first, int last) {
        std::vector<std::string> out;
        for (int r = first; r <= last; ++r) out.push_back(tape(s, r));
        return out;
    }
    void scribble() {
        int i = 0;
        // Letters repeat after 26 cells and colours after 7, so a pair recurs only after 182
        // cells, and a background put back in the wrong place does not match. The braces evaluate
        // left to right, so both values use the same i before it goes up.
        for (auto& c : tk.screen.cells)
            c = {static_cast<std::uint8_t>('a' + i % 26), static_cast<std::uint8_t>(i++ % 7 + 1)};
    }
};

}  // namespace

TEST(CalcNumber, MaskOf16PlacesWithThePointOfTheShortestForm) {
    // The point takes one of the 16 places and the digits before it decide how many follow: 12.5
    // gets 2 + 1 + 13, and -12.5 only 12 decimals because of the sign. Beyond 2^53 a double cannot
    // hold every whole number, which is why 12345678901234567 comes out ending in 68.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {25, "              25"},
        {12.5, "12.5000000000000"},  // "##.#############"
        {0, "               0"},
        {-7, "              -7"},
        {-12.5, "-12.500000000000"},
        {0.25, ".250000000000000"},  // ".###############": no room for a 0
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {123456.75, "123456.750000000"},
        {1234567890123456, "1234567890123456"},
        {12345678901234567.0, "%12345678901234568"},  // too wide for the 16 places
        {1.5e-7, ".000000150000000"},
        {2e20, "%200000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(calcNumberText(c.v), c.text) << c.v;
}

TEST_F(CalcTest, AddingPrintsTheTape) {
    // Enter works as the equals key here and is labelled so on the tape. While it is being typed a
    // number stands at the left of the display; an operator replaces it with the total, set to the
    // right.
    script({"12+3", Enter, Esc});
    calculatorHook(tk);
    EXPECT_EQ(display(lastWait()), "              15");
    EXPECT_EQ(tapeRows(lastWait(), 14, 19), (std::vector<std::string>{
                                                kTopEdge,
                                                kEmptyLine,
                                                tapeLine(12, '+'),
                                                tapeLine(3, '='),
                                                tapeLine(15, 'T'),
                                                kEmptyLine,
                                            }));
    // The tape grows upwards from the calculator's top edge.
    EXPECT_EQ(tapeRows(wait(0), 18, 19), (std::vector<std::string>{kTopEdge, kEmptyLine}));
    EXPECT_EQ(tapeRows(wait(3), 17, 19), (std::vector<std::string>{kTopEdge, kEmptyLine, tapeLine(12, '+')}));
    EXPECT_EQ(display(wait(2)), "12              ");
    EXPECT_EQ(display(wait(3)), "              12");
    EXPECT_EQ(tk.calc.total, 15);
    // 27 is the code of Esc, the key that ended the run.
    EXPECT_EQ(tk.lastKey, 27);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST(CalcSteps, Arithmetic) {
    // Operators work strictly from left to right, without precedence: 3+4-2*5/2 goes 7, 5, 25,
    // 12.5. A number joins the total only when an operator key follows it, which is why typing 8
    // alone leaves 0. The first number, with nothing pending, simply becomes the total.
    const struct {
        const char* keys;
        double total;
        const char* display;
    } cases[] = {
        {"7/0=", 7, "               7"},  // dividing by 0 counts as dividing by 1
        {"7*0=", 7, "               7"},
        {"10-4=", 6, "               6"},
        {"6*7=", 42, "              42"},
        {"1/4=", 0.25, ".250000000000000"},
        {"12+3=4=", 19, "              19"},  // after "=" the next number is added
        {"2+3\r4+", 5, "               5"},  // after Enter the operand is the total: the 4 is not counted
        {"5\r\r", 5, "               5"},
        {"1.5+1.25=", 2.75, "2.75000000000000"},
        {"8", 0, "8               "},  // typing alone changes nothing
        {"3+4-2*5/2=", 12.5, "12.5000000000000"},
        {"12\b3", 0, "13              "},  // Backspace takes the last digit back
        {"1234567890123456", 0, "123456789012345 "},  // fifteen at most
        {"5+7x", 5, "                "},  // X clears the entry, the display shows it so
        {"5+3=C", 0, ""},                 // C: everything afresh, nothing written yet
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh CalcView, and walk passes the state from key to key. Only
        // the outcome of the last key is compared.
        const auto w = kegl::testing::walk(CalcView{}, {c.keys}, stepCalc);
        EXPECT_DOUBLE_EQ(w.state.figures.total, c.total) << c.keys;
        EXPECT_EQ(w.state.display, c.display) << c.keys;
        EXPECT_EQ(w.last, Outcome::moved()) << c.keys;
    }
    // What the keys print on the tape: the operand, and after = the total
    // and an empty line.
    const auto plus = kegl::testing::walk(CalcView{}, {"12+"}, stepCalc).state;
    EXPECT_EQ(plus.tape, (std::vector<TapeLine>{{calcNumberText(12), "+"}}));
    // The tape in the state holds what the latest key printed, not the whole history, so a digit
    // empties it. For the same reason the total below shows three lines and not the earlier 12 as
    // well.
    EXPECT_EQ(stepCalc(plus, "3").state.tape, std::vector<TapeLine>{});
    const auto total = kegl::testing::walk(plus, {"3="}, stepCalc).state;
    EXPECT_EQ(total.tape, (std::vector<TapeLine>{{calcNumberText(3), "="}, {calcNumberText(15), "T"}, {"", ""}}));
    // C is reported through this flag, which tells the drawing side that the old tape has to go.
    EXPECT_TRUE(stepCalc(total, "c").state.cleared);
    // The keypad's cursor keys do nothing; Esc and every other extended key
    // end the calculator with their status.
    EXPECT_EQ(stepCalc(total, Home).outcome, Outcome::stay());
    // total is const and each step returns a new state, so these checks do not affect one another.
    // F1 ends the steps like other extended keys; the help it brings up is tested through
    // calculatorHook further down.
    EXPECT_EQ(stepCalc(total, Esc).outcome, Outcome::escape());
    EXPECT_EQ(stepCalc(total, F1).outcome, Outcome::done(k::F1));
}

TEST_F(CalcTest, TheFirstDrawingOfAFreshCalculator) {
    // Dots make every cell the calculator leaves alone visible in the drawing, such as the two
    // columns on either side of the narrower tape.
    for (auto& c : tk.screen.cells) c = {'.', 0x07};
    esc();
    // Any value but 0 will do: the check at the end then proves that popCalc writes the result
    // even if nothing was typed.
    double total = 1;
    popCalc(tk, {.row = 20, .col = 4, .frameStyle = 2, .shadow = 0}, total);
    // The tape's box above, its bottom edge under the calculator's top edge;
    // the display box inside, empty.
    EXPECT_EQ(drawing({18, 4, 7, 26}, 0),
              "..┌────────────────────┐..\n"
              "..│                    │..\n"
              "╔════════════════════════╗\n"
              "║ ┌────────────────────┐ ║\n"
              "║ │                    │ ║\n"
              "║ └────────────────────┘ ║\n"
              "╚════════════════════════╝\n");
    EXPECT_EQ(total, 0);
}

TEST_F(CalcTest, DivisionByZeroOnTheTape) {
    // The tape prints the 0 as typed, although the division is carried out with 1.
    script({"7/0=", Esc});
    calculatorHook(tk);
    EXPECT_EQ(display(lastWait()), "               7");
    EXPECT_EQ(tapeRows(lastWait(), 16, 19),
              (std::vector<std::string>{tapeLine(7, '/'), tapeLine(0, '='), tapeLine(7, 'T'), kEmptyLine}));
}

TEST_F(CalcTest, EntryKeepsFifteenCharacters) {
    script({"1234567890123456", "=", Esc});
    calculatorHook(tk);
    // Picture 15 shows the display after fifteen digits and picture 16 after the sixteenth, so the
    // two must be equal.
    const auto& waits = console.screensAtKeyWaits();
    EXPECT_EQ(display(waits[15]), "123456789012345 ");
    EXPECT_EQ(display(waits[16]), "123456789012345 ");  // the 16th digit is not taken
    EXPECT_EQ(display(lastWait()), " 123456789012345");
    EXPECT_EQ(tk.calc.total, 123456789012345.0);
}

TEST_F(CalcTest, BackspaceAndClearEntry) {
    // Backspace makes 12 out of 123. X drops the 99 but keeps the pending +, so the 4 that follows
    // is added to 12.
    script({"123", Bksp, "+", "99X4", "=", Esc});
    calculatorHook(tk);
    EXPECT_EQ(display(wait(4)), "12              ");
    EXPECT_EQ(display(wait(8)), "                ");  // after X
    EXPECT_EQ(tk.calc.total, 16);
}

TEST_F(CalcTest, CursorKeysAreIgnored) {
    // The four cursor keys come in the middle of an entry; the 5 has to survive them and reach the
    // tape with the +.
    script({"5", k::ext(k::Left), k::ext(k::Home), k::ext(k::PgDn), k::ext(k::Del), "+", Esc});
    calculatorHook(tk);
    EXPECT_EQ(tape(lastWait(), 19), tapeLine(5, '+'));
}

TEST_F(CalcTest, ReopensAsItWasLeft) {
    scribble();
    const auto before = tk.screen.cells;
    // Esc comes with 45 typed but not yet entered, so an unfinished entry is part of what must
    // come back.
    script({"12+3", Enter, "45", Esc});
    calculatorHook(tk);
    EXPECT_EQ(tk.screen.cells, before);
    // A copy, because lastWait() will mean a picture of the next run once the calculator is opened
    // again.
    const ScreenImage left = lastWait();

    script({Esc});
    calculatorHook(tk);
    EXPECT_EQ(tapeRows(lastWait(), 14, 19), tapeRows(left, 14, 19));
    EXPECT_EQ(display(lastWait()), "45              ");
    // The comparison runs from column 3, one left of the calculator, to its right edge at column
    // 29.
    for (int r = 14; r <= 24; ++r) EXPECT_EQ(rowText(lastWait(), r, 3, 27), rowText(left, r, 3, 27)) << r;

    // The half-typed 45 goes on: Enter was the last operator, so the total stays.
    script({"+", Esc});
    calculatorHook(tk);
    // The operand printed is the total 15, not 45: after Enter the number typed next is not
    // counted.
    EXPECT_EQ(tape(lastWait(), 19), tapeLine(15, '+'));
    EXPECT_EQ(tk.screen.cells, before);
}

TEST_F(CalcTest, CStartsAfresh) {
    scribble();
    const auto before = tk.screen.cells;
    script({"12+3", Enter, "C", Esc});
    calculatorHook(tk);
    const ScreenImage& s = lastWait();
    EXPECT_EQ(tapeRows(s, 18, 19), (std::vector<std::string>{kTopEdge, kEmptyLine}));
    // The longer tape of the first sum had covered these rows; C has to give them their old
    // background back while the calculator is still open.
    for (int r = 14; r <= 17; ++r) EXPECT_EQ(tape(s, r), rowText(ScreenImage{.cells = before}, r, kTapeCol, 22)) << r;
    EXPECT_EQ(display(s), std::string(16, ' '));
    EXPECT_EQ(tk.calc.total, 0);
    // No operator may stay pending, or the first number of the next sum would be combined with 0
    // instead of becoming the total.
    EXPECT_EQ(tk.calc.pendingOp, 0);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.screen.cells, before);

    // The fresh tape is what comes back next time.
    script({"2+", Esc});
    calculatorHook(tk);
    EXPECT_EQ(tapeRows(lastWait(), 17, 19), (std::vector<std::string>{kTopEdge, kEmptyLine, tapeLine(2, '+')}));
}

TEST_F(CalcTest, TheTapeGrowsToRow1ThenScrolls) {
    std::string keys;
    // Twenty entries are three more than fit below the top edge and the blank line. The strip
    // cannot grow above row 1, so those two rows and the first entry scroll away, and row r then
    // shows entry r + 1. The first nine numbers take two keys each and the others three, which
    // gives the picture index used further down.
    for (int i = 1; i <= 20; ++i) keys += std::to_string(i) + "+";
    script({keys, Esc});
    calculatorHook(tk);
    const ScreenImage& s = lastWait();
    EXPECT_EQ(tk.calc.tapeTop, 1);
    for (int r = 1; r <= 19; ++r) EXPECT_EQ(tape(s, r), tapeLine(r + 1, '+')) << r;

    // After 17 lines the top edge has just reached row 1.
    const ScreenImage& at17 = console.screensAtKeyWaits()[9 * 2 + 8 * 3];
    EXPECT_EQ(tape(at17, 1), kTopEdge);
    EXPECT_EQ(tape(at17, 2), kEmptyLine);
    EXPECT_EQ(tape(at17, 3), tapeLine(1, '+'));
}

TEST_F(CalcTest, Colours) {
    script({"1+", Esc});
    calculatorHook(tk);
    EXPECT_EQ(lastWait().at(19, 8).attr, 0x70);
    EXPECT_EQ(lastWait().at(20, 4).attr, 0x4F);
    EXPECT_EQ(lastWait().at(kDisplayRow, kDisplayCol).attr, 0x4F);
    EXPECT_EQ(rowText(lastWait(), 21, 34, 43), " Operators + - / * C = Clear ESC CR = Total");
    EXPECT_EQ(lastWait().at(21, 34).attr, 0x4F);

    // Without this the second run would reopen the calculator of the first one, with its tape,
    // instead of drawing a new one.
    tk.calc = CalcState{};
    // reserved3 colours the calculator and its line of operators, reserved5 the tape with its
    // edges. Both take the place of the colours checked above.
    tk.pickColours.reserved3 = 0x1E;
    tk.pickColours.reserved5 = 0x2F;
    script({"1+", Esc});
    calculatorHook(tk);
    EXPECT_EQ(lastWait().at(19, 8).attr, 0x2F);
    EXPECT_EQ(lastWait().at(18, 6).attr, 0x2F);
    EXPECT_EQ(lastWait().at(20, 4).attr, 0x1E);
    EXPECT_EQ(lastWait().at(21, 34).attr, 0x1E);
}

TEST_F(CalcTest, F1ShowsTopic30AndTheCalculatorComesBack) {
    kegl::testing::TempDir dir;
    HelpTopic topic;
    topic.row = 3;
    topic.col = 40;
    topic.width = 10;
    // A help picture one row high: ten characters for a width of 10.
    for (char c : std::string("Calculator")) topic.picture.push_back({static_cast<std::uint8_t>(c), 0x1F});
    const auto bytes = encodeHelpTopic(topic);
    dir.write("30.HLP", std::string(bytes.begin(), bytes.end()));
    // Topics are looked up as single files named by number and extension, so topic 30 is read from
    // 30.HLP.
    tk.help.topicFiles = 1;
    tk.help.topicExtension = ".HLP";
    // Differs from 30, so the check at the end proves that the hook puts the caller's topic back.
    tk.currentHelpTopic = 5;

    scribble();
    const auto before = tk.screen.cells;
    // The first Esc closes only the help. Picture 4 is taken while the help is up and picture 5
    // after it has gone; the 12+ must still be pending then, for 3= to give 15.
    script({"12+", F1, Esc, "3=", Esc});
    calculatorHook(tk);
    EXPECT_EQ(rowText(wait(4), 3, 40, 10), "Calculator");
    EXPECT_EQ(tape(wait(5), 19), tapeLine(12, '+'));
    EXPECT_EQ(rowText(wait(5), 21, 34, 43), " Operators + - / * C = Clear ESC CR = Total");
    EXPECT_EQ(tk.calc.total, 15);
    EXPECT_EQ(tk.currentHelpTopic, 5);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.screen.cells, before);
}

TEST_F(CalcTest, OtherExtendedKeysEndTheCalculator) {
    double result = -1;
    script({"4*", F10});
    popCalc(tk, {.row = 20, .col = 4, .calcAttr = 0x4F, .tapeAttr = 0x70, .keepOpen = false}, result);
    // 68 is the extended code of F10; the caller can tell from it which key ended the calculator.
    EXPECT_EQ(tk.lastKey, 68);
    EXPECT_EQ(result, 4);
    EXPECT_FALSE(tk.calc.calcOpen);
    EXPECT_EQ(tk.windows.count, 0);

    // keepOpen leaves the strip open for the caller.
    script({"2=", F10});
    popCalc(tk, {.row = 20, .col = 4, .calcAttr = 0x4F, .tapeAttr = 0x70, .keepOpen = true}, result);
    // The * of the previous call is still pending although its window was closed: 4 * 2 = 8.
    EXPECT_EQ(result, 8);
    EXPECT_TRUE(tk.calc.calcOpen);
    EXPECT_EQ(tk.windows.count, 1);
    // Closing with 1 also drops the figures and the tape, as the next run shows; a popCalc that
    // closes its own window keeps them.
    closeCalc(tk, 1);
    EXPECT_FALSE(tk.calc.calcOpen);
    EXPECT_EQ(tk.windows.count, 0);

    // The tape was forgotten: the next use starts with a fresh one.
    script({Esc});
    popCalc(tk, {.row = 20, .col = 4, .calcAttr = 0x4F, .tapeAttr = 0x70, .keepOpen = false}, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(tape(lastWait(), 18), kTopEdge);
}
