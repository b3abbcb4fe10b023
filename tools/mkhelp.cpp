// Builds the help file from its readable sources (see data/help/README.md).
//   mkhelp <KEGLHELP.HLP> <source.txt>...
// A source that breaks a limit of the help viewer is refused with a message
// naming the file, the line and the topic; nothing is written then.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "tui/helpfile.h"
#include "tui/windows.h"

using namespace kegl;

namespace {

constexpr int kMaxWidth = 78;
constexpr int kMaxTotal = 255;
constexpr int kMaxSavedCells = 2049;  // the window stack's working buffer
constexpr int kDefaultScrollLines = 16;
constexpr int kAutoPageLines = 18;  // the most lines @kind auto makes a page of

// Thrown by value from deep inside the parsing and caught by callers that know more: build adds
// the source line, readSource and main put file, line and topic in front of the message.
struct Failure {
    std::string message;
    std::string where;  // file:line, when one line of the source is at fault
};

[[noreturn]] void fail(const std::string& message) { throw Failure{message, ""}; }
[[noreturn]] void failAt(const std::string& where, const std::string& message) { throw Failure{message, where}; }

// Settings of a topic; a file's settings before its first topic are the
// defaults of its topics. 0 for row, col, lines or width: worked out.
constexpr int kAutoKind = -1;  // a page when the text fits, else scrollable

// Copied by value from the file's defaults into each new topic, so a setting made inside one topic
// does not reach the next.
struct Look {
    int kind = kAutoKind;
    bool footer = true;
    int attr = 0x1F;
    int frame = 2;
    int shadow = 1;
    int explode = 1;
    int row = 0, col = 0, lines = 0, width = 0;
    std::map<std::string, int> styles;
};

struct SourceTopic {
    int number = 0;
    std::string where;  // file:line of its @topic
    Look look;
    // Entry i here belongs to entry i of the parsed lines in build, which relies on that to name
    // the faulty source line.
    std::vector<std::pair<std::string, std::string>> text;  // (where, UTF-8 line)
};

// Base 0 lets the prefix choose the base: "0x1F" is 31, and "010" is octal, 8. Comparing used with
// the length refuses trailing characters such as "12a"; empty and overflowing values make stoi
// throw and end in the same message.
int parseNumber(const std::string& value, const std::string& what) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(value, &used, 0);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != value.size()) fail(what + ": \"" + value + "\" is not a number");
    return v;
}

bool parseYesNo(const std::string& value, const std::string& what) {
    if (value == "yes" || value == "on") return true;
    if (value == "no" || value == "off") return false;
    fail(what + ": expected yes or no, not \"" + value + "\"");
}

// Serves both a file's defaults and a single topic, and stores numbers without a range check;
// build checks the final values. For row, col, lines and width a typed 0 means the same as auto.
void applySetting(Look& look, const std::string& name, const std::string& value) {
    const std::string what = "@" + name;
    if (name == "kind") {
        if (value == "auto") look.kind = kAutoKind;
        else if (value == "page") look.kind = tui::helpKind::framedPage;
        else if (value == "scroll") look.kind = tui::helpKind::scrollable;
        else if (value == "plain") look.kind = tui::helpKind::plainPage;
        else fail("@kind: expected auto, page, scroll or plain, not \"" + value + "\"");
    } else if (name == "footer") {
        look.footer = parseYesNo(value, what);
    } else if (name == "attr") {
        look.attr = parseNumber(value, what);
    } else if (name == "frame") {
        look.frame = parseNumber(value, what);
    } else if (name == "shadow") {
        look.shadow = parseNumber(value, what);
    } else if (name == "explode") {
        look.explode = parseNumber(value, what);
    } else if (name == "row") {
        look.row = value == "auto" ? 0 : parseNumber(value, what);
    } else if (name == "col") {
        look.col = value == "auto" ? 0 : parseNumber(value, what);
    } else if (name == "lines") {
        look.lines = value == "auto" ? 0 : parseNumber(value, what);
    } else if (name == "width") {
        look.width = value == "auto" ? 0 : parseNumber(value, what);
    } else if (name == "style") {
        // The three refused names have a meaning of their own in parseLine, so a style called one
        // of them could not be used reliably. Naming a style again replaces its attribute.
        std::istringstream words(value);
        std::string style, attr;
        if (!(words >> style >> attr) || style == "/" || style == "centre" || style == "rule")
            fail("@style: expected a style name and an attribute");
        look.styles[style] = parseNumber(attr, what);
    } else {
        fail("unknown setting @" + name);
    }
}

