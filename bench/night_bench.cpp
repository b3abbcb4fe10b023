// A whole season of a full league (36 teams of 10 bowlers, 3 games, 34
// weeks) entered twice: once through the real league-night screens with the
// keys a secretary would type, on the headless console, and once through the
// night's arithmetic alone with the same scores. Prints both times, their
// ratio, and whether the two seasons came out the same.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "full_season.h"
#include "league/league.h"
#include "platform/headless_console.h"
#include "tui/toolkit.h"
#include "weekly/night.h"

using namespace kegl;
using namespace kegl::league;
using Clock = std::chrono::steady_clock;

namespace {

using bench::kBowlers;
using bench::kGames;
using bench::kTeams;
using bench::kWeeks;
using bench::laneTeam;
using bench::score;

void writeLaneFile() {
    std::ofstream out(std::to_string(kTeams) + "Lanes.dat", std::ios::binary);
    out << kTeams << "\r\n";
    for (int w = 1; w <= kWeeks; ++w) {
        for (int p = 1; p <= kTeams; ++p) {
            char field[8];
            std::snprintf(field, sizeof field, "%3d", laneTeam(w, p));
            out << field;
        }
        out << "\r\n";
    }
}

void typeWeek(platform::HeadlessConsole& c, int week) {
    const std::string enter = "\r";
    c.type(enter + enter + enter);  // the date, the week offered, lane 1
    c.type(enter);                  // the pairs from the file
    for (int p = 1; p <= kTeams; ++p) {
        const int t = laneTeam(week, p);
        c.type(enter);  // no substitutes
        for (int b = 1; b <= kBowlers; ++b)
            for (int g = 1; g <= kGames; ++g) c.type(std::to_string(score(week, t, b, g)) + enter);
        c.type("Y" + enter);
    }
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

League throughTheScreens(double& elapsed) {
    platform::HeadlessConsole console;
    console.keepScreensAtKeyWaits(false);
    for (int w = 1; w <= kWeeks; ++w) typeWeek(console, w);
    tui::Toolkit tk(console);
    League l = bench::fullLeague();
    league::Session session{.leaguePresent = true};
    const auto start = Clock::now();
    for (int w = 1; w <= kWeeks; ++w) {
        if (weekly::runLeagueNight(tk, l, session) != weekly::NightEnd::Completed) {
            std::fprintf(stderr, "week %d did not complete\n", w);
            std::exit(1);
        }
        session.dataChanged = false;  // saved between nights
    }
    elapsed = seconds(Clock::now() - start);
    if (console.keysLeft() != 0) {
        std::fprintf(stderr, "%zu keys left over\n", console.keysLeft());
        std::exit(1);
    }
    return l;
}

League throughTheArithmetic(double& elapsed) {
    League l = bench::fullLeague();
    league::Session session{.leaguePresent = true};
    const auto start = Clock::now();
    for (int w = 1; w <= kWeeks; ++w) bench::bowlByArithmetic(l, w);
    elapsed = seconds(Clock::now() - start);
    return l;
}

}  // namespace

int main() {
    // The lane file goes into a directory of its own, which the night reads
    // as the program's start directory.
    std::string dir = (std::filesystem::temp_directory_path() / "kegl-night-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 1;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    writeLaneFile();

    double screens = 0, pure = 0;
    const League a = throughTheScreens(screens);
    const League b = throughTheArithmetic(pure);
    bool same = a.weeklyHighs == b.weeklyHighs && a.highScores == b.highScores;
    for (int t = 1; t <= kTeams; ++t) same = same && a.team(t) == b.team(t);

    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);

    const int sheets = kWeeks * kTeams;
    std::printf("a season of %d weeks, %d teams of %d bowlers, %d games: %d score sheets\n", kWeeks, kTeams,
                kBowlers, kGames, sheets);
    std::printf("through the screens:    %8.3f s  (%.3f ms a sheet)\n", screens, 1000 * screens / sheets);
    std::printf("through the arithmetic: %8.3f s  (%.4f ms a sheet)\n", pure, 1000 * pure / sheets);
    std::printf("ratio screens / arithmetic: %.1f\n", pure > 0 ? screens / pure : 0.0);
    std::printf("the two seasons agree: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
