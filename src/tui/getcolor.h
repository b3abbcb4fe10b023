// Choosing colours: one attribute edited with a live sample, and the walk
// through the six colours of the menu bar and its drop-downs.
#pragma once

#include <string>

#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// The colour dialog: where its 11 x 29 window stands, and the attribute it
// starts from.
struct ColourDialogOptions {
    int row = 5;
    int col = 5;
    int attr = 7;
    int frameStyle = 2;
    int shadow = 1;
    int explode = 1;
};

// F3 foreground, F4 background, F5 bright, F6 blink; Enter returns the
// attribute made of them (lastKey 0), Esc returns attr unchanged (lastKey 27).
int selectColors(Toolkit& tk, const ColourDialogOptions& options);

// The colour as the dialog edits it: foreground and background 0..7, the
// bright and blink bits 0 or 1.
struct ColourChoice {
    int fg = 0;
    int bg = 0;
    int bright = 0;
    int blink = 0;
    bool operator==(const ColourChoice&) const = default;
};

ColourChoice startColourChoice(int attr);
// One key: F3 and F4 step the foreground and background (7 goes back to
// 0), F5 and F6 switch bright and blink; Enter ends it (lastKey 0), Esc
// too (27); other keys do nothing.
Stepped<ColourChoice> stepColourChoice(ColourChoice c, const platform::Key& key);

// Edits bar, bar hot letter, bar highlight, drop-down, drop-down hot letter
// and drop-down highlight, each over a blinking mock-up of its part. Only
// when all six were confirmed are they stored and the menu file written to
// menuFileName (lastKey 0, or the negative DOS code when that failed); an
// Esc anywhere stores nothing and leaves lastKey 27.
void colourSettings(Toolkit& tk, const std::string& menuFileName);

}  // namespace kegl::tui
