// The bytes that turn what a terminal shows into the wanted 80 x 25 screen:
// only the cells that changed, the cheapest cursor move to each run of them,
// and a colour change only where the next cell's colours differ from the
// terminal's current ones, which stay set from one update to the next.
// Pure: the terminal's own strings come in as functions, so tests can give
// it a terminal of their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/console.h"

namespace kegl::platform {

// What the terminal writes the next character in. Colours as the terminal
// numbers them, -1 for its default.
struct Pen {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool alternate = false;  // the line-drawing character set
    bool operator==(const Pen&) const = default;
};

// The terminal's strings (terminfo), already expanded. A function left
// empty or a string left empty is a capability the terminal lacks; only
// moveTo, clear and reset are required.
struct TerminalCodes {
    std::function<std::string(int row, int col)> moveTo;  // cup, from 0
    std::function<std::string(int col)> columnTo;         // hpa
    std::function<std::string(int row)> rowTo;            // vpa
    std::function<std::string(int n)> right;              // cuf
    std::string right1;                                   // cuf1
    std::string left1;                                    // cub1
    std::string carriageReturn;                           // cr
    std::string clear;                                    // clear: blank screen, cursor home
    std::string reset;                                    // sgr0: every attribute off
    std::function<std::string(int colour)> foreground;    // setaf
    std::function<std::string(int colour)> background;    // setab
    std::string bold, blink, reverse;
    std::string alternateOn, alternateOff;  // smacs, rmacs
    // Writing the last column leaves the cursor where it cannot be relied
    // on; without "eat newline" the bottom-right cell would scroll.
    bool wrapsAtBottomRight = false;
};

// How the cells look on this terminal: each code page 437 byte's glyph (its
// bytes, and whether they are in the line-drawing set) and the pen of each
// attribute byte.
struct CellLook {
    std::array<std::string, 256> glyph;
    std::array<bool, 256> alternate{};
    std::array<Pen, 256> pen{};
    // Bit 7 of an attribute is blinking, which a blank does not show; a
    // picture's cells use it for a bright background instead (halfblock.h).
    bool blinkBit = true;
};

// Where the 80 x 25 screen sits on the terminal.
struct Placement {
    int rows = kScreenRows, cols = kScreenCols;  // the terminal's size
    int top = 0, left = 0;                       // the screen's first row and column on it
};

class ScreenWriter {
public:
    ScreenWriter(TerminalCodes codes, const CellLook& look) : codes_(std::move(codes)), look_(&look) {}

    // The cells look as `look` says from now on; the next update draws
    // everything.
    void use(const CellLook& look) {
        look_ = &look;
        forget();
    }

    // Someone else wrote to the terminal (a clear, a resize, a subshell):
    // the next update draws everything.
    void forget() {
        valid_ = false;
        cursorKnown_ = false;
        penKnown_ = false;
    }
    bool valid() const { return valid_; }

    // The bytes that show `wanted`; the cursor ends at its place when
    // `cursorShown` (a hidden cursor is left where the writing ended).
    std::string update(const ScreenImage& wanted, const Placement& at, bool cursorShown);

    // Every attribute off, as the terminal was found (before giving it back).
    std::string resetPen();
    // A text at the top left of a cleared terminal in the default colours.
    std::string notice(const std::string& text, int cols);

    // The cheapest way from the cursor to (row, col); public for tests.
    std::string move(int row, int col) const;
    std::string penChange(const Pen& to) const;

private:
    void put(std::string& out, const Cell& c, const Placement& at);
    Pen penOf(const Cell& c) const;

    TerminalCodes codes_;
    const CellLook* look_;
    ScreenImage shown_{};
    bool valid_ = false;
    Pen pen_{};
    bool penKnown_ = false;
    int row_ = 0, col_ = 0;
    bool cursorKnown_ = false;
};

// Adjacent SGR sequences (ESC [ ... m) joined into one.
std::string joinSgr(const std::string& s);

}  // namespace kegl::platform
