#include "tui/pullmenu.h"

#include <string>

#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace k = platform::key;

namespace {

struct Junctions {
    int left, right, line;
};

Junctions separatorChars(int frameStyle) {
    static const Junctions table[17] = {
        {196, 196, 196}, {195, 180, 196}, {204, 185, 205}, {199, 182, 196}, {198, 181, 205}, {176, 176, 176},
        {177, 177, 177}, {178, 178, 178}, {219, 219, 219}, {196, 196, 196}, {196, 196, 196}, {196, 196, 196},
        {205, 205, 205}, {195, 180, 196}, {204, 185, 205}, {195, 180, 196}, {204, 185, 205}};
    if (frameStyle > 1000) {
        const int c = (frameStyle - 1000) & 0xFF;
        return {c, c, c};
    }
    if (frameStyle >= 0 && frameStyle <= 16) return table[frameStyle];
    return table[0];
}

bool withoutSideLines(int frameStyle) { return frameStyle == 0 || (frameStyle >= 9 && frameStyle <= 12); }

// The menu bar while it runs.
class MenuBar {
public:
    MenuBar(Toolkit& tk, const MenuColours& colours) : tk_(tk), c_(colours) {
        const MenuTables& t = tk.menus;
        bars_ = t.barMenus;
        int p = 2;
        for (int k = 1; k <= bars_; ++k) {
            start_[k] = p + 1;
            p += static_cast<int>(t.menus[k].entries[0].text.size()) + 2;
        }
    }

    void run(int& choice) {
        int m = choice / 100;
        int e = choice % 100;
        if (m <= 0) m = 1;
        if (m > bars_) m = bars_ > 0 ? bars_ : 1;
        if (e < 0) e = 0;
        openBar();
        bool dropping = e != 0;
        for (;;) {
            if (!dropping) {
                const Outcome o = barMode(m, e);
                if (o.done) {
                    choice = o.choice;
                    break;
                }
                dropping = true;
                continue;
            }
            const Outcome o = dropMode(m, e);
            if (o.done) {
                choice = o.choice;
                break;
            }
            dropping = false;
        }
        closeWindow(tk_);  // the bar
    }

private:
    struct Outcome {
        bool done;
        int choice;
    };

    const Menu& menu(int m) const { return tk_.menus.menus[m]; }
    const std::string& title(int m) const { return menu(m).entries[0].text; }
    bool hasEntries(int m) const { return menu(m).lastItem > 0; }
    int titleRow() const { return c_.barFrame == 0 ? 1 : 2; }

    void openBar() {
        if (c_.barFrame == 0) {
            openWindow(tk_, {.row = 1, .col = 1, .height = 1, .width = 80, .attr = c_.barAttr, .frameStyle = 0,
                             .shadow = 0, .explode = 0});
        } else {
            openWindow(tk_, {.row = 1, .col = 1, .height = 3, .width = 80, .attr = c_.barAttr,
                             .frameStyle = c_.barFrame, .shadow = 0, .explode = 0});
            windowTitle(tk_, 2, tk_.menus.menus[0].entries[0].text);
        }
        for (int k = 1; k <= bars_; ++k) drawTitle(k, false);
    }

    void drawTitle(int m, bool current) {
        if (m < 1 || m > bars_) return;
        const std::string& t = title(m);
        if (current) {
            writeText(tk_, titleRow(), start_[m], c_.barSelectAttr, t);
            return;
        }
        writeText(tk_, titleRow(), start_[m], c_.barAttr, t);
        if (!t.empty()) writeText(tk_, titleRow(), start_[m], c_.barHotAttr, t.substr(0, 1));
    }

    // The position (1..bars) of a key in the bar's hot letters, or 0.
    int barHotIndex(int c) const {
        for (int k = 1; k <= bars_; ++k)
            if (menu(k).entries[0].hotKey == c) return k;
        return 0;
    }

    static int wrap(int v, int last) {
        if (v < 1) return last;
        if (v > last) return 1;
        return v;
    }

