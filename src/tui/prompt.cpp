/*
 * Runs one prompted field at a time: the caller's settings are copied into tk.prompt, the shared
 * block that the helpers read and change, and the field editor works on the text there. Each pass
 * edits, tidies and redraws the field. F2 opens the calculator and then starts another pass, while
 * other keys end the field and are returned with the text. A display pass skips the editor and
 * only draws.
 */
#include "tui/prompt.h"

#include <algorithm>
#include <cstdint>

#include "platform/memory.h"
#include "tui/fielded.h"
#include "tui/message.h"
#include "tui/popcalc.h"
#include "tui/screen.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::tui {

using text::upperChar;
using text::trimmed;
using text::trimmedRight;
using text::padded;
using text::rightAligned;
using text::nameInCase;
using text::blankControls;

namespace {

namespace k = platform::key;

std::string freeMemoryMessage(std::int64_t bytes) {
    return std::to_string(bytes) + " bytes free   KEGLOMAT Ver 1.0   F1 in a field: help";
}

void parkCursor(Toolkit& tk) {
    setCursor(tk, tk.prompt.row, tk.prompt.column);
    showCursor(tk, false);
}

// The field itself, in the highlight colour, the whole line offered for
// replacement.
void editPromptField(Toolkit& tk) {
    PromptSettings& p = tk.prompt;
    // allowedChars reaches the editor only under typesOnlyAllowed. Otherwise the editor gets an
    // empty set, and it is left to promptNumber to check the finished answer.
    p.entryText = editField(tk, {.row = p.row, .col = p.column + 1, .title = " ", .attr = tk.menuColours.barSelectAttr,
                                 .frameStyle = 0, .shadow = 0, .explode = 0,
                                 .typeable = p.typesOnlyAllowed ? p.allowedChars : std::string(),
                                 .helpTopic = p.helpTopic},
                            p.entryText).text;
}

}  // namespace

std::string capitalised(const Answer& answer, const std::string& nameCase) {
    return answer.key != 0 ? trimmedRight(answer.text) : nameInCase(answer.text, nameCase);
}

void capitaliseName(Toolkit& tk) {
    PromptSettings& p = tk.prompt;
    // Name case is applied only after Enter (lastKey 0), so a field left with Esc or an exit key
    // keeps its letters as typed.
    p.entryText = tk.lastKey != 0 ? trimmedRight(p.entryText) : nameInCase(p.entryText, p.nameCase);
    if (tk.lastKey != 0) return;
    setCursor(tk, p.row, p.column);
}

Answer promptText(Toolkit& tk, const PromptField& field) {
    PromptSettings& p = tk.prompt;
    // Only the PromptField part is replaced, so nameCase keeps its value from field to field.
    static_cast<PromptField&>(p) = field;
    // A display pass reads no key: it ends as Enter does.
    if (p.displayOnly) tk.lastKey = 0;
    parkCursor(tk);
    for (;;) {
        p.entryText = padded(p.entryText, p.width);
        if (!p.displayOnly) {
            editPromptField(tk);
            blankControls(p.entryText);
            capitaliseName(tk);
            // Commas separate the fields of the league file.
            if (const std::size_t comma = p.entryText.find(','); comma != std::string::npos) p.entryText[comma] = '-';
        } else {
            blankControls(p.entryText);
        }
        if (p.entryText.size() == 1) p.entryText[0] = upperChar(p.entryText[0]);
        // Padding to the width wipes what the editor left behind a shortened text: "ab" in a field
        // of 5 is written as "ab" and three blanks.
        writeText(tk, p.row, p.column + 1, tk.menuColours.barAttr,
                  padded(p.entryText, std::max<int>(p.width, static_cast<int>(p.entryText.size()))));
        p.entryText = trimmed(p.entryText);
        parkCursor(tk);
        if (tk.lastKey == k::F2) {
            calculatorHook(tk);
            tk.lastKey = 0;
            continue;
        }
        // Unlike F2, this key does not reopen the field: after the message the answer is returned.
        if (tk.lastKey == k::AltF10) messageBox(tk, freeMemoryMessage(platform::freeMemoryBytes()));
        return {.text = p.entryText, .key = tk.lastKey};
    }
}

Answer promptNumber(Toolkit& tk, const PromptField& field) {
    PromptSettings& p = tk.prompt;
    static_cast<PromptField&>(p) = field;
    // A leftover F2 from an earlier widget would otherwise open the calculator during a display
    // pass.
    if (p.displayOnly) tk.lastKey = 0;
    parkCursor(tk);
    bool edit = !p.displayOnly;
    for (;;) {
        if (edit) {
            p.entryText = rightAligned(p.entryText, p.width);
            editPromptField(tk);
            parkCursor(tk);
            p.entryText = trimmed(p.entryText);
            // Trimming comes first so that alignment blanks are not tested. With digits allowed,
            // "12a" is refused and "0" offered, whatever key ended the field; allowedChars must
            // therefore contain "0".
            if (p.entryText.find_first_not_of(p.allowedChars) != std::string::npos) {
                beep(tk);
                p.entryText = "0";
                continue;
            }
        }
        p.entryText = rightAligned(p.entryText, p.width);
        writeText(tk, p.row, p.column + 1, tk.menuColours.barAttr, p.entryText);
        if (tk.lastKey != k::F2) return {.text = p.entryText, .key = tk.lastKey};
        calculatorHook(tk);
        tk.lastKey = 0;
        edit = true;
    }
}

}  // namespace kegl::tui
