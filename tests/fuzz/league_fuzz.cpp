// The league file reader on any bytes, split into lines by the program's
// own line reader (Ctrl-Z and CR LF handling): a damaged file is refused
// with an error code, never read past its end or into memory beyond the
// tables; what is read writes out and reads back to the same text; and a
// load in makeup mode over a loaded league keeps exactly its season: the
// totals, averages and highs of every record it holds under the same name,
// the file's season less the week for every other, and the high-score
// tables.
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

// A bowler or substitute memory does not hold under that name: the file's
// season less the week's own games, every line of a substitute who bowled
// for several teams (`lines`, his) or else the week his record holds.
void checkNewcomer(const league::Slots& makeup, const league::Slots& plain, int gamesPerNight,
                   const std::vector<league::SubstituteLine>& lines) {
    namespace slot = league::slot;
    float pins = plain[slot::totalPins], games = plain[slot::gamesBowled];
    if (lines.empty()) {
        float bowled = 0;
        for (int g = 0; g < gamesPerNight && g < 4; ++g) bowled += plain[slot::gameScore1 + g] > 0 ? 1.0f : 0.0f;
        pins -= plain[slot::weekSeries];
        games -= bowled;
    }
    for (const league::SubstituteLine& line : lines)
        for (int g = 0; g < gamesPerNight && g < 4; ++g)
            if (line.games[static_cast<std::size_t>(g)] > 0) {
                pins -= line.games[static_cast<std::size_t>(g)];
                games -= 1;
            }
    for (int i = 0; i < league::kSlots; ++i) {
        float want = plain[i];
        if (i == slot::totalPins) want = pins;
        if (i == slot::gamesBowled) want = games;
        check(same(makeup[i], want));
    }
}

void checkBowler(const league::Bowler& makeup, const league::Bowler& plain, const league::Bowler& over,
                 int gamesPerNight, const std::vector<league::SubstituteLine>& lines = {}) {
    namespace slot = league::slot;
    check(makeup.name == plain.name);
    if (plain.name == over.name)
        checkRow(makeup.stats, plain.stats, over.stats,
                 {slot::average, slot::totalPins, slot::gamesBowled, slot::averageMode, slot::highGame,
                  slot::highSeries, slot::newHandicap});
    else
        checkNewcomer(makeup.stats, plain.stats, gamesPerNight, lines);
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
    // A load replaces the whole league: nothing of the one before stays.
    check(plain->teams == first->teams && plain->substitutes == first->substitutes);
    namespace slot = league::slot;
    namespace teamSlot = league::teamSlot;
    const league::LeagueRules& r = makeup->rules;
    check(r == plain->rules);
    const int games = r.gamesPerNight < 0 ? 0 : r.gamesPerNight;
    for (int t = 1; t <= r.teamCount; ++t) {
        check(makeup->team(t).name() == plain->team(t).name());
        checkRow(makeup->team(t).teamStats(), plain->team(t).teamStats(), loaded.team(t).teamStats(),
                 {teamSlot::pinsWithHandicap, teamSlot::pointsWon, teamSlot::gamesBowled, teamSlot::highGame,
                  teamSlot::highSeries, teamSlot::pinsScratch});
        for (int b = 1; b <= r.bowlersPerTeam; ++b)
            checkBowler(makeup->team(t).bowler(b), plain->team(t).bowler(b), loaded.team(t).bowler(b), games);
    }
    check(makeup->substituteLines == plain->substituteLines);
    for (int s = 1; s <= r.substituteCount; ++s) {
        std::vector<league::SubstituteLine> his;
        for (const league::SubstituteLine& line : plain->substituteLines)
            if (line.substitute == s) his.push_back(line);
        checkBowler(makeup->substitute(s), plain->substitute(s), loaded.substitute(s), games, his);
    }
    check(makeup->highScores == loaded.highScores && makeup->weeklyHighs == loaded.weeklyHighs);
    check(!makeup->nightInProgress);
    return 0;
}
