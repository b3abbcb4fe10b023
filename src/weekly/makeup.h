// Making up a week that was bowled but entered late: the week before it and
// the late week are loaded, the late week's night is entered, and every later
// week is stepped through so that the season totals run on.
#pragma once

#include <functional>
#include <string>

#include "league/command.h"
#include "league/league.h"
#include "tui/toolkit.h"
#include "weekly/night.h"

namespace kegl::weekly {

// One run of the league night on the league as it stands.
using NightRun = std::function<NightEnd(tui::Toolkit&, league::League&, league::Session&)>;

// Command 202, with the weekly command's night for every week. Every way out
// ends makeup mode, a failure that reaches the error trap included (a later
// week's file that cannot be read leaves the league as the last good step
// left it, and nothing of that week is saved). A night given up at "Abort?"
// starts the program again.
league::Next makeupWeeks(tui::Toolkit& tk, league::League& league, league::Session& session,
                         const NightRun& night = runLeagueNight);

// The week number a week file's name begins with: 7 for "07MAR02.KGL", 0
// when it begins with no digit.
int weekOfFileName(const std::string& fileName);
// The name part of a week file's name, its characters 3..7 ("MAR02" of
// "07MAR02.KGL"), never reaching into the extension.
std::string namePartOfFileName(const std::string& fileName);

}  // namespace kegl::weekly
