/*
 * Cleans text of characters that would break a league file, and tests for a woman's record and the
 * BLIND name.
 */
#include "league/league.h"

#include <cctype>

namespace kegl::league {

std::string fileText(std::string s) {
    for (char& c : s) {
        if (c == ',') c = '-';
        else if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
    }
    return s;
}

bool isWoman(const Slots& s) { return s[slot::sex] == 2; }

bool isBlind(const std::string& name) {
    static const char kBlind[] = "BLIND";
    // Keeps the index below within both texts.
    if (name.size() != 5) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kBlind[i]) return false;
    return true;
}

}  // namespace kegl::league
