// keglomat new-season WEEKFILE NEWFOLDER: the next season begun in a folder
// of its own, with a start file made from the last week of this one.
#pragma once

#include <string>
#include <vector>

#include "shell/subcommand.h"

namespace kegl::shell {

SubcommandCall parseNewSeason(const std::vector<std::string>& words);

std::string newSeasonUsageText();

}  // namespace kegl::shell
