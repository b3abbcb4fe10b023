#include "shell/seasoncommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "league/session.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/filerecord.h"
#include "platform/localdate.h"
#include "platform/outputfile.h"
#include "platform/papersize.h"
#include "reports/sheetfile.h"
#include "season/ahead.h"
#include "season/book.h"
#include "season/history.h"
#include "season/report.h"
#include "season/seasoncsv.h"
#include "season/seasontext.h"
#include "season/site.h"
#include "season/weekfiles.h"
#include "tui/services.h"
#include "weekly/laneschedule.h"

namespace kegl::shell {

namespace {

namespace fs = std::filesystem;

// The text goes through %s and is not the format itself, so a file name with a percent sign in it
// prints as it stands.
void say(const CommandIo& io, const std::string& what) { std::fprintf(io.err, "keglomat season: %s\n", what.c_str()); }

// The first file of `dir` that is not one an earlier run of this command
// wrote, still as it wrote it (the site's record), with the reason; empty
// when there is none.
std::string strangerIn(const fs::path& dir) {
    const platform::FileRecord record = platform::readFileRecord((dir / season::kSiteRecord).string());
    std::set<std::string> folders;
    for (const auto& [name, digest] : record)
        for (fs::path p = fs::path(name).parent_path(); !p.empty(); p = p.parent_path()) folders.insert(p.string());
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().lexically_relative(dir).string();
        if (name == season::kSiteRecord && !record.empty()) continue;
        const bool isLink = it->is_symlink(ec);
        if (!isLink && it->is_directory(ec) && folders.contains(name)) continue;
        if (!isLink && it->is_regular_file(ec) && record.contains(name)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (platform::asWritten(record, name, bytes.str())) continue;
            return name + ", which was changed since this command wrote it";
        }
        return name + ", which no earlier run of this command wrote";
    }
    return ec ? "a folder that cannot be read through" : "";
}

// These must stay the names the Csv branch of runSeasonRequest writes: with a table added there
// but not here, the next run would refuse to replace its own folder.
const std::set<std::string> kTables = {"weeks.csv", "teams.csv"};

// The folder's league files, week files, start file and rescues alike: the
// book is written over none of them.
std::vector<std::string> leagueFilesOf(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (hasLeagueFileName(e.path().string())) files.push_back(e.path().string());
    return files;
}

// The lane schedule's line for every week number a week file can have, as
// the league night reads it: the league's file from the start folder, else
// the installation's. None when there is no such file.
std::optional<season::LaneOrders> laneOrders(const league::League& latest, const CommandIo& io) {
    league::League probe = latest;
    const league::Session files{.dataPath = tui::currentDirectoryText(true), .installDataDir = io.installDataDir};
    const std::string name = league::programFile(files, weekly::laneScheduleName(probe.rules.teamCount));
    if (platform::fileExists(name) != 0) return std::nullopt;
    season::LaneOrders orders;
    for (int w = 1; w <= 99; ++w) {
        probe.weekNumber = static_cast<std::int16_t>(w);
        const weekly::LaneScheduleLine line = weekly::readLaneSchedule(probe, files, 0);
        if (!line.found || line.count != probe.rules.teamCount) continue;
        std::vector<int>& order = orders[w];
        for (int p = 0; p <= line.count; ++p) order.push_back(line.lanes[static_cast<std::size_t>(p)]);
    }
    return orders;
}

reports::Paper paperOf(const std::string& asked) {
    const std::string name = asked.empty() ? platform::systemPaperName() : asked;
    return name == "a4" ? reports::Paper::A4 : reports::Paper::Letter;
}

// "2026-11-24": a day of the calendar.
bool isIsoDate(const std::string& s) { return s.size() == 10 && season::isoDaysLater(s, 0) == s; }

}  // namespace

