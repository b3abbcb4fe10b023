/*
 * Turns the words after "keglomat dues" into a request and then into the treasurer's report of one
 * league. The words are parsed first and the work is deferred in a closure, so help and misuse are
 * settled before a file is touched. The run loads the league, stops if it has no dues rules, and
 * builds the report lines once. Without an output option they go to standard output; otherwise the
 * chosen files are written one after another, and each failure ends in exit status 1.
 */
#include "shell/duescommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "league/league.h"
#include "league/session.h"
#include "platform/doserror.h"
#include "platform/outputfile.h"
#include "reports/channel.h"
#include "reports/heading.h"
#include "reports/sheetfile.h"
#include "reports/treasurer.h"
#include "season/weekfiles.h"
#include "tui/services.h"

namespace kegl::shell {

namespace {

// Returns 1 so that a caller can report and leave in one statement: return failed(...).
int failed(const CommandIo& io, const std::string& what, const std::string& cause) {
    std::fprintf(io.err, "keglomat dues: %s: %s\n", what.c_str(), cause.c_str());
    return 1;
}

// The league of a week file, or of the latest week of a folder, with the
// name of the file it came from; throws DosError.
league::League readSource(const DuesRequest& r, std::string& file) {
    // With the error code the test does not throw: a path that cannot be examined counts as no
    // folder and goes to readLeagueFile.
    std::error_code ec;
    if (!std::filesystem::is_directory(r.source, ec)) {
        // Set before the read, so that the caller can name the file if the read throws. In the
        // folder case it stays empty until a week is picked, and the caller then names the folder.
        file = r.source;
        return readLeagueFile(r.source);
    }
    season::WeekFiles weeks = season::readWeekFiles(r.source);
    if (weeks.weeks.empty())
        throw platform::DosError(platform::err::FileNotFound, "no week file to read in it");
    // The last entry is taken as the latest week, so this depends on readWeekFiles giving the
    // weeks in ascending order.
    file = (std::filesystem::path(r.source) / weeks.weeks.back().name).string();
    return std::move(weeks.weeks.back().league);
}

// One output file written whole, unless it is one the command reads.
int writeOutput(const CommandIo& io, const std::string& target, const std::string& input,
                const std::function<void(platform::OutputFile&)>& write) {
    // An empty reason means the target may be written. The input is the week file really read,
    // also when the user gave a folder, so that file is the one protected.
    if (const std::string why = outputRefused(target, {input}, false); !why.empty())
        return failed(io, target, "not written: " + why);
    try {
        // The commit comes last: if the writer throws, it is never reached and the target is not
        // put in place. Only DosError becomes a message here; other exceptions pass through.
        platform::OutputFile out(target);
        write(out);
        out.commit();
    } catch (const platform::DosError& e) {
        return failed(io, target, failureCause(e));
    }
    return 0;
}

}  // namespace

std::string duesUsageText() {
    return "usage: keglomat dues WEEKFILE|FOLDER [--csv FILE] [--html FILE] [--pdf FILE]\n"
           "       keglomat dues -h | --help\n"
           "\n"
           "Writes the treasurer's report of a week file (such as 07MAR02.KGL), or of\n"
           "the latest week of a folder of week files, as the preview file SCREEN.TXT\n"
           "would hold it, to standard output: every bowler's and substitute's weeks\n"
           "charged, charged, paid and balance, and the league's money.\n"
           "\n"
           "  --csv FILE   the same figures as CSV for a spreadsheet: a row a person,\n"
           "               then an empty line and the league's totals\n"
           "  --html FILE  a self-contained HTML page\n"
           "  --pdf FILE   a PDF file, paged like the printed report\n"
           "  --           ends the options: a WEEKFILE may then begin with \"-\"\n"
           "With any of them nothing goes to standard output; each file is written\n"
           "whole or not at all, through a symbolic link to the file it leads to,\n"
           "never over a folder, device, pipe or socket, nor over the week file.\n"
           "\n"
           "Exit status: 0 done; 1 the week file or folder cannot be read, the league\n"
           "keeps no dues, or an output failed (the cause on standard error);\n"
           "2 wrong options.\n";
}

DuesRequest parseDuesRequest(const std::vector<std::string>& words) {
    // Declared before the parser, which keeps references to its fields and fills them while
    // reading the words.
    DuesRequest r;
    // A list although one source is wanted, so that a second word can be counted and answered with
    // a message of its own.
    std::vector<std::string> sources;
    CLI::App app("", "keglomat dues");
    app.add_option("source", sources);
    app.add_option("--csv", r.csvFile);
    app.add_option("--html", r.htmlFile);
    app.add_option("--pdf", r.pdfFile);
    const WordsRead read = readWords(app, words);
    r.help = read.help;
    r.error = read.error;
    // Leaves before the source is checked, so that "dues --help" is not answered with "which week
    // file or folder?".
    if (r.help || !r.error.empty()) return r;
    if (sources.size() != 1) {
        r.error = sources.empty() ? "which week file or folder?" : "one week file or folder";
        return r;
    }
    r.source = sources[0];
    return r;
}

SubcommandCall parseDuesCommand(const std::vector<std::string>& words) {
    const DuesRequest request = parseDuesRequest(words);
    SubcommandCall call;
    call.help = request.help;
    call.error = request.error;
    // The request is captured by value because the closure runs after this function has returned.
    // runDuesRequest looks at neither help nor error, so the caller has to deal with both before
    // calling it.
    call.run = [request](const CommandIo& io) { return runDuesRequest(request, io); };
    return call;
}

int runDuesRequest(const DuesRequest& r, const CommandIo& io) {
    league::League lg;
    std::string file;
    try {
        lg = readSource(r, file);
    } catch (const platform::DosError& e) {
        // An empty name means that the folder itself could not be read or held no week, so the
        // source as typed is named instead.
        return failed(io, file.empty() ? r.source : file, failureCause(e));
    }
    // Checked before any output is opened, so a league without dues leaves existing files
    // untouched.
    if (!lg.dues.rules) return failed(io, file, "the league keeps no dues (its Dues Rules are not set)");
    // Next week's lanes in the page head, looked up as the program does.
    // The page head's lanes come from where the program's own files are.
    const league::Session files{.dataPath = tui::currentDirectoryText(true), .installDataDir = io.installDataDir};
    // These lines serve both the text on standard output and the PDF; the CSV and the HTML page
    // are made from the league itself.
    const reports::Lines lines = reports::treasurerReport(lg, reports::nextWeekLanes(lg, files));
    const std::string title = lg.rules.leagueName + " - Treasurer's Report, week " + std::to_string(lg.weekNumber);

    if (r.csvFile.empty() && r.htmlFile.empty() && r.pdfFile.empty()) {
        const std::string cause = writeText(io.out, reports::sheetPreviewText(lines));
        if (cause.empty()) return 0;
        return failed(io, "the report could not be written to standard output", cause);
    }
    // Failures are gathered with |= so that one bad target does not keep the others from being
    // written: if the CSV fails and the HTML succeeds, 1 | 0 leaves 1.
    int status = 0;
    if (!r.csvFile.empty())
        status |= writeOutput(io, r.csvFile, file, [&](platform::OutputFile& out) { out.write(reports::treasurerCsv(lg)); });
    if (!r.htmlFile.empty())
        status |= writeOutput(io, r.htmlFile, file, [&](platform::OutputFile& out) { out.write(reports::treasurerHtml(lg)); });
    if (!r.pdfFile.empty())
        status |= writeOutput(io, r.pdfFile, file,
                              [&](platform::OutputFile& out) { reports::writeSheetPdf(lines, title, out); });
    return status;
}

}  // namespace kegl::shell
