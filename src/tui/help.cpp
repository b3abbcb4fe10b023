#include "tui/help.h"

#include <algorithm>

#include "tui/attr.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/toolkit.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

// A help file is a few hundred kilobytes; anything far larger is not one.
constexpr std::size_t kMaxHelpFile = 16u << 20;

std::string helpFileFor(const HelpSettings& s, int topic, const std::string& dir) {
    std::string name = s.topicFiles == 0 ? trimmedRight(s.helpFileName)
                                         : std::to_string(topic) + trimmedRight(s.topicExtension);
    if (name.find('\\') == std::string::npos) name = trimmedRight(dir) + name;
    return name;
}

void drawFooter(Toolkit& tk, const HelpTopic& t, int top, int left, int height, int width) {
    int fg, bg, bright, blink;
    splitAttrBits(t.attr, fg, bg, bright, blink);
    const int lineAttr = joinAttr(fg, bg, 1, 0);
    const int sepRow = top + height - 3;
    const bool sided = (t.frameStyle >= 1 && t.frameStyle <= 8) || (t.frameStyle >= 13 && t.frameStyle <= 15);
    if (t.kind == helpKind::plainPage)
        writeText(tk, sepRow, left, lineAttr, std::string(static_cast<std::size_t>(t.width), '\xC4'));
    else if (sided)
        writeText(tk, sepRow, left + 1, lineAttr, std::string(static_cast<std::size_t>(t.width), '\xC4'));
    else
        writeText(tk, sepRow, left, lineAttr, std::string(static_cast<std::size_t>(t.width) + 2, '\xC4'));
    writeText(tk, top + height - 2, left + 3, t.attr, "ESC - Cancel");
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

}  // namespace

int showHelp(Toolkit& tk, int topic) {
    const HelpSettings& s = tk.help;
    std::vector<std::uint8_t> file;
    int opened = readWholeFile(tk.sys, helpFileFor(s, topic, s.helpPath), kMaxHelpFile, file);
    if (opened < 0 && !s.fallbackPath.empty()) {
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
    if (t.footer) drawFooter(tk, t, top, left, height, width);
    showLines(tk, t, 0);

    namespace k = platform::key;
    if (t.kind == helpKind::scrollable) {
        const int maxOffset = std::max(0, t.total - t.lines);
        int offset = 0;
        for (;;) {
            const Key key = readKey(tk);
            const int scan = k::scanCode(key);
            if (k::charCode(key) == k::Esc || scan == k::F1) break;
            int next = offset;
            if (scan == k::Up) next = offset - 1;
            else if (scan == k::Down) next = offset + 1;
            else if (scan == k::PgUp) next = offset - t.lines;
            else if (scan == k::PgDn) next = offset + t.lines;
            else if (scan == k::Home) next = 0;
            else if (scan == k::End) next = maxOffset;
            else continue;
            offset = std::clamp(next, 0, maxOffset);
            showLines(tk, t, offset);
        }
        if (windowed) closeWindow(tk);
        tk.lastKey = 0;
        return 1;
    }
    if (s.helpMode == 1) {
        for (;;) {
            const Key key = readKey(tk);
            if (k::charCode(key) == k::Esc || k::scanCode(key) == k::F1) break;
        }
        closeWindow(tk);
    }
    tk.lastKey = 0;
    return 0;
}

}  // namespace kegl::tui
