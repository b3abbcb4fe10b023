#include "tui/prompt.h"

#include <algorithm>
#include <cstdint>

#include "platform/memory.h"
#include "tui/fielded.h"
#include "tui/message.h"
#include "tui/popcalc.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/windows.h"

namespace kegl::tui {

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
    tk.currentHelpTopic = p.helpTopic;
    int keepText = 0;
    editField(tk, {.row = p.row, .col = p.column + 1, .title = " ", .attr = tk.menuColours.barSelectAttr,
                   .frameStyle = 0, .shadow = 0, .explode = 0,
                   .typeable = p.typesOnlyAllowed ? p.allowedChars : std::string()},
              p.entryText, keepText);
}

// A control character typed into a name would reach the league file, the
// preview and the printer (a form feed ejects a page): each is a blank.
void blankControls(std::string& text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
}

}  // namespace

std::string nameInCase(const std::string& text, const std::string& nameCase) {
    std::string t = trimmedRight(text);
    if (nameCase == "U") return upperCased(t);
    if (nameCase == "N" || t.empty()) return t;
    for (char& c : t) c = lowerChar(c);
    const int n = static_cast<int>(t.size());
    // Positions counted from 1.
    auto at = [&](int i) -> char& { return t[static_cast<std::size_t>(i - 1)]; };
    auto holds = [&](int j, const char* s) {
        return t.compare(static_cast<std::size_t>(j - 1), std::char_traits<char>::length(s), s) == 0;
    };
    for (int i = 1; i <= n; ++i) {
        if (!(i == 1 || at(i) == ' ' || at(i) == '.') || i >= n) continue;
        const int j = i == 1 ? 1 : i + 1;
        at(j) = upperChar(at(j));
        // MacDonald but Mack, Mac and Macy Smith; McBride but Mc Bride.
        if (holds(j, "Mac") && n > j + 3 && static_cast<unsigned char>(at(j + 4)) > 32)
            at(j + 3) = upperChar(at(j + 3));
        if (holds(j, "Mc") && n > j + 2) at(j + 2) = upperChar(at(j + 2));
    }
    return t;
}

std::string enteredText(const std::string& typed, const std::string& nameCase) {
    std::string t = typed;
    blankControls(t);
    t = nameInCase(t, nameCase);
    if (const std::size_t comma = t.find(','); comma != std::string::npos) t[comma] = '-';
    return t;
}

void capitaliseName(Toolkit& tk) {
    PromptSettings& p = tk.prompt;
    p.entryText = tk.lastKey != 0 ? trimmedRight(p.entryText) : nameInCase(p.entryText, p.nameCase);
    if (tk.lastKey != 0) return;
    setCursor(tk, p.row, p.column);
}

void promptText(Toolkit& tk, const PromptField& field) {
    PromptSettings& p = tk.prompt;
    static_cast<PromptField&>(p) = field;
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
        writeText(tk, p.row, p.column + 1, tk.menuColours.barAttr,
                  padded(p.entryText, std::max<int>(p.width, static_cast<int>(p.entryText.size()))));
        p.entryText = trimmed(p.entryText);
        parkCursor(tk);
        if (tk.lastKey == k::F2) {
            calculatorHook(tk);
            tk.lastKey = 0;
            continue;
        }
        if (tk.lastKey == k::AltF10) messageBox(tk, freeMemoryMessage(platform::freeMemoryBytes()));
        return;
    }
}

void promptNumber(Toolkit& tk, const PromptField& field) {
    PromptSettings& p = tk.prompt;
    static_cast<PromptField&>(p) = field;
    parkCursor(tk);
    bool edit = !p.displayOnly;
    for (;;) {
        if (edit) {
            p.entryText = rightAligned(p.entryText, p.width);
            editPromptField(tk);
            parkCursor(tk);
            p.entryText = trimmed(p.entryText);
            if (p.entryText.find_first_not_of(p.allowedChars) != std::string::npos) {
                beep(tk);
                p.entryText = "0";
                continue;
            }
        }
        p.entryText = rightAligned(p.entryText, p.width);
        writeText(tk, p.row, p.column + 1, tk.menuColours.barAttr, p.entryText);
        if (tk.lastKey != k::F2) return;
        calculatorHook(tk);
        tk.lastKey = 0;
        edit = true;
    }
}

}  // namespace kegl::tui
