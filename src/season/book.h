// The season book: a PDF paged like the printed sheets (reports/sheetfile):
// a title page; the weeks, the final standings and averages, the leaders,
// the awards and the schedule ahead; each week's matches; then a page for
// each team with its weeks, its chart and its bowlers' weeks with theirs;
// then the substitutes. Every page ends with its number and the day the
// book was made.
#pragma once

#include <vector>

#include "platform/outputfile.h"
#include "reports/sheetfile.h"
#include "season/report.h"

namespace kegl::season {

// Lines of a page a chart takes.
constexpr int kTeamChartRows = 16;
constexpr int kBowlerChartRows = 12;
// Lines of a page its text may take: the last two hold a blank and the
// page's number.
constexpr int kBookLines = reports::kPdfLinesPerPage - 2;

std::vector<reports::PdfPage> bookPages(const SeasonReport& r);

// Into `out`, which the caller commits; throws DosError when a write or the
// drawing fails.
void writeSeasonBook(const SeasonReport& r, reports::Paper paper, platform::OutputFile& out);

}  // namespace kegl::season
