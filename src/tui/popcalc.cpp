#include "tui/popcalc.h"

#include <cstdio>

#include "tui/help.h"
#include "text/numtext.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

using text::printMasked;
using text::numberValue;

namespace {

namespace k = platform::key;

constexpr int kWidth = 26;      // the calculator box; it is 5 rows high
constexpr int kTapeWidth = 22;  // the tape and the display box
constexpr int kNumberWidth = 16;
constexpr int kMaxTyped = 15;
constexpr int kTapeSide = 179;
constexpr int kHelpTopic = 30;
const char kHint[] = " Operators + - / * C = Clear ESC CR = Total";

// Where the point stands in the number's shortest decimal form: BASIC's
// STR$ of a double (16 significant digits) less the blank that stands for a
// plus sign, with no zero before the point (".5", "-.5"). Very large and
// very small values are taken as written out in full: no point at all, or
// the point in front of the zeros. npos when there is no point.
std::size_t pointPosition(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16g", v);
    const std::string s = buf;
    const bool negative = s[0] == '-';
    if (const std::size_t e = s.find('e'); e != std::string::npos)
        return s[e + 1] == '-' ? (negative ? 1 : 0) : std::string::npos;
    const std::size_t dot = s.find('.');
    if (dot == std::string::npos) return dot;
    const bool zeroFirst = s.compare(negative ? 1 : 0, 2, "0.") == 0;
    return zeroFirst ? dot - 1 : dot;
}

// The calculator's screen: its strip, its boxes, the display and the tape.
struct Calc {
    Toolkit& tk;
    CalcState& s;
    int row, col, calcAttr, tapeAttr, frameStyle, shadow;

    // Keeps the whole strip the calculator and its tape may cover as a
    // window of the stack, so that closing it restores all of it. Only the
    // saving is wanted: no sound, and the screen stays as it was.
    void holdStrip() {
        const auto cells = tk.screen.cells;
        const int mode = tk.soundMode;
        tk.soundMode = 0;
        openWindow(tk, {.row = 1, .col = col, .height = row + 4, .width = kWidth, .attr = calcAttr, .frameStyle = 0,
                        .shadow = shadow, .explode = 0});
        tk.soundMode = mode;
        tk.screen.cells = cells;
        s.calcOpen = true;
    }
    void releaseStrip() {
        if (!s.calcOpen) return;
        closeWindow(tk);
        s.calcOpen = false;
    }

    void drawBoxes() {
        drawBox(tk, {.row = row - 2, .col = col + 2, .height = 3, .width = kTapeWidth, .attr = tapeAttr,
                     .frameStyle = 1, .shadow = 0, .explode = 0});
        drawBox(tk, {.row = row, .col = col, .height = 5, .width = kWidth, .attr = calcAttr, .frameStyle = frameStyle,
                     .shadow = shadow, .explode = 0});
        drawBox(tk, {.row = row + 1, .col = col + 2, .height = 3, .width = kTapeWidth, .attr = calcAttr,
                     .frameStyle = 1, .shadow = 0, .explode = 0});
    }
    void show(const std::string& text) { writeText(tk, row + 2, col + 5, calcAttr, text.substr(0, kNumberWidth)); }

    int tapeRows() const { return row - s.tapeTop; }
    void saveTape() {
        s.tapeImage = saveRect(tk, {s.tapeTop, col + 2, tapeRows(), kTapeWidth});
        s.tapeSaved = true;
    }
    void tapeLine(const TapeLine& line) {
        if (s.tapeTop > 1) --s.tapeTop;
        scrollRect(tk, {s.tapeTop, col + 2, tapeRows(), kTapeWidth}, tapeAttr, 1, 0);
        writeText(tk, row - 1, col + 2, tapeAttr,
                  std::string(1, char(kTapeSide)) + std::string(kTapeWidth - 2, ' ') + char(kTapeSide));
        writeText(tk, row - 1, col + 4, tapeAttr, line.number.substr(0, kNumberWidth));
        writeText(tk, row - 1, col + 21, tapeAttr, line.label);
    }

    // A fresh calculator, or the one left with its tape as it was.
    void start() {
        if (!s.calcOpen) holdStrip();
        drawBoxes();
        if (!s.tapeSaved) {
            s.tapeTop = row - 2;
            static_cast<CalcFigures&>(s) = CalcFigures{};
        } else {
            restoreRect(tk, {s.tapeTop, col + 2, tapeRows(), kTapeWidth}, s.tapeImage);
        }
    }
};

// The calculator as the driver runs it.
struct Calculator {
    using State = CalcView;

    Calc& calc;

