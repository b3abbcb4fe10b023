/*
 * Takes a league's roster out as CSV and puts one back in. Each parse function fills a request and
 * returns a call that holds it; runExport and runImport do the work when that call is run. Both
 * finish all reading and checking in memory before they write, so a fault in the input leaves the
 * output file untouched. An import changes the league only after the whole CSV was read without a
 * fault.
 */
#include "shell/rostercommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "league/rostercsv.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/outputfile.h"
#include "setup/rosterimport.h"

namespace kegl::shell {

namespace {

struct ExportRequest {
    std::string weekFile;
    std::string csvFile;  // empty: standard output
};

struct ImportRequest {
    std::string csvFile;  // "-": standard input
    std::string into;
    std::string as;  // empty: over `into`
    // Looked at only when --as names a file other than STARTFILE.
    bool force = false;
};

// Returns the exit status 1 for the caller to pass on; `who` is the word export or import in the
// message. The import also calls it in a loop, once for each fault, and leaves the result unused
// there.
int failed(const CommandIo& io, const char* who, const std::string& what, const std::string& cause) {
    std::fprintf(io.err, "keglomat roster %s: %s: %s\n", who, what.c_str(), cause.c_str());
    return 1;
}

// Why the import may not write over the file at `path`, named by --as: a
// week file never (its games would go, as with --into), anything else that
// is there only with --force. Empty when it may be written.
std::string replaceRefused(const std::string& path, bool force) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link that leads nowhere also counts
    // as a file that is there.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
    // This test comes before `force` is looked at, so --force cannot replace a week file. A start
    // file passes it and is then treated like any other file: refused without --force, replaced
    // with it.
    try {
        if (const std::string why = setup::rosterRefused(readLeagueFile(path)); !why.empty()) return why;
    } catch (const platform::DosError&) {
        // No league file: no games to lose.
    }
    return force ? "" : "it already exists (--force replaces it)";
}

int runExport(const ExportRequest& r, const CommandIo& io) {
    // The whole CSV is made before an output is opened: a damaged week file fails here with
    // nothing written.
    std::string csv;
    try {
        csv = league::rosterCsv(readLeagueFile(r.weekFile));
    } catch (const platform::DosError& e) {
        return failed(io, "export", r.weekFile, failureCause(e));
    }
    if (!r.csvFile.empty()) {
        if (const std::string why = outputRefused(r.csvFile, {r.weekFile}, false); !why.empty())
            return failed(io, "export", r.csvFile, "not written: " + why);
        try {
            // commit comes after the whole text was written; a failure in any of the three steps
            // arrives at the same catch.
            platform::OutputFile out(r.csvFile);
            out.write(csv);
            out.commit();
        } catch (const platform::DosError& e) {
            return failed(io, "export", r.csvFile, failureCause(e));
        }
        return 0;
    }
    // An empty cause is success; otherwise it holds the reason, for instance a full disk behind a
    // redirected output.
    const std::string cause = writeAll(io.out, csv);
    if (cause.empty()) return 0;
    return failed(io, "export", "the roster could not be written to standard output", cause);
}

// The order of the steps matters: the league is read and the target settled, then the refusals are
// tested, then the CSV is read, and the target is written last. Each early return therefore leaves
// the files as they were.
int runImport(const ImportRequest& r, const CommandIo& io) {
    const bool fromInput = r.csvFile == "-";
    const std::string csvName = fromInput ? "standard input" : r.csvFile;
    league::League lg;
    std::string target;
    try {
        lg = readLeagueFile(r.into);
        // The file read is the one replaced, whatever case its name was
        // typed in; so is a file of the name --as gives.
        target = platform::resolvePath(r.as.empty() ? r.into : r.as);
    } catch (const platform::DosError& e) {
        return failed(io, "import", r.into, failureCause(e));
    }
    // Tested with --as as well, although STARTFILE would then stay as it is: the league read from
    // it is the one that takes the roster, so it must be one without games to lose.
    if (const std::string why = setup::rosterRefused(lg); !why.empty())
        return failed(io, "import", r.into, why + " (week 0), nothing written");
    if (!fromInput)
        if (const std::string why = outputRefused(target, {r.csvFile}, true); !why.empty())
            return failed(io, "import", target, "not written: " + why);
    // When --as names STARTFILE itself, under whatever spelling, this is a plain import over it
    // and needs no --force; its league has already passed the test above. Another file has to pass
    // replaceRefused.
    if (!r.as.empty() && !platform::sameFile(target, platform::resolvePath(r.into)))
        if (const std::string why = replaceRefused(target, r.force); !why.empty())
            return failed(io, "import", target, "not written: " + why);
    // Both ways of reading have the same upper limit of bytes. A stream has no path, so it is
    // given csvName for its messages.
    std::string bytes;
    try {
        bytes = fromInput ? platform::readStreamBytes(fileno(io.in), league::kMaxRosterBytes, csvName)
                          : platform::readFileBytes(r.csvFile, league::kMaxRosterBytes);
    } catch (const platform::DosError& e) {
        return failed(io, "import", csvName, failureCause(e));
    }
    const league::RosterRead roster = league::readRosterCsv(bytes, lg);
    if (!roster.faults.empty()) {
        // All faults are told in one run, so that the user can mend the CSV in one go: two faults
        // give two lines, then "nothing written", and status 1.
        for (const std::string& f : roster.faults) failed(io, "import", csvName, f);
        std::fprintf(io.err, "keglomat roster import: nothing written\n");
        return 1;
    }
    // Changes the league in memory only; the file changes with writeLeagueFile below.
    setup::applyRoster(lg, roster);
    try {
        writeLeagueFile(target, lg);
    } catch (const platform::DosError& e) {
        return failed(io, "import", target, failureCause(e));
    }
    return 0;
}

// Joins what both parse functions end with. An error of readWords goes before `misuse`: with a
// wrong option and no file, the option is what the user is told of. help is copied as it is and
// does not clear the error, so both may be set.
SubcommandCall call(const WordsRead& read, std::string misuse, std::function<int(const CommandIo&)> run) {
    SubcommandCall c;
    c.help = read.help;
    c.error = read.error.empty() ? std::move(misuse) : read.error;
    c.run = std::move(run);
    return c;
}

}  // namespace

