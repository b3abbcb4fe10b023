/*
 * Shows a list of texts in a window and lets the user pick one. popList opens the window, hands
 * the starting cursor to drive and closes the window when drive returns the final state.
 * stepPickList turns a key into a new state and an outcome without touching the screen, while
 * PickList does the drawing. The drawing goes to the top window of the stack, so the list's window
 * must be on top whenever it draws.
 */
#include "tui/poplist.h"

#include <algorithm>

#include "tui/help.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

namespace k = platform::key;

constexpr int kPointer = 16;

// The list in the top window.
struct PickList {
    using State = PickListState;

    // Borrowed, like colours below: the caller's entries must stay in place until drive returns.
    std::span<const std::string> entries;
    bool centred;
    const PickColours& colours;

    Stepped<State> step(const State& s, const platform::Key& key) const { return stepPickList(s, key); }

    void draw(Toolkit& tk, const State& s) const {
        for (int w = 1; w <= s.cursor.rows; ++w) drawLine(tk, s, w);
    }
    // Within the page, the lines the highlight left and reached; a page
    // that moved is drawn whole.
    void update(Toolkit& tk, const State& before, const State& after) const {
        if (before.cursor.top != after.cursor.top) return draw(tk, after);
        // The old line is drawn with the new state, which is what removes its highlight.
        drawLine(tk, after, before.cursor.screenLine());
        drawLine(tk, after, after.cursor.screenLine());
    }

    // Entry numbers start at 1; a number outside the list gives an empty text, so a line without
    // an entry is drawn blank.
    std::string entry(int i) const {
        return i >= 1 && i <= static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i - 1)] : std::string();
    }

    void drawLine(Toolkit& tk, const State& s, int w) const {
        if (w < 1 || w > s.cursor.rows) return;
        const bool current = w == s.cursor.screenLine();
        const int attr = current ? colours.pickSelectAttr : colours.pickAttr;
        const WindowRecord& wr = tk.windows.top();
        // Clears the whole line first, so nothing of a longer text remains and the highlight spans
        // the full inner width.
        fillRect(tk, {wr.row + w, wr.col + 1, 1, wr.width - 2}, attr, ' ');
        const std::string text = entry(s.cursor.top + w - 1);
        if (centred)
            windowPrintCentred(tk, w, attr, text);
        else
            windowPrint(tk, w, 2, attr, text);
        // Text that is not centred starts in column 2, leaving column 1 for this pointer, which
        // only a frameless list shows.
        if (current && colours.pickFrame == 0)
            windowPrint(tk, w, 1, colours.pickPointerAttr, std::string(1, char(kPointer)));
    }
};

}  // namespace

// Puts choice on the page it falls on when the list is cut into pages of rows: with 20 entries and
// 5 rows, choice 7 gets top 6. Near the end the page is pulled back to be full: with 12 entries,
// choice 11 gets r 4 and top 8. A choice of 0 keeps the default cursor.
PickListState startPickList(int count, int rows, int choice) {
    PickListState s;
    ListCursor& c = s.cursor;
    c.count = count;
    c.rows = rows;
    if (choice != 0 && rows > 0) {
        int r = (choice - 1) % rows + 1;
        c.top = choice - r + 1;
        if (count < choice + rows - r + 1) {  // the page would run past the end
            r = rows + choice - count;
            c.top = count - rows + 1;
        }
        c.line = c.top + r - 1;
    }
    return s;
}

Stepped<PickListState> stepPickList(PickListState s, const platform::Key& key) {
    ListCursor& c = s.cursor;
    const int v = c.rows;
    // Only the last byte counts, so scan codes of extended keys and plain characters share one
    // switch.
    switch (key.empty() ? 0 : static_cast<unsigned char>(key.back())) {
        case k::Up:
        case k::Left:
        case '-':
            if (c.screenLine() == 1 && c.top == 1) return {s, Outcome::errorTone()};
            c = lineUp(c);
            return {s, Outcome::moved()};
        case k::Down:
        case k::Right:
        case '+':
        case ' ':
            // The tone sounds on the last row when no entry follows the page: with 12 entries, 5
            // rows and top 8, 12 is below 13.
            if (c.screenLine() >= v && c.count < c.top + v) return {s, Outcome::errorTone()};
            c = lineDown(c);
            return {s, Outcome::moved()};
        case k::Home:
            c.top = c.line = 1;
            return {s, Outcome::redraw()};
        case k::End:
            c.line = c.count;
            c.top = c.count - v + 1;
            return {s, Outcome::redraw()};
        case k::PgUp:
            c = viewFrom(c, std::max(c.top - v, 1));
            return {s, Outcome::redraw()};
        // With 20 entries and 5 rows, top 6 goes to 11, and 11 goes to 16 because 11 + 10 passes
        // 20.
        case k::PgDn:
            // The page after next would pass the end: the last page.
            c = viewFrom(c, c.top + 2 * v >= c.count ? c.count - v + 1 : c.top + v);
            return {s, Outcome::redraw()};
        case k::Enter:
            s.choice = c.line;
            return {s, Outcome::done(0)};
        case k::Esc:
            // Entry numbers start at 1, so 0 can stand for no choice; popList reports it as Esc.
            s.choice = 0;
            return {s, Outcome::doneQuietly()};
        case k::F1:
            return {s, Outcome::help()};
        default:
            return {s, Outcome::stay()};
    }
}

Pick popList(Toolkit& tk, const PickListOptions& o, std::span<const std::string> entries,
             const PickColours& colours) {
    const int count = static_cast<int>(entries.size());
    // Two of the four extra columns go to the border, as two of the rows do in the height - 2
    // passed below.
    openWindow(tk, {.row = o.row, .col = o.col, .height = o.height, .width = o.width + 4, .attr = colours.pickAttr,
                    .frameStyle = colours.pickFrame, .shadow = colours.pickShadow, .explode = colours.pickExplode});
    windowTitle(tk, 2, o.title);
    const PickList pick{entries, o.centred, colours};
    // Set before drive runs, since F1 may call showHelp from inside it.
    tk.currentHelpTopic = o.helpTopic;
    const int entry = drive(tk, pick, startPickList(count, o.height - 2, o.choice), showHelp).choice;
    closeWindow(tk);
    return {.entry = entry, .key = entry == 0 ? platform::key::Esc : 0};
}

}  // namespace kegl::tui
