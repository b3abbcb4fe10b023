// A list of messages in a pick list: the faults of a roster, what keeps
// the mail from going, the messages not sent.
#pragma once

#include <string>
#include <vector>

#include "tui/toolkit.h"

namespace kegl::setup {

// A text of UTF-8 on the screen: a character code page 437 lacks as "?",
// so that a fault naming one still shows where it stood.
std::string onScreen(const std::string& utf8);

// The texts (UTF-8) under `title`, each broken at blanks into lines of 70
// characters, the later ones indented; until Enter or Esc. F1 shows
// `helpTopic`.
void showTextList(tui::Toolkit& tk, const std::string& title, const std::vector<std::string>& texts, int helpTopic);

}  // namespace kegl::setup
