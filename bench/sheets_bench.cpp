// What writing the sheets of a full league (36 teams of 10 bowlers, 100
// substitutes) to the preview file costs: the standings sheet, the averages
// sheet and the list of every sort item (the eleventh item quits, so eleven
// lists, the bowlers' lists for all bowlers), each as one report through
// the report channel, against writing the same bytes raw as safely (a new
// file, synced, renamed into place). Also the sheets' text made in memory
// alone, where the disk's sync does not hide the rest, against copying the
// same bytes. Prints the figures and their ratios.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/averages.h"
#include "reports/channel.h"
#include "reports/sorted.h"
#include "reports/standings.h"

using namespace kegl;
using Clock = std::chrono::steady_clock;

namespace {

league::League fullLeague() {
    league::League l;
    l.rules.leagueName = "Thirty-Six Team Classic";
    l.rules.teamCount = 36;
    l.rules.bowlersPerTeam = 10;
    l.rules.substituteCount = 100;
    l.rules.mixedLeague = "Y";
    l.rules.scratchLeague = "N";
    l.rules.pointsPerGame = 1;
    l.rules.pointsPerSeries = 1;
    l.weekNumber = 20;
    l.weekDateText = "March  2  1990";
    for (int t = 1; t <= 36; ++t) {
        l.team(t).name() = "Team number " + std::to_string(t);
        for (int i = 0; i < league::kSlots; ++i) l.team(t).teamStats()[i] = 12000.0f + t * 17 + i;
        for (int b = 1; b <= 10; ++b) {
            l.team(t).bowler(b).name = "Bowler " + std::to_string(t) + "-" + std::to_string(b);
            for (int i = 0; i < league::kSlots; ++i)
                l.team(t).bowler(b).stats[i] = static_cast<float>(100 + (t * 31 + b * 7 + i) % 200);
            l.team(t).bowler(b).stats[league::slot::sex] = b % 2 == 0 ? 2.0f : 1.0f;
        }
    }
    for (int s = 1; s <= 100; ++s) {
        l.substitute(s).name = "Substitute " + std::to_string(s);
        for (int i = 0; i < league::kSlots; ++i) l.substitute(s).stats[i] = 160.0f + i;
    }
    for (int i = 1; i <= 36; ++i) l.highScores[i] = {"Holder " + std::to_string(i), 250.0f + i};
    return l;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using Sheet = std::function<reports::Lines()>;

std::vector<Sheet> everySheet(const league::League& lg, const reports::NextWeekLanes& lanes) {
    std::vector<Sheet> sheets;
    sheets.push_back([&] { return reports::standingsSheet(lg, reports::buildStandingsTable(lg), {}, lanes); });
    sheets.push_back([&] { return reports::averagesSheet(lg, true, lanes); });
    for (int item = 1; item <= reports::kSortItems; ++item) {
        if (item == reports::kQuitItem) continue;
        if (reports::sortItem(item).teams)
            sheets.push_back([&, item] { return reports::sortedTeamList(lg, item, lanes); });
        else
            sheets.push_back([&, item] { return reports::sortedBowlerList(lg, item, reports::BowlerChoice::All); });
    }
    return sheets;
}

// The same bytes as safely as the preview file is written.
void writeRaw(const std::string& bytes) {
    const int fd = ::open("SCREEN.TMP", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename("SCREEN.TMP", "SCREEN.TXT") != 0) std::abort();
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    std::string scratch = (std::filesystem::temp_directory_path() / "kegl-sheets-bench-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 1;
    std::filesystem::current_path(scratch);

    const league::League lg = fullLeague();
    // Next week's lanes as a schedule file would give them.
    reports::NextWeekLanes lanes{true, std::string()};
    for (int t = 1; t <= 36; ++t) lanes.line->append((t < 10 ? "  " : " ") + std::to_string(t));
    const std::vector<Sheet> sheets = everySheet(lg, lanes);

    std::vector<std::string> bytes;
    std::size_t total = 0, lineCount = 0;
    for (const Sheet& s : sheets) {
        const reports::Lines lines = s();
        std::string b;
        for (const auto& l : lines) b += l + "\r\n";
        lineCount += lines.size();
        total += b.size();
        bytes.push_back(std::move(b));
    }

    const platform::PrinterSettings noPrinter;
    Clock::duration program{}, raw{}, built{}, copied{};
    std::size_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        for (const Sheet& s : sheets) {
            reports::ReportChannel ch(reports::Destination::Screen, noPrinter);
            ch.write(s());
            ch.close();
        }
        auto t1 = Clock::now();
        for (const std::string& b : bytes) writeRaw(b);
        auto t2 = Clock::now();
        for (const Sheet& s : sheets) sink += s().size();
        auto t3 = Clock::now();
        for (const std::string& b : bytes) {
            std::string c(b);
            sink += c.size();
        }
        auto t4 = Clock::now();
        program += t1 - t0;
        raw += t2 - t1;
        built += t3 - t2;
        copied += t4 - t3;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(scratch);

    const double n = rounds;
    std::printf("%zu reports of a full league, %zu lines, %zu bytes; %d rounds\n", sheets.size(), lineCount, total,
                rounds);
    std::printf("to the preview file:  %8.3f ms a round; the same bytes raw %8.3f ms; ratio %.2f\n", ms(program) / n,
                ms(raw) / n, ms(program) / ms(raw));
    std::printf("in memory:            %8.3f ms a round; copying the bytes  %8.3f ms; ratio %.1f\n", ms(built) / n,
                ms(copied) / n, ms(built) / ms(copied));
    return sink == 0;
}
