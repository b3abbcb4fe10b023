// The league file reader alone on any bytes, as a load reads them: split
// into lines by the program's own line reader, then every text and number
// item read into an empty league. A damaged file is refused with an error
// code, never read past its end or into memory beyond the tables; what is
// read holds counts within them, and a night in progress only sheets of its
// teams, with a line for each bowler. The round trip of what is read is the
// league target's; this one keeps each run short, so the reader's paths are
// searched many times as deep in the same time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"

using namespace kegl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = platform::textLines(bytes);
    static const league::League empty;
    try {
        const league::League l = league::parseLeagueFile(lines, empty, false);
        const league::LeagueRules& r = l.rules;
        if (r.teamCount < 0 || r.teamCount > league::kMaxTeams || r.bowlersPerTeam < 0 ||
            r.bowlersPerTeam > league::kMaxBowlers || r.substituteCount < 0 || r.substituteCount > league::kMaxSubstitutes)
            std::abort();
        if (l.nightInProgress)
            for (const league::NightSheet& sheet : l.nightInProgress->sheets)
                if (sheet.team < 1 || sheet.team > r.teamCount ||
                    sheet.lines.size() != static_cast<std::size_t>(r.bowlersPerTeam + sheet.substitutes))
                    std::abort();
    } catch (const platform::DosError&) {
    }
    return 0;
}