// A line of the source as cells: markup removed, text in code page 437.
struct Line {
    std::vector<platform::Cell> cells;
    bool centre = false;
    bool rule = false;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts once.
std::size_t codePoints(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void appendText(Line& line, const std::string& utf8, int attr) {
    if (utf8.find('\t') != std::string::npos) fail("a tab in the text: use blanks");
    const std::string cp = platform::utf8ToCp437(utf8);
    // Code page 437 takes one byte per character, so a converted length other than the number of
    // code points means that some character did not map one to one.
    if (cp.size() != codePoints(utf8)) fail("a character that code page 437 does not have");
    for (char c : cp) line.cells.push_back(platform::Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(attr)});
}

// Collects plain text in pending and turns it into cells whenever a tag changes the attribute.
// Every line starts in the topic's own attribute, so a style left open ends with its line. With
// attr 0x1F and a style key of 0x1E, "{key}F1{/} help" gives two cells in 0x1E and five in 0x1F.
Line parseLine(const std::string& utf8, const Look& look) {
    Line line;
    std::string rest = utf8;
    // A rule must be the whole line and a {centre} must open it; anywhere else these tags are
    // looked up as styles and refused.
    if (rest == "{rule}") {
        line.rule = true;
        return line;
    }
    if (rest.rfind("{centre}", 0) == 0) {
        line.centre = true;
        rest.erase(0, 8);
    }
    int attr = look.attr;
    std::string pending;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '{') {
            pending += rest[i];
            continue;
        }
        // A doubled brace stands for one literal brace, and the extra ++i skips the second one. A
        // lone } needs no doubling, as it is ordinary text outside a tag.
        if (i + 1 < rest.size() && rest[i + 1] == '{') {
            pending += '{';
            ++i;
            continue;
        }
        const std::size_t close = rest.find('}', i);
        if (close == std::string::npos) fail("a { without its }: write {{ for a brace");
        const std::string name = rest.substr(i + 1, close - i - 1);
        // The text before the tag must go out before attr changes, or it would take the colour of
        // the style that follows it.
        appendText(line, pending, attr);
        pending.clear();
        if (name == "/") {
            attr = look.attr;
        } else {
            const auto found = look.styles.find(name);
            if (found == look.styles.end()) fail("unknown style {" + name + "}");
            attr = found->second;
        }
        // Leaves i on the closing brace; the loop's own ++i then steps to the first character
        // after the tag.
        i = close;
    }
    appendText(line, pending, attr);
    return line;
}

// The window the viewer opens for a topic: its requested place and size.
struct Frame {
    int row, col, height, width;
};

// A topic's row and col are those of its text, so a frame starts one cell further up and left and
// adds two to each size; a plain page has no frame. The footer adds two rows in either case. Text
// at (5, 10) of 16 x 40 with frame and footer gives a window at (4, 9) of 20 x 42.
Frame windowOf(const tui::HelpTopic& t) {
    Frame f{t.row - 1, t.col - 1, t.lines + 2, t.width + 2};
    if (t.kind == tui::helpKind::plainPage) f = {t.row, t.col, t.lines, t.width};
    if (t.footer) f.height += 2;
    return f;
}

