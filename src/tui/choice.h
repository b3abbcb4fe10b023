// A two-way question: a prompt and two words, one highlighted.
#pragma once

#include <string>

#include "tui/toolkit.h"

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

// value: an odd value highlights the value-1 word first, an even value the
// value-0 word; on return 1 or 0 for the word chosen, or 257 after Esc.
void choicePrompt(Toolkit& tk, const ChoiceOptions& options, const std::string& prompt, int& value);

// The word of a pair for value 0 or 1, blank-padded to 5 characters.
std::string choiceWord(int pair, int value);

}  // namespace kegl::tui
