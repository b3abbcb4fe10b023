// Prompted entry, shared by every form: the field settings (tk.prompt) and
// the text and number fields built on the field editor.
#pragma once

#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

// A text field with the settings of `field`: F1 help, F2 calculator, names
// capitalised by nameCase, the first comma made a "-", a one-letter answer
// upper-cased, control characters (below 32) made blanks, Alt+F10 the
// free-memory message. The answer, without leading and trailing blanks, is
// left in tk.prompt.entryText; the key that ended the field in lastKey.
void promptText(Toolkit& tk, const PromptField& field);
// A number field: an answer with a character outside allowedChars is
// refused with the error tone and "0" is offered instead; an empty answer
// passes. The answer is left right-aligned in the field width.
void promptNumber(Toolkit& tk, const PromptField& field);
// Applies nameCase to the entry text (trailing blanks go first). Nothing
// more happens when the field was left with an extended key.
void capitaliseName(Toolkit& tk);
// The rule of capitaliseName on a text: trailing blanks removed, then
// "U" upper case, "N" as typed, anything else proper case.
std::string nameInCase(const std::string& text, const std::string& nameCase);
// A text as a text field would take it when typed: control characters
// blanked, nameInCase, the first comma made a "-".
std::string enteredText(const std::string& typed, const std::string& nameCase);

}  // namespace kegl::tui
