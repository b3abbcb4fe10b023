#include "shell/sheetcommand.h"

#include <cctype>
#include <stdexcept>

#include "league/leaguefile.h"
#include "platform/cp437.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "reports/averages.h"
#include "reports/channel.h"
#include "reports/heading.h"
#include "reports/sheetfile.h"
#include "reports/standings.h"
#include "tui/prompt.h"
#include "tui/services.h"

namespace kegl::shell {

namespace {

constexpr int kMaxComments = 5;

// The sort menu's items by name; item 11 quits the menu and is no list.
struct SortName {
    const char* name;
    int item;
};
constexpr SortName kSortNames[] = {
    {"team-scratch-series", 1}, {"scratch-series", 2}, {"team-handicap-series", 3}, {"handicap-series", 4},
    {"team-pins", 5},           {"average", 6},        {"team-high-game", 7},       {"pins", 8},
    {"team-high-series", 9},    {"high-game", 10},     {"high-series", 12},
};

int sortItemNamed(const std::string& s) {
    for (const SortName& n : kSortNames)
        if (s == n.name) return n.item;
    if (!s.empty() && s.size() <= 2 && std::isdigit(static_cast<unsigned char>(s[0])) &&
        std::isdigit(static_cast<unsigned char>(s.back()))) {
        const int item = std::stoi(s);
        if (item >= 1 && item <= reports::kSortItems && item != reports::kQuitItem) return item;
    }
    return 0;
}

std::string fileFault(int code) {
    namespace err = platform::err;
    switch (code) {
        case err::FileNotFound: return "no such file";
        case err::PathNotFound: return "no such directory";
        case err::PermissionDenied: return "permission denied";
        case err::PathFileAccessError: return "not a file that can be read (a folder?)";
        case err::DeviceUnavailable: return "a device or pipe, not a week file";
        case err::BadFileName:
        case err::BadFileNameOrNumber: return "not a name a week file can have";
        case err::InputPastEnd: return "the file ends too early: it is not a whole week file";
        case err::SubscriptOutOfRange: return "damaged: a count is beyond what a league holds, or the layout is unknown";
        case err::Overflow: return "damaged: a setting does not fit its number";
        default: return "cannot be read (error " + std::to_string(code) + ")";
    }
}

std::string sheetTitle(const SheetRequest& r, const league::League& lg) {
    const char* what = r.kind == SheetKind::Standings ? "Standings" : r.kind == SheetKind::Averages ? "Averages" : "Sorted list";
    return lg.rules.leagueName + " - " + what + ", week " + std::to_string(lg.weekNumber);
}

bool writeAll(std::FILE* out, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
           !std::ferror(out);
}

}  // namespace

league::League loadWeekFile(const SheetRequest& request, const std::string& startDir, const std::string& installDataDir) {
    std::vector<std::string> lines;
    {
        platform::TextFileReader in(request.weekFile);
        while (!in.atEnd()) lines.push_back(in.readLine());
    }
    league::League lg = league::parseLeagueFile(lines, league::League{}, false);
    if (lg.rules.gamesPerNight == 0) lg.rules.gamesPerNight = static_cast<std::int16_t>(request.games ? request.games : 3);
    lg.dataPath = startDir;
    lg.installDataDir = installDataDir;
    return lg;
}

std::string sheetUsageText() {
    return "usage: keglomat sheet standings WEEKFILE [--comment TEXT]... [FORMAT]\n"
           "       keglomat sheet averages WEEKFILE [--absent] [FORMAT]\n"
           "       keglomat sheet sorted WEEKFILE [--by ITEM] [--men | --women | --all] [FORMAT]\n"
           "\n"
           "Writes a sheet of a week file (such as 07MAR02.KGL) as the preview file\n"
           "SCREEN.TXT would hold it, to standard output.\n"
           "\n"
           "  --comment TEXT  a comment line at the end of the standings (up to 5)\n"
           "  --absent        the averages sheet lists the bowlers who did not bowl too\n"
           "  --by ITEM       what the sorted list ranks (default average): team-scratch-series,\n"
           "                  team-handicap-series, team-pins, team-high-game, team-high-series,\n"
           "                  scratch-series, handicap-series, average, pins, high-game,\n"
           "                  high-series, or the number of the sort menu's item\n"
           "  --men, --women, --all  which bowlers a bowler list takes (default all)\n"
           "  --games 3|4     games a night, for an old week file that does not say\n"
           "FORMAT:\n"
           "  --html          a self-contained HTML page on standard output\n"
           "  --pdf FILE      a PDF file, paged like the printed sheet\n"
           "\n"
           "The lane schedule for next week's lanes is looked up as the program does:\n"
           "in the current directory, then in the installation's data folder.\n"
           "Exit status: 0 done, 1 the week file is missing or damaged or the output\n"
           "failed, 2 wrong options.\n";
}

SheetRequest parseSheetRequest(const std::vector<std::string>& args) {
    SheetRequest r;
    std::vector<std::string> words;
    bool kindChoice = false, byGiven = false, pdf = false, html = false;
    auto misuse = [&](const std::string& what) {
        if (r.error.empty()) r.error = what;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                misuse(a + " needs a value");
                return {};
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--html") {
            html = true;
        } else if (a == "--pdf") {
            pdf = true;
            r.pdfFile = value();
        } else if (a == "--comment") {
            r.comments.push_back(platform::utf8ToCp437(value()));
        } else if (a == "--absent") {
            r.absent = true;
        } else if (a == "--by") {
            const std::string v = value();
            byGiven = true;
            r.sortItem = sortItemNamed(v);
            if (r.sortItem == 0 && !v.empty()) misuse("no sorted list " + v);
        } else if (a == "--men" || a == "--women" || a == "--all") {
            if (kindChoice) misuse("one of --men, --women and --all");
            kindChoice = true;
            r.choice = a == "--men" ? reports::BowlerChoice::Men
                       : a == "--women" ? reports::BowlerChoice::Women
                                        : reports::BowlerChoice::All;
        } else if (a == "--games") {
            const std::string v = value();
            if (v == "3" || v == "4") r.games = v[0] - '0';
            else if (!v.empty()) misuse("--games is 3 or 4");
        } else if (a.size() > 1 && a[0] == '-') {
            misuse("unknown option " + a);
        } else {
            words.push_back(a);
        }
    }
    if (r.help) return r;
    if (words.size() != 2) {
        misuse(words.empty() ? "which sheet?" : words.size() == 1 ? "which week file?" : "one sheet of one week file");
        return r;
    }
    if (words[0] == "standings") r.kind = SheetKind::Standings;
    else if (words[0] == "averages") r.kind = SheetKind::Averages;
    else if (words[0] == "sorted") r.kind = SheetKind::Sorted;
    else misuse("no sheet " + words[0] + " (standings, averages or sorted)");
    r.weekFile = words[1];
    if (html && pdf) misuse("--html or --pdf, not both");
    r.format = pdf ? SheetFormat::Pdf : html ? SheetFormat::Html : SheetFormat::Text;
    if (r.comments.size() > static_cast<std::size_t>(kMaxComments)) misuse("at most 5 comments");
    if (!r.comments.empty() && r.kind != SheetKind::Standings) misuse("--comment is for the standings");
    if (r.absent && r.kind != SheetKind::Averages) misuse("--absent is for the averages sheet");
    if (r.kind != SheetKind::Sorted && (kindChoice || byGiven)) misuse("--by and --men/--women/--all are for sorted lists");
    if (r.kind == SheetKind::Sorted && kindChoice && r.sortItem % 2 == 1) misuse("a team list has no men or women");
    return r;
}

