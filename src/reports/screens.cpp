#include "reports/screens.h"

#include "platform/console.h"
#include "tui/fielded.h"
#include "tui/gridmenu.h"
#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::reports {

namespace {

// Where its windows stand.
// the printer's answer, then "Printing"
constexpr tui::Place kPrinterWindow{12, 18, 3, 44};
// the viewer of the preview file
constexpr tui::Place kViewerWindow{1, 1, 25, 80};

}  // namespace

namespace {

namespace k = platform::key;

constexpr int kViewRows = 23;  // screen rows 2..24
constexpr int kPrinterHelp = 43;
constexpr int kWhereHelp = 98;

// The preview file's lines on screen rows 2..24 of the viewer's window.
struct PreviewPages {
    using State = tui::ListCursor;

    const Lines& lines;
    int attr;

    tui::Stepped<State> step(const State& c, const platform::Key& key) const { return stepPreviewViewer(c, key); }
    void draw(tui::Toolkit& tk, const State& c) const {
        for (int i = c.top; i < c.top + kViewRows; ++i) {
            const std::string& line = i <= c.count ? lines[static_cast<std::size_t>(i - 1)] : std::string();
            tui::writeText(tk, 2 + i - c.top, 1, attr, text::padded(line, 80));
        }
    }
};

}  // namespace

tui::ListCursor startPreviewViewer(int lines) { return {.count = lines, .rows = kViewRows}; }

tui::Stepped<tui::ListCursor> stepPreviewViewer(tui::ListCursor c, const platform::Key& key) {
    if (!k::isExtended(key)) {
        if (k::charCode(key) == k::Esc) return {c, tui::Outcome::escape()};
        return {c, tui::Outcome::stay()};
    }
    // The keys a field keeps for itself (the keys that move along it) do
    // nothing here; every other extended key ends the wait as it would end
    // a field, and is taken as a move of none.
    int lines = 0;
    switch (k::scanCode(key)) {
        case k::F1: return {c, tui::Outcome::help()};
        // The first and the last page, besides the line and page keys.
        case k::Home: return {tui::scrolled(c, 1 - c.top), tui::Outcome::redraw()};
        case k::End: return {tui::scrolled(c, c.lastTop() - c.top), tui::Outcome::redraw()};
        case k::Left:
        case k::Right:
        case k::Ins:
        case k::Del: return {c, tui::Outcome::stay()};
        case k::Up: lines = -1; break;
        case k::PgUp: lines = -kViewRows; break;
        case k::Down: lines = 1; break;
        case k::PgDn: lines = kViewRows; break;
        default: break;
    }
    // Past either end: back to it, with one error tone.
    tui::Outcome o = tui::Outcome::redraw();
    o.tone = tui::pastAnEnd(c, lines);
    return {tui::scrolled(c, lines), o};
}

std::optional<Destination> chooseReportDestination(tui::Toolkit& tk, const league::League& lg,
                                                   const std::string& folder) {
    static const std::string kEntries[] = {"Direct to Printer          ", "Direct to Screen           ",
                                           "Print Last Previewed Screen", "Return to Main Menu        "};
    const tui::Pick pick = tui::gridMenu(tk, {.row = 11, .col = 22, .height = 6, .colWidth = 33,
                                              .title = "[ Preview Save Or Print File ]", .helpTopic = kWhereHelp},
                                         kEntries, tk.pickColours);
    if (pick.escaped()) return std::nullopt;
    switch (pick.entry) {
        case 1: return Destination::Printer;
        case 2: return Destination::Screen;
        case 3: reprintLastPreview(tk, lg, folder); break;
        default: break;
    }
    return std::nullopt;
}

void reprintLastPreview(tui::Toolkit& tk, const league::League& lg, const std::string& folder) {
    const int copies = askCopies(tk);
    if (!confirmPrinter(tk)) return;
    ReportChannel printer(Destination::Printer, tk.sys.printer, tui::printerWatch(tk.console, true));
    for (int c = 1; c <= copies; ++c) {
        // Read anew for every copy, as the file stands.
        printer.write(readPreviewFile(folder));
        // Unlike after a sheet, nothing goes between copies without the
        // form-feed option.
        if (lg.options.formFeed == "Y") printer.endCopy("Y");
    }
    printer.close();
    tui::closeWindow(tk);  // "Printing"
}

