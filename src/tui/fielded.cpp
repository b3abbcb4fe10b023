/*
 * Edits one line of text in a window, either wholly visible or scrolling sideways. FieldState
 * holds everything about the edit: stepField turns a state and a key into the next state and an
 * outcome, without touching the screen, and FieldEditor draws the result. editField and
 * editScrollingField check the sizes, pad the text and open the frame; both then leave the editing
 * to editLine. Cursor positions count from 1, while the view's offset counts from 0.
 */
#include "tui/fielded.h"

#include <algorithm>

#include "tui/help.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

namespace k = platform::key;

constexpr std::size_t kLineSize = 132;
// NULs among the first 81 characters (left by fixed-length records) show as blanks.
constexpr std::size_t kNulChecked = 81;

// The line has at least kLineSize characters and often more than the field's n, so the other
// helpers stop at n and not at the line's end. Text beyond the line is dropped.
std::string loaded(const std::string& text, int n) {
    std::string line(std::max(kLineSize, static_cast<std::size_t>(n)), ' ');
    const std::size_t copied = std::min(text.size(), line.size());
    std::copy_n(text.begin(), copied, line.begin());
    std::replace(line.begin(), line.begin() + std::min(copied, kNulChecked), '\0', ' ');
    return line;
}

char& at(FieldState& s, int pos) { return s.line[static_cast<std::size_t>(pos - 1)]; }

// Length of the field without trailing blanks.
int used(const FieldState& s) {
    int len = s.n;
    while (len > 0 && s.line[static_cast<std::size_t>(len - 1)] == ' ') --len;
    return len;
}

// Counts characters, not length: for "A  B" this gives 2 where used gives 4.
int filled(const FieldState& s) {
    return static_cast<int>(std::count_if(s.line.begin(), s.line.begin() + s.n, [](char c) { return c != ' '; }));
}

void blank(FieldState& s) { std::fill(s.line.begin(), s.line.end(), ' '); }

// Characters pos+1..n move one place left over pos; n becomes a blank.
void removeAt(FieldState& s, int pos) {
    // With n = 5, removing at 2 turns "ABCDE" into "ACDE ".
    for (int i = pos; i < s.n; ++i) at(s, i) = at(s, i + 1);
    at(s, s.n) = ' ';
}

// Characters pos..n-1 move one place right; the one at n is lost.
void openAt(FieldState& s, int pos) {
    // Runs from the right so that each character is copied before it is overwritten. Position pos
    // keeps its old character until the caller writes the new one.
    for (int i = s.n; i > pos; --i) at(s, i) = at(s, i - 1);
}

void reload(FieldState& s) {
    s.line = loaded(s.entry, s.n);
    // On a full field this is n + 1, one past the end; putInView must follow to bring it back to
    // n.
    s.pos = s.keepText != 0 ? used(s) + 1 : 1;
}

// The cursor on the field, and the view moved to keep it there.
void putInView(FieldState& s) {
    s.pos = std::min(s.pos, s.n);
    if (s.pos - 1 < s.offset) s.offset = s.pos - 1;
    // With 20 characters shown and offset 0, position 25 gives offset 5, so the view covers 6 to
    // 25 and the cursor stands in its last column.
    if (s.pos - 1 >= s.offset + s.shown) s.offset = s.pos - s.shown;
}

// The line is moved, not copied, from key to key: a field is edited key
// by key all evening.
Stepped<FieldState> moved(FieldState& s) {
    // Must come before the move, which leaves the caller's s without its line; callers return at
    // once.
    putInView(s);
    return {std::move(s), Outcome::moved()};
}

Stepped<FieldState> extendedKey(FieldState& s, int scan) {
    // After an extended key, even F1, the next typed character edits the old text instead of
    // replacing it.
    s.keepText = 1;
    switch (scan) {
        case k::F1: return {std::move(s), Outcome::help()};
        case k::Del: removeAt(s, s.pos); break;
        case k::Left: s.pos = std::max(s.pos - 1, 1); break;
        case k::Right: s.pos = std::min(s.pos + 1, s.n); break;
        case k::Home: s.pos = 1; break;
        case k::End: s.pos = used(s) + 1; break;
        case k::Ins: break;  // the keyboard flips its own Insert state
        // Any other extended key ends the edit and passes on its scan code, so the caller can tell
        // how the field was left.
        default: return {std::move(s), Outcome::done(scan)};
    }
    return moved(s);
}

// The field in its one-row window at (row, col).
struct FieldEditor {
    using State = FieldState;

    int row, col, attr;
    std::string_view typeable;

    Stepped<State> step(State s, const platform::Key& key, const platform::KeyboardToggles& toggles) const {
        // The Insert state is passed in with each key, so stepField itself depends on nothing but
        // its arguments.
        return stepField(std::move(s), key, toggles.insert, typeable);
    }
    void draw(Toolkit& tk, const State& s) const {
        const std::size_t from = static_cast<std::size_t>(s.offset);
        writeText(tk, row, col, attr, s.line.substr(from, std::min<std::size_t>(s.shown, s.n - from)));
        // Thin in insert mode, a block in overwrite mode.
        setCursor(tk, row, col + s.pos - 1 - s.offset);
        setCursorShape(tk, tk.console.toggles().insert ? platform::CursorShape::Thin : platform::CursorShape::Block);
        showCursor(tk, true);
    }
};