// The columns and the ' before a formula describe what league::rosterCsv makes; the refusals of
// --csv describe outputRefused and OutputFile. A change there has to be told here.
std::string rosterExportUsageText() {
    return "usage: keglomat roster export WEEKFILE [--csv FILE]\n"
           "       keglomat roster export -h | --help\n"
           "\n"
           "Writes the roster of a week or start file as CSV (UTF-8 with a byte-order\n"
           "mark, a header row, lines ended by CR LF) to standard output: team by\n"
           "team each named position, then the substitutes (team \"sub\"), with the\n"
           "columns team, team name, position, name, sex, average, handicap, games,\n"
           "total pins, high game, high series. A name that a spreadsheet would run\n"
           "as a formula (one beginning with =, +, -, @, a tab or a CR) has a ' in\n"
           "front. It imports as it is.\n"
           "\n"
           "  --csv FILE  the CSV file instead; written whole or not at all, through a\n"
           "              symbolic link to the file it leads to, never over a folder,\n"
           "              device, pipe or socket, nor over a league file (.KGL)\n"
           "  --          ends the options: a WEEKFILE may then begin with \"-\"\n"
           "\n"
           "Exit status: 0 done; 1 the week file is missing or damaged, or the output\n"
           "failed (the cause on standard error); 2 wrong options.\n";
}

