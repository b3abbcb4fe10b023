// Prompted entry, shared by every form: the field settings (tk.prompt) and
// the text and number fields built on the field editor.
#pragma once

#include <string>

#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// A text field with the settings of `field`: F1 help, F2 calculator, names
// capitalised by nameCase, the first comma made a "-", a one-letter answer
// upper-cased, control characters (below 32) made blanks, Alt+F10 the
// free-memory message. The answer comes without leading and trailing
// blanks, with the key that ended the field (0 after a display pass).
Answer promptText(Toolkit& tk, const PromptField& field);
// A number field: an answer with a character outside allowedChars is
// refused with the error tone and "0" is offered instead; an empty answer
// passes. The answer comes right-aligned in the field width.
Answer promptNumber(Toolkit& tk, const PromptField& field);
// A field's text with nameCase applied (trailing blanks go first), unless
// the field was left with an extended key: then only trimmed on the right.
std::string capitalised(const Answer& answer, const std::string& nameCase);
// The same on the prompt block's text (the text fields' own step).
void capitaliseName(Toolkit& tk);
}  // namespace kegl::tui