std::string seasonUsageText() {
    return "usage: keglomat season [FOLDER] [--html DIR | --pdf FILE | --csv DIR]\n"
           "                       [--skip DATE]... [--honour-game PINS]\n"
           "                       [--honour-series PINS] [--halves WEEK]\n"
           "                       [--paper a4|letter]\n"
           "       keglomat season -h | --help\n"
           "\n"
           "Reads every week file of FOLDER (such as 07MAR02.KGL; the current directory\n"
           "when none is named) and writes the season at a glance: the weeks with their\n"
           "leaders, the final standings and averages, each week's matches lane pair by\n"
           "lane pair, every team's and every bowler's weeks, the season's leaders (men\n"
           "and women apart in a mixed league), the awards and the schedule ahead. As\n"
           "text, written like the sheets (code page 437, lines ended by CR LF), to\n"
           "standard output, or:\n"
           "\n"
           "  --html DIR   a web site: index.html with the latest standings, averages,\n"
           "               weeks and leaders; a page for every week, team and bowler, the\n"
           "               team's and bowler's with a chart; the awards and the schedule.\n"
           "               It works from the folder and from any web host\n"
           "  --pdf FILE   the season book: a PDF paged like the printed sheets, a page\n"
           "               for each team with its bowlers and the charts\n"
           "  --csv DIR    weeks.csv, a row for each bowler and week, and teams.csv, a\n"
           "               row for each team and week: UTF-8 for a spreadsheet\n"
           "  --skip DATE  a week without a league night ahead (2026-11-24): the schedule's\n"
           "               weeks after it move on a week; may be given more than once\n"
           "  --honour-game PINS    the scratch game of an honour score (250)\n"
           "  --honour-series PINS  the scratch series of an honour score (700)\n"
           "  --halves WEEK  a league bowled in halves: the first half ends with WEEK;\n"
           "               the awards name each half's leader by the points won in it\n"
           "  --paper a4|letter  the book's paper; the system's (libpaper: PAPERSIZE,\n"
           "               /etc/papersize) when not given\n"
           "  --           ends the options: a FOLDER may then begin with \"-\"\n"
           "\n"
           "The lane pairs, of the weeks bowled and of the schedule ahead, come from the\n"
           "league's lane schedule file (such as 12Lanes.dat), looked up as the league\n"
           "night looks it up; a league without one gets no pairs and no schedule, and\n"
           "standard error says so.\n"
           "\n"
           "A DIR is written whole: into a new folder beside it, which takes its place\n"
           "when complete. It replaces only an empty folder, an earlier site of this\n"
           "command with nothing added or changed (a site keeps the list of its files\n"
           "in .keglomat-site) or, for --csv, earlier tables: any other DIR is left\n"
           "alone, and so is the folder of the week files. A FILE is written whole\n"
           "too, through a symbolic link to the file it leads to, and never over a\n"
           "league file (.KGL).\n"
           "A damaged week file is named on standard error and left out; of two files\n"
           "of one week the one saved last is used.\n"
           "Exit status: 0 done; 1 no week file could be read, or the output failed\n"
           "(the cause on standard error); 2 wrong options.\n";
}

SeasonRequest parseSeasonRequest(const std::vector<std::string>& words) {
    SeasonRequest r;
    std::vector<std::string> folders;
    std::string html, pdf, csv;
    CLI::App app("", "keglomat season");
    app.add_option("folder", folders);
    CLI::Option* htmlGiven = app.add_option("--html", html);
    CLI::Option* pdfGiven = app.add_option("--pdf", pdf);
    CLI::Option* csvGiven = app.add_option("--csv", csv);
    app.add_option("--skip", r.skip);
    app.add_option("--honour-game", r.honourGame)->check(CLI::Range(1, 300));
    app.add_option("--honour-series", r.honourSeries)->check(CLI::Range(1, 1200));
    app.add_option("--halves", r.halves)->check(CLI::Range(1, 98));
    app.add_option("--paper", r.paper)->check(CLI::IsMember({"a4", "letter"}));
    const WordsRead read = readWords(app, words);
    r.help = read.help;
    r.error = read.error;
    if (r.help || !r.error.empty()) return r;
    if (folders.size() > 1) {
        r.error = "one folder of week files";
        return r;
    }
    if (!folders.empty()) r.folder = folders.front();
    const std::size_t formats = htmlGiven->count() + pdfGiven->count() + csvGiven->count();
    if (formats > 1) {
        r.error = "one of --html, --pdf and --csv";
        return r;
    }
    if (htmlGiven->count() > 0) r.format = SeasonFormat::Html, r.target = html;
    if (pdfGiven->count() > 0) r.format = SeasonFormat::Pdf, r.target = pdf;
    if (csvGiven->count() > 0) r.format = SeasonFormat::Csv, r.target = csv;
    if (r.format != SeasonFormat::Text && r.target.empty()) r.error = "an empty name to write to";
    for (const std::string& d : r.skip)
        if (!isIsoDate(d)) r.error = "--skip " + d + ": a date such as 2026-11-24";
    if (!r.paper.empty() && r.format != SeasonFormat::Pdf) r.error = "--paper is for the book (--pdf)";
    return r;
}

SubcommandCall parseSeasonCommand(const std::vector<std::string>& words) {
    const SeasonRequest request = parseSeasonRequest(words);
    SubcommandCall call;
    call.help = request.help;
    call.error = request.error;
    // The request is captured by value because call.run is carried out after this function has
    // returned and its local is gone.
    call.run = [request](const CommandIo& io) { return runSeasonRequest(request, io); };
    return call;
}

