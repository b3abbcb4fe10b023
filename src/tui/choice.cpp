/*
 * Asks a two-way question in a small window and returns the word chosen as 1 or 0, or the escape
 * value. choicePrompt hands ChoiceWords to drive, which uses its step for keys and its draw for
 * the screen; the key rules themselves are in stepChoice, which touches no screen. Highlight and
 * value run opposite ways: highlight 0 stands for value 1.
 */
#include "tui/choice.h"

#include "tui/keyboard.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {
// Words are found by offset, so each must fill exactly 5 characters: pair 3 with value 1 starts at
// 10 * 3 + 5 = 35, "Good ".
const char kWordPairs[] =
    "No   Yes  FalseTrue Off  On   Bad  Good Down Up   Out  In   Low  High UnderOver RightLeft Back Front"
    "SmallLargeCloseOpen Col  Row  ResetSet  ";
}

std::string choiceWord(int pair, int value) {
    // An unknown pair falls back to No/Yes, which keeps the offset inside the table.
    if (pair < 0 || pair > 13) pair = 0;
    return std::string(kWordPairs + 10 * pair + 5 * (value ? 1 : 0), 5);
}

// Testing against 0 instead of 1 lets negative odd values count as odd, since -1 % 2 is -1.
ChoiceState startChoice(int value) { return {.highlight = value % 2 != 0 ? 0 : 1, .value = value}; }

Stepped<ChoiceState> stepChoice(ChoiceState s, const platform::Key& key, int pair) {
    namespace k = platform::key;
    const platform::Key upper = upperKey(key);
    const int scan = k::scanCode(upper), c = k::charCode(upper);
    // Position 0 is the value-1 word.
    const char first[2] = {choiceWord(pair, 1)[0], choiceWord(pair, 0)[0]};
    if (scan == k::Left || scan == k::Home || c == '4' || c == '7') {
        s.highlight = 0;
    } else if (scan == k::Right || scan == k::End || c == '6' || c == '1') {
        s.highlight = 1;
    } else if (c == ' ') {
        s.highlight = 1 - s.highlight;
    } else if (c == k::Enter) {
        s.value = 1 - s.highlight;
        return {s, Outcome::done(0)};
    } else if (c == k::Esc) {
        s.value = kChoiceEscaped;
        return {s, Outcome::escape()};
    } else if (c != 0 && (c == first[0] || c == first[1])) {
        // Off and On share their first letter, so O answers On and Off needs the highlight and
        // Enter.
        s.highlight = c == first[0] ? 0 : 1;
        s.value = 1 - s.highlight;
        return {s, Outcome::done(0)};
    } else {
        return {s, Outcome::stay()};
    }
    return {s, Outcome::moved()};
}

namespace {

// The two words on the question's second line.
struct ChoiceWords {
    using State = ChoiceState;

    int pair, normalAttr, highlightAttr;

    Stepped<State> step(const State& s, const platform::Key& key) const { return stepChoice(s, key, pair); }
    void draw(Toolkit& tk, const State& s) const {
        // The words start at columns 2 and 9; at 5 characters each, two columns stay free between
        // them.
        for (int at : {0, 1})
            windowPrint(tk, 2, 2 + 7 * at, at == s.highlight ? highlightAttr : normalAttr, choiceWord(pair, 1 - at));
    }
};

}  // namespace

int choicePrompt(Toolkit& tk, const ChoiceOptions& o, const std::string& prompt, int value) {
    int w = static_cast<int>(prompt.size()) + 4;
    if (w < 20) w = 25;
    openWindow(tk, {.row = o.row, .col = o.col, .height = 4, .width = w, .attr = o.normalAttr,
                    .frameStyle = o.frameStyle,
                    .shadow = o.shadow, .explode = 0});
    windowWrite(tk, 1, 2, prompt);
    value = drive(tk, ChoiceWords{o.pair, o.normalAttr, o.highlightAttr}, startChoice(value)).value;
    closeWindow(tk);
    return value;
}

}  // namespace kegl::tui
