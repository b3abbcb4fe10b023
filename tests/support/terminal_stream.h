// The bytes a program wrote to a terminal, read as that terminal reads them:
// escape sequences, controls, and the characters shown, each either plain
// ASCII or, inside the alternate character set, one that the terminal's own
// acsc lists.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "support/command.h"

namespace kegl::testing {

// A terminfo string of a terminal type as tput prints it; empty where the
// type has none.
inline std::string terminfoString(const std::string& term, const std::string& name) {
    return commandOutput("TERM=" + term + " tput " + name + " 2>/dev/null");
}

// The length of the escape sequence at s[i] (an ESC): a control sequence,
// an operating system command, or ESC with intermediates and a final byte
// (character set designations among them).
inline std::size_t escapeLength(const std::string& s, std::size_t i) {
    std::size_t j = i + 1;
    if (j >= s.size()) return 1;
    if (s[j] == '[') {
        for (++j; j < s.size(); ++j)
            if (s[j] >= 0x40 && s[j] <= 0x7E) return j + 1 - i;
        return s.size() - i;
    }
    if (s[j] == ']') {
        for (++j; j < s.size(); ++j) {
            if (s[j] == '\a') return j + 1 - i;
            if (s[j] == '\033' && j + 1 < s.size() && s[j + 1] == '\\') return j + 2 - i;
        }
        return s.size() - i;
    }
    while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x2F) ++j;
    return (j < s.size() ? j + 1 : s.size()) - i;
}

struct WrittenCharacters {
    std::vector<std::string> faults;  // the first few, each with where it was
    int faultCount = 0;
    std::set<char> lineDrawing;  // the characters written in the alternate set
};

// smacs and rmacs switch the alternate set on and off, as whole sequences
// (also inside sgr0 and sgr). Every byte shown must be printable ASCII, and
// in the alternate set one that acsc pairs with a VT100 letter.
inline WrittenCharacters readTerminalStream(const std::string& bytes, const std::string& term) {
    const std::string acsc = terminfoString(term, "acsc"), smacs = terminfoString(term, "smacs"),
                      rmacs = terminfoString(term, "rmacs");
    std::set<char> drawn;
    for (std::size_t i = 1; i < acsc.size(); i += 2) drawn.insert(acsc[i]);
    WrittenCharacters w;
    const auto fault = [&](std::size_t at, const std::string& what) {
        if (++w.faultCount <= 10) w.faults.push_back("byte " + std::to_string(at) + ": " + what);
    };
    bool alternate = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = b == 0x1B ? escapeLength(bytes, i) : 1;
        const std::string token = bytes.substr(i, n);
        if (!smacs.empty() && token == smacs) {
            alternate = true;
        } else if (!rmacs.empty() && token == rmacs) {
            alternate = false;
        } else if (b >= 0x80) {
            fault(i, "byte " + std::to_string(b) + ", not ASCII");
        } else if (b >= 0x20 && b < 0x7F && alternate) {
            if (drawn.count(static_cast<char>(b)) == 0)
                fault(i, std::string("'") + static_cast<char>(b) + "' in the alternate set, which acsc lacks");
            else
                w.lineDrawing.insert(static_cast<char>(b));
        }
        i += n;
    }
    return w;
}

}  // namespace kegl::testing