    Stepped<State> step(State v, const platform::Key& key) const { return stepCalc(std::move(v), key); }
    // What the last key did: the display, the lines it printed, or the
    // calculator afresh.
    void draw(Toolkit&, const State& v) const {
        if (v.cleared) {
            // Everything starts afresh, the screen under the tape too.
            calc.s.tapeSaved = false;
            calc.releaseStrip();
            calc.start();
            return;
        }
        if (!v.display.empty()) calc.show(v.display);
        for (const TapeLine& line : v.tape) calc.tapeLine(line);
    }
};

std::string displayOf(const CalcFigures& f) { return f.entryActive ? f.entry : calcNumberText(f.total); }

void clearEntry(CalcFigures& f) {
    f.entry.assign(kNumberWidth, ' ');
    f.entryPos = 1;
}

void operate(CalcView& v, int op) {
    CalcFigures& f = v.figures;
    f.operand = numberValue(f.entry);
    clearEntry(f);
    f.entryActive = false;
    // An operand of 0 multiplies or divides by 1, so a slip keeps the total.
    const double factor = f.operand == 0 ? 1 : f.operand;
    switch (f.pendingOp) {
        case '=':
        case '+': f.total += f.operand; break;
        case '-': f.total -= f.operand; break;
        case '*': f.total *= factor; break;
        case '/': f.total /= factor; break;
        case k::Enter: f.operand = f.total; break;
        default: f.total = f.operand; break;
    }
    f.pendingOp = op;
    v.display = displayOf(f);
    if (op == k::Enter || op == '=')
        v.tape = {{calcNumberText(f.operand), "="}, {calcNumberText(f.total), "T"}, {"", ""}};
    else
        v.tape = {{calcNumberText(f.operand), std::string(1, static_cast<char>(op))}};
}

}  // namespace

std::string calcNumberText(double value) {
    std::string mask(kNumberWidth, '#');
    if (const std::size_t dot = pointPosition(value); dot < mask.size()) mask[dot] = '.';
    return printMasked(mask, value);
}

Stepped<CalcView> stepCalc(CalcView v, const platform::Key& key) {
    v.tape.clear();
    v.cleared = false;
    CalcFigures& f = v.figures;
    if (k::isExtended(key)) {
        const int scan = k::scanCode(key);
        if (scan >= k::Home && scan <= k::Del) return {v, Outcome::stay()};  // the keypad's cursor keys
        return {v, Outcome::done(scan)};
    }
    const int c = k::charCode(key);
    if ((c >= '0' && c <= '9') || c == '.') {
        if (f.entryPos <= kMaxTyped) {
            f.entry[static_cast<std::size_t>(f.entryPos - 1)] = static_cast<char>(c);
            ++f.entryPos;
        }
        f.entryActive = true;
        v.display = displayOf(f);
    } else if (c == k::Backspace) {
        if (f.entryPos > 1) {
            --f.entryPos;
            f.entry[static_cast<std::size_t>(f.entryPos - 1)] = ' ';
        }
        v.display = displayOf(f);
    } else if (c == 'C' || c == 'c') {
        f = CalcFigures{};
        v.display.clear();
        v.cleared = true;
    } else if (c == 'X' || c == 'x') {
        // The entry goes; the display shows it blank, whatever it showed.
        clearEntry(f);
        v.display = f.entry;
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == k::Enter || c == '=') {
        operate(v, c);
    } else if (c == k::Esc) {
        return {v, Outcome::escape()};
    } else {
        return {v, Outcome::stay()};
    }
    return {v, Outcome::moved()};
}

void popCalc(Toolkit& tk, const CalcOptions& o, double& result) {
    Calc calc{tk, tk.calc, o.row, o.col, o.calcAttr, o.tapeAttr, o.frameStyle, o.shadow};
    CalcState& s = tk.calc;
    calc.start();
    // A calculator left with its tape shows what its display showed.
    const CalcView start{s, s.tapeSaved ? displayOf(s) : std::string()};
    static_cast<CalcFigures&>(s) = drive(tk, Calculator{calc}, start).figures;
    calc.saveTape();
    if (escaped(tk) || !o.keepOpen) calc.releaseStrip();
    result = s.total;
}

void closeCalc(Toolkit& tk, int forgetTape) {
    if (forgetTape != 0) tk.calc.tapeSaved = false;
    if (tk.calc.calcOpen) {
        closeWindow(tk);
        tk.calc.calcOpen = false;
    }
}

void calculatorHook(Toolkit& tk) {
    // The menu file's pick-list record may name the calculator's colours.
    const CalcOptions standard;
    const int calcAttr = tk.pickColours.reserved3 != 0 ? tk.pickColours.reserved3 : standard.calcAttr;
    const int tapeAttr = tk.pickColours.reserved5 != 0 ? tk.pickColours.reserved5 : standard.tapeAttr;
    openWindow(tk, {.row = 20, .col = 30, .height = 3, .width = 50, .attr = calcAttr});
    double total = 0;
    for (;;) {
        windowWriteCentred(tk, 1, kHint);
        popCalc(tk, {.row = 20, .col = 4, .calcAttr = calcAttr, .tapeAttr = tapeAttr, .keepOpen = true}, total);
        if (tk.lastKey != k::F1) break;
        showHelp(tk, kHelpTopic);
        closeCalc(tk, 0);
    }
    if (!escaped(tk)) closeCalc(tk, 0);
    closeWindow(tk);
}

}  // namespace kegl::tui
