// The league file reader on any bytes, split into lines by the program's
// own line reader (Ctrl-Z and CR LF handling): a damaged file is refused
// with an error code, never read past its end or into memory beyond the
// tables; what is read writes out and reads back to the same text; and a
// load in makeup mode over a loaded league keeps exactly its season totals.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"

using namespace kegl;
using league::League;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string fileText(const League& l) {
    std::string text;
    for (const std::string& line : league::leagueFileLines(l)) text.append(line).append("\r\n");
    return text;
}

std::optional<League> parsed(const std::vector<std::string_view>& lines, const League& over, bool makeup) {
    try {
        return league::parseLeagueFile(lines, over, makeup);
    } catch (const platform::DosError&) {
        return std::nullopt;
    }
}

// A full-size league in memory, every slot a value of its own, so that a
// kept total cannot be mistaken for one read from the file.
League loadedLeague() {
    League l;
    l.rules.teamCount = league::kMaxTeams;
    l.rules.bowlersPerTeam = league::kMaxBowlers;
    l.rules.substituteCount = league::kMaxSubstitutes;
    float v = 0.5f;
    for (int t = 1; t <= league::kMaxTeams; ++t)
        for (auto& position : l.team(t).positions)
            for (float& s : position.stats) s = v++;
    for (int s = 1; s <= league::kMaxSubstitutes; ++s)
        for (float& x : l.substitute(s).stats) x = v++;
    return l;
}

bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Each slot of `makeup` is the kept one of `over` or the one the plain load
// of the same file took.
void checkRow(const league::Slots& makeup, const league::Slots& plain, const league::Slots& over,
              std::initializer_list<int> kept) {
    for (int i = 0; i < league::kSlots; ++i) {
        bool isKept = false;
        for (int k : kept) isKept = isKept || k == i;
        check(same(makeup[i], isKept ? over[i] : plain[i]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = platform::textLines(bytes);
    static const League empty;
    static const League loaded = loadedLeague();

    // Read, write, read, write: the two texts written are the same.
    const std::optional<League> first = parsed(lines, empty, false);
    if (first) {
        const std::string written = fileText(*first);
        const std::optional<League> second = parsed(platform::textLines(written), empty, false);
        check(second.has_value());
        check(fileText(*second) == written);
    }

    // Over a league already loaded, plainly and in makeup mode: the same
    // file is refused or read either way, and makeup keeps the totals.
    const std::optional<League> plain = parsed(lines, loaded, false);
    const std::optional<League> makeup = parsed(lines, loaded, true);
    check(plain.has_value() == first.has_value() && makeup.has_value() == first.has_value());
    if (!makeup) return 0;
    namespace slot = league::slot;
    namespace teamSlot = league::teamSlot;
    const league::LeagueRules& r = makeup->rules;
    check(r == plain->rules);
    for (int t = 1; t <= r.teamCount; ++t) {
        check(makeup->team(t).name() == plain->team(t).name());
        checkRow(makeup->team(t).teamStats(), plain->team(t).teamStats(), loaded.team(t).teamStats(),
                 {teamSlot::pinsWithHandicap, teamSlot::pointsWon, teamSlot::gamesBowled, teamSlot::pinsScratch});
        for (int b = 1; b <= r.bowlersPerTeam; ++b)
            checkRow(makeup->team(t).bowler(b).stats, plain->team(t).bowler(b).stats, loaded.team(t).bowler(b).stats,
                     {slot::average, slot::totalPins, slot::gamesBowled});
    }
    for (int s = 1; s <= r.substituteCount; ++s)
        checkRow(makeup->substitute(s).stats, plain->substitute(s).stats, loaded.substitute(s).stats,
                 {slot::average, slot::totalPins, slot::gamesBowled});
    check(makeup->highScores == plain->highScores && makeup->weeklyHighs == plain->weeklyHighs);
    return 0;
}
