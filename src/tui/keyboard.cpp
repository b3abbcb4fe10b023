/*
 * Passes key calls on to the toolkit's console. Both waiting reads present the screen first, so
 * the user sees what was drawn; keyPressed and flushKeyboard leave the display as it is.
 */
#include "tui/keyboard.h"

namespace kegl::tui {

void present(Toolkit& tk) { tk.console.present(tk.screen); }

Key readKey(Toolkit& tk) {
    present(tk);
    return tk.console.readKey();
}

std::optional<Key> waitForKey(Toolkit& tk, int milliseconds) {
    present(tk);
    return tk.console.readKey(milliseconds);
}

bool keyPressed(Toolkit& tk) { return tk.console.keyWaiting(); }

void flushKeyboard(Toolkit& tk) { tk.console.flushKeys(); }

Key upperKey(const Key& k) {
    if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') return Key(1, static_cast<char>(k[0] - 'a' + 'A'));
    return k;
}

}  // namespace kegl::tui
