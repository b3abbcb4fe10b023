// The pop-up calculator: a four-function adding machine whose paper tape
// grows upwards above it. Its figures and its tape (CalcState in the
// toolkit) survive from one use to the next until it is cleared.
#pragma once

#include <string>
#include <vector>

#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// A 5 x 26 calculator at (row, col) with its tape above it, as F2 opens it.
// keepOpen: an extended key that ends it leaves its screen strip open as a
// window (for closeCalc).
struct CalcOptions {
    int row = 20;
    int col = 4;
    int calcAttr = 0x4F;
    int tapeAttr = 0x70;
    bool keepOpen = false;
    int frameStyle = 14;
    int shadow = 1;
};

// result: the total. lastKey: 27 after Esc, else the scan code of the
// extended key that ended it.
void popCalc(Toolkit& tk, const CalcOptions& options, double& result);
// forgetTape: the next use starts with a fresh tape. Closes the
// calculator's strip when it is still open.
void closeCalc(Toolkit& tk, int forgetTape);

// The calculator as F2 opens it from a field: a hint line below, help on
// F1; it is always closed when this returns.
void calculatorHook(Toolkit& tk);

// A line the tape gets: a number and its label; an empty line has neither.
struct TapeLine {
    std::string number{};
    std::string label{};
    bool operator==(const TapeLine&) const = default;
};

// The calculator's figures as a key leaves them, what its display shows
// (nothing written when empty) and what the key printed on the tape.
struct CalcView {
    CalcFigures figures{};
    std::string display{};
    std::vector<TapeLine> tape{};
    bool cleared = false;  // "C": the calculator starts afresh, tape and all
    bool operator==(const CalcView&) const = default;
};

// One key: digits and "." are typed (15 at most), Backspace takes the last
// back, X clears the entry, C everything; + - * / Enter = apply the pending
// operation (an operand of 0 multiplies or divides by 1) and print the
// operand, Enter and = the total too. Esc ends the calculator (lastKey 27),
// and so does every extended key but the keypad's cursor keys, with its
// scan code.
Stepped<CalcView> stepCalc(CalcView v, const platform::Key& key);

// A number as the calculator shows it: 16 characters in the mask of 16 "#",
// with a point where the number's shortest decimal form has one.
std::string calcNumberText(double value);

}  // namespace kegl::tui