std::string folderRefused(const std::string& dir, const std::string& weekFolder, SeasonFormat format) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};  // made new, or refused as no folder when written
    const fs::path target = fs::canonical(dir, ec);
    if (ec) return {};
    const fs::path weeks = fs::canonical(weekFolder, ec);
    if (!ec) {
        // The week files' folder, or one that holds it.
        auto w = weeks.begin();
        auto t = target.begin();
        while (t != target.end() && w != weeks.end() && *t == *w) ++t, ++w;
        if (t == target.end()) return "it holds the week files";
    }
    bool empty = true, onlyTables = true;
    for (const fs::directory_entry& e : fs::directory_iterator(target, ec)) {
        empty = false;
        if (!kTables.contains(e.path().filename().string()) || !e.is_regular_file()) onlyTables = false;
    }
    if (ec || empty) return {};
    if (format == SeasonFormat::Html)
        if (const std::string stranger = strangerIn(target); !stranger.empty()) return "it holds " + stranger;
    if (format == SeasonFormat::Csv && !onlyTables) return "it holds other files than weeks.csv and teams.csv";
    return {};
}

int runSeasonRequest(const SeasonRequest& request, const CommandIo& io) {
    season::WeekFiles files;
    try {
        files = season::readWeekFiles(request.folder);
    } catch (const platform::DosError& e) {
        say(io, request.folder + ": " + failureCause(e));
        return 1;
    }
    for (const season::UnreadFile& u : files.unread)
        say(io, u.name + ": " + (u.error ? failureCause(*u.error) : std::string("damaged: not a week file")) +
                    ": left out");
    for (const std::string& note : files.notes) say(io, note);
    if (files.weeks.empty()) {
        say(io, request.folder + ": no week file could be read (week files are named like 07MAR02.KGL)");
        return 1;
    }
    std::optional<season::LaneOrders> lanes;
    try {
        lanes = laneOrders(files.weeks.back().league, io);
    } catch (const platform::DosError& e) {
        say(io, "the lane schedule could not be read: " + failureCause(e));
    }
    if (!lanes)
        say(io, "no lane schedule " + weekly::laneScheduleName(files.weeks.back().league.rules.teamCount) +
                    " for the league: no lane pairs and no schedule ahead");
    season::Season built = season::buildSeason(files.weeks, files.replaced, lanes ? *lanes : season::LaneOrders{});
    files.weeks.clear();
    for (const std::string& note : built.notes) say(io, note);
    season::AwardRules rules;
    rules.honourGame = request.honourGame;
    rules.honourSeries = request.honourSeries;
    rules.halves = request.halves;
    const season::SeasonReport report =
        season::makeReport(std::move(built), rules, lanes ? &*lanes : nullptr,
                           std::set<std::string>(request.skip.begin(), request.skip.end()), platform::todayIso());
    const season::Season& s = report.season;

    if (request.format == SeasonFormat::Text) {
        const std::string cause = writeText(io.out, reports::sheetPreviewText(season::seasonText(report)));
        if (cause.empty()) return 0;
        say(io, "the season could not be written to standard output: " + cause);
        return 1;
    }
    if (request.format == SeasonFormat::Html || request.format == SeasonFormat::Csv) {
        if (const std::string why = folderRefused(request.target, request.folder, request.format); !why.empty()) {
            say(io, request.target + ": not replaced: " + why);
            return 1;
        }
    }
    std::string writing;  // the file of a folder being written: a failure names it
    auto put = [&](platform::OutputFolder& folder, const std::string& name, std::string_view bytes) {
        writing = name;
        folder.writeFile(name, bytes);
        writing.clear();
    };
    try {
        switch (request.format) {
            case SeasonFormat::Pdf: {
                if (const std::string why = outputRefused(request.target, leagueFilesOf(request.folder), false);
                    !why.empty()) {
                    say(io, request.target + ": not written: " + why);
                    return 1;
                }
                platform::OutputFile pdf(request.target);
                season::writeSeasonBook(report, paperOf(request.paper), pdf);
                pdf.commit();
                break;
            }
            case SeasonFormat::Html: {
                platform::OutputFolder site(request.target);
                platform::FileRecord record;
                season::writeSite(report, [&](const std::string& name, std::string_view bytes) {
                    put(site, name, bytes);
                    record[name] = platform::fileDigest(bytes);
                });
                put(site, std::string(season::kSiteRecord), platform::fileRecordText(record));
                site.commit();
                break;
            }
            case SeasonFormat::Csv: {
                platform::OutputFolder tables(request.target);
                put(tables, "weeks.csv", season::weeksCsv(s));
                put(tables, "teams.csv", season::teamsCsv(s));
                tables.commit();
                break;
            }
            case SeasonFormat::Text: break;
        }
    } catch (const platform::DosError& e) {
        say(io, (writing.empty() ? request.target : (fs::path(request.target) / writing).string()) + ": " +
                    failureCause(e));
        return 1;
    }
    return 0;
}

}  // namespace kegl::shell