std::vector<std::string> sheetLines(const SheetRequest& request, const league::League& lg) {
    switch (request.kind) {
        case SheetKind::Standings: {
            // As the comment prompt takes them: in the league's name case.
            std::vector<std::string> comments;
            for (const std::string& c : request.comments) comments.push_back(tui::enteredText(c, lg.options.nameCase));
            return reports::standingsSheet(lg, reports::buildStandingsTable(lg), comments, reports::nextWeekLanes(lg));
        }
        case SheetKind::Averages:
            return reports::averagesSheet(lg, request.absent, reports::nextWeekLanes(lg));
        case SheetKind::Sorted:
            if (request.sortItem % 2 == 1) return reports::sortedTeamList(lg, request.sortItem, reports::nextWeekLanes(lg));
            return reports::sortedBowlerList(lg, request.sortItem, request.choice);
    }
    return {};
}

int runSheetCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                    const std::string& installDataDir) {
    const SheetRequest request = parseSheetRequest(args);
    if (request.help) return writeAll(out, sheetUsageText()) ? 0 : 1;
    if (!request.error.empty()) {
        std::fprintf(err, "keglomat sheet: %s\n%s", request.error.c_str(), sheetUsageText().c_str());
        return 2;
    }
    std::vector<std::string> lines;
    std::string title;
    try {
        const league::League lg = loadWeekFile(request, tui::currentDirectoryText(true), installDataDir);
        lines = sheetLines(request, lg);
        title = sheetTitle(request, lg);
    } catch (const platform::DosError& e) {
        std::fprintf(err, "keglomat sheet: %s: %s\n", request.weekFile.c_str(), fileFault(e.code()).c_str());
        return 1;
    } catch (const std::exception&) {
        std::fprintf(err, "keglomat sheet: %s: damaged: not a week file\n", request.weekFile.c_str());
        return 1;
    }
    switch (request.format) {
        case SheetFormat::Text:
            if (writeAll(out, reports::sheetPreviewText(lines))) return 0;
            break;
        case SheetFormat::Html:
            if (writeAll(out, reports::sheetHtml(lines, title))) return 0;
            break;
        case SheetFormat::Pdf: {
            const std::string why = reports::writeSheetPdf(lines, title, request.pdfFile);
            if (why.empty()) return 0;
            std::fprintf(err, "keglomat sheet: %s: %s\n", request.pdfFile.c_str(), why.c_str());
            return 1;
        }
    }
    std::fprintf(err, "keglomat sheet: the sheet could not be written to standard output\n");
    return 1;
}

}  // namespace kegl::shell
