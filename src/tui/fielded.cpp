#include "tui/fielded.h"

#include <algorithm>

#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

namespace k = platform::key;

constexpr int kLineSize = 132;
// NULs among the first 81 characters (left by fixed-length records) show as blanks.
constexpr int kNulChecked = 81;

struct Line {
    std::size_t size = kLineSize;
    std::string buf = std::string(kLineSize, ' ');
    int n = 0;

    void load(const std::string& text) {
        buf.assign(size, ' ');
        std::copy_n(text.begin(), std::min(text.size(), size), buf.begin());
        for (int i = 0; i < kNulChecked; ++i)
            if (buf[i] == '\0') buf[i] = ' ';
    }
    // Length of the shown part without trailing blanks.
    int used() const {
        int len = n;
        while (len > 0 && buf[len - 1] == ' ') --len;
        return len;
    }
    int filled() const {
        return static_cast<int>(std::count_if(buf.begin(), buf.begin() + n, [](char c) { return c != ' '; }));
    }
    char& at(int pos) { return buf[pos - 1]; }
    void blank() { std::fill(buf.begin(), buf.end(), ' '); }
    // Characters pos+1..n move one place left over pos; n becomes a blank.
    void removeAt(int pos) {
        for (int i = pos; i < n; ++i) at(i) = at(i + 1);
        at(n) = ' ';
    }
    // Characters pos..n-1 move one place right; the one at n is lost.
    void openAt(int pos) {
        for (int i = n; i > pos; --i) at(i) = at(i - 1);
    }
    std::string shown() const { return buf.substr(0, n); }
};

// The steps inside the field's own one-row window at (row, col). The line
// holds n characters, of which the window shows `view` from `offset` on,
// moved so that the cursor is always inside it.
void editLine(Toolkit& tk, int row, int col, int n, int view, std::string& text, int& keepText, int attr) {
    const platform::Cursor before = tk.screen.cursor;
    openWindow(tk, {.row = row, .col = col, .height = 1, .width = view, .attr = attr, .frameStyle = 0, .shadow = 0,
                    .explode = 0});
    const int fieldRow = tk.windows.top().row;
    const int fieldCol = tk.windows.top().col;

    Line line;
    line.size = std::max<std::size_t>(kLineSize, static_cast<std::size_t>(n));
    line.n = n;
    int offset = 0;
    auto reload = [&](int& pos) {
        line.load(text);
        pos = keepText != 0 ? line.used() + 1 : 1;
    };
    int pos = 1;
    reload(pos);
    const auto finish = [&] {
        closeWindow(tk);
        setCursor(tk, before.row, before.col);
    };

    for (;;) {
        if (pos > n) pos = n;
        if (pos - 1 < offset) offset = pos - 1;
        if (pos - 1 >= offset + view) offset = pos - view;
        writeText(tk, fieldRow, fieldCol, attr, line.shown().substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(view)));
        // The keyboard keeps the Insert state; it may have changed since the last key.
        const bool insert = tk.console.toggles().insert;
        setCursor(tk, fieldRow, fieldCol + pos - 1 - offset);
        setCursorShape(tk, insert ? platform::CursorShape::Thin : platform::CursorShape::Block);
        showCursor(tk, true);

        const Key key = readKey(tk);
        tk.lastKey = 0;
        if (k::isExtended(key)) {
            tk.lastKey = k::scanCode(key);
            keepText = 1;
            switch (tk.lastKey) {
                case k::F1:
                    showCursor(tk, false);
                    showHelp(tk, tk.currentHelpTopic);
                    break;
                case k::Del:
                    line.removeAt(pos);
                    break;
                case k::Left:
                    if (pos > 1) --pos;
                    break;
                case k::Right:
                    if (pos < n) ++pos;
                    break;
                case k::Home:
                    pos = 1;
                    break;
                case k::End:
                    pos = line.used() + 1;
                    break;
                case k::Ins:
                    break;
                default:
                    text = line.shown();
                    finish();
                    return;
            }
            continue;
        }
        const int c = k::charCode(key);
        switch (c) {
            case k::CtrlU:
                reload(pos);
                break;
            case k::CtrlY:
                line.blank();
                pos = 1;
                break;
            case k::Esc:
                finish();
                tk.lastKey = k::Esc;
                return;
            case k::Enter:
                text = line.shown();
                finish();
                return;
            case k::Backspace:
                if (pos > 1) {
                    --pos;
                    line.removeAt(pos);
                } else if (line.filled() == 1) {
                    line.blank();
                }
                break;
            default:
                if (keepText == 0 && pos == 1) line.blank();
                if (insert) line.openAt(pos);
                line.at(pos) = static_cast<char>(c);
                keepText = 1;
                if (pos < n) ++pos;
                break;
        }
    }
}

}  // namespace

void editField(Toolkit& tk, const FieldOptions& o, std::string& text, int& keepText) {
    const std::string& title = o.title;
    const int row = o.row, col = o.col, attr = o.attr, frameStyle = o.frameStyle;
    const int n = static_cast<int>(std::max(title.size(), text.size()));
    if (n < 1 || n > 80) {
        tk.lastKey = -1;
        return;
    }
    text.resize(static_cast<std::size_t>(n), ' ');
    if (frameStyle == 0) {
        editLine(tk, row, col, n, n, text, keepText, attr);
        return;
    }
    openWindow(tk, {.row = row, .col = col, .height = 3, .width = n + 2, .attr = attr, .frameStyle = frameStyle,
                    .shadow = o.shadow, .explode = o.explode});
    windowTitle(tk, 2, title);
    const WindowRecord& w = tk.windows.top();
    editLine(tk, w.row + 1, w.col + 1, n, n, text, keepText, attr);
    const int result = tk.lastKey;
    closeWindow(tk);
    tk.lastKey = result;
}

void editScrollingField(Toolkit& tk, const FieldOptions& o, std::string& text, int& keepText) {
    const std::string& title = o.title;
    const int attr = o.attr, capacity = o.capacity;
    const int view = std::max(static_cast<int>(title.size()), o.shown);
    if (view < 1 || view > 78 || capacity < view) {
        tk.lastKey = -1;
        return;
    }
    text.resize(static_cast<std::size_t>(capacity), ' ');
    openWindow(tk, {.row = o.row, .col = o.col, .height = 3, .width = view + 2, .attr = attr,
                    .frameStyle = o.frameStyle,
                    .shadow = o.shadow, .explode = o.explode});
    windowTitle(tk, 2, title);
    const WindowRecord& w = tk.windows.top();
    editLine(tk, w.row + 1, w.col + 1, capacity, view, text, keepText, attr);
    const int result = tk.lastKey;
    closeWindow(tk);
    tk.lastKey = result;
}

}  // namespace kegl::tui
