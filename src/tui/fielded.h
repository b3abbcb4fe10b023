// The one-line field editor: a fixed-width field edited in place, optionally
// in a small framed window with a centred title. Every extended key it does
// not use itself ends the editing, which is how forms go from field to field.
#pragma once

#include <string>
#include <string_view>

#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// Where a field is edited and how it looks. Most fields of the program are
// boxed: a window of frame style 10 with a shadow, growing from the centre,
// the title on its top edge. frameStyle 0 edits at (row, col) without a
// frame or window of its own.
struct FieldOptions {
    int row = 1;
    int col = 1;
    std::string title{};
    int attr = 7;
    int frameStyle = 10;
    int shadow = 1;
    int explode = 1;
    // editScrollingField: the columns shown and the characters it holds.
    int shown = 0;
    int capacity = 0;
    // The characters that can be typed; empty: all. Another is refused
    // with the error tone and never reaches the field.
    std::string typeable{};
    int helpTopic = 0;  // shown by F1
};

// The field is as wide as the longer of title and text (1..80); the first
// character typed on its first place replaces the whole line. The answer is
// n characters long: edited after Enter or an exit key, as passed (padded)
// after Esc; its key 0 Enter, 27 Esc, the scan code of an exit key, -1 for
// a length outside 1..80 (nothing is edited).
Answer editField(Toolkit& tk, const FieldOptions& options, std::string text);

// The same, framed, for a text that may be longer than the field: the field
// shows the larger of `shown` and the title's length (1..78) and scrolls
// sideways to keep the cursor in it; up to `capacity` characters can be
// typed, and the answer is that long. The keys are those of editField.
Answer editScrollingField(Toolkit& tk, const FieldOptions& options, std::string text);

// The field as it is edited: its working line, the part of it shown and
// the cursor.
struct FieldState {
    std::string line{};   // the working line; the field is its first n characters
    std::string entry{};  // the text as it came, for Ctrl-U
    int n = 0;
    int shown = 0;        // columns on the screen
    int pos = 1;          // the cursor, 1..n
    int offset = 0;       // characters scrolled off to the left
    int keepText = 0;
    bool operator==(const FieldState&) const = default;
};

// The field over `text`: n characters, `shown` of them in view; the cursor
// after the text with keepText, on the first place without.
FieldState startField(const std::string& text, int n, int shown, int keepText);
// One key, typed in insert or overwrite mode as the keyboard's Insert
// toggle stands. Enter ends the editing (lastKey 0), Esc too (27), and so
// does every extended key the editor does not use itself, with its scan
// code; F1 asks for help.
// A character outside `typeable` (when it is not empty) changes nothing and
// sounds the error tone.
Stepped<FieldState> stepField(FieldState s, const platform::Key& key, bool insert, std::string_view typeable = {});
// What the field holds: the line's first n characters.
std::string fieldText(const FieldState& s);

}  // namespace kegl::tui
