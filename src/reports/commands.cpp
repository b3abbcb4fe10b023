#include "reports/commands.h"

#include <functional>
#include <string>
#include <vector>

#include "reports/averages.h"
#include "reports/screens.h"
#include "reports/sorted.h"
#include "reports/standings.h"
#include "tui/choice.h"
#include "tui/gridmenu.h"
#include "tui/windows.h"

namespace kegl::reports {

namespace {

namespace k = platform::key;

// Steps 4 to 6 of every report: the channel opened, each copy written and
// ended, the channel closed, then the preview shown or the "Printing"
// window closed.
void runReport(tui::Toolkit& tk, const league::League& lg, Destination d, int copies,
               const std::function<Lines()>& sheet) {
    ReportChannel channel(d, tk.sys.printer, tui::printerWatch(tk.console, true));
    for (int c = 1; c <= copies; ++c) {
        channel.write(sheet());
        channel.endCopy(lg.options.formFeed);
    }
    channel.close();
    if (d == Destination::Screen)
        viewPreviewFile(tk);
    else
        tui::closeWindow(tk);  // "Printing"
}

// Copies and the printer check for the printer; false when the report is
// not to be written.
bool readyToPrint(tui::Toolkit& tk, Destination d, int& copies) {
    copies = 1;
    if (d == Destination::Printer) {
        copies = askCopies(tk);
        if (!confirmPrinter(tk)) return false;
    }
    return !escaped(tk);
}

BowlerChoice chooseBowlers(tui::Toolkit& tk, int& choice) {
    for (int i = 0; i <= 4; ++i) tk.itemList[static_cast<std::size_t>(i)].clear();
    tk.itemList[0] = "[ Print Sorted Fields ]";
    tk.itemList[1] = "All Male Bowlers  ";
    tk.itemList[2] = "All Female Bowlers";
    tk.itemList[3] = "All Bowlers       ";
    tk.itemList[4] = "Redo From Start   ";
    choice = 0;
    tui::gridMenu(tk, {.row = 11, .col = 25, .height = 6, .colWidth = 30, .count = 4}, choice);
    return static_cast<BowlerChoice>(choice >= 1 && choice <= 3 ? choice : 3);
}

}  // namespace

std::vector<std::string> askComments(tui::Toolkit& tk) {
    std::vector<std::string> comments;
    for (int i = 1; i <= 5; ++i) {
        comments.push_back(promptBox(
            tk, {.prompt = "Enter Comment if any for end of printout, <ENTER> to end.", .row = 20, .col = 4,
                 .fieldWidth = 70}));
        if (comments.back().empty()) break;
    }
    return comments;
}

void printStandingsSheet(tui::Toolkit& tk, league::League& lg, Destination d) {
    const StandingsTable rows = buildStandingsTable(lg);
    lg.standings = rows;
    const std::vector<std::string> comments = askComments(tk);
    if (escaped(tk)) return;
    int copies = 1;
    if (!readyToPrint(tk, d, copies)) return;
    const NextWeekLanes lanes = nextWeekLanes(lg);
    runReport(tk, lg, d, copies, [&] { return standingsSheet(lg, rows, comments, lanes); });
}

void printAveragesSheet(tui::Toolkit& tk, const league::League& lg, Destination d) {
    int flag = 0;
    tui::choicePrompt(tk, {.row = 10, .col = 20, .pair = tui::pair::NoYes, .normalAttr = tk.menuColours.barAttr,
                           .highlightAttr = tk.menuColours.barSelectAttr}, "Print absent bowlers", flag);
    // After Esc the flag holds the Esc value, which counts as Yes should the
    // report go on.
    const bool absent = flag != 0;
    int copies = 1;
    if (!readyToPrint(tk, d, copies)) return;
    const NextWeekLanes lanes = nextWeekLanes(lg);
    runReport(tk, lg, d, copies, [&] { return averagesSheet(lg, absent, lanes); });
}

void sortedReports(tui::Toolkit& tk, const league::League& lg, Destination d) {
    for (;;) {
        tk.itemList.fill("");
        tk.itemList[0] = " [ Sort Routines ] ";
        for (int i = 1; i <= kSortItems; ++i) tk.itemList[static_cast<std::size_t>(i)] = sortItem(i).text;
        int item = 0;
        tui::gridMenu(tk, {.row = 7, .col = 10, .height = 8, .columns = 2, .colWidth = 30, .count = kSortItems}, item);
        if (escaped(tk) || item == kQuitItem || item < 1 || item > kSortItems) break;
        if (sortItem(item).teams) {
            if (d == Destination::Printer && !confirmPrinter(tk)) continue;
            const NextWeekLanes lanes = nextWeekLanes(lg);
            runReport(tk, lg, d, 1, [&] { return sortedTeamList(lg, item, lanes); });
        } else {
            int choice = 0;
            const BowlerChoice bowlers = chooseBowlers(tk, choice);
            if (escaped(tk) || choice == 4) continue;
            if (d == Destination::Printer && !confirmPrinter(tk)) continue;
            runReport(tk, lg, d, 1, [&] { return sortedBowlerList(lg, item, bowlers); });
        }
    }
    tk.itemList.fill("");
}

void standingsCommand(tui::Toolkit& tk, league::League& lg) {
    if (auto d = chooseReportDestination(tk, lg)) printStandingsSheet(tk, lg, *d);
}

void averagesCommand(tui::Toolkit& tk, const league::League& lg) {
    if (auto d = chooseReportDestination(tk, lg)) printAveragesSheet(tk, lg, *d);
}

void sortedListsCommand(tui::Toolkit& tk, const league::League& lg) {
    if (auto d = chooseReportDestination(tk, lg)) sortedReports(tk, lg, *d);
}

}  // namespace kegl::reports
