// The text-window toolkit's state for one run of the program.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tui/helpfile.h"
#include "tui/menutables.h"
#include "tui/services.h"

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

// The settings of one prompted field. A form gives all of them for every
// field it asks (promptText, promptNumber fill the prompt block with them),
// so nothing of one field - its display-only pass above all - carries over
// to the next.
struct PromptField {
    std::string entryText{};     // the field's value before the call, the answer after it
    int width = 0;               // field width in characters
    int row = 1;
    int column = 0;              // one left of the field: the field starts at column + 1
    int helpTopic = 0;           // copied into currentHelpTopic before editing
    bool displayOnly = false;    // a form's display pass: drawn, not edited
    std::string allowedChars{};  // number fields: every character of the answer must be one of these
    bool typesOnlyAllowed = false;  // a character outside allowedChars is refused as it is typed
};

// The prompt block: the field asked last, with its answer, and the names'
// case.
struct PromptSettings : PromptField {
    std::string nameCase = "P";  // "P" proper case, "U" upper case, "N" as typed (the league's option)
};

// The pop-up calculator's figures.
struct CalcFigures {
    double total = 0;
    double operand = 0;
    int pendingOp = 0;                         // key code of the last operator, 0 = none yet
    std::string entry = std::string(16, ' ');  // the number being typed
    int entryPos = 1;                          // typing position 1..16
    bool entryActive = false;                  // the display shows the entry, not the total
    bool operator==(const CalcFigures&) const = default;
};

// The calculator keeps its figures and its paper tape for the whole run.
struct CalcState : CalcFigures {
    int tapeTop = 0;                           // top row of the tape
    bool tapeSaved = false;                    // tapeImage holds the tape to show at the next use
    std::vector<Cell> tapeImage;               // rows tapeTop .. above the calculator, 22 columns
    bool calcOpen = false;                     // the calculator's screen strip is an open window
};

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
    // Files by handle, the directory search in progress, the printer.
    SystemServices sys{};
    PromptSettings prompt{};
    CalcState calc{};
};

// Whether the last widget ended with Esc.
inline bool escaped(const Toolkit& tk) { return tk.lastKey == platform::key::Esc; }

int formAttr(const Toolkit& tk);
int messageAttr(const Toolkit& tk);

}  // namespace kegl::tui
