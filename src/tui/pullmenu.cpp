/*
 * Runs a pull-down menu bar by keeping its decisions apart from its drawing. A key goes through
 * stepMenuBar, which sends it to onTheBar or inTheDropDown by s.dropped and returns a new
 * MenuBarState with an Outcome; these functions only read the menu tables and touch no screen.
 * MenuBar draws the difference between the old state and the new one. runMenuBar joins the two
 * through drive, and opens and closes the windows around it. A dropped state stands for one window
 * on top of the bar's, and entries are drawn into that top window.
 */
#include "tui/pullmenu.h"

#include <string>

#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace k = platform::key;

namespace {

// Character codes for the two ends of a separator and the line between them.
struct Junctions {
    int left, right, line;
};

Junctions separatorChars(int frameStyle) {
    static const Junctions table[17] = {
        {196, 196, 196}, {195, 180, 196}, {204, 185, 205}, {199, 182, 196}, {198, 181, 205}, {176, 176, 176},
        {177, 177, 177}, {178, 178, 178}, {219, 219, 219}, {196, 196, 196}, {196, 196, 196}, {196, 196, 196},
        {205, 205, 205}, {195, 180, 196}, {204, 185, 205}, {195, 180, 196}, {204, 185, 205}};
    // Above 1000 the style carries its own character in the low byte: 1178 gives 178 for the ends
    // and the line.
    if (frameStyle > 1000) {
        const int c = (frameStyle - 1000) & 0xFF;
        return {c, c, c};
    }
    if (frameStyle >= 0 && frameStyle <= 16) return table[frameStyle];
    return table[0];
}

// For these styles a separator takes its own colour and the highlighted entry gets a pointer mark.
bool withoutSideLines(int frameStyle) { return frameStyle == 0 || (frameStyle >= 9 && frameStyle <= 12); }

// Brings back a value one step past either end: with last 5, 0 becomes 5 and 6 becomes 1.
int wrap(int v, int last) {
    if (v < 1) return last;
    if (v > last) return 1;
    return v;
}

// Bar titles count from 1, as do the entries; entries[0] of a menu holds the title's own text, hot
// letter and help topic, and menus[0] lends its title to a framed bar.
const Menu& menuOf(const MenuTables& t, int m) { return t.menus[static_cast<std::size_t>(m)]; }
bool hasEntries(const MenuTables& t, int m) { return menuOf(t, m).lastItem > 0; }

// The position (1..barMenus) of a key in the bar's hot letters, or 0.
int barHotIndex(const MenuTables& t, int c) {
    for (int m = 1; m <= t.barMenus; ++m)
        if (menuOf(t, m).entries[0].hotKey == c) return m;
    return 0;
}

// The next selectable entry from e in steps of dir, or e when none.
int nextSelectable(const MenuTables& t, int m, int e, int dir) {
    const Menu& mn = menuOf(t, m);
    int i = e;
    // One full round at most; its last step comes back to e, so the loop ends even when nothing is
    // selectable.
    for (int n = 0; n < mn.lastItem; ++n) {
        i = wrap(i + dir, mn.lastItem);
        if (isSelectable(mn.entries[static_cast<std::size_t>(i)].state)) return i;
    }
    return e;
}

// The drop-down of s.menu opened: the highlight on entry e or the first
// selectable one after it, looked for over 30 entries at most.
MenuBarState withDropDown(const MenuTables& t, MenuBarState s) {
    const Menu& mn = menuOf(t, s.menu);
    s.dropped = true;
    s.cursor = false;
    // An entry beyond the menu's end restarts at 1, which keeps the index below inside the menu.
    if (s.entry == 0 || s.entry > mn.lastItem) s.entry = 1;
    if (mn.lastItem == 0) return s;
    for (int n = 0; n < 30; ++n) {
        if (isSelectable(mn.entries[static_cast<std::size_t>(s.entry)].state)) {
            s.cursor = true;
            break;
        }
        s.entry = wrap(s.entry + 1, mn.lastItem);
    }
    return s;
}

Stepped<MenuBarState> onTheBar(const MenuTables& t, MenuBarState s, int scan, int c) {
    const int bars = t.barMenus;
    // A title chosen: its drop-down opens, or a title without one is the choice.
    const auto chosen = [&](int m) -> Stepped<MenuBarState> {
        s.menu = m;
        if (hasEntries(t, m)) return {withDropDown(t, s), Outcome::moved()};
        s.choice = m * 100;
        return {s, Outcome::done(0)};
    };
    if (c == k::Enter) return chosen(s.menu);
    if (c == k::Esc) {
        s.choice = 0;
        return {s, Outcome::escape()};
    }
    if (scan == k::F1) return {s, Outcome::help(menuOf(t, s.menu).entries[0].helpTopic)};
    int next = s.menu;
    if (scan == k::Left) {
        next = wrap(s.menu - 1, bars);
    } else if (scan == k::Right || c == ' ') {
        next = wrap(s.menu + 1, bars);
    } else if (scan == k::Home) {
        next = 1;
    } else if (scan == k::End) {
        next = bars;
    } else if (scan == k::Down) {
        // Unlike Enter or a hot letter, Down opens a title without entries too, as the
        // placeholder.
        s.entry = 1;
        return {withDropDown(t, s), Outcome::moved()};
    } else if (c != 0) {
        // A letter chooses its title at once; the key comes upper-cased, and the title's hot
        // letter is compared as stored.
        const int hot = barHotIndex(t, c);
        if (hot == 0) return {s, Outcome::stay()};
        return chosen(hot);
    }
    // A single title wraps onto itself, and a bar without titles can give 0; neither is a move.
    if (next == s.menu || next < 1) return {s, Outcome::stay()};
    s.menu = next;
    return {s, Outcome::moved()};
}

Stepped<MenuBarState> inTheDropDown(const MenuTables& t, MenuBarState s, int scan, int c) {
    const Menu& mn = menuOf(t, s.menu);
    if (c == k::Enter) {
        // Title 2, entry 3 gives 203, the form startMenuBar takes apart again.
        s.choice = s.menu * 100 + s.entry;
        return {s, Outcome::done(0)};
    }
    if (c == k::Esc) {
        // Esc on the placeholder leaves the whole menu; from a real drop-down it only goes back to
        // the bar.
        if (!hasEntries(t, s.menu)) {
            s.choice = 0;
            return {s, Outcome::escape()};
        }
        s.entry = 0;
        s.dropped = s.cursor = false;
        return {s, Outcome::moved()};
    }
    if (scan == k::F1) {
        const MenuEntry& shown = mn.entries[static_cast<std::size_t>(s.cursor ? s.entry : 0)];
        return {s, Outcome::help(shown.helpTopic)};
    }
    if (scan == k::Left || scan == k::Right) {
        // The drop-down stays open while the title changes, and Right on the last title goes to
        // the first.
        s.menu = wrap(scan == k::Left ? s.menu - 1 : s.menu + 1, t.barMenus);
        s.entry = 1;
        return {withDropDown(t, s), Outcome::moved()};
    }
    if (s.cursor && (scan == k::Up || scan == k::Down || c == ' ' || scan == k::Home || scan == k::End)) {
        // Home steps on from the last entry and End back from the first: among 5 entries they try
        // 1 and 5 first, then pass over those that cannot be selected.
        if (scan == k::Up) s.entry = nextSelectable(t, s.menu, s.entry, -1);
        else if (scan == k::Down || c == ' ') s.entry = nextSelectable(t, s.menu, s.entry, +1);
        else if (scan == k::Home) s.entry = nextSelectable(t, s.menu, mn.lastItem, +1);
        else s.entry = nextSelectable(t, s.menu, 1, -1);
        return {s, Outcome::moved()};
    }
    // Space is a cursor key; without a cursor it does nothing.
    if (c == 0 || c == ' ') return {s, Outcome::stay()};
    if (!hasEntries(t, s.menu)) {
        // The placeholder takes the bar's hot letters.
        const int hot = barHotIndex(t, c);
        if (hot == 0) return {s, Outcome::stay()};
        s.menu = hot;
        return {withDropDown(t, s), Outcome::moved()};
    }
    // The next entry after the highlighted one with this hot letter, wrapping.
    for (int n = 1; n <= mn.lastItem; ++n) {
        // From entry 4 of 5 the order is 5, 1, 2, 3 and then 4 itself, so repeated presses visit
        // entries that share a letter in turn. The letter only moves the highlight; Enter chooses.
        const int i = (s.entry - 1 + n) % mn.lastItem + 1;
        const MenuEntry& en = mn.entries[static_cast<std::size_t>(i)];
        const bool live = en.state == menuState::normal || en.state == menuState::ticked;
        if (live && upperKey(platform::Key(1, static_cast<char>(en.hotKey)))[0] == static_cast<char>(c)) {
            s.entry = i;
            s.cursor = true;
            return {s, Outcome::moved()};
        }
    }
    return {s, Outcome::stay()};
}

// The bar and its drop-down on the screen.
class MenuBar {
public:
    using State = MenuBarState;

