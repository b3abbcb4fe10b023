/*
 * Cuts, pads and re-cases texts byte by byte, without any locale, so bytes above 127 pass through
 * unchanged. Most functions work on a copy and return it, while blankControls changes its argument
 * in place. enteredText chains them for typed input, and nameInCase builds on trimmedRight and the
 * two single-letter conversions.
 */
#include "text/text.h"

namespace kegl::text {

char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string upperCased(std::string s) {
    for (char& c : s) c = upperChar(c);
    return s;
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string padded(std::string s, int width) {
    // A negative width counts as 0; cast directly, it would become a huge size.
    s.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    return s;
}

std::string rightAligned(const std::string& s, int width) {
    const std::size_t w = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (s.size() >= w) return s.substr(s.size() - w);
    return std::string(w - s.size(), ' ') + s;
}

// A control character typed into a name would reach the league file, the
// preview and the printer (a form feed ejects a page): each is a blank.
void blankControls(std::string& text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
}

std::string nameInCase(const std::string& text, const std::string& nameCase) {
    std::string t = trimmedRight(text);
    if (nameCase == "U") return upperCased(t);
    if (nameCase == "N" || t.empty()) return t;
    for (char& c : t) c = lowerChar(c);
    const int n = static_cast<int>(t.size());
    // Positions counted from 1.
    auto at = [&](int i) -> char& { return t[static_cast<std::size_t>(i - 1)]; };
    auto holds = [&](int j, const char* s) {
        // A tail shorter than s compares unequal, so j may be any position up to n.
        return t.compare(static_cast<std::size_t>(j - 1), std::char_traits<char>::length(s), s) == 0;
    };
    for (int i = 1; i <= n; ++i) {
        // A letter is raised at the start and after each blank or point; at i = n no character
        // follows, so j = i + 1 would lie past the end.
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
    // Controls are already blanks here, so one at the end is trimmed too and one between words
    // starts a new capital.
    t = nameInCase(t, nameCase);
    if (const std::size_t comma = t.find(','); comma != std::string::npos) t[comma] = '-';
    return t;
}

}  // namespace kegl::text
