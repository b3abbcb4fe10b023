// A two-way question: a prompt and two words, one highlighted.
#pragma once

#include <string>

#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// Word pairs, the value-0 word first.
namespace pair {
constexpr int NoYes = 0, FalseTrue = 1, OffOn = 2, BadGood = 3, DownUp = 4, OutIn = 5, LowHigh = 6,
              UnderOver = 7, RightLeft = 8, BackFront = 9, SmallLarge = 10, CloseOpen = 11, ColRow = 12,
              ResetSet = 13;
}

constexpr int kChoiceEscaped = 257;

// Where the question stands, its words and its colours (most callers pass
// the drop-downs' colours of tk.menuColours).
struct ChoiceOptions {
    int row = 15;
    int col = 10;
    int pair = pair::NoYes;
    int normalAttr = 0;
    int highlightAttr = 0;
    int frameStyle = 2;
    int shadow = 1;
};

// preset: an odd value highlights the value-1 word first, an even value the
// value-0 word. 1 or 0 for the word chosen, or kChoiceEscaped after Esc.
int choicePrompt(Toolkit& tk, const ChoiceOptions& options, const std::string& prompt, int preset);

// The word of a pair for value 0 or 1, blank-padded to 5 characters.
std::string choiceWord(int pair, int value);

// The question as it waits: the highlight on the value-1 word (0, on the
// left) or the value-0 word (1), and the value once answered.
struct ChoiceState {
    int highlight = 0;
    int value = 0;
    bool operator==(const ChoiceState&) const = default;
};

// The highlight for a value passed in.
ChoiceState startChoice(int value);
// One key, upper-cased: the arrows (and keypad 4, 7, 6, 1 as digits) and
// Space move the highlight; Enter answers the highlighted word, a word's
// first letter answers it at once (the value-1 word's tested first), both
// with lastKey 0; Esc answers 257 with lastKey 27.
Stepped<ChoiceState> stepChoice(ChoiceState s, const platform::Key& key, int pair);

}  // namespace kegl::tui
