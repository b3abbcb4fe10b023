/*
 * Shows small boxes that wait for a key. The message stays open under the key prompt, and the
 * windows close in the reverse order of opening.
 */
#include "tui/message.h"

#include "tui/keyboard.h"
#include "tui/windows.h"

namespace kegl::tui {

void beep(Toolkit& tk) { tk.console.sound(platform::Sound::SweepDown); }

void pressAnyKey(Toolkit& tk) {
    // Drops keys typed ahead, which would otherwise close the box before it is read.
    flushKeyboard(tk);
    openWindow(tk, {.row = 21, .col = 31, .height = 3, .width = 20, .attr = messageAttr(tk)});
    windowWriteCentred(tk, 1, "Press any key");
    readKey(tk);
    closeWindow(tk);
}

void messageBox(Toolkit& tk, const std::string& text, bool silent) {
    const int len = static_cast<int>(text.size());
    const int col = halfToEven(76 - len);  // 38 - len / 2
    if (!silent) beep(tk);
    if (tk.palette.messageFg == tk.palette.messageBg) {
        // Unreadable colours would hide every message.
        tk.palette.messageFg = 15;
        tk.palette.messageBg = 0;
    }
    openWindow(tk, {.row = 10, .col = col, .height = 3, .width = len + 4, .attr = messageAttr(tk)});
    windowWriteCentred(tk, 1, text);
    pressAnyKey(tk);
    closeWindow(tk);
}

}  // namespace kegl::tui
