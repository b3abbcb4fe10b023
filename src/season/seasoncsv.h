// The season as two tables for a spreadsheet (reports/csvfile): weeks.csv,
// a row per bowler and week, and teams.csv, a row per team and week.
#pragma once

#include <string>

#include "season/history.h"

namespace kegl::season {

std::string weeksCsv(const Season& s);
std::string teamsCsv(const Season& s);

}  // namespace kegl::season