    MenuBar(const MenuTables& tables, const MenuColours& colours) : t_(tables), c_(colours) {
        int p = 2;
        for (int m = 1; m <= t_.barMenus; ++m) {
            // Titles stand two blanks apart from column 3: after "File" the next one starts at
            // column 9.
            start_[m] = p + 1;
            p += static_cast<int>(menuOf(t_, m).entries[0].text.size()) + 2;
        }
    }

    Stepped<State> step(const State& s, const platform::Key& key) const { return stepMenuBar(t_, s, key); }

    // Into the windows open: every title, the drop-down's entries.
    void draw(Toolkit& tk, const State& s) const {
        for (int m = 1; m <= t_.barMenus; ++m) drawTitle(tk, m, m == s.menu);
        if (!s.dropped || !hasEntries(t_, s.menu)) return;
        for (int i = 1; i <= menuOf(t_, s.menu).lastItem; ++i) drawEntry(tk, s.menu, i, s.cursor && i == s.entry);
    }
    // A drop-down that goes is closed before the title changes, one that
    // comes is opened after it.
    void update(Toolkit& tk, const State& before, const State& after) const {
        const bool otherMenu = before.menu != after.menu;
        if (before.dropped && (!after.dropped || otherMenu)) closeWindow(tk);
        if (otherMenu) drawTitle(tk, before.menu, false);
        drawTitle(tk, after.menu, true);
        if (after.dropped && (!before.dropped || otherMenu))
            openDrop(tk, after.menu);
        else if (after.dropped && before.cursor && before.entry != after.entry)
            drawEntry(tk, after.menu, before.entry, false);
        // openDrop draws the entries without a highlight, so this line sets it after an opening as
        // well as after a move.
        if (after.dropped && after.cursor) drawEntry(tk, after.menu, after.entry, true);
    }

