/*
 * Begins a season from the last week file of the one before. parseNewSeason turns the words into a
 * request and a call that runs later; runNewSeason then reads the week, checks or makes the
 * folder, and writes the start file last. This order means that a bad week file leaves no new
 * folder behind. Each failure goes through failed, which prints the cause and gives exit status 1.
 */
#include "shell/newseasoncommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "league/league.h"
#include "platform/doserror.h"
#include "setup/rosterimport.h"

namespace kegl::shell {

namespace {

namespace fs = std::filesystem;

struct NewSeasonRequest {
    std::string weekFile;
    std::string folder;
};

// Returns the exit status, so that a caller can report and leave in one statement.
int failed(const CommandIo& io, const std::string& what, const std::string& cause) {
    std::fprintf(io.err, "keglomat new-season: %s: %s\n", what.c_str(), cause.c_str());
    return 1;
}

// The first league file of the folder by name; empty when it holds none.
// `ec` tells a folder that could not be read.
std::string leagueFileIn(const fs::path& folder, std::error_code& ec) {
    // The smallest name is kept, so the message does not hang on the order the folder is read in:
    // 05.KGL met before 02.KGL still gives 02.KGL. A failed read can give an empty name too, so
    // the caller tests `ec` before the name.
    std::string first;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (hasLeagueFileName(name) && (first.empty() || name < first)) first = name;
    }
    return first;
}

int runNewSeason(const NewSeasonRequest& r, const CommandIo& io) {
    league::League week;
    try {
        week = readLeagueFile(r.weekFile);
    } catch (const platform::DosError& e) {
        return failed(io, r.weekFile, failureCause(e));
    }
    if (week.nightInProgress)
        return failed(io, r.weekFile, "a league night in progress: resume it and save the week first");

    // The season's weeks are read from their folder: the new season's go
    // into one that holds no league file, so that no week of the old one is
    // taken for one of the new and no file is written over.
    const fs::path folder(r.folder);
    // The status call's own error is not looked at: a path that is missing or cannot be examined
    // counts as not existing, and create_directory below then tells the cause. A symbolic link to
    // a folder counts as a folder.
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    bool made = false;
    if (fs::is_directory(status)) {
        const std::string there = leagueFileIn(folder, ec);
        if (ec) return failed(io, r.folder, platform::systemCause(ec.value()));
        if (!there.empty())
            return failed(io, r.folder, "not written: it holds the league file " + there +
                                            ", and a new season begins in a folder of its own");
    } else if (fs::exists(status)) {
        return failed(io, r.folder, "not written: not a folder");
    } else {
        // Makes the last folder of the path only; when its parent is missing this fails and
        // nothing is made.
        if (!fs::create_directory(folder, ec)) return failed(io, r.folder, platform::systemCause(ec.value()));
        made = true;
    }
    const std::string start = (folder / "00START.KGL").string();
    try {
        writeLeagueFile(start, setup::nextSeasonStart(week));
    } catch (const platform::DosError& e) {
        // Only a folder made by this run is taken away again, never one that was there before.
        // remove does not delete a folder that holds something, and its error is dropped so that
        // the cause of the failed write is the one told.
        if (made) fs::remove(folder, ec);
        return failed(io, start, failureCause(e));
    }
    return 0;
}

}  // namespace

// Statuses 0 and 1 are those runNewSeason returns; a change of its refusals belongs in this text
// too.
std::string newSeasonUsageText() {
    return "usage: keglomat new-season WEEKFILE NEWFOLDER\n"
           "       keglomat new-season -h | --help\n"
           "\n"
           "Begins the next season in NEWFOLDER, made when it is not there (refused\n"
           "when it holds any league file, .KGL): its start file 00START.KGL holds\n"
           "the rules, the options, the teams, the bowlers and the substitutes of\n"
           "WEEKFILE, the last week of this season. Each bowler's and substitute's\n"
           "final average becomes an entered average, kept until the league's games\n"
           "to keep an average, with its handicap by the league's rule; every\n"
           "score, point and high is cleared and the week number is 0. WEEKFILE and\n"
           "its folder stay as they are.\n"
           "\n"
           "  --  ends the options: a WEEKFILE may then begin with \"-\"\n"
           "\n"
           "Exit status: 0 done; 1 the week file is missing or damaged or holds a\n"
           "league night in progress, NEWFOLDER holds a league file or is no\n"
           "folder, or the output failed (the cause on standard error); 2 wrong\n"
           "options.\n";
}

// The request is held by a shared pointer because `run` is called after this function has
// returned, when `files` and `app` are gone.
SubcommandCall parseNewSeason(const std::vector<std::string>& words) {
    auto r = std::make_shared<NewSeasonRequest>();
    std::vector<std::string> files;
    CLI::App app("", "keglomat new-season");
    app.add_option("words", files);
    SubcommandCall c;
    const WordsRead read = readWords(app, words);
    c.help = read.help;
    c.error = read.error;
    if (c.error.empty()) {
        // After these tests an empty error means exactly two words, so files[0] and files[1] below
        // exist. An error from readWords comes first and is not replaced.
        if (files.empty()) c.error = "which week file?";
        else if (files.size() == 1) c.error = "which new folder?";
        else if (files.size() > 2) c.error = "one week file and one new folder";
    }
    if (c.error.empty()) {
        r->weekFile = files[0];
        r->folder = files[1];
    }
    c.run = [r](const CommandIo& io) { return runNewSeason(*r, io); };
    return c;
}

}  // namespace kegl::shell
