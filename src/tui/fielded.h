// The one-line field editor: a fixed-width field edited in place, optionally
// in a small framed window with a centred title. Every extended key it does
// not use itself ends the editing, which is how forms go from field to field.
#pragma once

#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

// The field is as wide as the longer of title and text (1..80). text comes
// back n characters long: edited after Enter or an exit key, as passed
// (padded) after Esc. keepText 0: the first character typed on position 1
// replaces the line; the editor sets it to 1 once anything is typed or an
// extended key is pressed. frameStyle 0 edits at (row, col) without a frame.
// lastKey: 0 Enter, 27 Esc, the scan code of an exit key, -1 for a length
// outside 1..80.
void editField(Toolkit& tk, int row, int col, const std::string& title, std::string& text, int& keepText, int attr,
               int frameStyle, int shadow, int explode);

// The same, framed, for a text that may be longer than the field: the field
// shows the larger of `width` and the title's length (1..78) and scrolls
// sideways to keep the cursor in it; up to `capacity` characters can be
// typed, and text comes back that long. The keys are those of editField.
void editScrollingField(Toolkit& tk, int row, int col, const std::string& title, std::string& text, int width,
                        int capacity, int& keepText, int attr, int frameStyle, int shadow, int explode);

}  // namespace kegl::tui
