/*
 * Turns the two colour records into arrays of 16-bit words and back, and changes the menu tables
 * in place. No state is kept here: the functions work on the record or tables handed to them.
 * setMenuItem raises the counts and widths as entries are filled in; clearMenus uses lastMenu to
 * know how far to go, then sets them back to 0.
 */
#include "tui/menutables.h"

#include <algorithm>
#include "text/text.h"

namespace kegl::tui {

using text::trimmed;

// A word is known only by its position, so this order and the one in fromWords must change
// together.
std::array<std::int16_t, 11> MenuColours::words() const {
    return {static_cast<std::int16_t>(barAttr),       static_cast<std::int16_t>(barSelectAttr),
            static_cast<std::int16_t>(barHotAttr),    static_cast<std::int16_t>(barFrame),
            static_cast<std::int16_t>(dropAttr),      static_cast<std::int16_t>(dropSelectAttr),
            static_cast<std::int16_t>(dropHotAttr),   static_cast<std::int16_t>(dropFrame),
            static_cast<std::int16_t>(separatorAttr), static_cast<std::int16_t>(pointerAttr),
            static_cast<std::int16_t>(dropShadow)};
}

MenuColours MenuColours::fromWords(const std::array<std::int16_t, 11>& w) {
    MenuColours c;
    c.barAttr = w[0];
    c.barSelectAttr = w[1];
    c.barHotAttr = w[2];
    c.barFrame = w[3];
    c.dropAttr = w[4];
    c.dropSelectAttr = w[5];
    c.dropHotAttr = w[6];
    c.dropFrame = w[7];
    c.separatorAttr = w[8];
    c.pointerAttr = w[9];
    c.dropShadow = w[10];
    return c;
}

// The two reserved words are carried along so that their values survive a round trip and the words
// after them keep their places.
std::array<std::int16_t, 8> PickColours::words() const {
    return {static_cast<std::int16_t>(pickAttr),  static_cast<std::int16_t>(pickSelectAttr),
            static_cast<std::int16_t>(reserved3), static_cast<std::int16_t>(pickFrame),
            static_cast<std::int16_t>(reserved5), static_cast<std::int16_t>(pickPointerAttr),
            static_cast<std::int16_t>(pickShadow), static_cast<std::int16_t>(pickExplode)};
}

PickColours PickColours::fromWords(const std::array<std::int16_t, 8>& w) {
    PickColours c;
    c.pickAttr = w[0];
    c.pickSelectAttr = w[1];
    c.reserved3 = w[2];
    c.pickFrame = w[3];
    c.reserved5 = w[4];
    c.pickPointerAttr = w[5];
    c.pickShadow = w[6];
    c.pickExplode = w[7];
    return c;
}

void clearMenus(MenuTables& tables, bool clearTexts) {
    // The cap keeps a lastMenu above 30 inside the array; menus beyond lastMenu are not touched.
    const int last = std::min(tables.lastMenu, kMaxMenu);
    for (int m = 0; m <= last; ++m) {
        Menu& menu = tables.menus[m];
        for (MenuEntry& e : menu.entries) {
            e.state = menuState::cleared;
            e.hotKey = ' ';
            e.helpTopic = 0;
            if (clearTexts) e.text.clear();
        }
        menu.lastItem = 0;
        menu.width = 0;
    }
    tables.lastMenu = 0;
    tables.barMenus = 0;
}

void setMenuItem(MenuTables& t, int menu, int item, int op, const std::string& text) {
    if (menu < 0 || menu > kMaxMenu || item < 0 || item > kMaxEntry) return;
    Menu& m = t.menus[menu];
    MenuEntry& e = m.entries[item];
    // Emptying an entry leaves lastItem, width and the menu counts as they are.
    if (op == -4) {
        e.text.clear();
        e.state = menuState::cleared;
        e.hotKey = ' ';
        e.helpTopic = 0;
    } else if (op >= -3 && op <= 2) {
        // Op 1 gives 129 (normal), op -3 gives 125 (separator).
        e.state = static_cast<std::uint8_t>(128 + op);
        if (item > m.lastItem) m.lastItem = item;
        // An empty text changes the state alone, so an entry can be greyed or ticked without
        // losing its name.
        if (!text.empty()) {
            std::string trimmed = text.substr(0, std::min(text.size(), kMaxMenuText));
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            e.text = trimmed;
        }
        // Needs lastItem as raised above: filling entry 1 of menu 3 makes barMenus 3 at once, but
        // entry 0 alone does not.
        if (menu <= 10 && menu > t.barMenus && m.lastItem > 0) t.barMenus = menu;
        if (menu < 30 && menu > t.lastMenu) t.lastMenu = menu;
        // Counts trailing blanks that the stored text has lost, and never shrinks.
        if (item > 0 && static_cast<int>(text.size()) > m.width) m.width = static_cast<int>(text.size());
    } else if (op == 5) {
        if (!text.empty()) e.hotKey = static_cast<std::uint8_t>(text[0]);
    }
}

}  // namespace kegl::tui