// The editing inside the field's own one-row window, which restores the
// screen under the field; the cursor goes back where it was.
Answer editLine(Toolkit& tk, const Box& window, FieldState start, const FieldOptions& o) {
    const platform::Cursor before = tk.screen.cursor;
    openWindow(tk, window);
    // Read after openWindow, so that the top window is the field's own; the window has no frame,
    // so its corner is the first character.
    const FieldEditor editor{tk.windows.top().row, tk.windows.top().col, window.attr, o.typeable};
    // Copied before start is moved into drive. This is the answer after Esc: the text as padded by
    // the caller, without the edits.
    Answer answer{.text = start.entry};
    // Set before drive starts, because showHelp can run while the field is still being edited.
    tk.currentHelpTopic = o.helpTopic;
    const FieldState end = drive(tk, editor, std::move(start), showHelp);
    answer.key = tk.lastKey;
    if (!answer.escaped()) answer.text = fieldText(end);
    closeWindow(tk);
    setCursor(tk, before.row, before.col);
    return answer;
}

Box fieldWindow(int row, int col, int shown, int attr) {
    return {.row = row, .col = col, .height = 1, .width = shown, .attr = attr, .frameStyle = 0, .shadow = 0,
            .explode = 0};
}

}  // namespace

FieldState startField(const std::string& text, int n, int shown, int keepText) {
    FieldState s{.entry = text, .n = n, .shown = shown, .keepText = keepText};
    reload(s);
    putInView(s);
    return s;
}

Stepped<FieldState> stepField(FieldState s, const platform::Key& key, bool insert, std::string_view typeable) {
    if (k::isExtended(key)) return extendedKey(s, k::scanCode(key));
    const int c = k::charCode(key);
    const bool typed = c != k::CtrlU && c != k::CtrlY && c != k::Esc && c != k::Enter && c != k::Backspace;
    // Editing keys pass whatever typeable holds, and an empty typeable admits every character. A
    // refused character leaves the text and cursor as they were.
    if (typed && !typeable.empty() && typeable.find(static_cast<char>(c)) == std::string_view::npos)
        return {std::move(s), Outcome::errorTone()};
    switch (c) {
        case k::CtrlU: reload(s); break;
        case k::CtrlY:
            // The entry is untouched, so Ctrl-U can still bring the old text back.
            blank(s);
            s.pos = 1;
            break;
        case k::Esc: return {std::move(s), Outcome::escape()};
        case k::Enter: return {std::move(s), Outcome::done(0)};
        case k::Backspace:
            if (s.pos > 1) {
                --s.pos;
                // At position 1 nothing stands to the left, but a single remaining character is
                // still cleared. In a field with n = 1 the cursor never leaves 1, so Backspace
                // works only through this case.
                removeAt(s, s.pos);
            } else if (filled(s) == 1) {
                blank(s);
            }
            break;
        default:
            // Every other character is typed, control characters too.
            if (s.keepText == 0 && s.pos == 1) blank(s);
            if (insert) openAt(s, s.pos);
            at(s, s.pos) = static_cast<char>(c);
            s.keepText = 1;
            // At n the cursor stays, so further typing replaces the last character, in insert mode
            // too.
            if (s.pos < s.n) ++s.pos;
            break;
    }
    return moved(s);
}

// Trailing blanks are kept: the result has exactly n characters.
std::string fieldText(const FieldState& s) { return s.line.substr(0, static_cast<std::size_t>(s.n)); }

Answer editField(Toolkit& tk, const FieldOptions& o, std::string text) {
    const int n = static_cast<int>(std::max(o.title.size(), text.size()));
    // A size out of range is refused before any window opens, with key -1 and the text unchanged.
    if (n < 1 || n > 80) {
        tk.lastKey = -1;
        return {.text = text, .key = -1};
    }
    text.resize(static_cast<std::size_t>(n), ' ');
    if (o.frameStyle == 0) return editLine(tk, fieldWindow(o.row, o.col, n, o.attr), startField(text, n, n, 0), o);
    openWindow(tk, {.row = o.row, .col = o.col, .height = 3, .width = n + 2, .attr = o.attr,
                    .frameStyle = o.frameStyle, .shadow = o.shadow, .explode = o.explode});
    windowTitle(tk, 2, o.title);
    const WindowRecord& w = tk.windows.top();
    // The position one row and column inside the frame is worked out before editLine puts its own
    // window on top.
    const Answer answer = editLine(tk, fieldWindow(w.row + 1, w.col + 1, n, o.attr), startField(text, n, n, 0), o);
    closeWindow(tk);
    return answer;
}

Answer editScrollingField(Toolkit& tk, const FieldOptions& o, std::string text) {
    const int view = std::max(static_cast<int>(o.title.size()), o.shown);
    if (view < 1 || view > 78 || o.capacity < view) {
        tk.lastKey = -1;
        return {.text = text, .key = -1};
    }
    // Pads to the full capacity, not just the visible part, and cuts a longer text; Esc returns
    // this form as well.
    text.resize(static_cast<std::size_t>(o.capacity), ' ');
    openWindow(tk, {.row = o.row, .col = o.col, .height = 3, .width = view + 2, .attr = o.attr,
                    .frameStyle = o.frameStyle, .shadow = o.shadow, .explode = o.explode});
    windowTitle(tk, 2, o.title);
    const WindowRecord& w = tk.windows.top();
    const Answer answer =
        editLine(tk, fieldWindow(w.row + 1, w.col + 1, view, o.attr), startField(text, o.capacity, view, 0), o);
    closeWindow(tk);
    return answer;
}

}  // namespace kegl::tui