tui::Answer promptBox(tui::Toolkit& tk, const PromptBox& box) {
    const std::string& prompt = box.prompt;
    const std::string& def = box.preset;
    const int row = box.row, col = box.col, fieldWidth = box.fieldWidth;
    int width = static_cast<int>(prompt.size()) + 4;
    if (width < fieldWidth) width = fieldWidth + 4;
    tui::openWindow(tk, {.row = row, .col = col, .height = 3, .width = width, .attr = tui::formAttr(tk),
                         .frameStyle = 10});
    tui::windowTitle(tk, 2, prompt);
    const tui::Answer answer = tui::promptText(tk, {.entryText = def, .width = fieldWidth, .row = row + 1,
                                                    .column = col + static_cast<int>(def.size()) + 1,
                                                    .helpTopic = box.helpTopic});
    tui::closeWindow(tk);
    return answer;
}

int askCopies(tui::Toolkit& tk) {
    return text::roundedInt(promptBox(tk, {.prompt = "How many copies?", .row = 12, .col = 20, .fieldWidth = 2,
                                          .preset = "1"}).text);
}

bool confirmPrinter(tui::Toolkit& tk) {
    for (;;) {
        const tui::Answer go = tui::editField(tk, {.row = 10, .col = 28, .title = "Press ESC to abort",
                                                   .attr = tui::messageAttr(tk), .helpTopic = kPrinterHelp},
                                              "Press ENTER to continue");
        tui::showCursor(tk, false);
        tui::openWindow(tk, tui::boxAt(kPrinterWindow, tui::formAttr(tk)));
        if (go.escaped()) {
            tui::closeWindow(tk);
            return false;
        }
        // The box shows while the printer is asked, which may take a while.
        tui::present(tk);
        if (tui::printerStatus(tk.sys, 0, tui::printerWatch(tk.console, false)) != platform::kPrinterReady) {
            tui::beep(tk);
            tui::windowWriteCentred(tk, 1, "Printer Error <A>bort <R>etry <I>gnore");
            // Why, on the lower edge of the box, where the question leaves room.
            if (!tk.sys.printerReason.empty()) tui::windowTitle(tk, 5, " " + tk.sys.printerReason + " ");
            const tui::Answer typed = tui::promptText(tk, {.width = 1, .row = 13, .column = 59, .helpTopic = kPrinterHelp});
            tui::showCursor(tk, false);
            const std::string& answer = typed.text;
            if (typed.escaped() || answer == "A") {
                tui::closeWindow(tk);
                return false;
            }
            if (answer == "R") {
                tui::closeWindow(tk);
                continue;
            }
            if (answer == "I") tui::windowWriteCentred(tk, 1, std::string(42, ' '));
        }
        tui::clearWindow(tk);
        tui::windowWriteCentred(tk, 1, "Printing");
        // Shown while the report goes out, not only at the next key wait.
        tui::present(tk);
        return true;
    }
}

void viewPreviewFile(tui::Toolkit& tk, const std::string& folder) {
    // Every line is kept: the standings sheet of a large league runs to
    // several hundred.
    const Lines lines = readPreviewFile(folder);
    const int n = static_cast<int>(lines.size());
    if (n <= 1) return;
    const int attr = tui::formAttr(tk);
    const platform::Cursor cursor = tk.screen.cursor;
    tui::showCursor(tk, false);
    tui::openWindow(tk, tui::boxAt(kViewerWindow, attr, {.frameStyle = 10, .shadow = 0}));
    tui::windowTitle(tk, 5, std::string("[ \x18 \x19  PG Up PG Dn ESC ]"));
    tui::drive(tk, PreviewPages{lines, attr}, startPreviewViewer(n), tui::showHelp);
    tui::closeWindow(tk);
    // The caller gets the cursor back as it was.
    tui::setCursor(tk, cursor.row, cursor.col);
    tui::setCursorShape(tk, cursor.shape);
    tui::showCursor(tk, cursor.visible);
}

}  // namespace kegl::reports