    Outcome barMode(int& m, int& e) {
        for (;;) {
            drawTitle(m, true);
            const Key key = upperKey(readKey(tk_));
            const int scan = k::scanCode(key), c = k::charCode(key);
            if (c == k::Enter) {
                if (hasEntries(m)) return {false, 0};
                tk_.lastKey = 0;
                return {true, m * 100};
            }
            if (c == k::Esc) {
                tk_.lastKey = k::Esc;
                return {true, 0};
            }
            if (scan == k::F1) {
                showHelp(tk_, menu(m).entries[0].helpTopic);
                continue;
            }
            int next = m;
            if (scan == k::Left) next = wrap(m - 1, bars_);
            else if (scan == k::Right || c == ' ') next = wrap(m + 1, bars_);
            else if (scan == k::Home) next = 1;
            else if (scan == k::End) next = bars_;
            else if (scan == k::Down) {
                e = 1;
                return {false, 0};
            } else if (c != 0) {
                const int hot = barHotIndex(c);
                if (hot == 0) continue;
                drawTitle(m, false);
                m = hot;
                drawTitle(m, true);
                if (hasEntries(m)) return {false, 0};
                tk_.lastKey = 0;
                return {true, m * 100};
            }
            if (next != m && next >= 1) {
                drawTitle(m, false);
                m = next;
            }
        }
    }

    void openDrop(int m) {
        if (!hasEntries(m)) {
            // A title without entries still gets a drop-down level: a blank
            // placeholder at the right end of the bar.
            if (c_.barFrame == 0)
                openWindow(tk_, {.row = 1, .col = 79, .height = 1, .width = 2, .attr = c_.barAttr, .frameStyle = 0,
                                 .shadow = 0, .explode = 0});
            else
                openWindow(tk_, {.row = 2, .col = 78, .height = 1, .width = 2, .attr = c_.barAttr, .frameStyle = 0,
                                 .shadow = 0, .explode = 0});
            return;
        }
        const Menu& mn = menu(m);
        openWindow(tk_, {.row = c_.barFrame == 0 ? 2 : 3, .col = start_[m], .height = mn.lastItem + 2,
                         .width = mn.width + 4, .attr = c_.dropAttr, .frameStyle = c_.dropFrame,
                         .shadow = c_.dropShadow, .explode = 0});
        for (int i = 1; i <= mn.lastItem; ++i) drawEntry(m, i, false);
    }

    void drawEntry(int m, int e, bool current) {
        if (current) {
            displayItem(tk_, m, e, c_.dropFrame, {c_.dropSelectAttr, c_.dropSelectAttr, c_.separatorAttr});
            if (withoutSideLines(c_.dropFrame)) windowPrint(tk_, e, 1, c_.pointerAttr, std::string(1, '\x10'));
        } else {
            displayItem(tk_, m, e, c_.dropFrame, {c_.dropAttr, c_.dropHotAttr, c_.separatorAttr});
        }
    }

    // The next selectable entry from e in steps of dir, or e when none.
    int step(int m, int e, int dir) const {
        const Menu& mn = menu(m);
        int i = e;
        for (int n = 0; n < mn.lastItem; ++n) {
            i = wrap(i + dir, mn.lastItem);
            if (isSelectable(mn.entries[i].state)) return i;
        }
        return e;
    }

