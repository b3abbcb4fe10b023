// Keys, timed waits and the showing of the screen: the screen goes to the
// console just before the program waits, never per cell written.
#pragma once

#include <optional>

#include "tui/toolkit.h"

namespace kegl::tui {

void present(Toolkit& tk);
// Shows the screen and waits for a key.
Key readKey(Toolkit& tk);
// Shows the screen and waits at most `milliseconds`; a key ends the wait.
std::optional<Key> waitForKey(Toolkit& tk, int milliseconds);
bool keyPressed(Toolkit& tk);
void flushKeyboard(Toolkit& tk);

// An upper-cased copy of a one-byte key; extended keys are left alone.
Key upperKey(const Key& k);

}  // namespace kegl::tui
