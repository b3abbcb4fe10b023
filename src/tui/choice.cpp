#include "tui/choice.h"

#include "tui/keyboard.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {
const char kWordPairs[] =
    "No   Yes  FalseTrue Off  On   Bad  Good Down Up   Out  In   Low  High UnderOver RightLeft Back Front"
    "SmallLargeCloseOpen Col  Row  ResetSet  ";
}

std::string choiceWord(int pair, int value) {
    if (pair < 0 || pair > 13) pair = 0;
    return std::string(kWordPairs + 10 * pair + 5 * (value ? 1 : 0), 5);
}

void choicePrompt(Toolkit& tk, const ChoiceOptions& o, const std::string& prompt, int& value) {
    const int pair = o.pair, normalAttr = o.normalAttr, highlightAttr = o.highlightAttr;
    int w = static_cast<int>(prompt.size()) + 4;
    if (w < 20) w = 25;
    openWindow(tk, {.row = o.row, .col = o.col, .height = 4, .width = w, .attr = normalAttr, .frameStyle = o.frameStyle,
                    .shadow = o.shadow, .explode = 0});
    const std::string words[2] = {choiceWord(pair, 1), choiceWord(pair, 0)};  // by highlight position
    windowWrite(tk, 1, 2, prompt);
    windowWrite(tk, 2, 2, words[0]);
    windowWrite(tk, 2, 9, words[1]);

    int s = (value % 2 != 0) ? 0 : 1;
    for (;;) {
        windowPrint(tk, 2, 2 + 7 * s, highlightAttr, words[s]);
        const Key k = upperKey(readKey(tk));
        windowPrint(tk, 2, 2 + 7 * s, normalAttr, words[s]);
        const int scan = platform::key::scanCode(k);
        const int c = platform::key::charCode(k);
        if (scan == platform::key::Left || scan == platform::key::Home || c == '4' || c == '7') {
            s = 0;
        } else if (scan == platform::key::Right || scan == platform::key::End || c == '6' || c == '1') {
            s = 1;
        } else if (c == ' ') {
            s = 1 - s;
        } else if (c == platform::key::Enter) {
            value = 1 - s;
            break;
        } else if (c == platform::key::Esc) {
            value = kChoiceEscaped;
            break;
        } else if (c != 0 && (c == words[0][0] || c == words[1][0])) {
            s = c == words[0][0] ? 0 : 1;
            windowPrint(tk, 2, 2 + 7 * s, highlightAttr, words[s]);
            value = 1 - s;
            break;
        }
    }
    closeWindow(tk);
    tk.lastKey = value == kChoiceEscaped ? platform::key::Esc : 0;
}

}  // namespace kegl::tui
