/*
 * Turns messages into the lines of a pick list. Each text first goes through onScreen, which gives
 * one byte for each character, and then to appendWrapped; in that order byte counts are columns,
 * and no UTF-8 sequence can be cut in two.
 */
#include "setup/textlist.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "tui/poplist.h"

namespace kegl::setup {

namespace {

constexpr std::size_t kWidth = 70;
constexpr int kRows = 18;

// A text in lines of the list, the later ones indented.
void appendWrapped(std::vector<std::string>& lines, const std::string& text) {
    std::string rest = text;
    for (bool first = true; !rest.empty(); first = false) {
        const std::size_t room = first ? kWidth : kWidth - 2;
        std::size_t cut = rest.size();
        if (cut > room) {
            // The search starts at index room itself: a blank there lets the line fill its whole
            // width. Without a usable blank the word is cut at room.
            cut = rest.rfind(' ', room);
            if (cut == std::string::npos || cut == 0) cut = room;
        }
        lines.push_back((first ? "" : "  ") + rest.substr(0, cut));
        rest.erase(0, cut);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
}

}  // namespace

std::string onScreen(const std::string& utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = platform::nextUtf8(utf8, at);
        const std::optional<std::uint8_t> b = ch ? platform::unicodeToCp437(*ch) : std::nullopt;
        // A sequence nextUtf8 gives no character for, and a code below the blank, become "?" too.
        out += b && *b >= ' ' ? static_cast<char>(*b) : '?';
    }
    return out;
}

void showTextList(tui::Toolkit& tk, const std::string& title, const std::vector<std::string>& texts, int helpTopic) {
    std::vector<std::string> lines;
    for (const std::string& t : texts) appendWrapped(lines, onScreen(t));
    const int count = static_cast<int>(lines.size());
    tui::popList(tk, {.row = 3, .col = 3, .height = std::min(count, kRows) + 2, .width = static_cast<int>(kWidth),
                      .title = title, .helpTopic = helpTopic},
                 lines, tk.pickColours);
}

}  // namespace kegl::setup
