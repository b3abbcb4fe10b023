// League nights typed by keys through the menu loop, on small leagues.
#pragma once

#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/dosfs.h"
#include "shell_fixture.h"
#include "support/leagues.h"

namespace kegl::testing {

struct NightLeague {
    int teams = 4;
    int bowlers = 3;
    int games = 3;
    const char* scratch = "N";
    const char* mixed = "N";
    const char* matchPoint = "N";
    int keep = 0;  // gamesToKeepAverage
};

// Teams "Team 1".., bowlers "T1 B1"..; bowler b of every team comes with an
// average from nine games: 150 for b = 1, 180 for b = 2, none for the rest.
inline league::League nightLeague(const NightLeague& n) {
    LeaguePlan plan{.name = "Night League", .mixed = n.mixed, .scratch = n.scratch, .matchPoint = n.matchPoint,
                    .base = std::string(n.scratch) == "Y" ? 0 : 200, .keep = n.keep, .games = n.games};
    for (int t = 1; t <= n.teams; ++t) {
        std::vector<BowlerPlan> bowlers;
        for (int b = 1; b <= n.bowlers; ++b)
            bowlers.push_back({.name = "T" + std::to_string(t) + " B" + std::to_string(b),
                               .average = b == 1 ? 150 : b == 2 ? 180 : 0});
        plan.teams.emplace_back("Team " + std::to_string(t), bowlers);
    }
    league::League l = buildLeague(plan);
    // A league of no bowlers still has its number of them.
    l.rules.bowlersPerTeam = static_cast<std::int16_t>(n.bowlers);
    return l;
}

class NightTest : public ShellTest {
protected:
    // The loop from command 201: the bar opens on it and Enter runs it.
    // The league as loaded from its week file MAR02.
    void startNight(const league::League& l) {
        lg() = l;
        p().session.leaguePresent = true;
        p().session.dataChanged = false;
        p().session.currentFileName = "MAR02";
        enterLoop();
        p().shell.firstPass = 1;
        p().shell.choice = 201;
        enter();
    }
    void field(const std::string& typed) {
        type(typed);
        enter();
    }
    // From the bar's open menu: League, Weekly League Night.
    void weeklyNight() {
        esc();
        type("LW");
        enter();
    }
    void anyKey() { type(" "); }
    // The file chooser of the makeup lists the weeks oldest first.
    void chooseWeek(int week) {
        for (int i = 1; i < week; ++i) key(platform::key::Right);
        enter();
    }
    // League, Makeup Weeks: the week before and the late week loaded, up
    // to "Step through and enter Missing data for each week", passed.
    void openMakeup(int weekBefore, int late) {
        esc();
        type("LM");
        enter();
        anyKey();  // "Load Week Prior to makeup week"
        chooseWeek(weekBefore);
        anyKey();  // "Now Load Makeup Weeks data"
        chooseWeek(late);
        anyKey();  // "Step through and enter Missing data for each week"
    }
    // The calendar's date, the week offered, lane 1 offered.
    void dateWeekAndLane() { enter(3); }
    // Lane positions 1..n from a schedule file in the start directory.
    void laneFile(int teams, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        dir.write(std::to_string(teams) + "Lanes.dat", text);
    }
    // Back to the bar, File > Save League File with the name offered.
    void save() {
        esc();
        type("FS");
        enter(2);  // the command, then the name offered
    }
    void endProgram() {
        esc();
        type("FE");
        enter();
        type("Y");
    }
    // Whether some screen shown at a key wait held the text at that place.
    bool shownAt(int r, int col, const std::string& text) const {
        int cells = 0;  // characters, not UTF-8 bytes
        for (unsigned char c : text) cells += (c & 0xC0) != 0x80;
        const int n = static_cast<int>(console.screensAtKeyWaits().size());
        for (int i = 0; i < n; ++i)
            if (row(r, col, cells, i) == text) return true;
        return false;
    }
    // A totals row of the score sheet from screen column 36: games 1..4 (a
    // game not in the league is blank) and the series.
    static std::string totalsRow(std::vector<int> games, int series) {
        std::string out;
        for (int g = 0; g < 4; ++g) {
            std::string v = g < static_cast<int>(games.size()) ? std::to_string(games[g]) : "";
            out += std::string(4 - v.size(), ' ') + v + (g < 3 ? "    " : "");
        }
        const std::string v = std::to_string(series);
        return out + std::string(6, ' ') + std::string(4 - v.size(), ' ') + v;
    }
    shell::RunEnd run() { return shell::menuLoop(p()); }

    static league::League readLeague(const std::string& name) {
        platform::TextFileReader in(name);
        std::vector<std::string> lines;
        while (!in.atEnd()) lines.push_back(in.readLine());
        return league::parseLeagueFile(lines, league::League{}, false);
    }
};

}  // namespace kegl::testing