// The viewer draws the text at (R, L) whatever the window stack does with
// the window, so the window must stay where it is asked to be, and its
// saved rectangle (shadow included) must lie on the screen.
void checkPlacement(const tui::HelpTopic& t) {
    const Frame f = windowOf(t);
    const std::string box = "the window (rows " + std::to_string(f.row) + ".." + std::to_string(f.row + f.height - 1) +
                            ", columns " + std::to_string(f.col) + ".." + std::to_string(f.col + f.width - 1) + ")";
    // Row plus height is the first row below the window, so 26 still fits a screen of 25 rows, and
    // 81 likewise for 80 columns.
    if (f.row < 1 || f.col < 1 || f.row + f.height > 26 || f.col + f.width > 81)
        fail(box + " does not fit the 80 x 25 screen");
    // Stricter than the check above: a window whose last row is 25 passes without a shadow and is
    // refused with one.
    if (t.shadow != 0 && (f.col == 1 || f.row + f.height > 25))
        fail(box + " with its shadow would be moved: keep it off column 1 and row 25");
    const tui::Rect s = tui::savedRectOf({f.row, f.col, f.height, f.width}, t.shadow);
    if (s.row < 1 || s.col < 1 || s.row + s.height > 26 || s.col + s.width > 81)
        fail(box + ": its shadow falls off the screen");
    if (s.height * s.width > kMaxSavedCells)
        fail(box + " covers more than " + std::to_string(kMaxSavedCells) + " cells with its shadow");
}

// Rows and columns worked out for a window centred on the screen.
void centre(tui::HelpTopic& t, const Look& look) {
    const bool framed = t.kind != tui::helpKind::plainPage;
    const int height = t.lines + (framed ? 2 : 0) + (t.footer ? 2 : 0);
    const int width = t.width + (framed ? 2 : 0);
    if (look.row == 0) t.row = (25 - height) / 2 + 1 + (framed ? 1 : 0);
    if (look.col == 0) t.col = (80 - width) / 2 + 1 + (framed ? 1 : 0);
}

