// The text-window toolkit's state for one run of the program.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tui/help.h"
#include "tui/menu.h"

namespace kegl::tui {

using platform::Cell;
using platform::Key;
using platform::ScreenImage;

// Window-stack misuse and an unusable display end the program: the shell
// restores the terminal, prints the message and exits.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

struct WindowRecord {
    int row = 0;
    int col = 0;
    int height = 0;
    int width = 0;
    int attr = 0;
    int frameStyle = 0;
    int shadow = 0;
    int saveStart = 0;  // in 16-bit words of the save area
    int charBytes = 0;
    int attrBytes = 0;
};

constexpr int kMaxWindows = 30;
constexpr int kSaveAreaWords = 4001;

struct WindowStack {
    std::array<WindowRecord, kMaxWindows + 1> records{};  // entry 0 unused
    // All saved screen images, one after the other. It starts at the 8 KB
    // of the original layout and grows should an image ever not fit.
    std::vector<std::uint8_t> saveArea = std::vector<std::uint8_t>(2 * kSaveAreaWords);
    int count = 0;
    bool started = false;  // the first window operation of the run has happened

    const WindowRecord& top() const { return records[count]; }
};

// Colours of the program's forms and message windows.
struct Palette {
    int formFg = 0;  // the menu bar's colours, taken anew at each pass of the menu loop
    int formBg = 3;
    int messageFg = 10;
    int messageBg = 0;
};

constexpr int kItemListSize = 151;  // entries 0..150

struct Toolkit {
    explicit Toolkit(platform::Console& c) : console(c) {}
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    platform::Console& console;
    ScreenImage screen{};
    WindowStack windows{};

    int lastKey = 0;     // how the last widget ended: 27 Esc, 0 Enter, scan code, negative DOS error
    int soundMode = 0;   // 0 none, 1 click, 2 beep, 3 tone sweep
    int snowCheck = 0;   // 1: no pause between animation steps
    int currentHelpTopic = 0;

    MenuTables menus{};
    MenuColours menuColours{};
    PickColours pickColours{};
    HelpSettings help{};
    Palette palette{};
    // The shared list of texts: pick lists and grid menus take their title
    // from entry 0 and their entries from 1 on.
    std::array<std::string, kItemListSize> itemList{};
};

int formAttr(const Toolkit& tk);
int messageAttr(const Toolkit& tk);

}  // namespace kegl::tui
