// The week files of a folder: which files are weeks, each read with the
// program's own league-file reader, and which of them make the season.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "platform/doserror.h"

namespace kegl::season {

// "07MAR02.KGL", in any case: two digits, a name part, ".KGL". The start
// file (week 00) and the rescue files are not weeks.
bool isWeekFileName(std::string_view name);

struct WeekFile {
    std::string name;  // as the folder has it
    league::League league;
    std::int64_t savedAt = 0;  // the time of its last change, in nanoseconds
};

// A file left out because it could not be read.
struct UnreadFile {
    std::string name;
    // Why; none when the file is no league file at all.
    std::optional<platform::DosError> error;
};

struct WeekFiles {
    std::vector<WeekFile> weeks;  // one a week, in the order of the week numbers
    std::vector<WeekFile> replaced;  // the other files of those weeks, saved earlier
    std::vector<UnreadFile> unread;
    // Files read but left out, and which of two files of a week is used,
    // each a sentence that begins with a file's name.
    std::vector<std::string> notes;
};

// The weeks among the files read. The season's league is the one most
// files hold (league name and team count; of as many, the one of the
// latest week); a file of another league is left out. Of two files of one
// week the one saved last is used (of the same time, the later name). A
// file whose week is 0 is a start file, not a week.
WeekFiles chooseWeeks(std::vector<WeekFile> files);

// Every week file of the folder read, and the weeks chosen as chooseWeeks
// chooses them; a file that cannot be read or is damaged is left out.
// Throws DosError when the folder cannot be listed.
WeekFiles readWeekFiles(const std::string& folder);

}  // namespace kegl::season
