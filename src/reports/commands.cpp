/*
 * Runs the report commands: each gets a destination, asks its questions, then hands runReport() a
 * function that builds the sheet. runReport() opens the channel, writes the copies, closes it and
 * shows the preview or closes the printing window. The questions come before the channel is
 * opened, so a user who backs out leaves no report begun. The sorted lists instead loop over a
 * menu and write one list at a time to the same destination.
 */
#include "reports/commands.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/averages.h"
#include "reports/screens.h"
#include "reports/sorted.h"
#include "reports/standings.h"
#include "reports/treasurer.h"
#include "tui/choice.h"
#include "tui/gridmenu.h"
#include "tui/windows.h"

namespace kegl::reports {

namespace {

// What F1 shows in the sort menu and in the bowlers' choice after it.
constexpr int kSortHelp = 110;
constexpr int kSortedHelp = 111;

// Steps 4 to 6 of every report: the channel opened, each copy written and
// ended, the channel closed, then the preview shown or the "Printing"
// window closed.
void runReport(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d, int copies,
               const std::function<Lines()>& sheet) {
    ReportChannel channel(d, tk.sys.printer, tui::printerWatch(tk.console, true), session.folder);
    for (int c = 1; c <= copies; ++c) {
        // The sheet is built anew for each copy, but all copies go through one channel: three
        // copies are one print job with three endings.
        channel.write(sheet());
        channel.endCopy(lg.options.formFeed);
    }
    // Must come before the preview is shown: until the commit, the file on disk is still the
    // previous report.
    channel.close();
    if (d == Destination::Screen)
        viewPreviewFile(tk, session.folder);
    else
        tui::closeWindow(tk);  // "Printing"
}

// Copies and the printer check for the printer; false when the report is
// not to be written.
bool readyToPrint(tui::Toolkit& tk, Destination d, int& copies) {
    // Stays 1 for the screen, since endCopy() puts nothing between copies in the preview file.
    copies = 1;
    if (d == Destination::Printer) {
        copies = askCopies(tk);
        if (!confirmPrinter(tk)) return false;
    }
    return true;
}

// The bowlers of a sorted list, or none (Esc, "Redo From Start").
std::optional<BowlerChoice> chooseBowlers(tui::Toolkit& tk) {
    static const std::string kEntries[] = {"All Male Bowlers  ", "All Female Bowlers", "All Bowlers       ",
                                           "Redo From Start   "};
    const tui::Pick pick = tui::gridMenu(tk, {.row = 11, .col = 25, .height = 6, .colWidth = 30,
                                              .title = "[ Print Sorted Fields ]", .helpTopic = kSortedHelp},
                                         kEntries, tk.pickColours);
    if (pick.escaped() || pick.entry == 4) return std::nullopt;
    // The entry number is cast straight to the enumerator, so the order of kEntries is tied to the
    // values of BowlerChoice. An entry outside 1 to 4 falls back to 3, all bowlers.
    return static_cast<BowlerChoice>(pick.entry >= 1 && pick.entry <= 3 ? pick.entry : 3);
}

}  // namespace

std::optional<std::vector<std::string>> askComments(tui::Toolkit& tk) {
    std::vector<std::string> comments;
    for (int i = 1; i <= 5; ++i) {
        const tui::Answer comment = promptBox(
            tk, {.prompt = "Enter Comment if any for end of printout, <ENTER> to end.", .row = 20, .col = 4,
                 .fieldWidth = 70});
        comments.push_back(comment.text);
        if (comment.escaped()) return std::nullopt;
        // Tested after the push, so the answers "A", "B" and an empty one return three entries,
        // while five filled ones return five with no empty entry at the end.
        if (comments.back().empty()) break;
    }
    return comments;
}

void printStandingsSheet(tui::Toolkit& tk, league::League& lg, const league::Session& session, Destination d) {
    const StandingsTable rows = buildStandingsTable(lg);
    // Stored before the questions, so the league holds the new table even when the user then
    // escapes or does not confirm the printer.
    lg.standings = rows;
    const std::optional<std::vector<std::string>> asked = askComments(tk);
    if (!asked) return;
    const std::vector<std::string>& comments = *asked;
    int copies = 1;
    if (!readyToPrint(tk, d, copies)) return;
    const NextWeekLanes lanes = nextWeekLanes(lg, session);
    // The function borrows this method's locals by reference; that holds because runReport() makes
    // its last call to it before returning.
    runReport(tk, lg, session, d, copies, [&] { return standingsSheet(lg, rows, comments, lanes); });
}

void printAveragesSheet(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d) {
    const int flag =
        tui::choicePrompt(tk, {.row = 10, .col = 20, .pair = tui::pair::NoYes, .normalAttr = tk.menuColours.barAttr,
                               .highlightAttr = tk.menuColours.barSelectAttr},
                          "Print absent bowlers", 0);
    // After Esc the flag holds the Esc value, which counts as Yes should the
    // report go on: to the printer it does, once the printer is confirmed;
    // to the screen Esc ends it.
    const bool absent = flag != 0;
    if (flag == tui::kChoiceEscaped && d != Destination::Printer) return;
    int copies = 1;
    if (!readyToPrint(tk, d, copies)) return;
    const NextWeekLanes lanes = nextWeekLanes(lg, session);
    runReport(tk, lg, session, d, copies, [&] { return averagesSheet(lg, absent, lanes); });
}

void sortedReports(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d) {
    std::vector<std::string> items;
    // Items count from 1 like the menu's entries, so the picked entry is the sort item's number
    // without conversion.
    for (int i = 1; i <= kSortItems; ++i) items.push_back(sortItem(i).text);
    for (;;) {
        const tui::Pick pick = tui::gridMenu(tk, {.row = 7, .col = 10, .height = 8, .columns = 2, .colWidth = 30,
                                                  .title = " [ Sort Routines ] ", .helpTopic = kSortHelp},
                                             items, tk.pickColours);
        const int item = pick.entry;
        // The range test also keeps a number that is no sort item from reaching sortItem() below.
        if (pick.escaped() || item == kQuitItem || item < 1 || item > kSortItems) break;
        if (sortItem(item).teams) {
            // These lists do not ask for copies, hence no readyToPrint(). A printer not confirmed
            // leads back to the sort menu, not out of the command.
            if (d == Destination::Printer && !confirmPrinter(tk)) continue;
            const NextWeekLanes lanes = nextWeekLanes(lg, session);
            runReport(tk, lg, session, d, 1, [&] { return sortedTeamList(lg, item, lanes); });
        } else {
            const std::optional<BowlerChoice> bowlers = chooseBowlers(tk);
            // Esc and "Redo From Start" both show the sort menu again.
            if (!bowlers) continue;
            if (d == Destination::Printer && !confirmPrinter(tk)) continue;
            runReport(tk, lg, session, d, 1, [&] { return sortedBowlerList(lg, item, *bowlers); });
        }
    }
}

void standingsCommand(tui::Toolkit& tk, league::League& lg, const league::Session& session) {
    // Without a destination the command ends here, before the standings table is built or stored.
    if (auto d = chooseReportDestination(tk, lg, session.folder)) printStandingsSheet(tk, lg, session, *d);
}

void averagesCommand(tui::Toolkit& tk, const league::League& lg, const league::Session& session) {
    if (auto d = chooseReportDestination(tk, lg, session.folder)) printAveragesSheet(tk, lg, session, *d);
}

void sortedListsCommand(tui::Toolkit& tk, const league::League& lg, const league::Session& session) {
    if (auto d = chooseReportDestination(tk, lg, session.folder)) sortedReports(tk, lg, session, *d);
}

void printTreasurerReport(tui::Toolkit& tk, const league::League& lg, const league::Session& session, Destination d) {
    int copies = 1;
    if (!readyToPrint(tk, d, copies)) return;
    // Read after the questions, so a refused printer costs no file access.
    const NextWeekLanes lanes = nextWeekLanes(lg, session);
    runReport(tk, lg, session, d, copies, [&] { return treasurerReport(lg, lanes); });
}

void treasurerCommand(tui::Toolkit& tk, const league::League& lg, const league::Session& session) {
    if (auto d = chooseReportDestination(tk, lg, session.folder)) printTreasurerReport(tk, lg, session, *d);
}

}  // namespace kegl::reports