// Turns one source topic into its finished picture. The steps depend on each other: kind is
// settled before the number of lines, both before the window is placed, and the size limits are
// checked before the picture is allocated. Failures carry no topic number; main adds it.
tui::HelpTopic build(const SourceTopic& src) {
    Look look = src.look;
    // Checked before any narrowing cast, which would otherwise silently drop the upper bits of an
    // attribute: 0x11F would become 0x1F.
    if (look.attr < 0 || look.attr > 255) fail("@attr must be 0..255");
    if (look.frame < 0 || look.frame > 15) fail("@frame must be 0..15 (the file keeps four bits)");
    if (look.shadow < 0 || look.shadow > 3) fail("@shadow must be 0..3 (the file keeps two bits)");
    if (look.explode < 0 || look.explode > 15) fail("@explode must be 0..15 (the file keeps four bits)");
    for (const auto& [name, attr] : look.styles)
        if (attr < 0 || attr > 255) fail("style {" + name + "} must be 0..255");

    std::vector<Line> lines;
    for (const auto& [where, text] : src.text) {
        try {
            lines.push_back(parseLine(text, look));
        } catch (const Failure& f) {
            failAt(where, f.message);
        }
    }
    while (!lines.empty() && lines.back().cells.empty() && !lines.back().rule) lines.pop_back();
    // Blank lines are dropped from the end only, so lines[i] still matches src.text[i]. A rule has
    // no cells either but counts as content and stays.
    if (lines.empty()) fail("the topic has no text");
    const int count = static_cast<int>(lines.size());
    if (look.kind == kAutoKind) {
        const bool fits = count <= (look.lines != 0 ? look.lines : kAutoPageLines);
        look.kind = fits ? tui::helpKind::framedPage : tui::helpKind::scrollable;
        if (fits) look.lines = count;
    }

    tui::HelpTopic t;
    t.kind = look.kind;
    t.footer = look.footer;
    t.attr = look.attr;
    t.frameStyle = look.kind == tui::helpKind::plainPage ? 0 : look.frame;
    t.shadow = look.shadow;
    t.explode = look.explode;

    // Rules add nothing here since they have no cells; a topic made of rules alone therefore needs
    // an explicit @width.
    int longest = 0;
    for (const Line& l : lines) longest = std::max(longest, static_cast<int>(l.cells.size()));
    t.width = look.width != 0 ? look.width : longest;
    if (t.width < 1 || t.width > kMaxWidth) fail("the width " + std::to_string(t.width) + " is outside 1.." + std::to_string(kMaxWidth));
    // Can only fail with an explicit @width. The copy into the picture below relies on it: a
    // longer line would run on into the next row.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (static_cast<int>(lines[i].cells.size()) > t.width)
            failAt(src.text[i].first, "the line is " + std::to_string(lines[i].cells.size()) +
                 " cells wide, the text area " + std::to_string(t.width));

    if (look.kind == tui::helpKind::scrollable) {
        t.lines = look.lines != 0 ? look.lines : std::min(count, kDefaultScrollLines);
    } else {
        t.lines = look.lines != 0 ? look.lines : count;
        if (count > t.lines)
            fail("the page has " + std::to_string(count) + " lines but shows " + std::to_string(t.lines) +
                 ": make it @kind scroll or shorten it");
    }
    if (t.lines < 1) fail("@lines must be at least 1");
    t.total = std::max(count, t.lines);
    if (t.total > kMaxTotal) fail("the text has " + std::to_string(t.total) + " lines, at most " + std::to_string(kMaxTotal) + " fit");
    if (t.total * t.width > tui::kHelpMaxCells)
        fail("the picture has " + std::to_string(t.total) + " x " + std::to_string(t.width) + " = " +
             std::to_string(t.total * t.width) + " cells, at most " + std::to_string(tui::kHelpMaxCells) + " fit");
    if (t.footer) {
        const int needed = t.kind == tui::helpKind::scrollable ? 33 : (t.kind == tui::helpKind::plainPage ? 15 : 14);
        if (t.width < needed) fail("the footer needs a text area at least " + std::to_string(needed) + " wide");
    }

    // The requested place goes in first, then centre overwrites the parts left at 0, and the check
    // sees the final window.
    t.row = look.row;
    t.col = look.col;
    centre(t, look);
    checkPlacement(t);

    // Starts as blanks in the topic's attribute, so the cells right of a short line, around a
    // centred one and below the text need no further work.
    t.picture.assign(static_cast<std::size_t>(t.total) * t.width,
                     platform::Cell{' ', static_cast<std::uint8_t>(t.attr)});
    for (int i = 0; i < count; ++i) {
        const Line& l = lines[static_cast<std::size_t>(i)];
        platform::Cell* row = t.picture.data() + static_cast<std::size_t>(i) * t.width;
        if (l.rule) {
            std::fill(row, row + t.width, platform::Cell{0xC4, static_cast<std::uint8_t>(t.attr)});
            continue;
        }
        // An odd remainder leaves the extra blank on the right: 9 cells in a width of 40 start at
        // 15, with 16 blanks after them.
        const int from = l.centre ? (t.width - static_cast<int>(l.cells.size())) / 2 : 0;
        std::copy(l.cells.begin(), l.cells.end(), row + from);
    }
    // The encoded size depends on the content, so it is known only by encoding the topic; the head
    // is taken off because the limit is for the picture alone.
    const std::size_t encoded = tui::encodeHelpTopic(t).size() - tui::kHelpHeadBytes;
    if (encoded > static_cast<std::size_t>(tui::kHelpMaxEncoded))
        fail("the picture encodes to " + std::to_string(encoded) + " bytes, at most " +
             std::to_string(tui::kHelpMaxEncoded) + " fit: fewer lines, or fewer arrows and colour changes");
    return t;
}

