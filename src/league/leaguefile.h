// The league file: one text file per league week, holding the whole league.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"

namespace kegl::league {

// The lines of the file (code page 437, without line ends), in the layout of
// the current version. Commas inside texts would split them when read, so
// every comma is written as "-"; a line end or Ctrl-Z in a text as a blank,
// as they would end the line or the file.
std::vector<std::string> leagueFileLines(const League& league);

// Called before each bowler is read or written, for the progress window.
using Progress = std::function<void(int team, int position)>;

// The league read from a file's lines, starting from `current` (teams,
// positions and substitutes beyond the file's counts keep what they held).
// In makeup mode the season totals of `current` stay. Throws DosError: 62
// when the lines end early, 9 when a count is beyond the league's capacity
// or the version is unknown, 13 when a number item holds no number, 6 when
// a number is too large for a single or a setting for its 16-bit field.
League parseLeagueFile(const std::vector<std::string_view>& lines, const League& current, bool makeupMode,
                       const Progress& progress = {});
League parseLeagueFile(const std::vector<std::string>& lines, const League& current, bool makeupMode,
                       const Progress& progress = {});

// "07MAR02.KGL": the week in two digits, the name part, ".KGL", upper case.
std::string leagueFileName(int weekNumber, const std::string& namePart);
// Whether a name part is refused: 4 characters long (the old rule), or
// holding anything but letters, digits and the marks of a DOS name
// (!#$%&'()-@^_`{}~); an empty one is accepted.
bool badNamePart(const std::string& namePart);

// The league file of that name read whole, as parseLeagueFile reads its
// lines; throws DosError when it cannot be read or is damaged.
League readLeagueFile(const std::string& name, const League& current, bool makeupMode,
                      const Progress& progress = {});
// The league written whole under that name (lines ended by CR LF) to a new
// file beside the old one, which it replaces only once complete, so a failed
// save never loses the last week; progress follows the bowlers written.
// Refuses a name that is not a file (a pipe, a device). Throws DosError.
void writeLeagueFile(const std::string& name, const League& league, const Progress& progress = {});

// The file names in the order the file chooser shows them (exchange sort,
// descending for newestFirst).
void sortFileNames(std::vector<std::string>& names, bool newestFirst);

}  // namespace kegl::league
