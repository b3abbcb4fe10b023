/*
 * Rebuilds a resumable league from the journal's copy of the night's start and the live league,
 * then saves it as a league file. The start copy is the base, so season figures stay as they were
 * before the night; week scores and the entries already made are laid over it. Without a journal
 * the live league is taken unchanged.
 */
#include "league/rescue.h"

#include <algorithm>

#include "league/leaguefile.h"
#include "platform/dosfs.h"

namespace kegl::league {

League rescueImage(const League& live, const NightJournal* night) {
    if (!night) return live;
    const NightJournal& journal = *night;
    const NightInProgress& progress = journal.progress;
    League r = journal.start;
    // Stages are ordered, so a later one implies those before it; an entry not yet reached keeps
    // its value from the start copy.
    if (journal.reached >= nightStage::dateTaken) r.weekDateText = live.weekDateText;
    if (journal.reached >= nightStage::weekTaken) r.weekNumber = live.weekNumber;
    if (journal.reached >= nightStage::laneTaken) r.startingLane = live.startingLane;
    NightInProgress& resumable = r.nightInProgress.emplace(progress);
    if (journal.reached >= nightStage::lanesTaken) resumable.laneTable = live.laneTable;

    // The accepted sheets' week on top of the season as it began.
    const auto weekOf = [](Slots& to, const Slots& from) {
        // Both ends are included, so this relies on the order of the slot constants.
        for (int i = slot::gameScore1; i <= slot::weekSeries; ++i) to[i] = from[i];
        to[slot::weekHandicap] = from[slot::weekHandicap];
    };
    const int bowlers = std::clamp<int>(r.rules.bowlersPerTeam, 0, kMaxBowlers);
    int substitutes = progress.substitutesAtStart;
    for (const NightSheet& sheet : progress.sheets) {
        if (sheet.team < 1 || sheet.team > kMaxTeams) continue;
        Team& team = r.team(sheet.team);
        // The team's week figures come from the live league, the bowlers' from the sheet.
        const Slots& row = live.team(sheet.team).teamStats();
        Slots& kept = team.teamStats();
        for (int i = teamSlot::gameScore1; i <= teamSlot::weekSeries; ++i) kept[i] = row[i];
        for (int i = teamSlot::gameHandicap1; i < teamSlot::gameHandicap1 + 4; ++i) kept[i] = row[i];
        kept[teamSlot::seriesHandicap] = row[teamSlot::seriesHandicap];
        for (int b = 1; b <= bowlers && b <= static_cast<int>(sheet.lines.size()); ++b)
            weekOf(team.bowler(b).stats, sheet.lines[static_cast<std::size_t>(b - 1)].stats);
        for (int k = 1; k <= sheet.substitutes; ++k) {
            // Substitutes follow the bowlers in a sheet: with 5 bowlers, the first one (k = 1) is
            // at index 5.
            const std::size_t line = static_cast<std::size_t>(bowlers + k - 1);
            const int number = k <= static_cast<int>(sheet.substituteNumbers.size())
                                   ? sheet.substituteNumbers[static_cast<std::size_t>(k - 1)]
                                   : 0;
            if (number < 1 || number > kMaxSubstitutes || line >= sheet.lines.size()) continue;
            // With 10 substitutes at the start, number 11 is copied whole and raises the count to
            // 11; if a later sheet names 11 again, only its week scores are replaced.
            if (number > substitutes) {
                // Made tonight: as the sheet had it, before the night's
                // games were added to the season.
                r.substitute(number) = sheet.lines[line];
                substitutes = number;
            } else {
                weekOf(r.substitute(number).stats, sheet.lines[line].stats);
            }
        }
    }
    r.rules.substituteCount = static_cast<std::int16_t>(std::max<int>(substitutes, r.rules.substituteCount));
    return r;
}

std::string writeRescueFile(const League& league, const NightJournal* night, const std::string& dir) {
    std::vector<std::string> names;
    platform::DirectorySearch search;
    platform::FileEntry entry;
    // Served rescues are listed too: with RESCUE03.BAK the highest, the next file is RESCUE04.KGL.
    for (const char* pattern : {"*.KGL", "RESCUE??.BAK"})
        for (int r = search.findFirst(dir + pattern, 0, entry); r == 0; r = search.findNext(entry))
            names.push_back(entry.name);
    platform::TextFileWriter out(dir + nextRescueFileName(names));
    for (const std::string& line : leagueFileLines(rescueImage(league, night))) out.writeLine(line);
    out.commit();
    return out.target();
}

}  // namespace kegl::league