    void openBar(Toolkit& tk) const {
        if (c_.barFrame == 0) {
            openWindow(tk, {.row = 1, .col = 1, .height = 1, .width = 80, .attr = c_.barAttr, .frameStyle = 0,
                            .shadow = 0, .explode = 0});
        } else {
            openWindow(tk, {.row = 1, .col = 1, .height = 3, .width = 80, .attr = c_.barAttr,
                            .frameStyle = c_.barFrame, .shadow = 0, .explode = 0});
            windowTitle(tk, 2, menuOf(t_, 0).entries[0].text);
        }
        for (int m = 1; m <= t_.barMenus; ++m) drawTitle(tk, m, false);
    }

    void openDrop(Toolkit& tk, int m) const {
        // A window is opened even so, because update and runMenuBar close one for a dropped state
        // and would otherwise close the bar itself.
        if (!hasEntries(t_, m)) {
            // A title without entries still gets a drop-down level: a blank
            // placeholder at the right end of the bar.
            if (c_.barFrame == 0)
                openWindow(tk, {.row = 1, .col = 79, .height = 1, .width = 2, .attr = c_.barAttr, .frameStyle = 0,
                                .shadow = 0, .explode = 0});
            else
                openWindow(tk, {.row = 2, .col = 78, .height = 1, .width = 2, .attr = c_.barAttr, .frameStyle = 0,
                                .shadow = 0, .explode = 0});
            return;
        }
        const Menu& mn = menuOf(t_, m);
        // The two extra rows are the top and bottom edges; the four extra columns are the side
        // edges and a blank on either side of the text.
        openWindow(tk, {.row = c_.barFrame == 0 ? 2 : 3, .col = start_[m], .height = mn.lastItem + 2,
                        .width = mn.width + 4, .attr = c_.dropAttr, .frameStyle = c_.dropFrame,
                        .shadow = c_.dropShadow, .explode = 0});
        for (int i = 1; i <= mn.lastItem; ++i) drawEntry(tk, m, i, false);
    }

private:
    int titleRow() const { return c_.barFrame == 0 ? 1 : 2; }

    void drawTitle(Toolkit& tk, int m, bool current) const {
        if (m < 1 || m > t_.barMenus) return;
        const std::string& t = menuOf(t_, m).entries[0].text;
        if (current) {
            writeText(tk, titleRow(), start_[m], c_.barSelectAttr, t);
            return;
        }
        writeText(tk, titleRow(), start_[m], c_.barAttr, t);
        if (!t.empty()) writeText(tk, titleRow(), start_[m], c_.barHotAttr, t.substr(0, 1));
    }

