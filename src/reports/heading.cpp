/*
 * Builds the page head: league lines, date and week, then next week's lanes above the teams that
 * play on them. Lane and team pairs are made separately but from the same team count, so pair i of
 * one belongs to pair i of the other. laneLines() relies on that to break both lists at the same
 * place, and printReportHeader() writes the result through the layout writer.
 */
#include "reports/heading.h"

#include "text/numtext.h"
#include "text/text.h"

namespace kegl::reports {

namespace {

// a right-aligned in 2, "-", b left-aligned in 2, and a blank.
std::string pair(int a, int b) {
    // Numbers of one or two digits give six characters, so lanes and teams line up: 3 and 4 become
    // " 3-4  ". A longer number is not cut and widens its pair.
    std::string left = std::to_string(a), right = std::to_string(b);
    if (left.size() < 2) left.insert(0, 2 - left.size(), ' ');
    if (right.size() < 2) right.append(2 - right.size(), ' ');
    return left + "-" + right + " ";
}

// Field g (from 1) of a schedule line: characters 3g-2..3g read as a number;
// a field past the end of the line reads 0.
int field(const std::string& line, int g) {
    // Field 1 starts at index 0, field 2 at 3. A last field cut short, as in a line of 5
    // characters, is read from the two that are left.
    const std::size_t at = static_cast<std::size_t>(3 * (g - 1));
    if (at >= line.size()) return 0;
    return text::roundToInt(text::numberValue(line.substr(at, 3)));
}

}  // namespace

std::vector<std::string> lanePairs(int startingLane, int teamCount) {
    std::vector<std::string> pairs;
    // Starting at lane 5, four teams give 5-6 and 7-8. An odd count is rounded up to a whole pair:
    // five teams give three.
    for (int t = 1; t <= teamCount; t += 2) pairs.push_back(pair(startingLane + t - 1, startingLane + t));
    return pairs;
}

std::vector<std::string> teamPairs(const std::string& scheduleLine, int teamCount) {
    std::vector<std::string> pairs;
    for (int t = 1; t <= teamCount; t += 2) pairs.push_back(pair(field(scheduleLine, t), field(scheduleLine, t + 1)));
    return pairs;
}

namespace {

std::string joined(const std::string& head, const std::vector<std::string>& pairs, std::size_t from, std::size_t to) {
    std::string s = head;
    for (std::size_t i = from; i < to; ++i) s += pairs[i];
    return s;
}

}  // namespace

std::string lanesLine(int startingLane, int teamCount) {
    const std::vector<std::string> pairs = lanePairs(startingLane, teamCount);
    return joined(kLanesHead, pairs, 0, pairs.size());
}

std::string teamsLine(const std::string& scheduleLine, int teamCount) {
    const std::vector<std::string> pairs = teamPairs(scheduleLine, teamCount);
    return joined(kTeamsHead, pairs, 0, pairs.size());
}

Lines laneLines(int startingLane, const std::string& scheduleLine, int teamCount) {
    const std::vector<std::string> lanes = lanePairs(startingLane, teamCount);
    const std::vector<std::string> teams = teamPairs(scheduleLine, teamCount);
    const std::size_t head = std::string(kLanesHead).size();
    Lines out;
    std::size_t from = 0;
    // Runs at least once, so a team count of 0 still gives the two heads alone.
    do {
        // As many pairs as both lines of the two can take; a pair too wide
        // for any line still goes on one of its own.
        std::size_t to = from, laneWidth = head, teamWidth = head;
        // The head takes 6 columns and a usual pair 6 more: 12 pairs reach 78, a 13th would make
        // 84, over the limit of 79.
        while (to < lanes.size() && laneWidth + lanes[to].size() <= kMaxLineWidth &&
               teamWidth + teams[to].size() <= kMaxLineWidth) {
            laneWidth += lanes[to].size();
            teamWidth += teams[to].size();
            ++to;
        }
        // Without this step a pair that is too wide would leave `to` at `from` and the outer loop
        // would never end.
        if (to == from && to < lanes.size()) ++to;
        out.push_back(joined(kLanesHead, lanes, from, to));
        out.push_back(joined(kTeamsHead, teams, from, to));
        from = to;
    } while (from < lanes.size());
    return out;
}

void printReportHeader(LayoutWriter& out, const league::League& lg, const NextWeekLanes& lanes) {
    const league::LeagueRules& r = lg.rules;
    out.tabTo(18).text("League Name     : ").text(r.leagueName).endLine();
    out.tabTo(18).text("League President: ").text(r.leaguePresident).endLine();
    out.tabTo(18).text("League Secretary: ").text(r.leagueSecretary).tabTo(59).text("Date Bowled:").endLine();
    out.tabTo(18).text("Association     : ").text(r.association).tabTo(59).text(lg.weekDateText).endLine();
    out.text("Week Bowled ").text(text::numberItem(static_cast<int>(lg.weekNumber))).endLine();
    // No file also means no closing blank line; a file without a usable line still gets that one.
    if (!lanes.fileExists) return;
    if (lanes.line) {
        for (const std::string& l : laneLines(lg.startingLane, *lanes.line, r.teamCount)) out.line(l);
    }
    out.line(" ");
}

}  // namespace kegl::reports
