// The league file reader on any bytes: a damaged file is refused with an
// error code, never read past its end or into memory beyond the tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/doserror.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    const kegl::league::League start;
    for (bool makeup : {false, true}) {
        try {
            const kegl::league::League l = kegl::league::parseLeagueFile(lines, start, makeup);
            // A league that was read writes out and reads back the same.
            const kegl::league::League again = kegl::league::parseLeagueFile(kegl::league::leagueFileLines(l), start, makeup);
            if (again.rules.teamCount != l.rules.teamCount || again.rules.substituteCount != l.rules.substituteCount)
                __builtin_trap();
        } catch (const kegl::platform::DosError&) {
        }
    }
    return 0;
}