    Outcome dropMode(int& m, int& e) {
        for (;;) {
            drawTitle(m, true);
            openDrop(m);
            const Menu* mn = &menu(m);
            if (e == 0 || e > mn->lastItem) e = 1;
            bool cursor = false;
            if (mn->lastItem > 0) {
                for (int n = 0; n < 30; ++n) {
                    if (isSelectable(mn->entries[e].state)) {
                        cursor = true;
                        break;
                    }
                    e = wrap(e + 1, mn->lastItem);
                }
            }
            bool reopen = false;
            while (!reopen) {
                if (cursor) drawEntry(m, e, true);
                const Key key = upperKey(readKey(tk_));
                const int scan = k::scanCode(key), c = k::charCode(key);
                if (c == k::Enter) {
                    tk_.lastKey = 0;
                    closeWindow(tk_);
                    return {true, m * 100 + e};
                }
                if (c == k::Esc) {
                    tk_.lastKey = k::Esc;
                    closeWindow(tk_);
                    if (hasEntries(m)) {
                        e = 0;
                        return {false, 0};
                    }
                    return {true, 0};
                }
                if (scan == k::F1) {
                    showHelp(tk_, mn->entries[cursor ? e : 0].helpTopic);
                    continue;
                }
                if (scan == k::Left || scan == k::Right) {
                    closeWindow(tk_);
                    drawTitle(m, false);
                    m = wrap(scan == k::Left ? m - 1 : m + 1, bars_);
                    e = 1;
                    reopen = true;
                    continue;
                }
                if (cursor && (scan == k::Up || scan == k::Down || c == ' ' || scan == k::Home || scan == k::End)) {
                    drawEntry(m, e, false);
                    if (scan == k::Up) e = step(m, e, -1);
                    else if (scan == k::Down || c == ' ') e = step(m, e, +1);
                    else if (scan == k::Home) e = step(m, mn->lastItem, +1);
                    else e = step(m, 1, -1);
                    continue;
                }
                // Space is a cursor key; without a cursor it does nothing.
                if (c == 0 || c == ' ') continue;
                if (!hasEntries(m)) {
                    const int hot = barHotIndex(c);
                    if (hot == 0) continue;
                    closeWindow(tk_);
                    drawTitle(m, false);
                    m = hot;
                    reopen = true;
                    continue;
                }
                // The next entry after e with this hot letter, wrapping.
                for (int n = 1; n <= mn->lastItem; ++n) {
                    const int i = (e - 1 + n) % mn->lastItem + 1;
                    const MenuEntry& en = mn->entries[i];
                    const bool live = en.state == menuState::normal || en.state == menuState::ticked;
                    if (live && upperKey(Key(1, static_cast<char>(en.hotKey)))[0] == static_cast<char>(c)) {
                        if (cursor) drawEntry(m, e, false);
                        e = i;
                        cursor = true;
                        break;
                    }
                }
            }
        }
    }

    Toolkit& tk_;
    const MenuColours& c_;
    int bars_ = 0;
    int start_[kMaxMenu + 2] = {};
};

}  // namespace

bool isSelectable(std::uint8_t state) {
    return state != menuState::disabled && state != menuState::blank && state != menuState::shaded &&
           state != menuState::separator;
}

void displayItem(Toolkit& tk, int menuNo, int item, int frameStyle, const ItemColours& colours) {
    const int attr = colours.attr, hotAttr = colours.hotAttr, separatorAttr = colours.separatorAttr;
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
            const std::size_t at = e.text.find(static_cast<char>(e.hotKey));
            if (at != std::string::npos)
                writeText(tk, row, w.col + 2 + static_cast<int>(at), hotAttr, e.text.substr(at, 1));
            if (e.state == menuState::ticked) writeText(tk, row, w.col + 2, attr, std::string(1, '\xFB'));
            break;
        }
        case menuState::separator: {
            const Junctions j = separatorChars(frameStyle);
            std::string line(1, static_cast<char>(j.left));
            line.append(static_cast<std::size_t>(m.width + 2), static_cast<char>(j.line));
            line.push_back(static_cast<char>(j.right));
            writeText(tk, row, w.col, withoutSideLines(frameStyle) ? separatorAttr : attr, line);
            break;
        }
        case menuState::shaded: fillRect(tk, {row, w.col + 1, 1, w.width - 2}, attr, 176); break;
        default: fillRect(tk, {row, w.col + 1, 1, w.width - 2}, attr, ' '); break;
    }
}

void runMenuBar(Toolkit& tk, int& choice, const MenuColours& colours) {
    MenuBar bar(tk, colours);
    bar.run(choice);
}

}  // namespace kegl::tui
