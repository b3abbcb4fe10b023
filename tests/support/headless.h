// A toolkit on a headless console, and what tests ask of what it showed and
// sounded: the keys a script is made of, screen rows as text, the error tone.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace kegl::testing {

namespace keys {
namespace k = platform::key;
inline const platform::Key Up = k::ext(k::Up), Down = k::ext(k::Down), Left = k::ext(k::Left),
                           Right = k::ext(k::Right), Home = k::ext(k::Home), End = k::ext(k::End),
                           PgUp = k::ext(k::PgUp), PgDn = k::ext(k::PgDn), Ins = k::ext(k::Ins), Del = k::ext(k::Del),
                           F1 = k::ext(k::F1), F2 = k::ext(k::F2), F10 = k::ext(k::F10);
inline const platform::Key Enter = k::ch(k::Enter), Esc = k::ch(k::Esc), Bksp = k::ch(k::Backspace),
                           CtrlU = k::ch(k::CtrlU), CtrlY = k::ch(k::CtrlY);
}  // namespace keys

// A rectangle of a screen as UTF-8 lines, each ended by a line feed: a
// widget's drawing to compare as text.
inline std::string drawing(const platform::ScreenImage& screen, const tui::Rect& r) {
    std::string out;
    for (int row = r.row; row < r.row + r.height; ++row)
        out += platform::cp437ToUtf8(tui::rowText(screen, row, r.col, r.width)) + "\n";
    return out;
}

// A headless console: the keys going in, and what was shown and sounded.
class Scripted {
public:
    platform::HeadlessConsole console;

    // Extended keys go in whole; any other part is typed character by character.
    void script(const std::vector<platform::Key>& parts) {
        for (const platform::Key& part : parts) {
            if (platform::key::isExtended(part))
                console.pushKey(part);
            else
                console.type(part);
        }
    }

    void key(int scan) { console.pushKey(platform::key::ext(scan)); }
    void enter(int n = 1) {
        for (int i = 0; i < n; ++i) console.pushKey(platform::key::ch(platform::key::Enter));
    }
    void esc() { console.pushKey(platform::key::ch(platform::key::Esc)); }
    void type(const std::string& s) { console.type(s); }

    // How often the error tone sounded.
    int beeps() const {
        int n = 0;
        for (platform::Sound s : console.sounds()) n += s == platform::Sound::SweepDown;
        return n;
    }

    // The screen at key wait `wait` (the last one for -1).
    const platform::ScreenImage& screenAt(int wait = -1) const {
        const auto& screens = console.screensAtKeyWaits();
        return wait < 0 ? screens.back() : screens.at(static_cast<std::size_t>(wait));
    }
    // Cells of a screen row as UTF-8 text.
    std::string row(int r, int col = 1, int width = 80, int wait = -1) const {
        return platform::cp437ToUtf8(tui::rowText(screenAt(wait), r, col, width));
    }
    // The rectangle of the screen shown at key wait `wait` (see drawing below).
    std::string drawing(const tui::Rect& r, int wait = -1) const;
    // How many screens were shown at key waits so far: a mark for shown().
    std::size_t mark() const { return console.screensAtKeyWaits().size(); }
    // Whether a screen shown at a key wait holds this text: any since the
    // run began, or only those since `since` (a mark), so that a later step
    // of a test cannot pass on what an earlier one showed.
    bool shown(const std::string& utf8, std::size_t since = 0) const {
        const std::string text = platform::utf8ToCp437(utf8);
        const auto& screens = console.screensAtKeyWaits();
        for (std::size_t i = since; i < screens.size(); ++i)
            for (int r = 1; r <= platform::kScreenRows; ++r)
                if (tui::rowText(screens[i], r).find(text) != std::string::npos) return true;
        return false;
    }
    // Where the cursor stood (row, column) at key wait `wait`.
    std::pair<int, int> cursorAt(int wait) const {
        const platform::ScreenImage& s = screenAt(wait);
        return {s.cursor.row, s.cursor.col};
    }
};

inline std::string Scripted::drawing(const tui::Rect& r, int wait) const {
    return testing::drawing(screenAt(wait), r);
}

// The same with a toolkit on it.
class Headless : public Scripted {
public:
    tui::Toolkit tk{console};
};

class HeadlessTest : public ::testing::Test, public Headless {};

}  // namespace kegl::testing
