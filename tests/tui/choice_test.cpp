/*
 * Tests the two-way choice prompt on two levels. The step function is run over lists of keys
 * without a screen, which checks the highlight, the answer and the outcome of the last key. The
 * whole prompt is then run on a headless console with scripted keys, which checks the window it
 * draws, the colours of its two words, and that it leaves no window open.
 */
#include "tui/choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless.h"
#include "support/steps.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::Key;
using kegl::testing::walk;
namespace k = kegl::platform::key;

namespace {

using namespace kegl::testing::keys;

// Binds the pair, so that walk can call it with just a state and a key.
Stepped<ChoiceState> noYes(ChoiceState s, const Key& key) { return stepChoice(s, key, pair::NoYes); }

}  // namespace

// Highlight 0 is the left word and stands for the value 1, highlight 1 the right word and the
// value 0. Moving changes only the highlight; the answer follows when the choice is made. From
// value 1, Space gives highlight 1 with the answer still 1, and Enter then makes it 0.
TEST(ChoiceSteps, TheHighlightAndTheAnswer) {
    const struct {
        const char* what;
        int pair, value;
        std::vector<Key> keys;
        int highlight, answer;
        Outcome last;
    } cases[] = {
        {"value 1 highlights Yes", pair::NoYes, 1, {Enter}, 0, 1, Outcome::done(0)},
        {"value 0 highlights No", pair::NoYes, 0, {Enter}, 1, 0, Outcome::done(0)},
        {"after Esc, 257 highlights Yes", pair::NoYes, kChoiceEscaped, {Enter}, 0, 1, Outcome::done(0)},
        {"N answers at once", pair::NoYes, 1, {"n"}, 1, 0, Outcome::done(0)},
        {"Y answers at once", pair::NoYes, 0, {"Y"}, 0, 1, Outcome::done(0)},
        {"Off/On: O is On, tested first", pair::OffOn, 0, {"o"}, 0, 1, Outcome::done(0)},
        {"Right and Left", pair::NoYes, 1, {Right}, 1, 1, Outcome::moved()},
        {"End and Home", pair::NoYes, 1, {End, Home}, 0, 1, Outcome::moved()},
        {"keypad 6 and 4 as digits", pair::NoYes, 1, {"6"}, 1, 1, Outcome::moved()},
        {"keypad 1 and 7", pair::NoYes, 0, {"17"}, 0, 0, Outcome::moved()},
        {"Space swaps", pair::NoYes, 1, {" "}, 1, 1, Outcome::moved()},
        {"Space and Enter", pair::NoYes, 1, {" ", Enter}, 1, 0, Outcome::done(0)},
        {"Esc answers 257", pair::NoYes, 1, {Esc}, 0, kChoiceEscaped, Outcome::escape()},
        {"other keys do nothing", pair::NoYes, 1, {"x", F1}, 0, 1, Outcome::stay()},
    };
    for (const auto& c : cases) {
        const auto w = walk(startChoice(c.value), c.keys,
                            [&](ChoiceState s, const Key& key) { return stepChoice(s, key, c.pair); });
        EXPECT_EQ(w.state, (ChoiceState{c.highlight, c.answer})) << c.what;
        EXPECT_EQ(w.last, c.last) << c.what;
    }
    EXPECT_EQ(walk(startChoice(1), {"n"}, noYes).state.value, 0);
}

namespace {

struct ChoiceTest : kegl::testing::HeadlessTest {
    int ask(const std::string& question, int value) {
        return choicePrompt(tk, {.row = 5, .col = 10, .normalAttr = 0x30, .highlightAttr = 0x0F}, question, value);
    }
};

}  // namespace

TEST_F(ChoiceTest, TheQuestionIsAskedInAWindowSizedByItsPrompt) {
    // Value 1 starts on Yes, Right moves to No, and Enter answers 0.
    script({Right, Enter});
    EXPECT_EQ(ask("Delete 07MAR02", 1), 0);
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(tk.windows.count, 0);
    // A prompt of 14 characters gets the window of 25 columns; Yes first,
    // highlighted for value 1.
    EXPECT_EQ(drawing({5, 10, 4, 25}, 0),
              "╔═══════════════════════╗\n"
              "║ Delete 07MAR02        ║\n"
              "║ Yes    No             ║\n"
              "╚═══════════════════════╝\n");
    // The words stand on the third row of the window, Yes from column 12 and No from column 19.
    // Screen 0 is the one before Right was read, screen 1 the one after it, when the highlight has
    // moved to No.
    EXPECT_EQ(screenAt(0).at(7, 12).attr, 0x0F);
    EXPECT_EQ(screenAt(0).at(7, 19).attr, 0x30);
    EXPECT_EQ(screenAt(1).at(7, 19).attr, 0x0F);
    // The width does not grow steadily: up to 15 characters the window has 25 columns, and from 16
    // on it has the prompt's length plus 4, so 16 gives only 20 and 30 gives 34.
    const struct {
        std::string prompt;
        int width;
    } widths[] = {{std::string(15, 'q'), 25}, {std::string(16, 'q'), 20}, {std::string(30, 'q'), 34}};
    for (const auto& w : widths) {
        esc();
        EXPECT_EQ(ask(w.prompt, 0), kChoiceEscaped);
        EXPECT_EQ(tk.lastKey, 27);
        // The right corner is in the window's last column: 34 for a width of 25, 29 for 20 and 43
        // for 34.
        EXPECT_EQ(row(5, 10 + w.width - 1, 1), "╗") << w.prompt.size();
    }
}
