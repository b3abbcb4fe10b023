/*
 * Changes case, trims and aligns texts, returning new strings and leaving the caller's text alone;
 * one byte counts as one character.
 */
#include "tui/text.h"

namespace kegl::tui {

char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string upperCased(std::string s) {
    for (char& c : s) c = upperChar(c);
    return s;
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // An empty or all-blank text has no first character to cut from, and substr would throw on
    // npos.
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string padded(std::string s, int width) {
    // A negative width counts as 0 and gives an empty text.
    s.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    return s;
}

std::string rightAligned(const std::string& s, int width) {
    const std::size_t w = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (s.size() >= w) return s.substr(s.size() - w);
    return std::string(w - s.size(), ' ') + s;
}

}  // namespace kegl::tui
