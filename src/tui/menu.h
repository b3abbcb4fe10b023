// The menu tables, read from and written to the menu definition file, and
// changed while the program runs (greyed out, ticked, renamed).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kegl::tui {

struct Toolkit;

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

// Everything the menu definition file holds.
struct MenuFile {
    MenuTables tables;
    MenuColours colours;
    PickColours pick;
};

void clearMenus(MenuTables& tables, bool clearTexts);

// The file's bytes into the tables. Counts and lengths are taken as read but
// kept inside the tables (menus 0..30, entries 0..30); a file that ends
// early leaves what was read before its end.
void parseMenuFile(const std::vector<std::uint8_t>& bytes, MenuFile& into);
std::vector<std::uint8_t> serializeMenuFile(const MenuFile& file);

// Whether the bytes hold a whole menu definition, as the writer makes one:
// the counts within the tables (menus 0..30, at most 10 on the bar, entries
// 0..30), the entries of every bar menu no longer than its width and the
// width within the screen, every record whole and nothing after the last. An empty file,
// one cut short or random bytes are not one.
bool menuFileIsSound(const std::vector<std::uint8_t>& bytes);

enum class MenuFileRead {
    Read,        // the tables hold the file
    CannotOpen,  // lastKey holds the negative DOS error code
    Damaged,     // not a sound menu file, or not usable: the tables are as they were
};

// Reads into the toolkit's tables and copies menu 0's entries 2 and 3 into
// the help settings. A file that cannot be opened leaves the negative DOS
// error code in lastKey and changes nothing; so does, without a code, a
// damaged one or one that `usable` (when given) refuses.
MenuFileRead readMenuFile(Toolkit& tk, const std::string& fileName,
                          const std::function<bool(const MenuTables&)>& usable = {});
// Writes the tables as safely as a league file is saved: into a new file
// beside the old one, which it replaces only once complete, so that a failed
// write leaves the old file whole and no part of a file behind. A failure
// leaves the negative DOS error code in lastKey.
void writeMenuFile(Toolkit& tk, const std::string& fileName);

void setMenuItem(MenuTables& tables, int menu, int item, int op, const std::string& text);

}  // namespace kegl::tui
