/*
 * Turns the words after "sheet" into a checked request, loads the week file it names, builds the
 * sheet line by line and writes it as text, HTML or PDF. Parsing and running are separate steps:
 * parseSheetCommand parses at once and hands back a closure, which later passes the same request
 * to runSheetRequest. Parsing reports a misuse as text in the request, and running relies on a
 * request that has none. A run loads the league, builds the sheet and its title, and only then
 * touches any output, so a bad week file leaves standard output and the PDF file as they were.
 */
#include "shell/sheetcommand.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "league/leaguefile.h"
#include "text/text.h"
#include "platform/cp437.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/outputfile.h"
#include "reports/averages.h"
#include "reports/channel.h"
#include "reports/heading.h"
#include "reports/sheetfile.h"
#include "reports/standings.h"
#include "tui/prompt.h"
#include "tui/services.h"

namespace kegl::shell {

namespace {

// The usage text and the misuse message in parseSheetRequest spell this number out as 5, so the
// three change together.
constexpr int kMaxComments = 5;

// The sort menu's items by name; item 11 quits the menu and is no list.
struct SortName {
    const char* name;
    int item;
};
// The numbering carries a rule used further down: team lists have odd numbers and bowler lists
// even ones. parseSheetRequest and sheetLines tell them apart by sortItem % 2, so a new entry must
// keep to it.
constexpr SortName kSortNames[] = {
    {"team-scratch-series", 1}, {"scratch-series", 2}, {"team-handicap-series", 3}, {"handicap-series", 4},
    {"team-pins", 5},           {"average", 6},        {"team-high-game", 7},       {"pins", 8},
    {"team-high-series", 9},    {"high-game", 10},     {"high-series", 12},
};

// Gives 0 when the text names no list, which works because the items start at 1. Names must match
// exactly, in lower case.
int sortItemNamed(const std::string& s) {
    for (const SortName& n : kSortNames)
        if (s == n.name) return n.item;
    // With at most two characters, testing the first and the last covers the whole text, so
    // std::stoi below can neither throw nor overflow. "7" and "07" both give 7, while "+7", "7a"
    // and "007" are refused.
    if (!s.empty() && s.size() <= 2 && std::isdigit(static_cast<unsigned char>(s[0])) &&
        std::isdigit(static_cast<unsigned char>(s.back()))) {
        const int item = std::stoi(s);
        if (item >= 1 && item <= reports::kSortItems && item != reports::kQuitItem) return item;
    }
    return 0;
}

// Only the HTML and PDF forms use this title; the text form is written without it.
std::string sheetTitle(const SheetRequest& r, const league::League& lg) {
    const char* what = r.kind == SheetKind::Standings ? "Standings" : r.kind == SheetKind::Averages ? "Averages" : "Sorted list";
    return lg.rules.leagueName + " - " + what + ", week " + std::to_string(lg.weekNumber);
}

}  // namespace

league::League loadWeekFile(const SheetRequest& request) {
    const platform::TextFileReader in(request.weekFile);
    const league::League none;
    league::League lg = league::parseLeagueFile(in.lines(), none, false);
    // A count stated in the file wins over --games. Only a zero is filled in, from the request or
    // else with 3, so the sheets are built from a league with a usable count.
    if (lg.rules.gamesPerNight == 0) lg.rules.gamesPerNight = static_cast<std::int16_t>(request.games ? request.games : 3);
    return lg;
}

std::string sheetUsageText() {
    return "usage: keglomat sheet standings WEEKFILE [--comment TEXT]... [FORMAT]\n"
           "       keglomat sheet averages WEEKFILE [--absent] [FORMAT]\n"
           "       keglomat sheet sorted WEEKFILE [--by ITEM] [--men|--women|--all]\n"
           "                      [FORMAT]\n"
           "       keglomat sheet -h | --help\n"
           "\n"
           "Writes a sheet of a week file (such as 07MAR02.KGL) as the preview file\n"
           "SCREEN.TXT would hold it, to standard output.\n"
           "\n"
           "  --comment TEXT  a comment line at the end of the standings (up to 5)\n"
           "  --absent        the averages sheet lists the bowlers who did not bowl too\n"
           "  --by ITEM       what the sorted list ranks (default average):\n"
           "                  team-scratch-series, team-handicap-series, team-pins,\n"
           "                  team-high-game, team-high-series, scratch-series,\n"
           "                  handicap-series, average, pins, high-game, high-series,\n"
           "                  or the number of the sort menu's item\n"
           "  --men, --women, --all\n"
           "                  which bowlers a bowler list takes (default all)\n"
           "  --games 3|4     games a night, for an old week file that does not say\n"
           "  --              ends the options: a WEEKFILE may then begin with \"-\"\n"
           "FORMAT:\n"
           "  --html          a self-contained HTML page on standard output\n"
           "  --pdf FILE      a PDF file, paged like the printed sheet; written whole\n"
           "                  or not at all, through a symbolic link to the file it\n"
           "                  leads to, never over a folder, device, pipe or socket\n"
           "\n"
           "The lane schedule for next week's lanes is looked up as the program does:\n"
           "in the current directory, then in the installation's data folder.\n"
           "Exit status: 0 done; 1 the week file is missing or damaged, or the output\n"
           "failed (the cause on standard error, no sheet written); 2 wrong options.\n";
}

// Reads the words in two stages: readWords fills the bound variables, then the checks below judge
// how they combine. The result is usable for a run only when help is false and error is empty.
SheetRequest parseSheetRequest(const std::vector<std::string>& words) {
    SheetRequest r;
    // The sheet's name and the week file share one list, so that a missing or surplus word is
    // counted and worded below.
    std::vector<std::string> sheetAndFile, comments;
    std::string by, games;
    bool html = false;
    int men = 0, women = 0, all = 0;
    CLI::App app("", "keglomat sheet");
    app.add_option("words", sheetAndFile);
    CLI::Option* pdf = app.add_option("--pdf", r.pdfFile);
    app.add_flag("--html", html);
    // One line a --comment: the words after it are the sheet's.
    app.add_option("--comment", comments)->allow_extra_args(false);
    app.add_flag("--absent", r.absent);
    CLI::Option* byGiven = app.add_option("--by", by);
    app.add_flag("--men", men);
    app.add_flag("--women", women);
    app.add_flag("--all", all);
    CLI::Option* gamesGiven = app.add_option("--games", games);
    const WordsRead read = readWords(app, words);
    r.help = read.help;
    r.error = read.error;
    // The values are unchecked at this point, so a call for help is answered even when the other
    // options contradict each other.
    if (r.help || !r.error.empty()) return r;

    // Keeps the first misuse only, so the order of the checks decides which one the user is told.
    // Later checks may therefore run on after a failure.
    auto misuse = [&](const std::string& what) {
        if (r.error.empty()) r.error = what;
    };
    for (const std::string& c : comments) r.comments.push_back(platform::utf8ToCp437(c));
    // Asking for the count, not for an empty text, tells an option given an empty value from one
    // left out. Without --by the request keeps its default, item 6, the average.
    if (byGiven->count() > 0) {
        r.sortItem = sortItemNamed(by);
        if (r.sortItem == 0) misuse("no sorted list " + by);
    }
    if (men + women + all > 1) misuse("one of --men, --women and --all");
    r.choice = men ? reports::BowlerChoice::Men : women ? reports::BowlerChoice::Women : reports::BowlerChoice::All;
    if (gamesGiven->count() > 0) {
        // Only the exact texts pass, so "03" is a misuse. When the option is absent games stays 0,
        // which loadWeekFile takes as not given.
        if (games == "3" || games == "4") r.games = games[0] - '0';
        else misuse("--games is 3 or 4");
    }
    if (sheetAndFile.size() != 2) {
        misuse(sheetAndFile.empty()       ? "which sheet?"
               : sheetAndFile.size() == 1 ? "which week file?"
                                          : "one sheet of one week file");
        // Returns here because the code below reads both elements of the list.
        return r;
    }
    if (sheetAndFile[0] == "standings") r.kind = SheetKind::Standings;
    else if (sheetAndFile[0] == "averages") r.kind = SheetKind::Averages;
    else if (sheetAndFile[0] == "sorted") r.kind = SheetKind::Sorted;
    else misuse("no sheet " + sheetAndFile[0] + " (standings, averages or sorted)");
    r.weekFile = sheetAndFile[1];
    if (html && pdf->count() > 0) misuse("--html or --pdf, not both");
    r.format = pdf->count() > 0 ? SheetFormat::Pdf : html ? SheetFormat::Html : SheetFormat::Text;
    if (r.comments.size() > static_cast<std::size_t>(kMaxComments)) misuse("at most 5 comments");
    if (!r.comments.empty() && r.kind != SheetKind::Standings) misuse("--comment is for the standings");
    if (r.absent && r.kind != SheetKind::Averages) misuse("--absent is for the averages sheet");
    // True for --all as well, although that equals the default choice. This way --all is refused
    // beside a sheet or team list it cannot apply to, just as --men is.
    const bool bowlerChoice = men + women + all > 0;
    if (r.kind != SheetKind::Sorted && (bowlerChoice || byGiven->count() > 0))
        misuse("--by and --men/--women/--all are for sorted lists");
    // For example, "--by 5 --men" asks for team pins, an odd item, and is refused; "--men" alone
    // goes with the default item 6 and passes.
    if (r.kind == SheetKind::Sorted && bowlerChoice && r.sortItem % 2 == 1) misuse("a team list has no men or women");
    return r;
}

SubcommandCall parseSheetCommand(const std::vector<std::string>& words) {
    const SheetRequest request = parseSheetRequest(words);
    SubcommandCall call;
    call.help = request.help;
    call.error = request.error;
    // The closure holds its own copy of the request, since the local one is gone by the time it is
    // called. It is set even after a misuse, so help and error must be looked at first.
    call.run = [request](const CommandIo& io) { return runSheetRequest(request, io); };
    return call;
}

// Only the standings come with blocks to keep whole on a page; the other sheets return an empty
// set.
reports::PagedLines sheetLines(const SheetRequest& request, const league::League& lg, const league::Session& files) {
    switch (request.kind) {
        case SheetKind::Standings: {
            // As the comment prompt takes them: in the league's name case.
            std::vector<std::string> comments;
            for (const std::string& c : request.comments) comments.push_back(text::enteredText(c, lg.options.nameCase));
            return reports::standingsSheetPaged(lg, reports::buildStandingsTable(lg), comments,
                                                reports::nextWeekLanes(lg, files));
        }
        case SheetKind::Averages:
            return {reports::averagesSheet(lg, request.absent, reports::nextWeekLanes(lg, files)), {}};
        case SheetKind::Sorted:
            // Odd items are team lists, which take next week's lanes; even ones are bowler lists,
            // which take the men or women choice instead.
            if (request.sortItem % 2 == 1)
                return {reports::sortedTeamList(lg, request.sortItem, reports::nextWeekLanes(lg, files)), {}};
            return {reports::sortedBowlerList(lg, request.sortItem, request.choice), {}};
    }
    return {};
}

int runSheetRequest(const SheetRequest& request, const CommandIo& io) {
    // Tells the cause on io.err and gives the exit status 1, so that a handler can return its
    // result directly.
    auto failed = [&](const std::string& what, const std::string& cause) {
        std::fprintf(io.err, "keglomat sheet: %s: %s\n", what.c_str(), cause.c_str());
        return 1;
    };
    reports::PagedLines sheet;
    std::string title;
    try {
        const league::League lg = loadWeekFile(request);
        // The lane schedule is looked for where the program's own files are.
        const league::Session files{.dataPath = tui::currentDirectoryText(true), .installDataDir = io.installDataDir};
        sheet = sheetLines(request, lg, files);
        title = sheetTitle(request, lg);
    } catch (const platform::DosError& e) {
        // This handler stands before the general one because a DosError carries a precise cause;
        // other exceptions from loading or building are told as a damaged file.
        return failed(request.weekFile, failureCause(e));
    } catch (const std::exception&) {
        return failed(request.weekFile, "damaged: not a week file");
    }
    // Stays empty when the output went through, as writeText and writeAll report it.
    std::string cause;
    switch (request.format) {
        case SheetFormat::Text: cause = writeText(io.out, reports::sheetPreviewText(sheet.lines)); break;
        case SheetFormat::Html: cause = writeAll(io.out, reports::sheetHtml(sheet.lines, title)); break;
        case SheetFormat::Pdf:
            try {
                platform::OutputFile pdf(request.pdfFile);
                reports::writeSheetPdf(sheet.lines, title, pdf, sheet.blocks);
                // Comes last, after the whole document is written: an exception before it skips
                // the commit, and the target file is not replaced by half a sheet.
                pdf.commit();
            } catch (const platform::DosError& e) {
                return failed(request.pdfFile, failureCause(e));
            }
            // The PDF branch reports its own failures with the file's name, so it does not go
            // through the standard output message below.
            return 0;
    }
    if (cause.empty()) return 0;
    std::fprintf(io.err, "keglomat sheet: the sheet could not be written to standard output: %s\n", cause.c_str());
    return 1;
}

}  // namespace kegl::shell