    void drawEntry(Toolkit& tk, int m, int e, bool current) const {
        if (current) {
            displayItem(tk, m, e, c_.dropFrame, {c_.dropSelectAttr, c_.dropSelectAttr, c_.separatorAttr});
            if (withoutSideLines(c_.dropFrame)) windowPrint(tk, e, 1, c_.pointerAttr, std::string(1, '\x10'));
        } else {
            displayItem(tk, m, e, c_.dropFrame, {c_.dropAttr, c_.dropHotAttr, c_.separatorAttr});
        }
    }

    // The tables and colours are held by reference and must outlive the MenuBar, as they do within
    // runMenuBar.
    const MenuTables& t_;
    const MenuColours& c_;
    int start_[kMaxMenu + 2] = {};
};

}  // namespace

// A state not named here can be selected, among them normal and ticked.
bool isSelectable(std::uint8_t state) {
    return state != menuState::disabled && state != menuState::blank && state != menuState::shaded &&
           state != menuState::separator;
}

void displayItem(Toolkit& tk, int menuNo, int item, int frameStyle, const ItemColours& colours) {
    const int attr = colours.attr, hotAttr = colours.hotAttr, separatorAttr = colours.separatorAttr;
    // The drop-down must be the top window, or the entry lands in another one.
    const WindowRecord& w = tk.windows.top();
    const Menu& m = tk.menus.menus[menuNo];
    const MenuEntry& e = m.entries[item];
    const int row = w.row + item;
    switch (e.state) {
        case menuState::normal:
        case menuState::ticked:
        case menuState::disabled: {
            fillRect(tk, {row, w.col + 1, 1, w.width - 2}, attr, ' ');
            writeText(tk, row, w.col + 2, attr, e.text);
            // The first match is coloured, case included; a letter not in the text is coloured
            // nowhere.
            const std::size_t at = e.text.find(static_cast<char>(e.hotKey));
            if (at != std::string::npos)
                writeText(tk, row, w.col + 2 + static_cast<int>(at), hotAttr, e.text.substr(at, 1));
            // Drawn last, over the first character of the text.
            if (e.state == menuState::ticked) writeText(tk, row, w.col + 2, attr, std::string(1, '\xFB'));
            break;
        }
        case menuState::separator: {
            const Junctions j = separatorChars(frameStyle);
            std::string line(1, static_cast<char>(j.left));
            // With the two ends this makes width + 4 columns, the whole drop-down including its
            // side edges: width 10 gives 14.
            line.append(static_cast<std::size_t>(m.width + 2), static_cast<char>(j.line));
            line.push_back(static_cast<char>(j.right));
            writeText(tk, row, w.col, withoutSideLines(frameStyle) ? separatorAttr : attr, line);
            break;
        }
        case menuState::shaded: fillRect(tk, {row, w.col + 1, 1, w.width - 2}, attr, 176); break;
        default: fillRect(tk, {row, w.col + 1, 1, w.width - 2}, attr, ' '); break;
    }
}

// 203 opens title 2 on entry 3, 200 waits on title 2, and 0 or less starts on title 1. A title
// past the last becomes the last.
MenuBarState startMenuBar(const MenuTables& t, int choice) {
    MenuBarState s;
    s.menu = choice / 100;
    s.entry = choice % 100;
    if (s.menu <= 0) s.menu = 1;
    if (s.menu > t.barMenus) s.menu = t.barMenus > 0 ? t.barMenus : 1;
    if (s.entry < 0) s.entry = 0;
    return s.entry != 0 ? withDropDown(t, s) : s;
}

Stepped<MenuBarState> stepMenuBar(const MenuTables& t, MenuBarState s, const platform::Key& key) {
    const platform::Key upper = upperKey(key);
    const int scan = k::scanCode(upper), c = k::charCode(upper);
    return s.dropped ? inTheDropDown(t, s, scan, c) : onTheBar(t, s, scan, c);
}

void runMenuBar(Toolkit& tk, int& choice, const MenuColours& colours) {
    const MenuBar bar(tk.menus, colours);
    const MenuBarState start = startMenuBar(tk.menus, choice);
    bar.openBar(tk);
    // MenuBar::draw opens no windows, so the drop-down of the starting state must stand before
    // drawing begins.
    if (start.dropped) bar.openDrop(tk, start.menu);
    const MenuBarState end = drive(tk, bar, start, showHelp);
    // The drop-down goes first, as it lies on top of the bar; Enter leaves it open.
    if (end.dropped) closeWindow(tk);
    closeWindow(tk);  // the bar
    choice = end.choice;
}

}  // namespace kegl::tui
