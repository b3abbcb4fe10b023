// The roster reader on any bytes, for two leagues (a small mixed one with
// proper-case names, a full one that takes names as they stand): a file is
// refused with its faults or read whole, never read past its end; what is
// read holds only names a roster screen could hold and addresses the
// program takes, in positions the league has; and a roster taken in writes out and reads back to the same league
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "league/emailaddress.h"
#include "league/leaguefile.h"
#include "league/rostercsv.h"
#include "setup/rosterimport.h"

using namespace kegl;
using league::League;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

League leagueOf(bool mixed, int teams, int bowlers, const char* nameCase) {
    League l;
    l.rules.mixedLeague = mixed ? "Y" : "N";
    l.rules.teamCount = static_cast<std::int16_t>(teams);
    l.rules.bowlersPerTeam = static_cast<std::int16_t>(bowlers);
    l.rules.gamesToKeepAverage = 9;
    l.rules.handicapFactor = 0.9f;
    l.rules.maleBase = l.rules.femaleBase = 220;
    l.options.nameCase = nameCase;
    return l;
}

void checkName(const std::string& name) {
    check(!name.empty() && name.size() <= 20);
    check(name.front() != ' ' && name.back() != ' ');
    for (unsigned char c : name) check(c >= 32);
}

void readFor(std::string_view bytes, const League& rules) {
    const league::RosterRead r = league::readRosterCsv(bytes, rules);
    if (!r.faults.empty()) {
        check(r.faults.size() <= static_cast<std::size_t>(league::kMaxRosterFaults) + 1);
        check(r.bowlers == 0 && r.substitutes.empty());
        return;
    }
    int named = 0;
    for (int t = 0; t <= league::kMaxTeams; ++t)
        for (int p = 0; p <= league::kMaxBowlers; ++p) {
            const league::RosterBowler& b = r.teams[t][p];
            if (b.name.empty()) continue;
            check(t >= 1 && t <= rules.rules.teamCount && p >= 1 && p <= rules.rules.bowlersPerTeam);
            checkName(b.name);
            check(league::addressFault(b.email).empty());
            check(b.average >= 0 && b.average <= 300 && b.sex >= 0 && b.sex <= 2);
            ++named;
        }
    check(named == r.bowlers);
    check(r.substitutes.size() <= static_cast<std::size_t>(league::kMaxSubstitutes));
    for (const league::RosterBowler& s : r.substitutes) {
        checkName(s.name);
        check(league::addressFault(s.email).empty());
    }

    League in = rules;
    setup::applyRoster(in, r);
    const std::string csv = league::rosterCsv(in);
    const league::RosterRead again = league::readRosterCsv(csv, rules);
    check(again.faults.empty() || (r.bowlers == 0 && r.substitutes.empty()));
    if (!again.faults.empty()) return;  // a roster of team names alone exports as no bowlers
    League back = rules;
    setup::applyRoster(back, again);
    // As saved: a name's later commas are the league file's to change.
    check(league::leagueFileLines(back) == league::leagueFileLines(in));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const League small = leagueOf(true, 4, 4, "P");
    static const League full = leagueOf(false, league::kMaxTeams, league::kMaxBowlers, "N");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readFor(bytes, small);
    readFor(bytes, full);
    return 0;
}
