// Small operations on texts of code page 437 bytes, which the program's
// fields and files share. Only the ASCII letters change case.
#pragma once

#include <string>

namespace kegl::text {

char upperChar(char c);
char lowerChar(char c);
std::string upperCased(std::string s);
// Without the blanks at either end, or at the end only.
std::string trimmed(const std::string& s);
std::string trimmedRight(std::string s);
// Cut or padded with blanks to exactly `width` characters.
std::string padded(std::string s, int width);
// Blanks in front to `width`; a longer text loses characters on the left.
std::string rightAligned(const std::string& s, int width);

// A control character typed into a name would reach the league file, the
// preview and the printer (a form feed ejects a page): each becomes a blank.
void blankControls(std::string& text);
// A name as the fields take it: trailing blanks removed, then
// "U" upper case, "N" as typed, anything else proper case.
std::string nameInCase(const std::string& text, const std::string& nameCase);
// A text as a text field would take it when typed: control characters
// blanked, nameInCase, the first comma made a "-".
std::string enteredText(const std::string& typed, const std::string& nameCase);

}  // namespace kegl::text
