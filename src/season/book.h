// The season book: a PDF paged like the printed sheets (reports/sheetfile):
// the weeks and the leaders, then a page for each team with its weeks, its
// chart and its bowlers' weeks with theirs, then the substitutes.
#pragma once

#include <vector>

#include "platform/outputfile.h"
#include "reports/sheetfile.h"
#include "season/history.h"
#include "season/leaders.h"

namespace kegl::season {

// Lines of a page a chart takes.
constexpr int kTeamChartRows = 16;
constexpr int kBowlerChartRows = 12;

std::vector<reports::PdfPage> bookPages(const Season& s, const Leaders& leaders);

// Into `out`, which the caller commits; throws DosError when a write or the
// drawing fails.
void writeSeasonBook(const Season& s, const Leaders& leaders, platform::OutputFile& out);

}  // namespace kegl::season
