// keglomat season on a whole season of a full league: 34 week files of 36
// teams of 10 bowlers and 100 substitutes, made by the night's arithmetic
// (absent bowlers, substitutes bowling, a roster change now and then). Times
// the command as it runs for each output - the text, the CSV tables, the
// web site and the PDF book, each written as the command writes it - against
// the floor of reading and parsing the 34 files alone, and prints the
// times and their ratios. The process is kept to one processor.
//   season_bench                 the figures
//   season_bench --write FOLDER  only the 34 week files, into FOLDER
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "full_season.h"
#include "league/leaguefile.h"
#include "platform/dosfs.h"
#include "season/history.h"
#include "season/leaders.h"
#include "season/report.h"
#include "season/site.h"
#include "season/weekfiles.h"
#include "shell/seasoncommand.h"

using namespace kegl;
using namespace kegl::league;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSubstitutes = 100;
constexpr int kRuns = 5;
using bench::kTeams;
using bench::kBowlers;
using bench::kGames;
using bench::kWeeks;

// The benchmarks' full league with its hundred substitutes, each bringing
// an average.
League fullLeague() {
    League l = bench::fullLeague();
    l.rules.leagueName = "Thirty-Six Team Classic";
    l.rules.substituteCount = kSubstitutes;
    for (int s = 1; s <= kSubstitutes; ++s) {
        Bowler& w = l.substitute(s);
        w.name = "Substitute " + std::to_string(s);
        w.stats[slot::sex] = s % 2 == 0 ? 2 : 1;
        w.stats[slot::averageMode] = 2;
        w.stats[slot::average] = static_cast<float>(130 + s % 50);
        weekly::handicapFromAverage(l.rules, w.stats);
    }
    return l;
}

// A week of the season: now and then a bowler leaves a team and another
// takes the place; the sheets as the night folds them in; and ten
// substitutes bowl, folded in by hand, as a team of ten has no line left
// for one on its sheet.
void bowlWeek(League& l, int w) {
    if (w % 8 == 0)
        for (int t = 1; t <= kTeams; t += 9) {
            Bowler& b = l.team(t).bowler(w % kBowlers + 1);
            b = Bowler{"New Bowler " + std::to_string(t) + "-" + std::to_string(w), {}, {}};
            b.stats[slot::averageMode] = 2;
            b.stats[slot::average] = 150;
            weekly::handicapFromAverage(l.rules, b.stats);
        }
    l.weekDateText = "Week  " + std::to_string(w);
    bench::bowlByArithmetic(l, w);
    for (int k = 0; k < 10; ++k) {
        Slots& s = l.substitute((w * 10 + k * 7) % kSubstitutes + 1).stats;
        weekly::startLine(s);
        for (int g = 1; g <= kGames; ++g)
            s[slot::gameScore1 + g - 1] = static_cast<float>(std::abs(bench::score(w, kTeams + 1, k, g)));
        weekly::finishLine(l.rules, s, true);
        s[slot::totalPins] += s[slot::weekSeries];
        s[slot::gamesBowled] += kGames;
        s[slot::highSeries] = std::max(s[slot::highSeries], s[slot::weekSeries]);
        weekly::updateHandicap(l.rules, s);
    }
}

void writeSeason() {
    League l = fullLeague();
    for (int w = 1; w <= kWeeks; ++w) {
        bowlWeek(l, w);
        char name[32];
        std::snprintf(name, sizeof name, "%02dWK%03d.KGL", w, w);
        std::ofstream out(name, std::ios::binary);
        for (const std::string& line : league::leagueFileLines(l)) out << line << "\r\n";
    }
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best of kRuns.
double best(const std::function<void()>& f) {
    double least = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        f();
        least = std::min(least, seconds(Clock::now() - start));
    }
    return least;
}

void runCommand(shell::SeasonFormat format, const std::string& target) {
    shell::SeasonRequest r;
    r.folder = "weeks";
    r.format = format;
    r.target = target;
    shell::CommandIo io;
    io.out = std::fopen("season.txt", "wb");
    io.err = std::fopen("/dev/null", "w");
    const int status = shell::runSeasonRequest(r, io);
    std::fclose(io.out);
    std::fclose(io.err);
    if (status != 0) {
        std::fprintf(stderr, "keglomat season failed for %s\n", target.c_str());
        std::exit(1);
    }
}

