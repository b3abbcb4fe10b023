#include "tui/gridmenu.h"

#include <algorithm>

#include "tui/help.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

namespace k = platform::key;

// The grid in the top window.
struct Grid {
    using State = ListCursor;

    std::span<const std::string> entries;
    int colWidth;
    const PickColours& colours;

    Stepped<State> step(const State& c, const platform::Key& key) const { return stepGridMenu(c, key); }

    void draw(Toolkit& tk, const State& c) const {
        const WindowRecord& w = tk.windows.top();
        fillRect(tk, {w.row + 1, w.col + 1, c.rows, w.width - 2}, colours.pickAttr, ' ');
        for (int line = c.top; line < c.top + c.rows && line <= c.lastLine(); ++line)
            for (int gc = 1; gc <= c.columns; ++gc) writeEntry(tk, c, (line - 1) * c.columns + gc, colours.pickAttr);
        writeEntry(tk, c, c.entry(), colours.pickSelectAttr);
    }
    // Within the page, the entry the highlight left and the one it reached;
    // a page that moved is drawn whole.
    void update(Toolkit& tk, const State& before, const State& after) const {
        if (before.top != after.top) return draw(tk, after);
        // The old entry is painted first: after a key that moved nothing, such as Left on entry 1,
        // both are the same entry and it has to end up highlighted.
        writeEntry(tk, after, before.entry(), colours.pickAttr);
        writeEntry(tk, after, after.entry(), colours.pickSelectAttr);
    }

    void writeEntry(Toolkit& tk, const State& c, int i, int attr) const {
        if (i < 1 || i > c.count) return;
        const int line = (i + c.columns - 1) / c.columns;
        const int gc = (i - 1) % c.columns + 1;
        windowPrint(tk, line - c.top + 1, (gc - 1) * colWidth + 2, attr, entries[static_cast<std::size_t>(i - 1)]);
    }
};

// A drawing of the page anew never highlights an empty place of the last
// line: the highlight goes up a line in its column.
ListCursor onAnEntry(ListCursor c) {
    if (c.entry() > c.count && c.line > 1) c = lineUp(c);
    return c;
}

}  // namespace

ListCursor startGridMenu(int count, int columns, int rows) {
    return {.count = count, .columns = std::max(columns, 1), .rows = rows};
}

Stepped<ListCursor> stepGridMenu(ListCursor c, const platform::Key& key) {
    const int v = c.rows, last = c.lastLine();
    switch (key.empty() ? 0 : static_cast<unsigned char>(key.back())) {
        case k::Left:
            if (c.column > 1) {
                --c.column;
            } else if (c.line > 1) {
                c.column = c.columns;
                c = lineUp(c);
            }
            return {c, Outcome::moved()};
        case k::Right:
            if (c.entry() == c.count) return {c, Outcome::stay()};
            if (++c.column > c.columns) {
                c.column = 1;
                c = lineDown(c);
            }
            return {c, Outcome::moved()};
        case k::Up:
            if (c.line > 1) c = lineUp(c);
            return {c, Outcome::moved()};
        case k::Down:
            // The sum is the entry right below. With 7 entries in 3 columns, entry 4 goes down to
            // 7, but 5 stays, as there is no 8.
            if (c.line * c.columns + c.column <= c.count) c = lineDown(c);
            return {c, Outcome::moved()};
        case k::Home:
            c.line = c.top = c.column = 1;
            break;
        case k::End:
            c.line = last;
            c.top = last - std::min(last, v) + 1;
            c.column = 1;
            break;
        case k::PgUp:
            if (c.line > v) {
                c.line -= v;
                c.top -= v;
            } else {
                c.line = c.top = 1;
            }
            if (c.line <= v) c.top = 1;
            break;
        case k::PgDn:
            if (c.line < last) {
                const int old = c.line;
                c.line += v;
                c.top += v;
                if (c.line > last) {
                    // The page starts on the line the highlight left.
                    c.line = last;
                    c.top = old;
                }
            }
            break;
        case k::Enter:
            return {c, Outcome::done(0)};
        case k::Esc:
            return {c, Outcome::escape()};
        case k::F1:
            return {c, Outcome::help()};
        default:
            return {c, Outcome::stay()};
    }
    return {onAnEntry(c), Outcome::redraw()};
}

Pick gridMenu(Toolkit& tk, const GridMenuOptions& o, std::span<const std::string> entries,
              const PickColours& colours) {
    const int count = static_cast<int>(entries.size());
    const int columns = std::max(o.columns, 1);
    openWindow(tk, {.row = o.row, .col = o.col, .height = o.height, .width = columns * o.colWidth + 4,
                    .attr = colours.pickAttr, .frameStyle = colours.pickFrame, .shadow = colours.pickShadow,
                    .explode = colours.pickExplode});
    windowTitle(tk, 2, o.title);
    const Grid grid{entries, o.colWidth, colours};
    tk.currentHelpTopic = o.helpTopic;
    const int entry = drive(tk, grid, startGridMenu(count, columns, o.height - 2), showHelp).entry();
    closeWindow(tk);
    return {.entry = entry, .key = tk.lastKey};
}

}  // namespace kegl::tui
