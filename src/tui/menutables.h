// The menu tables the toolkit keeps: every menu's entries with their state,
// hot letter and help topic, the colours of the bar and its drop-downs and
// of the pick lists, and the changes made to them while the program runs
// (greyed out, ticked, renamed).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kegl::tui {

constexpr int kMaxMenu = 30;   // menus 0..30
constexpr int kMaxEntry = 30;  // entries 0..30
constexpr std::size_t kMaxMenuText = 255;

// Entry states as stored: 128 + the setMenuItem operation.
namespace menuState {
constexpr std::uint8_t disabled = 128, normal = 129, ticked = 130, blank = 127, shaded = 126,
                       separator = 125, cleared = 32;
}

struct MenuEntry {
    std::string text;
    std::uint8_t state = menuState::cleared;
    std::uint8_t hotKey = ' ';
    std::int16_t helpTopic = 0;
    bool operator==(const MenuEntry&) const = default;
};

struct Menu {
    std::array<MenuEntry, kMaxEntry + 1> entries{};
    int lastItem = 0;  // entries 1..lastItem form the drop-down; 0 = none
    int width = 0;     // longest text of entries 1..lastItem
    bool operator==(const Menu&) const = default;
};

struct MenuTables {
    std::array<Menu, kMaxMenu + 1> menus{};
    int lastMenu = 0;
    int barMenus = 0;  // menus 1..barMenus are on the bar
    bool operator==(const MenuTables&) const = default;
};

struct MenuColours {
    int barAttr = 0x30;
    int barSelectAttr = 0x0F;
    int barHotAttr = 0x34;
    int barFrame = 0;  // 0: a one-row bar; otherwise a framed bar of three rows
    int dropAttr = 0x30;
    int dropSelectAttr = 0x0F;
    int dropHotAttr = 0x34;
    int dropFrame = 1;
    int separatorAttr = 0x30;
    int pointerAttr = 0x3F;
    int dropShadow = 1;

    std::array<std::int16_t, 11> words() const;
    static MenuColours fromWords(const std::array<std::int16_t, 11>& w);
    bool operator==(const MenuColours&) const = default;
};

struct PickColours {
    int pickAttr = 0x70;
    int pickSelectAttr = 0x1F;
    int reserved3 = 0;
    int pickFrame = 2;
    int reserved5 = 0;
    int pickPointerAttr = 0x74;
    int pickShadow = 1;
    int pickExplode = 1;

    std::array<std::int16_t, 8> words() const;
    static PickColours fromWords(const std::array<std::int16_t, 8>& w);
    bool operator==(const PickColours&) const = default;
};

void clearMenus(MenuTables& tables, bool clearTexts);

void setMenuItem(MenuTables& tables, int menu, int item, int op, const std::string& text);

}  // namespace kegl::tui
