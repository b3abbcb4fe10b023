// The floor of a typed-ahead night on a terminal: the same keys through the
// same menu loop and screens on the headless console, with nothing sent
// anywhere. bench/pty_bench runs it with the night it types at the program.
//
//   headless_night <build folder> <rounds>   (the keys on standard input)
//
// Prints the median time of one night in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/dosfs.h"
#include "platform/headless_console.h"
#include "shell/menuloop.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "tui/services.h"
#include "tui/windows.h"

using namespace kegl;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: headless_night <build folder> <rounds> < keys\n");
        return 2;
    }
    const std::filesystem::path build = std::filesystem::absolute(argv[1]);
    const int rounds = std::max(1, std::atoi(argv[2]));
    const std::string keys(std::istreambuf_iterator<char>(std::cin), {});
    // The week the program offers first in the sample folder (the build's
    // own copy, which no user works in).
    std::filesystem::current_path(build / "tools" / "sample");
    const platform::TextFileReader file("04OCT01.KGL");
    std::vector<std::string> lines;
    for (std::string_view l : file.lines()) lines.emplace_back(l);
    const league::League week = league::parseLeagueFile(lines, league::League{}, false);

    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        platform::HeadlessConsole console;
        console.keepScreensAtKeyWaits(false);
        shell::StartOptions o;
        o.installDataDir = (build / "data").string();
        shell::Program p(console, o);
        p.league = week;
        p.session.leaguePresent = true;
        p.session.dataChanged = true;  // as after the night before: the question is asked
        p.session.dataPath = tui::currentDirectoryText(true);
        p.shell.statusLine = p.session.dataPath;
        tui::openWindow(p.tk, {.row = 7, .col = 31, .height = 11, .width = 20, .attr = 14, .explode = 0});
        shell::drawDesktop(p);
        p.tk.help.helpPath = p.session.dataPath;
        p.tk.help.fallbackPath = o.installDataDir + "/";
        if (!shell::rebuildMenu(p)) return 1;
        // The bar opens on League > Weekly League Night, as the typist left it.
        p.shell.firstPass = 1;
        p.shell.choice = 201;
        console.type(keys);
        const auto t0 = Clock::now();
        try {
            shell::menuLoop(p);
        } catch (const platform::ScriptExhausted&) {
            // The keys are used up: the night is in, the bar waits again.
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // The night must have gone through: every key used, the sheets in.
        if (console.keysLeft() != 0 || p.league.team(1).teamStats()[league::teamSlot::weekSeries] == 0) return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f\n", ms[ms.size() / 2]);
    return 0;
}
