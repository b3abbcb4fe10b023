/*
 * Paints all the records in a two-column window, then walks through them, asking a name and then a
 * score, while a small window at the foot names the record in hand. Prompts write straight into
 * league.highScores, so leaving with Esc does not undo earlier entries. The titles are held in the
 * toolkit's item list, whose former content is lost as soon as the editor opens.
 */
#include "setup/highscores.h"

#include <string>

#include "tui/message.h"
#include "tui/numtext.h"
#include "tui/prompt.h"
#include "tui/windows.h"

namespace kegl::setup {

namespace {

namespace k = platform::key;
using league::kHighScores;

const char* const kTeamTitles[12] = {
    "First High Team Scratch Game",    "Second High Team Scratch Game",    "Third High Team Scratch Game",
    "First High Team Handicap Game",   "Second High Team Handicap Game",   "Third High Team Handicap Game",
    "First High Team Scratch Series",  "Second High Team Scratch Series",  "Third High Team Scratch Series",
    "First High Team Handicap Series", "Second High Team Handicap Series", "Third High Team Handicap Series",
};
// The bowler titles serve twice: 13..24 (the men in a mixed league), 25..36 the women.
const char* const kBowlerTitles[12] = {
    "First High Bowler Scratch Game",    "Second High Bowler Scratch Game",    "Third High Bowler Scratch Game",
    "First High Bowler Handicap Game",   "Second High Bowler Handicap Game",   "Third High Bowler Handicap Game",
    "First High Bowler Scratch Series",  "Second High Bowler Scratch Series",  "Third High Bowler Scratch Series",
    "First High Bowler Handicap Series", "Second High Bowler Handicap Series", "Third High Bowler Handicap Series",
};

// Puts the title of record r in entry r, so openTitle can index by the record number; entries
// outside 1..36 are left blank.
void fillTitles(tui::Toolkit& tk) {
    tk.itemList.fill("");
    for (int i = 0; i < 12; ++i) {
        tk.itemList[static_cast<std::size_t>(1 + i)] = kTeamTitles[i];
        tk.itemList[static_cast<std::size_t>(13 + i)] = kBowlerTitles[i];
        tk.itemList[static_cast<std::size_t>(25 + i)] = kBowlerTitles[i];
    }
}

// Records 1..18 fill the left half of the window, 19..36 the right half.
int rowOf(int r) { return r <= 18 ? r + 2 : r - 16; }
// With rowOf this places a record: 1 and 19 share row 3, 18 and 36 share row 20. The score stands
// 20 columns further on, just past the name.
int nameColumn(int r) { return r <= 18 ? 12 : 42; }

constexpr int kHelpTopic = 33;

// With display set the field is only painted and the record left alone, so the first drawing and
// the later editing share one position and width.
void askName(tui::Toolkit& tk, league::League& league, int r, bool display = false) {
    auto& h = league.highScores[static_cast<std::size_t>(r)];
    tk.lastKey = 0;
    tui::promptText(tk, {.entryText = h.name, .width = 20, .row = rowOf(r), .column = nameColumn(r),
                         .helpTopic = kHelpTopic, .displayOnly = display});
    if (!display) h.name = tk.prompt.entryText;
}

void askScore(tui::Toolkit& tk, league::League& league, int r, bool display = false) {
    auto& h = league.highScores[static_cast<std::size_t>(r)];
    tk.lastKey = 0;
    tui::promptNumber(tk, {.entryText = tui::plainNumber(h.value), .width = 6, .row = rowOf(r),
                           .column = nameColumn(r) + 20, .helpTopic = kHelpTopic, .displayOnly = display,
                           .allowedChars = "1234567890"});
    // Six digits at most, up to 999999, which a float holds exactly.
    if (!display) h.value = static_cast<float>(tui::numberValue(tk.prompt.entryText));
}

void openTitle(tui::Toolkit& tk, int r) {
    tui::openWindow(tk, {.row = 22, .col = 20, .height = 3, .width = 40, .attr = tui::formAttr(tk), .frameStyle = 10,
                         .shadow = 0, .explode = 0});
    tui::windowWriteCentred(tk, 1, tk.itemList[static_cast<std::size_t>(r)]);
}

}  // namespace

void editHighScores(tui::Toolkit& tk, league::League& league) {
    fillTitles(tk);
    tui::openWindow(tk, {.row = 2, .col = 10, .height = 20, .width = 65, .attr = tui::formAttr(tk)});
    tui::windowTitle(tk, 2, "Edit High Games");
    league.dataChanged = "T";

    // Paints each record once before editing starts, since the loop below prompts for only one at
    // a time.
    for (int r = 1; r <= kHighScores; ++r) {
        askName(tk, league, r, true);
        askScore(tk, league, r, true);
    }

    int r = 1;
    // Each pass opens a title window and must close it before going on to another record, or the
    // windows would pile up.
    for (;;) {
        openTitle(tk, r);
        askName(tk, league, r);
        if (escaped(tk)) break;
        if (tk.lastKey == k::Down || tk.lastKey == k::Up) {
            // Moves by name alone, without asking the score, and wraps at both ends: Down from 36
            // gives 36 % 36 + 1 = 1, Up from 1 gives 35 % 36 + 1 = 36.
            r = tk.lastKey == k::Down ? r % kHighScores + 1 : (r + kHighScores - 2) % kHighScores + 1;
            tui::closeWindow(tk);
            continue;
        }
        for (;;) {
            askScore(tk, league, r);
            if (tk.lastKey != k::Up || r > 1) break;
            tui::beep(tk);  // nothing above the first record
        }
        if (escaped(tk)) break;
        tui::closeWindow(tk);
        // Up from a score goes to the record before. The loop above lets Up through only when r is
        // above 1, so r cannot become 0.
        if (tk.lastKey == k::Up) {
            --r;
            continue;
        }
        if (r == kHighScores) {
            // One close is enough here, because the title window is already gone; after Esc both
            // are still open.
            tui::closeWindow(tk);
            return;
        }
        ++r;
    }
    // Esc: the title window, the editor, and the titles it borrowed.
    tui::closeWindow(tk);
    tui::closeWindow(tk);
    tk.itemList.fill("");
}

}  // namespace kegl::setup
