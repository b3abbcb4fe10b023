// keglomat sheet standings|averages|sorted WEEKFILE [options]: a sheet of a
// week file written without opening the screen, as the preview file would
// hold it, as an HTML page, or as a PDF.
#pragma once

#include <string>
#include <vector>

#include "league/league.h"
#include "league/session.h"
#include "reports/sorted.h"
#include "shell/subcommand.h"

namespace kegl::shell {

enum class SheetKind { Standings, Averages, Sorted };
enum class SheetFormat { Text, Html, Pdf };

struct SheetRequest {
    SheetKind kind = SheetKind::Standings;
    std::string weekFile;
    SheetFormat format = SheetFormat::Text;
    std::string pdfFile;
    std::vector<std::string> comments;  // standings: up to five, code page 437
    bool absent = false;                // averages: also who did not bowl
    int sortItem = 6;                   // sorted: an item of the sort menu
    reports::BowlerChoice choice = reports::BowlerChoice::All;
    int games = 0;                      // games a night for a file that does not say
    bool help = false;
    std::string error;                  // a misuse: what was wrong
};

// The words after "sheet".
SheetRequest parseSheetRequest(const std::vector<std::string>& words);

// The same as the command line's table takes it.
SubcommandCall parseSheetCommand(const std::vector<std::string>& words);

std::string sheetUsageText();

// The league of the request's week file; throws DosError when the file is
// missing or damaged.
league::League loadWeekFile(const SheetRequest& request);

// One copy of the sheet, line by line, with the blocks a page keeps whole.
// files: where the lane schedule for the page head is looked for (its
// dataPath, "C:\...\", and installDataDir), as the program does.
reports::PagedLines sheetLines(const SheetRequest& request, const league::League& lg, const league::Session& files);

// A request without misuse carried out: 0 done, 1 the week file or the
// output failed (nothing or no complete output written; the cause on
// io.err).
int runSheetRequest(const SheetRequest& request, const CommandIo& io);

}  // namespace kegl::shell
