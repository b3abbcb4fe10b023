#include "reports/heading.h"

#include "tui/numtext.h"
#include "tui/text.h"

namespace kegl::reports {

namespace {

// a right-aligned in 2, "-", b left-aligned in 2, and a blank.
std::string pair(int a, int b) {
    std::string left = std::to_string(a), right = std::to_string(b);
    if (left.size() < 2) left.insert(0, 2 - left.size(), ' ');
    if (right.size() < 2) right.append(2 - right.size(), ' ');
    return left + "-" + right + " ";
}

// Field g (from 1) of a schedule line: characters 3g-2..3g read as a number;
// a field past the end of the line reads 0.
int field(const std::string& line, int g) {
    const std::size_t at = static_cast<std::size_t>(3 * (g - 1));
    if (at >= line.size()) return 0;
    return tui::roundToInt(tui::numberValue(line.substr(at, 3)));
}

}  // namespace

std::string lanesLine(int startingLane, int teamCount) {
    std::string s = "Lanes ";
    for (int t = 1; t <= teamCount; t += 2) s += pair(startingLane + t - 1, startingLane + t);
    return s;
}

std::string teamsLine(const std::string& scheduleLine, int teamCount) {
    std::string s = "Team  ";
    for (int t = 1; t <= teamCount; t += 2) s += pair(field(scheduleLine, t), field(scheduleLine, t + 1));
    return s;
}

void printReportHeader(LayoutWriter& out, const league::League& lg, const NextWeekLanes& lanes) {
    const league::LeagueRules& r = lg.rules;
    out.tabTo(18).text("League Name     : ").text(r.leagueName).endLine();
    out.tabTo(18).text("League President: ").text(r.leaguePresident).endLine();
    out.tabTo(18).text("League Secretary: ").text(r.leagueSecretary).tabTo(59).text("Date Bowled:").endLine();
    out.tabTo(18).text("Association     : ").text(r.association).tabTo(59).text(lg.weekDateText).endLine();
    out.text("Week Bowled ").text(tui::numberItem(static_cast<int>(lg.weekNumber))).endLine();
    if (!lanes.fileExists) return;
    if (lanes.line) {
        out.line(lanesLine(lg.startingLane, r.teamCount));
        out.line(teamsLine(*lanes.line, r.teamCount));
    }
    out.line(" ");
}

}  // namespace kegl::reports
