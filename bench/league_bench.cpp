// What saving and loading a full league (36 teams of 10 bowlers, 100
// substitutes) costs, against a floor that does the least any program must
// do with the same file: for a load, read the bytes, split them into lines
// and items and convert every number (from_chars) and keep every name; for
// a save, convert every number (to_chars) and every name into the text and
// write it as safely (a new file, synced, renamed into place). The figures
// are given with the disk (the whole command) and in memory alone (the
// text made or read, no file), where the disk's sync does not hide the rest.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/files.h"
#include "league/leaguefile.h"
#include "platform/dosfs.h"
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
            // Games and pins are whole; averages on their way are not.
            for (int i = 0; i < league::kSlots; ++i) l.team(t).bowler(b).stats[i] = 150.0f + b + i;
            l.team(t).bowler(b).stats[league::slot::average] = 150.0f + b / 3.0f;
        }
    }
    for (int s = 1; s <= 100; ++s) {
        l.substitute(s).name = "Substitute " + std::to_string(s);
        for (int i = 0; i < league::kSlots; ++i) l.substitute(s).stats[i] = 160.0f + i;
    }
    for (int i = 1; i <= 36; ++i) l.highScores[i] = {"Holder", 250.0f + i};
    return l;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// ---- the floor ----

// Every number and name of the league into the text, numbers by to_chars.
std::string floorText(const league::League& l) {
    std::string out;
    out.reserve(70000);
    char buf[32];
    auto number = [&](float v) {
        out.push_back(' ');
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        out.append(" \r\n");
    };
    auto name = [&](const std::string& s) {
        out.append(s);
        out.append("\r\n");
    };
    name(l.rules.leagueName);
    for (int i = 0; i < 10; ++i) number(0);  // the header's settings
    for (int t = 1; t <= l.rules.teamCount; ++t)
        for (int p = 0; p <= l.rules.bowlersPerTeam; ++p) {
            name(l.team(t).positions[p].name);
            for (float v : l.team(t).positions[p].stats) number(v);
        }
    for (int i = 1; i <= league::kHighScores; ++i) {
        name(l.highScores[i].name);
        number(l.highScores[i].value);
    }
    for (int s = 1; s <= l.rules.substituteCount; ++s) {
        name(l.substitute(s).name);
        for (float v : l.substitute(s).stats) number(v);
    }
    return out;
}

// The same bytes, written as safely: a new file, synced, renamed into
// place, and the directory synced so that the rename is on the disk too.
void floorWrite(const std::string& bytes) {
    const int fd = ::open("FLOOR.TMP", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::perror("floor write");
    ::close(fd);
    std::rename("FLOOR.TMP", "FLOOR.KGL");
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0) std::perror("floor directory sync");
    ::close(dir);
}

std::string readBytes(const char* name) {
    std::string out;
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// Lines split at their ends; each line either a name, kept as a text, or
// blank-separated numbers, each converted by from_chars. The sum keeps the
// conversions from being optimised away.
double floorParse(std::string_view text, std::vector<std::string>& names) {
    names.clear();
    double sum = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || (line[0] != ' ' && line[0] != '-')) {
            names.emplace_back(line);
            continue;
        }
        std::size_t at = 0;
        while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
            std::size_t end = std::min(line.find(' ', at), line.size());
            double v = 0;
            std::from_chars(line.data() + at, line.data() + end, v);
            sum += v;
            at = end;
        }
    }
    return sum;
}

struct Figures {
    Clock::duration league{}, floor{};
};

void row(const char* what, const Figures& f, int rounds) {
    std::printf("%-22s %10.3f %10.3f %7.2f\n", what, ms(f.league) / rounds, ms(f.floor) / rounds,
                ms(f.league) / ms(f.floor));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const auto dir = std::filesystem::temp_directory_path() / ("kegl-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);

    platform::HeadlessConsole console;
    console.keepScreensAtKeyWaits(false);
    tui::Toolkit tk(console);
    const league::League l = fullLeague();
    std::string bytes;
    for (const std::string& line : league::leagueFileLines(l)) bytes += line + "\r\n";

    Figures save, load, make, parse;
    league::Session session;
    std::vector<std::string> names;
    double sink = 0;
    for (int i = 0; i < rounds; ++i) {
        // With the disk: the commands themselves.
        std::filesystem::remove("20FULL1.KGL");  // no question about replacing
        league::League saved = l;
        auto t0 = Clock::now();
        dialogs::saveLeague(tk, saved, session, "FULL1");
        auto t1 = Clock::now();
        floorWrite(floorText(l));
        auto t2 = Clock::now();
        league::League back;
        dialogs::loadLeague(tk, back, session, "20FULL1.KGL");
        auto t3 = Clock::now();
        sink += floorParse(readBytes("FLOOR.KGL"), names);
        auto t4 = Clock::now();
        if (back.rules.substituteCount != 100 || back.substitute(100).name != "Substitute 100")
            std::fputs("the league did not read back\n", stderr);
        save.league += t1 - t0;
        save.floor += t2 - t1;
        load.league += t3 - t2;
        load.floor += t4 - t3;

        // In memory: the text made from the league, the league read from the text.
        auto m0 = Clock::now();
        const std::vector<std::string> lines = league::leagueFileLines(l);
        auto m1 = Clock::now();
        const std::string text = floorText(l);
        auto m2 = Clock::now();
        const league::League parsed = league::parseLeagueFile(platform::textLines(bytes), league::League{}, false);
        auto m3 = Clock::now();
        sink += floorParse(bytes, names);
        auto m4 = Clock::now();
        sink += static_cast<double>(lines.size() + text.size()) + parsed.rules.teamCount;
        make.league += m1 - m0;
        make.floor += m2 - m1;
        parse.league += m3 - m2;
        parse.floor += m4 - m3;
    }
    std::printf("full league: %zu bytes, %d rounds (checksum %.0f)\n", bytes.size(), rounds, sink);
    std::printf("%-22s %10s %10s %7s\n", "", "league ms", "floor ms", "ratio");
    row("save (with the disk)", save, rounds);
    row("load (with the disk)", load, rounds);
    row("save, the text alone", make, rounds);
    row("load, the text alone", parse, rounds);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return 0;
}
