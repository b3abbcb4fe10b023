// The text-window toolkit's state for one run of the program.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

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
};

}  // namespace kegl::tui
