// keglomat season [FOLDER] [--html DIR | --pdf FILE | --csv DIR]: the season
// at a glance, from the week files of a folder, as text, a web site, a PDF
// book or tables for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "shell/subcommand.h"

namespace kegl::shell {

enum class SeasonFormat { Text, Csv, Html, Pdf };

struct SeasonRequest {
    std::string folder = ".";
    SeasonFormat format = SeasonFormat::Text;
    std::string target;  // the folder or file written, but for text
    std::vector<std::string> skip;  // ISO dates of weeks without a league night
    int honourGame = 250;
    int honourSeries = 700;
    int halves = 0;     // the last week of the first half; 0 none
    std::string paper;  // "a4", "letter", or empty for the system's
    bool help = false;
    std::string error;  // a misuse: what was wrong
};

// The words after "season".
SeasonRequest parseSeasonRequest(const std::vector<std::string>& words);

// The same as the command line's table takes it.
SubcommandCall parseSeasonCommand(const std::vector<std::string>& words);

std::string seasonUsageText();

// Why the output folder `dir` is not to be replaced by what `format`
// writes, or empty when it may be: a folder that holds the week files, or
// one that holds other files than an earlier output of the same kind, stays
// as it is.
std::string folderRefused(const std::string& dir, const std::string& weekFolder, SeasonFormat format);

// A request without misuse carried out: 0 done, 1 no week file could be
// read or the output failed (the causes on io.err; damaged files named
// there too, with the rest of the season written).
int runSeasonRequest(const SeasonRequest& request, const CommandIo& io);

}  // namespace kegl::shell
