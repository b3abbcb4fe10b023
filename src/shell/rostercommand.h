// keglomat roster export WEEKFILE [--csv FILE] and keglomat roster import
// CSVFILE --into STARTFILE [--as NEWFILE]: a league's roster out to a
// spreadsheet's CSV file, and one taken into a league file, without the
// screen.
#pragma once

#include <string>
#include <vector>

#include "shell/subcommand.h"

namespace kegl::shell {

SubcommandCall parseRosterExport(const std::vector<std::string>& words);
SubcommandCall parseRosterImport(const std::vector<std::string>& words);

std::string rosterExportUsageText();
std::string rosterImportUsageText();

}  // namespace kegl::shell
