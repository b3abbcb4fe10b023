// Builds the menu definition file from its readable source.
//   mkmenu <source.txt> <KEGL.MNU>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "tui/menu.h"

using namespace kegl;

namespace {

// Returns the exit code, so that main can report and leave in one statement.
int fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << "\n";
    return 1;
}

// The 0 returned for an unknown name means nothing by itself; the caller must look at ok first.
std::uint8_t stateByName(const std::string& s, bool& ok) {
    ok = true;
    if (s == "normal") return tui::menuState::normal;
    if (s == "ticked") return tui::menuState::ticked;
    if (s == "disabled") return tui::menuState::disabled;
    if (s == "blank") return tui::menuState::blank;
    if (s == "shaded") return tui::menuState::shaded;
    if (s == "separator") return tui::menuState::separator;
    ok = false;
    return 0;
}

}  // namespace

// Each source line is told apart by its first word: colours, pick, menu, or else the number of an
// entry in the menu begun last. The first error ends the run, and the menu file is opened only
// after the whole source was read.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkmenu <source> <menu file>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) return fail(argv[1], "cannot be read");
    tui::MenuFile file;
    tui::MenuTables& t = file.tables;
    // Starts below 0 so that menu 0 also raises it; the local menu starts at -1 to mark that no
    // menu has begun.
    t.lastMenu = -1;
    int menu = -1, lineNo = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo);
        // Catches what stoi throws for the colour words and the help topic; the entry number has
        // its own handler with a clearer message.
        try {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "colours" || first == "pick") {
            std::array<std::int16_t, 11> w{};
            const std::size_t n = first == "colours" ? 11 : 8;
            for (std::size_t i = 0; i < n; ++i) {
                std::string v;
                if (!(words >> v)) return fail(where, "expected " + std::to_string(n) + " numbers");
                // Base 0 accepts hexadecimal as well. The cast keeps the low 16 bits, so 0xFFFF is
                // stored as -1.
                w[i] = static_cast<std::int16_t>(std::stoi(v, nullptr, 0));
            }
            if (first == "colours") {
                file.colours = tui::MenuColours::fromWords(w);
            } else {
                std::array<std::int16_t, 8> p{};
                std::copy(w.begin(), w.begin() + 8, p.begin());
                file.pick = tui::PickColours::fromWords(p);
            }
            continue;
        }
        if (first == "menu") {
            if (!(words >> menu) || menu < 0 || menu > tui::kMaxMenu) return fail(where, "bad menu number");
            if (menu > t.lastMenu) t.lastMenu = menu;
            // Only menus 1 to 10 count for the bar: with menus 0, 3 and 12, lastMenu becomes 12
            // and barMenus 3.
            if (menu >= 1 && menu <= 10 && menu > t.barMenus) t.barMenus = menu;
            continue;
        }
        if (menu < 0) return fail(where, "an entry before the first menu");
        int entry = 0;
        try {
            entry = std::stoi(first);
        } catch (...) {
            return fail(where, "expected an entry number");
        }
        std::string stateName, hot, help;
        if (!(words >> stateName >> hot >> help)) return fail(where, "expected <entry> <state> <hot> <help> [text]");
        bool ok = false;
        const std::uint8_t state = stateByName(stateName, ok);
        if (!ok) return fail(where, "unknown state " + stateName);
        // Must come before entry is used as an index below; menu was checked when its own line was
        // read.
        if (entry < 0 || entry > tui::kMaxEntry) return fail(where, "bad entry number");
        if (hot.size() != 1) return fail(where, "the hot letter is one character or -");
        std::string text;
        std::getline(words, text);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);  // the blank after the help topic
        // Converted before the length is measured, because the limit and the menu's width count
        // code page 437 characters: "é" is two bytes in the source but one here.
        text = platform::utf8ToCp437(text);
        if (text.size() > tui::kMaxMenuText) return fail(where, "text longer than 255 characters");
        tui::Menu& m = t.menus[menu];
        tui::MenuEntry& e = m.entries[entry];
        e.text = text;
        e.state = state;
        e.hotKey = static_cast<std::uint8_t>(hot == "-" ? ' ' : hot[0]);
        e.helpTopic = static_cast<std::int16_t>(std::stoi(help));
        // The highest number wins whatever the order of the lines, so entries may come unsorted.
        if (entry > m.lastItem) m.lastItem = entry;
        // Entry 0 does not widen the menu: with texts of 20, 8 and 12 characters for entries 0, 1
        // and 2 the width is 12.
        if (entry > 0 && static_cast<int>(text.size()) > m.width) m.width = static_cast<int>(text.size());
        } catch (const std::exception&) {
            return fail(where, "a number is not a number");
        }
    }
    const auto bytes = tui::serializeMenuFile(file);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) return fail(argv[2], "cannot be written");
    // A short write is remembered rather than reported at once, so that the file is closed first;
    // closing flushes the rest and can fail too.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) return fail(argv[2], "could not be written completely");
    return 0;
}