// Reads one file line by line, with current as its state: null until the first @topic, then the
// topic that receives settings and text. The map is shared by all source files, so topic numbers
// must be unique across them, while the defaults begin afresh with each file.
void readSource(const std::string& file, std::map<int, SourceTopic>& topics) {
    std::ifstream in(file);
    if (!in) fail(file + ": cannot be read");
    Look defaults;
    // May point into the map while more topics are added, because inserting into a std::map does
    // not move its elements.
    SourceTopic* current = nullptr;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = file + ":" + std::to_string(lineNo);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped inside a topic too, where it leaves no blank line behind.
        if (line.rfind("@#", 0) == 0) continue;
        const bool directive = !line.empty() && line[0] == '@' && line.rfind("@@", 0) != 0;
        if (!directive) {
            if (current == nullptr) continue;  // the file's own notes before its first topic
            if (line.rfind("@@", 0) == 0) line.erase(0, 1);
            // Trailing blanks are kept in text lines, unlike in settings, and count towards the
            // width.
            current->text.emplace_back(where, line);
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        try {
            if (name == "topic") {
                std::istringstream words(value);
                std::string number;
                words >> number;
                const int n = parseNumber(number, "@topic");
                if (n < 0 || n > 0x7FFF) fail("@topic: the number must be 0..32767");
                // try_emplace leaves an existing topic untouched, so its where still names the
                // place of the first one.
                const auto [it, fresh] = topics.try_emplace(n);
                if (!fresh) fail("topic " + std::to_string(n) + " again: it was begun at " + it->second.where);
                it->second.number = n;
                it->second.where = where;
                it->second.look = defaults;
                current = &it->second;
                continue;
            }
            if (current == nullptr) {
                applySetting(defaults, name, value);
            } else {
                if (!current->text.empty()) fail("settings go before the text of a topic (write @@ for a line that begins with @)");
                applySetting(current->look, name, value);
            }
        } catch (const Failure& f) {
            fail(where + ": " + (current ? "topic " + std::to_string(current->number) + ": " : std::string()) + f.message);
        }
    }
}

}  // namespace

// Reads every source, builds every topic and encodes the whole file before the output is opened,
// so an error in a source leaves an existing help file as it was.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mkhelp <help file> <source>...\n";
        return 2;
    }
    try {
        std::map<int, SourceTopic> sources;
        for (int i = 2; i < argc; ++i) readSource(argv[i], sources);
        // The map is sorted and holds no negative numbers, so its first key is 0 exactly when
        // topic 0 exists. This also guarantees that built.at(0) below finds the index.
        if (sources.empty() || sources.begin()->first != 0)
            fail("there is no topic 0: it is the index, and every number without a page of its own shows it");
        std::map<int, tui::HelpTopic> built;
        for (const auto& [number, src] : sources) {
            try {
                built.emplace(number, build(src));
            } catch (const Failure& f) {
                // Prefers the exact source line, if the failure has one, over the line of the
                // @topic.
                fail((f.where.empty() ? src.where : f.where) + ": topic " + std::to_string(number) + ": " + f.message);
            }
        }
        // Topics 0..N; a number without a page of its own gets the index.
        const int last = built.rbegin()->first;
        // With topics 0 and 3 the vector has four elements: 1 and 2 keep the copy of the index, 0
        // and 3 get their own.
        std::vector<tui::HelpTopic> all(static_cast<std::size_t>(last) + 1, built.at(0));
        for (const auto& [number, topic] : built) all[static_cast<std::size_t>(number)] = topic;
        const std::vector<std::uint8_t> bytes = tui::encodeHelpFile(all);

        std::FILE* out = std::fopen(argv[1], "wb");
        if (!out) fail(std::string(argv[1]) + ": cannot be written");
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // fclose comes first in the condition so that it runs even after a short write. It also
        // flushes the buffer, so a full disk may show up only here; the partial file is then
        // removed.
        if (std::fclose(out) != 0 || !written) {
            std::remove(argv[1]);
            fail(std::string(argv[1]) + ": could not be written completely");
        }
    } catch (const Failure& f) {
        std::cerr << "mkhelp: " << f.message << "\n";
        return 1;
    }
    return 0;
}
