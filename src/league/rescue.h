// The books kept when the program is made to end with changes not saved (a
// hang-up, a termination signal): the league in memory is written as a week
// file of its own, RESCUE01.KGL, RESCUE02.KGL and on, beside the week files.
//
// The file list offers league files newest first, by character codes from
// the highest down: a name that begins with a letter comes before every week
// file (those begin with the week's two digits), and among the rescue files
// the highest number, the latest, comes first.
#pragma once

#include <string>
#include <vector>

#include "league/league.h"
#include "league/rescuename.h"
#include "league/session.h"

namespace kegl::league {

// What a rescue keeps of a league. Outside a league night, the league as
// it is. While a night runs, the league as the night began with the scores
// of the sheets accepted so far as the week's scores (their new substitutes
// with them), the date, week number and starting lane once entered, and the
// night itself (nightInProgress) so it can be resumed: shown again, every
// accepted sheet counts once. night: the journal of the night that runs, or
// none.
League rescueImage(const League& league, const NightJournal* night);

// Writes the league's rescue image, complete or not at all, under the next
// rescue name in dir (a directory name ending in "\" or "/", or empty for
// the current one). The file is an ordinary league file: loading it brings
// back the league as it was. Returns where it went; throws DosError.
std::string writeRescueFile(const League& league, const NightJournal* night, const std::string& dir);

}  // namespace kegl::league
