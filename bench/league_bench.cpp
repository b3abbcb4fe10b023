// What saving and loading a full league (36 teams of 10 bowlers, 100
// substitutes) costs, against writing and reading the same bytes raw in the
// same run: the price of the number texts, the checks and the safe save.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "league/leaguefile.h"
#include "platform/headless_console.h"

using namespace kegl;
using Clock = std::chrono::steady_clock;

namespace {

league::League fullLeague() {
    league::League l;
    l.rules.teamCount = 36;
    l.rules.bowlersPerTeam = 10;
    l.rules.substituteCount = 100;
    l.rules.handicapFactor = 0.9f;
    l.weekNumber = 20;
    for (int t = 1; t <= 36; ++t) {
        l.team(t).name() = "Team number " + std::to_string(t);
        for (int i = 0; i < league::kSlots; ++i) l.team(t).teamStats()[i] = 12000.5f + t * 17 + i;
        for (int b = 1; b <= 10; ++b) {
            l.team(t).bowler(b).name = "Bowler " + std::to_string(t) + "-" + std::to_string(b);
            for (int i = 0; i < league::kSlots; ++i) l.team(t).bowler(b).stats[i] = 150.0f + b + i;
        }
    }
    for (int s = 1; s <= 100; ++s) {
        l.substitute(s).name = "Substitute " + std::to_string(s);
        for (int i = 0; i < league::kSlots; ++i) l.substitute(s).stats[i] = 160.0f + i;
    }
    for (int i = 1; i <= 36; ++i) l.highScores[i] = {"Holder", 250.0f + i};
    return l;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The same bytes, written as safely: a new file, synced, renamed into place.
void rawWrite(const std::string& bytes) {
    const int fd = ::open("RAW.TMP", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::perror("raw write");
    ::close(fd);
    std::rename("RAW.TMP", "RAW.KGL");
}

std::string rawRead() {
    std::string out;
    std::FILE* f = std::fopen("RAW.KGL", "rb");
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    const auto dir = std::filesystem::temp_directory_path() / ("kegl-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);

    platform::HeadlessConsole console;
    console.keepScreensAtKeyWaits(false);
    tui::Toolkit tk(console);
    league::League l = fullLeague();
    std::string bytes;
    for (const std::string& line : league::leagueFileLines(l)) bytes += line + "\r\n";

    Clock::duration save{}, raw{}, load{}, rawLoad{};
    for (int i = 0; i < rounds; ++i) {
        std::filesystem::remove("20FULL1.KGL");  // no question about replacing
        auto t0 = Clock::now();
        league::saveLeague(tk, l, "FULL1");
        auto t1 = Clock::now();
        rawWrite(bytes);
        auto t2 = Clock::now();
        league::League back;
        tk.lastKey = 0;
        league::loadLeague(tk, back, "20FULL1.KGL");
        auto t3 = Clock::now();
        const std::string again = rawRead();
        auto t4 = Clock::now();
        if (again.size() != bytes.size() || back.rules.substituteCount != 100) std::fputs("mismatch\n", stderr);
        save += t1 - t0;
        raw += t2 - t1;
        load += t3 - t2;
        rawLoad += t4 - t3;
    }
    std::printf("full league: %zu bytes, %d rounds\n", bytes.size(), rounds);
    std::printf("%-8s %12s %12s %8s\n", "", "league ms", "raw ms", "ratio");
    std::printf("%-8s %12.3f %12.3f %8.2f\n", "save", 1e3 * seconds(save) / rounds, 1e3 * seconds(raw) / rounds,
                seconds(save) / seconds(raw));
    std::printf("%-8s %12.3f %12.3f %8.2f\n", "load", 1e3 * seconds(load) / rounds, 1e3 * seconds(rawLoad) / rounds,
                seconds(load) / seconds(rawLoad));
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return 0;
}
