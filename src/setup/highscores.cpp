#include "setup/highscores.h"

#include <string>

#include "tui/form.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/prompt.h"
#include "tui/windows.h"

namespace kegl::setup {

namespace {

// Where its windows stand.
// the record's title under the table
constexpr tui::Place kTitleWindow{22, 20, 3, 40};
// the table of the 36 records
constexpr tui::Place kHighScoresWindow{2, 10, 20, 65};

}  // namespace

namespace {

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

// The title of record r (1..36).
const char* titleOf(int r) { return r <= 12 ? kTeamTitles[r - 1] : kBowlerTitles[(r - 13) % 12]; }

// Records 1..18 fill the left half of the window, 19..36 the right half.
int rowOf(int r) { return r <= 18 ? r + 2 : r - 16; }
// With rowOf this places a record: 1 and 19 share row 3, 18 and 36 share row 20. The score stands
// 20 columns further on, just past the name.
int nameColumn(int r) { return r <= 18 ? 12 : 42; }

constexpr int kHelpTopic = 33;

void openTitle(tui::Toolkit& tk, int r) {
    tui::openWindow(tk, tui::boxAt(kTitleWindow, tui::formAttr(tk), {.frameStyle = 10, .shadow = 0, .explode = 0}));
    tui::windowWriteCentred(tk, 1, titleOf(r));
}

}  // namespace

tui::FormEnd editHighScores(tui::Toolkit& tk, league::League& league, league::Session& session) {
    tui::openWindow(tk, tui::boxAt(kHighScoresWindow, tui::formAttr(tk)));
    tui::windowTitle(tk, 2, "Edit High Games");
    session.dataChanged = true;

    // A line a record: its name, then its score. Up and Down on a name go
    // to the record above or below, round the table; Up on a score to the
    // name above (the tone on the first record), any other key to the next
    // record, and on from the last one ends the editor.
    tui::Form form{.fields = {}, .keys = {.upFromFirst = tui::AtEdge::Wraps, .pastLast = tui::AtEdge::Ends,
                            .pgUp = tui::PageKey::GoesOn, .pgDn = tui::PageKey::GoesOn,
                            .lines = tui::LineMoves::ByLine, .perLine = 2}};
    for (int r = 1; r <= kHighScores; ++r) {
        form.fields.push_back({.row = rowOf(r), .column = nameColumn(r), .width = 20, .helpTopic = kHelpTopic});
        form.fields.push_back({.row = rowOf(r), .column = nameColumn(r) + 20, .width = 6,
                               .kind = tui::FieldKind::Number, .allowed = "1234567890", .helpTopic = kHelpTopic});
    }
    const auto recordOf = [](int i) { return i / 2 + 1; };
    const auto isName = [](int i) { return i % 2 == 0; };
    const tui::FormHooks hooks{
        .ask =
            [&](int i, bool display) {
                auto& h = league.highScores[static_cast<std::size_t>(recordOf(i))];
                const tui::FormField& field = form.fields[static_cast<std::size_t>(i)];
                if (!isName(i)) return tui::askFormField(tk, field, text::plainNumber(h.value), display);
                // The record's title shows below the table while it is edited.
                if (!display) openTitle(tk, recordOf(i));
                return tui::askFormField(tk, field, h.name, display);
            },
        .take =
            [&](int i, const tui::Answer& a) {
                auto& h = league.highScores[static_cast<std::size_t>(recordOf(i))];
                if (isName(i))
                    h.name = a.text;
                else
                    h.value = static_cast<float>(text::numberValue(a.text));
                return true;
            },
        .left =
            [&](int i, const tui::FormStep& step) {
                // Off to another record, the title goes; after Esc the end
                // closes it.
                const bool sameRecord = step.event == tui::FormEvent::Tone ||
                                        (step.event == tui::FormEvent::Edit && recordOf(step.at) == recordOf(i));
                if (!sameRecord && step.end != tui::FormEnd::Escaped) tui::closeWindow(tk);
            },
    };
    tui::displayForm(form, hooks);
    const tui::FormEnd end = tui::editForm(tk, form, hooks).end;
    if (end == tui::FormEnd::Escaped) tui::closeWindow(tk);  // the title
    tui::closeWindow(tk);
    return end;
}

}  // namespace kegl::setup
