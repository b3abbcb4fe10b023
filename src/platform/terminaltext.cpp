/*
 * Turns code page 437 bytes into text that a terminal shows rather than obeys, with the two checks
 * on stream and locale.
 */
#include "platform/terminaltext.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include "platform/cp437.h"

namespace kegl::platform {

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

bool localeIsUtf8() {
    const char* cs = nl_langinfo(CODESET);
    return cs != nullptr && (strcasecmp(cs, "UTF-8") == 0 || strcasecmp(cs, "utf8") == 0);
}

std::string terminalText(std::string_view cp437, bool utf8) {
    std::string out;
    out.reserve(cp437.size());
    for (const char c : cp437) {
        // Through unsigned, since a byte of 128 and above is negative where char is signed.
        const auto b = static_cast<std::uint8_t>(c);
        if (c == '\r' || c == '\n' || c == '\f') out += c;
        else if (utf8) appendUtf8(out, cp437ToUnicode(b));
        else out += asciiFallback(b);
    }
    return out;
}

}  // namespace kegl::platform
