// What the window demo draws, shared by the demo and the test that watches
// it in a real terminal: the test replays the same steps on a headless
// console to know every cell the terminal should show.
#pragma once

#include <string>

#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::demo {

struct Box {
    int row, col, height, width, attr, frameStyle, shadow;
};

// Bright white on blue, double frame; yellow on red, single frame; blinking
// bright white on green, double top and single sides. All with a shadow at
// the lower right.
constexpr Box kOuter{3, 5, 18, 60, 0x1F, 2, 2};
constexpr Box kMiddle{6, 32, 12, 44, 0x4E, 1, 2};
constexpr Box kInner{10, 14, 7, 28, 0xAF, 4, 2};

constexpr const char* kOuterTitle = " Outer ";   // top edge, centred
constexpr const char* kMiddleTitle = " Middle "; // top edge, left
constexpr const char* kMiddleFooter = "Footer";  // bottom edge, right
constexpr const char* kInnerTitle = "Blink";     // top edge, left

// Bright green on black, inside the outer window, covered later by nothing.
constexpr int kGlyphRowOffset = 2;
constexpr int kGlyphAttr = 0x0A;
inline const std::string kGlyphText = "\x10 \x11 \x18 \x19 \x1A \x1B \xB0\xB1\xB2\xDB \xE1 \x81\x82\x9C";

// Where the cursor waits while the windows are open.
constexpr int kCursorRow = 12, kCursorCol = 20;

// A busy desktop: letters that differ from cell to cell, in four colours, so
// any cell restored from the wrong place shows.
inline platform::Cell backgroundCell(int row, int col) {
    static const std::uint8_t attrs[] = {0x07, 0x70, 0x0E, 0x13};
    return platform::Cell{static_cast<std::uint8_t>('A' + (row * 7 + col) % 26),
                          attrs[(row + col / 8) % 4]};
}

inline void drawBackground(tui::Toolkit& tk) {
    for (int r = 1; r <= platform::kScreenRows; ++r)
        for (int c = 1; c <= platform::kScreenCols; ++c) tk.screen.at(r, c) = backgroundCell(r, c);
}

inline void open(tui::Toolkit& tk, const Box& b, int explode) {
    tui::openWindow(tk, {.row = b.row, .col = b.col, .height = b.height, .width = b.width, .attr = b.attr,
                         .frameStyle = b.frameStyle, .shadow = b.shadow, .explode = explode});
}

inline void openOuter(tui::Toolkit& tk) {
    open(tk, kOuter, 1);
    tui::windowTitle(tk, 2, kOuterTitle);
    tui::windowWrite(tk, 1, 2, "The outer window");
    tui::windowPrint(tk, kGlyphRowOffset, 2, kGlyphAttr, kGlyphText);
}

inline void openMiddleAndInner(tui::Toolkit& tk) {
    open(tk, kMiddle, 3);
    tui::windowTitle(tk, 1, kMiddleTitle);
    tui::windowTitle(tk, 6, kMiddleFooter);
    tui::windowWrite(tk, 2, 2, "Yellow on red");
    open(tk, kInner, 0);
    tui::windowTitle(tk, 1, kInnerTitle);
    tui::windowWriteCentred(tk, 3, "blinking");
    tui::setCursor(tk, kCursorRow, kCursorCol);
    tui::showCursor(tk, true);
}

// Every attribute byte once: attribute a at row 1 + a / 32, column
// 1 + (a % 32) * 2, on a screen of light grey on black.
inline void drawPalette(tui::Toolkit& tk) {
    for (auto& c : tk.screen.cells) c = platform::Cell{' ', 0x07};
    for (int a = 0; a < 256; ++a)
        tk.screen.at(1 + a / 32, 1 + (a % 32) * 2) =
            platform::Cell{static_cast<std::uint8_t>('A' + a % 26), static_cast<std::uint8_t>(a)};
}

}  // namespace kegl::demo
