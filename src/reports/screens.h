// The screens every report shares: the destination menu with the reprint of
// the last preview, the one-line prompt box, the copies question, the
// printer check with its Abort/Retry/Ignore question, and the full-screen
// viewer of the preview file.
#pragma once

#include <optional>
#include <string>

#include "league/league.h"
#include "reports/channel.h"
#include "tui/listcursor.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::reports {

// The destination of the next report, or none (Esc, "Return to Main Menu",
// or the last preview reprinted here).
// folder: where the preview file is ("C:\...\", empty for the current
// directory), as for the viewer and the reprint.
std::optional<Destination> chooseReportDestination(tui::Toolkit& tk, const league::League& lg,
                                                   const std::string& folder = "");

// A framed box at (row, col) with the prompt on its top edge and one text
// field of fieldWidth characters, preset.
struct PromptBox {
    std::string prompt{};
    int row = 1;
    int col = 1;
    int fieldWidth = 1;
    std::string preset{};
    int helpTopic = 0;  // F1 in the field; 0 the index
};
// The text entered, and how the entry ended.
tui::Answer promptBox(tui::Toolkit& tk, const PromptBox& box);

// "How many copies?": the number typed, rounded; 0 for text that is no
// number. Esc here does not cancel by itself; confirmPrinter does.
int askCopies(tui::Toolkit& tk);

// The "Press ENTER to continue" box, then the printer's readiness. true
// with the window "Printing" left open for the caller to close after
// printing; false when printing is abandoned.
bool confirmPrinter(tui::Toolkit& tk);

// The preview file in a full-screen window, every line of it, until Esc.
// A file of at most one line is not shown.
void viewPreviewFile(tui::Toolkit& tk, const std::string& folder = "");

// The viewer over a preview of `lines` lines, from its first line.
tui::ListCursor startPreviewViewer(int lines);
// One key: Up and Down move the page a line, PgUp and PgDn a page; a move
// past either end goes back to it with the error tone, and so does any
// other extended key of a file shorter than the page (the keys that move
// along a field do nothing). F1 asks for help; Esc ends the viewer.
tui::Stepped<tui::ListCursor> stepPreviewViewer(tui::ListCursor c, const platform::Key& key);

// The last previewed report sent to the printer again, copies times.
void reprintLastPreview(tui::Toolkit& tk, const league::League& lg, const std::string& folder = "");

}  // namespace kegl::reports
