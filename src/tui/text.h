// Small operations on texts of code page 437 bytes, which the program's
// fields and files share. Only the ASCII letters change case.
#pragma once

#include <string>

namespace kegl::tui {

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

}  // namespace kegl::tui
