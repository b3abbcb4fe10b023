#include "tui/help.h"

#include <algorithm>

#include "tui/attr.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "text/text.h"
#include "tui/toolkit.h"
#include "tui/windows.h"

namespace kegl::tui {

using text::trimmedRight;

namespace {

// A help file is a few hundred kilobytes; anything far larger is not one.
constexpr std::size_t kMaxHelpFile = 16u << 20;

std::string helpFileFor(const HelpSettings& s, int topic, const std::string& dir) {
    std::string name = s.topicFiles == 0 ? trimmedRight(s.helpFileName)
                                         : std::to_string(topic) + trimmedRight(s.topicExtension);
    // A name with a backslash is used as it is. Otherwise dir is put in front with nothing
    // between, so it has to end in its own separator.
    if (name.find('\\') == std::string::npos) name = trimmedRight(dir) + name;
    return name;
}

void drawFooter(Toolkit& tk, const HelpTopic& t, Rect window) {
    const int top = window.row, left = window.col, height = window.height, width = window.width;
    int fg, bg, bright, blink;
    splitAttrBits(t.attr, fg, bg, bright, blink);
    const int lineAttr = joinAttr(fg, bg, 1, 0);
    const int sepRow = top + height - 3;
    // With these styles the line leaves the window's two outer columns alone; with the others it
    // runs across them, hence two characters more.
    const bool sided = (t.frameStyle >= 1 && t.frameStyle <= 8) || (t.frameStyle >= 13 && t.frameStyle <= 15);
    if (t.kind == helpKind::plainPage)
        writeText(tk, sepRow, left, lineAttr, std::string(static_cast<std::size_t>(t.width), '\xC4'));
    else if (sided)
        writeText(tk, sepRow, left + 1, lineAttr, std::string(static_cast<std::size_t>(t.width), '\xC4'));
    else
        writeText(tk, sepRow, left, lineAttr, std::string(static_cast<std::size_t>(t.width) + 2, '\xC4'));
    writeText(tk, top + height - 2, left + 3, t.attr, "ESC - Cancel");
    // The text is 16 characters long and starts 19 before the right edge, which leaves three
    // columns free, as many as before ESC on the left.
    if (t.kind == helpKind::scrollable)
        writeText(tk, top + height - 2, left + width - 19, t.attr, "\x18, \x19, PgUp, PgDn");
}

void showLines(Toolkit& tk, const HelpTopic& t, int offset) {
    for (int i = 0; i < t.lines; ++i) {
        const int line = i + offset;
        if (line < 0 || line >= t.total) continue;
        const auto first = t.picture.begin() + static_cast<std::ptrdiff_t>(line) * t.width;
        restoreRect(tk, {t.row + i, t.col, 1, t.width}, std::vector<platform::Cell>(first, first + t.width));
    }
}

// A topic's text area in its window.
struct HelpPage {
    using State = ListCursor;

    const HelpTopic& topic;

    Stepped<State> step(const State& c, const platform::Key& key) const {
        return stepHelpPage(c, key, topic.kind == helpKind::scrollable);
    }
    void draw(Toolkit& tk, const State& c) const { showLines(tk, topic, c.top - 1); }
};

}  // namespace

ListCursor startHelpPage(const HelpTopic& t) { return {.count = t.total, .rows = t.lines}; }

Stepped<ListCursor> stepHelpPage(ListCursor c, const platform::Key& key, bool scrollable) {
    namespace k = platform::key;
    const int scan = k::scanCode(key);
    // F1 also closes the help it opened. Both keys end with 0 and not 27, so closing the help does
    // not look like an escape to code that reads lastKey afterwards.
    if (k::charCode(key) == k::Esc || scan == k::F1) return {c, Outcome::done(0)};
    if (!scrollable) return {c, Outcome::stay()};
    switch (scan) {
        case k::Up: return {scrolled(c, -1), Outcome::moved()};
        case k::Down: return {scrolled(c, 1), Outcome::moved()};
        case k::PgUp: return {scrolled(c, -c.rows), Outcome::moved()};
        case k::PgDn: return {scrolled(c, c.rows), Outcome::moved()};
        // Home and End are scrolls by a distance: with top 20, Home moves by -19.
        case k::Home: return {scrolled(c, 1 - c.top), Outcome::moved()};
        case k::End: return {scrolled(c, c.lastTop() - c.top), Outcome::moved()};
        default: return {c, Outcome::stay()};
    }
}

int showHelp(Toolkit& tk, int topic) {
    const HelpSettings& s = tk.help;
    std::vector<std::uint8_t> file;
    int opened = readWholeFile(tk.sys, helpFileFor(s, topic, s.helpPath), kMaxHelpFile, file);
    if (opened < 0 && !s.fallbackPath.empty()) {
        // Drops whatever the failed first attempt may have left in the buffer.
        file.clear();
        opened = readWholeFile(tk.sys, helpFileFor(s, topic, s.fallbackPath), kMaxHelpFile, file);
    }
    if (opened < 0) {
        tk.lastKey = opened;
        return -1;
    }
    const std::optional<HelpTopic> found = decodeHelpTopic(file, topic, s.topicFiles != 0);
    tk.lastKey = 0;
    if (!found) {
        // Said once: help is asked for all evening, and the work goes on.
        if (!tk.help.damageTold) {
            tk.help.damageTold = true;
            const std::string name = s.topicFiles == 0 ? trimmedRight(s.helpFileName) : "The help file";
            messageBox(tk, (name.empty() ? std::string("The help file") : name) + " is damaged");
            tk.lastKey = 0;
        }
        return 0;
    }
    const HelpTopic& t = *found;

    // A topic's row and col are its first text cell, so the frame lies one outside on each side:
    // 10 lines of 40 characters at row 5, column 10 give a 12 x 42 window at row 4, column 9, and
    // a footer makes it 14 high.
    int top = t.row - 1, left = t.col - 1, height = t.lines + 2, width = t.width + 2, frame = t.frameStyle;
    if (t.kind == helpKind::plainPage) {
        top = t.row;
        left = t.col;
        height = t.lines;
        width = t.width;
        frame = 0;
    }
    if (t.footer) height += 2;
    const bool windowed = s.helpMode != 0;
    if (windowed) {
        openWindow(tk, {.row = top, .col = left, .height = height, .width = width, .attr = t.attr, .frameStyle = frame,
                        .shadow = t.shadow, .explode = t.explode});
        top = tk.windows.top().row;
        left = tk.windows.top().col;
    } else {
        drawBox(tk, {.row = top, .col = left, .height = height, .width = width, .attr = t.attr, .frameStyle = frame,
                     .shadow = t.shadow, .explode = t.explode});
    }
    if (t.footer) drawFooter(tk, t, {top, left, height, width});

    // A scrollable text waits whatever the mode; a page only in a window
    // that is closed again (mode 1).
    const HelpPage page{t};
    const bool scrollable = t.kind == helpKind::scrollable;
    // Returns without waiting for a key. In a mode other than 0 and 1 the window is still open
    // then, and closing it is left to the caller.
    if (!scrollable && s.helpMode != 1) {
        page.draw(tk, startHelpPage(t));
        return 0;
    }
    // No help handler is passed here, since stepHelpPage uses F1 to end the page.
    drive(tk, page, startHelpPage(t));
    if (windowed) closeWindow(tk);
    return scrollable ? 1 : 0;
}

}  // namespace kegl::tui
