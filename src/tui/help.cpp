#include "tui/help.h"

#include <algorithm>

#include "tui/attr.h"
#include "tui/keyboard.h"
#include "tui/prompt.h"
#include "tui/rle.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/toolkit.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

// A help file is a few hundred kilobytes; anything far larger is not one.
constexpr std::size_t kMaxHelpFile = 16u << 20;

std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}



// Whether the topic is one of the three kinds and its window, footer
// included, lies on the 80 x 25 screen.
bool fitsTheScreen(const HelpTopic& t) {
    if (t.kind > helpKind::plainPage || t.lines < 1 || t.width < 1 || t.total < 1) return false;
    const int frame = t.kind == helpKind::plainPage ? 0 : 1;
    const int top = t.row - frame, left = t.col - frame;
    const int height = t.lines + 2 * frame + (t.footer ? 2 : 0), width = t.width + 2 * frame;
    return top >= 1 && left >= 1 && top + height - 1 <= platform::kScreenRows &&
           left + width - 1 <= platform::kScreenCols;
}

}  // namespace

std::optional<HelpTopic> decodeHelpTopic(const std::vector<std::uint8_t>& file, int topic, bool singleTopicFile) {
    std::size_t at = 0;
    if (!singleTopicFile) {
        if (file.size() < 2) return std::nullopt;
        const int last = static_cast<int>(u16(file, 0));
        if (topic > last || topic < 0) topic = 0;
        const std::size_t slot = 2 + 4 * static_cast<std::size_t>(topic);
        if (slot + 4 > file.size()) return std::nullopt;
        at = u32(file, slot);
    }
    if (at > file.size() || file.size() - at < kHelpHeadBytes) return std::nullopt;
    HelpTopic t;
    const std::uint32_t layout = u16(file, at);
    t.frameStyle = layout & 0xF;
    t.shadow = (layout >> 4) & 3;
    t.explode = (layout >> 6) & 0xF;
    t.kind = (layout >> 10) & 3;
    t.footer = ((layout >> 12) & 3) != 0;
    t.attr = file[at + 2];
    t.row = file[at + 5];
    t.col = file[at + 6];
    t.lines = file[at + 7];
    t.width = file[at + 8];
    t.total = file[at + 9];
    const std::size_t a = u16(file, at + 10), b = u16(file, at + 12);
    const std::size_t cells = static_cast<std::size_t>(t.total) * t.width;
    if (cells > kHelpMaxCells || a + b > kHelpMaxEncoded) return std::nullopt;
    const std::size_t body = at + kHelpHeadBytes;
    if (file.size() - body < a + b) return std::nullopt;
    if (!fitsTheScreen(t)) return std::nullopt;
    const auto attrs = decodePlane(file.data() + body, a, kAttrMarker, cells);
    const auto chars = decodePlane(file.data() + body + a, b, kCharMarker, cells);
    // A picture whose code gives out before its cells do is damaged.
    if (attrs.size() < cells || chars.size() < cells) return std::nullopt;
    t.picture.assign(cells, platform::Cell{' ', static_cast<std::uint8_t>(t.attr)});
    for (std::size_t i = 0; i < cells; ++i) {
        t.picture[i].ch = chars[i];
        t.picture[i].attr = attrs[i];
    }
    return t;
}

std::vector<std::uint8_t> encodeHelpTopic(const HelpTopic& t) {
    std::vector<std::uint8_t> attrs, chars, planeA, planeC;
    for (const platform::Cell& c : t.picture) {
        planeA.push_back(c.attr);
        planeC.push_back(c.ch);
    }
    encodePlane(planeA, kAttrMarker, attrs);
    encodePlane(planeC, kCharMarker, chars);
    std::vector<std::uint8_t> out;
    put16(out, static_cast<std::uint32_t>((t.frameStyle & 0xF) | ((t.shadow & 3) << 4) | ((t.explode & 0xF) << 6) |
                                          ((t.kind & 3) << 10) | ((t.footer ? 1 : 0) << 12)));
    out.push_back(static_cast<std::uint8_t>(t.attr));
    put16(out, 0);
    out.push_back(static_cast<std::uint8_t>(t.row));
    out.push_back(static_cast<std::uint8_t>(t.col));
    out.push_back(static_cast<std::uint8_t>(t.lines));
    out.push_back(static_cast<std::uint8_t>(t.width));
    out.push_back(static_cast<std::uint8_t>(t.total));
    put16(out, static_cast<std::uint32_t>(attrs.size()));
    put16(out, static_cast<std::uint32_t>(chars.size()));
    out.insert(out.end(), attrs.begin(), attrs.end());
    out.insert(out.end(), chars.begin(), chars.end());
    return out;
}

std::vector<std::uint8_t> encodeHelpFile(const std::vector<HelpTopic>& topics) {
    std::vector<std::uint8_t> out;
    if (topics.empty()) return out;
    put16(out, static_cast<std::uint32_t>(topics.size() - 1));
    out.resize(2 + 4 * topics.size());
    for (std::size_t k = 0; k < topics.size(); ++k) {
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        for (int i = 0; i < 4; ++i) out[2 + 4 * k + i] = static_cast<std::uint8_t>((offset >> (8 * i)) & 0xFF);
        const auto rec = encodeHelpTopic(topics[k]);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

namespace {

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
        restoreRect(tk, t.row + i, t.col, 1, t.width, std::vector<platform::Cell>(first, first + t.width));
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
        openWindow(tk, top, left, height, width, t.attr, frame, t.shadow, t.explode);
        top = tk.windows.top().row;
        left = tk.windows.top().col;
    } else {
        drawBox(tk, top, left, height, width, t.attr, frame, t.shadow, t.explode);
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