// The rules told here are kept in several places: the refusal of week files by
// setup::rosterRefused, --force by replaceRefused, the columns and values by
// league::readRosterCsv, and the averages by setup::applyRoster.
std::string rosterImportUsageText() {
    return "usage: keglomat roster import CSVFILE --into STARTFILE [--as NEWFILE [--force]]\n"
           "       keglomat roster import -h | --help\n"
           "\n"
           "Puts the teams, bowlers and substitutes of a CSV file (- for standard\n"
           "input) into a league file whose rules were set with League > Input\n"
           "Startup, and writes it over STARTFILE, or as NEWFILE, whole or not at all.\n"
           "STARTFILE is a start file: a week file, whose bowlers' games would be\n"
           "lost, is refused.\n"
           "\n"
           "The first row names the columns, in any order (case and blanks do not\n"
           "count); other columns are passed over:\n"
           "  team       1 to the league's teams, or a team's name: the league's\n"
           "             team of that name (case and blanks do not count), else the\n"
           "             next team without a name, in the order the names first\n"
           "             appear; empty, sub or substitute for a substitute\n"
           "  team name  optional, with a numbered team\n"
           "  position   optional: a team's rows fill its positions in order\n"
           "  name       up to 20 characters of code page 437, in the league's name\n"
           "             case as the roster screens take a typed name\n"
           "  sex        1 or M, 2, F or W; optional unless the league is mixed\n"
           "  average    0 to the league's maximum score, its fraction dropped (178.5\n"
           "             or 178,5 is 178; 1.234 is refused, as it may mean 1234);\n"
           "             empty or 0 for none\n"
           "Commas or semicolons separate the fields; quoted fields, a byte-order\n"
           "mark and CR LF or LF line ends are read as spreadsheets write them, and\n"
           "the ' that keeps a name such as =A1 from being a formula is taken off.\n"
           "\n"
           "The file's bowlers and substitutes take the places of the league's;\n"
           "teams keep their names unless the file names them. An average is an\n"
           "entered average, kept until the league's games to keep an average,\n"
           "with its handicap by the league's rule; games, pins and highs are 0.\n"
           "\n"
           "  --into STARTFILE  the league file to put the roster into\n"
           "  --as NEWFILE      write the result here; STARTFILE stays as it is. A\n"
           "                    week file there is refused, any other file too\n"
           "                    unless --force is given\n"
           "  --force           with --as: replace a file that is not a week file\n"
           "  --                ends the options: a CSVFILE may then begin with \"-\"\n"
           "\n"
           "The next season's start file comes from keglomat new-season; to change\n"
           "its roster in a spreadsheet on the way:\n"
           "  keglomat roster export ../thursday-2027/00START.KGL --csv roster.csv\n"
           "  keglomat roster import roster.csv --into ../thursday-2027/00START.KGL\n"
           "\n"
           "Exit status: 0 done; 1 the CSV file has faults (each told with its line\n"
           "and column, nothing written), a file is missing or damaged, or the\n"
           "output failed; 2 wrong options.\n";
}

SubcommandCall parseRosterExport(const std::vector<std::string>& words) {
    // `app` writes straight into the request while readWords runs. The shared pointer keeps the
    // request alive for the call made later, when `app` and `files` are gone.
    auto r = std::make_shared<ExportRequest>();
    std::vector<std::string> files;
    CLI::App app("", "keglomat roster export");
    app.add_option("words", files);
    app.add_option("--csv", r->csvFile);
    const WordsRead read = readWords(app, words);
    std::string misuse;
    // The week file is set only when exactly one word was given; otherwise `misuse` is filled and
    // weekFile stays empty.
    if (files.empty()) misuse = "which week file?";
    else if (files.size() > 1) misuse = "one week file";
    else r->weekFile = files[0];
    return call(read, misuse, [r](const CommandIo& io) { return runExport(*r, io); });
}

SubcommandCall parseRosterImport(const std::vector<std::string>& words) {
    auto r = std::make_shared<ImportRequest>();
    std::vector<std::string> files;
    CLI::App app("", "keglomat roster import");
    app.add_option("words", files);
    // The option pointers are kept for count(), which tells an option that was not given from one
    // given with an empty name.
    CLI::Option* into = app.add_option("--into", r->into);
    CLI::Option* as = app.add_option("--as", r->as);
    app.add_flag("--force", r->force);
    const WordsRead read = readWords(app, words);
    std::string misuse;
    // The first fault found is the one told. An empty --as has to be refused here: runImport takes
    // an empty `as` to mean that STARTFILE is written over, which is the very thing a user who
    // typed --as wants to avoid.
    if (files.empty()) misuse = "which CSV file?";
    else if (files.size() > 1) misuse = "one CSV file";
    else if (into->count() == 0 || r->into.empty()) misuse = "--into STARTFILE: which league file?";
    else if (as->count() > 0 && r->as.empty()) misuse = "--as needs a file name";
    else r->csvFile = files[0];
    return call(read, misuse, [r](const CommandIo& io) { return runImport(*r, io); });
}

}  // namespace kegl::shell