std::uintmax_t folderBytes(const std::string& dir, int& files) {
    std::uintmax_t bytes = 0;
    files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) bytes += e.file_size(), ++files;
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write") {
        std::filesystem::create_directories(argv[2]);
        std::filesystem::current_path(argv[2]);
        writeSeason();
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: season_bench [--write FOLDER]\n");
        return 2;
    }
    // One processor, the current one: the aim is for one core.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(0, sched_getcpu()), &one);
    sched_setaffinity(0, sizeof one, &one);

    std::string dir = (std::filesystem::temp_directory_path() / "kegl-season-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 1;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::create_directory("weeks");
    std::filesystem::current_path("weeks");
    writeSeason();
    std::filesystem::current_path(dir);

    // The floor: every week file read and parsed, nothing else.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("weeks")) names.push_back(e.path().string());
    std::uintmax_t weekBytes = 0;
    for (const std::string& n : names) weekBytes += std::filesystem::file_size(n);
    const double floor = best([&] {
        for (const std::string& n : names) {
            const platform::TextFileReader in(n);
            const League lg = league::parseLeagueFile(in.lines(), League{}, false);
            if (lg.weekNumber == 0) std::exit(1);
        }
    });

    // The site's pages and images made in memory, no disk.
    const season::WeekFiles files = season::readWeekFiles("weeks");
    const season::SeasonReport report =
        season::makeReport(season::buildSeason(files.weeks, files.replaced), {}, nullptr, {}, "2027-01-04");
    const season::Season& s = report.season;
    std::size_t siteBytes = 0;
    const double siteInMemory = best([&] {
        siteBytes = 0;
        season::writeSite(report, [&](const std::string&, std::string_view bytes) { siteBytes += bytes.size(); });
    });
    const double building = best([&] {
        const season::WeekFiles f = season::readWeekFiles("weeks");
        const season::Season built = season::buildSeason(f.weeks);
        if (season::seasonLeaders(built).lists.empty()) std::exit(1);
    });

    struct Output {
        const char* what;
        shell::SeasonFormat format;
        const char* target;
    } outputs[] = {
        {"text", shell::SeasonFormat::Text, ""},
        {"CSV tables", shell::SeasonFormat::Csv, "tables"},
        {"web site", shell::SeasonFormat::Html, "site"},
        {"PDF book", shell::SeasonFormat::Pdf, "season.pdf"},
    };
    std::printf("a season of %d week files (%.1f MB): %d teams of %d bowlers, %d substitutes, %d games a night\n",
                kWeeks, static_cast<double>(weekBytes) / 1e6, kTeams, kBowlers, kSubstitutes, kGames);
    std::printf("%d bowlers and substitutes in the season; best of %d runs on one processor\n\n",
                static_cast<int>(s.bowlers.size()), kRuns);
    std::printf("floor: the %d files read and parsed   %8.1f ms\n", kWeeks, 1000 * floor);
    std::printf("the season read, built, its leaders   %8.1f ms  %5.1f x the floor\n\n", 1000 * building,
                building / floor);
    std::printf("%-12s %10s %8s %14s\n", "output", "time", "x floor", "written");
    for (const Output& o : outputs) {
        const double t = best([&] { runCommand(o.format, o.target); });
        std::string written;
        if (o.format == shell::SeasonFormat::Text) {
            written = std::to_string(std::filesystem::file_size("season.txt") / 1000) + " KB";
        } else if (o.format == shell::SeasonFormat::Pdf) {
            written = std::to_string(std::filesystem::file_size(o.target) / 1000) + " KB";
        } else {
            int n = 0;
            const std::uintmax_t bytes = folderBytes(o.target, n);
            written = std::to_string(n) + " files, " + std::to_string(bytes / 1000) + " KB";
        }
        std::printf("%-12s %7.1f ms %8.1f %22s\n", o.what, 1000 * t, t / floor, written.c_str());
    }
    std::printf("\nthe site's pages and charts made in memory alone: %.1f ms (%zu KB)\n", 1000 * siteInMemory,
                siteBytes / 1000);

    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    return 0;
}
