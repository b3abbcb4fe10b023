/*
 * Finds which team bowls on which lane position in a given week. readLaneSchedule works out the
 * week's line and reads the file that far, parseLaneSchedule checks and decodes that line, and
 * loadLaneSchedule copies a usable result into the league. A line is taken whole or not at all,
 * with `found` set only after its last field has passed.
 */
#include "weekly/laneschedule.h"

#include <algorithm>
#include <cctype>

#include "platform/dosfs.h"
#include "text/numtext.h"
#include "text/text.h"

namespace kegl::weekly {

namespace {

constexpr int kFieldWidth = 3;

// A field holds a decimal number with blanks on either side and nothing
// else; anything else is no team at all.
bool readField(const std::string& field, int& value) {
    // Blanks around the number are dropped, but one inside it, as in "1 2", fails, as does a minus
    // sign. `value` is written only on success.
    const std::string t = text::trimmed(field);
    if (t.empty()) return false;
    bool digit = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (std::isdigit(c)) {
            digit = true;
        } else if (!(c == '.' || (i == 0 && c == '+'))) {
            return false;
        }
    }
    // Catches fields such as "." or "+", whose characters pass the loop without forming a number.
    if (!digit) return false;
    value = text::roundToInt(text::numberValue(t));
    return true;
}

int readCount(const std::string& firstLine) {
    const std::size_t comma = firstLine.find(',');
    // Without a comma, `comma` is npos and substr takes the whole line.
    return text::roundToInt(text::numberValue(firstLine.substr(0, comma)));
}

}  // namespace

std::string laneScheduleName(int teamCount) { return std::to_string(teamCount) + "Lanes.dat"; }

LaneScheduleLine parseLaneSchedule(const std::vector<std::string>& fileLines, int teamCount, int line) {
    LaneScheduleLine out;
    if (fileLines.empty()) return out;
    // Set before the line is looked up, so callers get the count even when the week has no line.
    out.count = readCount(fileLines[0]);
    if (line < 1 || static_cast<std::size_t>(line) >= fileLines.size()) return out;
    out.text = fileLines[static_cast<std::size_t>(line)];
    out.exists = true;
    const int n = out.count;
    if (n < 1 || n > league::kMaxTeams || n > teamCount) return out;
    std::array<bool, league::kMaxTeams + 1> seen{};
    for (int g = 1; g <= n; ++g) {
        const std::size_t at = static_cast<std::size_t>(kFieldWidth * (g - 1));
        // The length test keeps substr from throwing on a short line; the empty field then fails
        // in readField. With a count of 3, "  3  1  2" gives position 1 team 3, position 2 team 1
        // and position 3 team 2.
        const std::string field = at < out.text.size() ? out.text.substr(at, kFieldWidth) : std::string();
        int team = 0;
        if (!readField(field, team) || team < 1 || team > teamCount || seen[team]) {
            // Positions already filled are cleared, so a rejected line leaves no partial lane
            // order behind.
            out.lanes = {};
            return out;
        }
        seen[team] = true;
        out.lanes[g] = static_cast<std::int16_t>(team);
    }
    out.found = true;
    return out;
}

LaneScheduleLine readLaneSchedule(const league::League& league, const league::Session& session, int offset) {
    const int teamCount = league.rules.teamCount;
    const std::string name = league::programFile(session, laneScheduleName(teamCount));
    if (platform::fileExists(name) != 0) return {};
    // Position rounds use up no schedule line: week 5 after 1 such round, with offset 0, gives 4,
    // the file's fifth line, as index 0 holds the count.
    const int w = league.weekNumber - league.rules.positionRounds + offset;
    // Only the lines up to the week's are read.
    platform::TextFileReader in(name);
    std::vector<std::string> lines;
    while (!in.atEnd() && static_cast<int>(lines.size()) <= std::max(w, 0)) lines.push_back(in.readLine());
    return parseLaneSchedule(lines, teamCount, w);
}

// Entries of laneTable beyond the line's count keep their earlier values.
LaneScheduleLine loadLaneSchedule(league::League& league, const league::Session& session, int offset) {
    LaneScheduleLine line = readLaneSchedule(league, session, offset);
    if (line.found)
        for (int g = 1; g <= line.count; ++g) league.laneTable[g] = line.lanes[g];
    return line;
}

}  // namespace kegl::weekly
