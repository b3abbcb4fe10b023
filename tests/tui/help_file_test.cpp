// The help file the build writes (build/data/KEGLHELP.HLP) and the tool
// that writes it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "tui/help.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace fs = std::filesystem;
using namespace kegl;
using namespace kegl::tui;
using platform::HeadlessConsole;
using kegl::testing::walk;
namespace keys = kegl::testing::keys;
namespace k = platform::key;

namespace {

// The topic numbers the program asks for on its own, besides the numbers
// stored with the menu entries: the forms' fields, the widgets, and the
// pages the shell shows at start-up (63), under the menu bar (46) and at
// the end (70).
const int kProgramTopics[] = {
    1,  2,  3,  12, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39,
    40, 41, 42, 43, 44, 45, 46, 48, 51, 52, 53, 56, 63, 64, 68, 69, 70, 71, 72,
};

// The environment variable wins over the directory compiled in. If it is set but empty, the result
// is empty too, which the SetUp methods report.
std::string buildDir() {
    const char* dir = std::getenv("KEGL_BUILD_DIR");
    return dir ? dir : KEGL_TEST_BUILD_DIR;
}

// A file that cannot be opened gives an empty vector and no error, so callers tell a missing file
// by its size.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The file starts with the number of its last topic, low byte first: 0x6F, 0x00 reads as 111. The
// caller must make sure that two bytes are there.
int lastTopicOf(const std::vector<std::uint8_t>& file) { return file[0] | (file[1] << 8); }

// Rows and columns count from 1, and bottom and right are the last cells inside: row 4 with height
// 20 ends on row 23. meets therefore counts one shared cell as an overlap.
struct Area {
    int row, col, height, width;
    int bottom() const { return row + height - 1; }
    int right() const { return col + width - 1; }
    bool meets(const Area& o) const {
        return row <= o.bottom() && o.row <= bottom() && col <= o.right() && o.col <= right();
    }
};

// The window the viewer opens for a topic, as it asks for it.
Area windowOf(const HelpTopic& t) {
    // row and col of a topic place its text, so a frame starts one cell up and left and adds two
    // each way. A plain page has no frame. The footer takes two more rows, a separator and the
    // keys: 3 lines of 33 at (5, 5) with a footer need 7 rows of 35 from (4, 4).
    Area r{t.row - 1, t.col - 1, t.lines + 2, t.width + 2};
    if (t.kind == helpKind::plainPage) r = {t.row, t.col, t.lines, t.width};
    if (t.footer) r.height += 2;
    return r;
}

Area withShadow(const Area& w, int shadow) {
    // Uses the toolkit's own rule for the area saved under a window, so the tests follow it if the
    // size of a shadow changes.
    const tui::Rect s = savedRectOf({w.row, w.col, w.height, w.width}, shadow);
    return {s.row, s.col, s.height, s.width};
}

// Reads the two built files once for the whole suite and keeps them in static members, which the
// tests only read. Missing files are not reported while loading but in SetUp, so that each test
// fails with a message of its own.
class BuiltHelpFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (buildDir().empty()) return;
        help_ = readBytes(fs::path(buildDir()) / "data" / "KEGLHELP.HLP");
        const auto menuBytes = readBytes(fs::path(buildDir()) / "data" / "KEGL.MNU");
        menu_ = MenuFile{};
        if (!menuBytes.empty()) parseMenuFile(menuBytes, menu_);
        // Says only that the menu file was found with something in it.
        menuRead_ = !menuBytes.empty();
    }

    void SetUp() override {
        ASSERT_FALSE(buildDir().empty()) << "KEGL_BUILD_DIR names the build directory (ctest sets it)";
        // Two bytes are the least lastTopicOf can read, so this must hold before a test asks for
        // the last topic.
        ASSERT_GE(help_.size(), 2u) << "no help file in " << buildDir() << "/data";
        ASSERT_TRUE(menuRead_) << "no menu file in " << buildDir() << "/data";
    }

    static HelpTopic topic(int n) {
        const auto t = decodeHelpTopic(help_, n, false);
        // ADD_FAILURE is used because an ASSERT cannot stand in a function that returns a value.
        // The test goes on with an empty topic after the failure is recorded.
        if (!t) ADD_FAILURE() << "topic " << n << " does not decode";
        return t.value_or(HelpTopic{});
    }

    // Every topic number stored with an entry of the menu file.
    static std::set<int> menuTopics() {
        // The loops include lastMenu and lastItem, as both are the index of a last element and not
        // a count. An entry with number 0 is passed over, and the set merges numbers used twice.
        std::set<int> out;
        for (int m = 0; m <= menu_.tables.lastMenu; ++m)
            for (int e = 0; e <= menu_.tables.menus[m].lastItem; ++e)
                if (menu_.tables.menus[m].entries[e].helpTopic != 0)
                    out.insert(menu_.tables.menus[m].entries[e].helpTopic);
        return out;
    }

    // The picture is stored line after line, so cell c of a line is at line * width + c. line
    // counts from 0 and has to stay below total.
    static std::string pictureLine(const HelpTopic& t, int line) {
        std::string s;
        for (int c = 0; c < t.width; ++c) s.push_back(static_cast<char>(t.picture[line * t.width + c].ch));
        return s;
    }

    static std::vector<std::uint8_t> help_;
    static MenuFile menu_;
    static bool menuRead_;
};

// Static data members that are not inline need this one definition outside the class.
std::vector<std::uint8_t> BuiltHelpFile::help_;
MenuFile BuiltHelpFile::menu_;
bool BuiltHelpFile::menuRead_ = false;

}  // namespace

TEST_F(BuiltHelpFile, EveryTopicDecodesAndANumberBeyondTheLastShowsTheIndex) {
    const int last = lastTopicOf(help_);
    // The highest number used by the menu entries is 111, so the file must reach at least that
    // far.
    ASSERT_GE(last, 111);
    for (int n = 0; n <= last; ++n) {
        const auto t = decodeHelpTopic(help_, n, false);
        ASSERT_TRUE(t.has_value()) << "topic " << n;
        // total counts the lines of the whole text and not just those shown at once, so the
        // picture of a scrollable topic is larger than its window.
        EXPECT_EQ(t->picture.size(), static_cast<std::size_t>(t->total) * t->width) << "topic " << n;
    }
    EXPECT_EQ(topic(last + 1).picture, topic(0).picture);
}

TEST_F(BuiltHelpFile, EveryTopicTheProgramAsksForHasAPageOfItsOwn) {
    std::set<int> wanted(std::begin(kProgramTopics), std::end(kProgramTopics));
    const std::set<int> fromMenu = menuTopics();
    EXPECT_TRUE(fromMenu.count(73) && fromMenu.count(111)) << "the menu file's topics run from 73 to 111";
    wanted.insert(fromMenu.begin(), fromMenu.end());
    // A number without a page of its own carries a copy of topic 0. Comparing pictures with the
    // index is therefore the way to find a forgotten page, since decoding succeeds either way.
    const HelpTopic index = topic(0);
    // Despite the name, this collects the whole text of each page. Only characters go in, so two
    // pages that differ in colour alone count as the same.
    std::set<std::string> firstLines;
    for (int n : wanted) {
        ASSERT_LE(n, lastTopicOf(help_)) << "topic " << n << " lies beyond the end of the file";
        const HelpTopic t = topic(n);
        EXPECT_NE(t.picture, index.picture) << "topic " << n << " shows the index instead of its own page";
        const bool hasText = std::any_of(t.picture.begin(), t.picture.end(),
                                         [](const platform::Cell& c) { return c.ch != ' '; });
        EXPECT_TRUE(hasText) << "topic " << n << " is blank";
        // Distinct pages, not one page filed under two numbers.
        std::string all;
        for (int line = 0; line < t.total; ++line) all += pictureLine(t, line);
        EXPECT_TRUE(firstLines.insert(all).second) << "topic " << n << " repeats another topic's page";
    }
}

TEST_F(BuiltHelpFile, EveryPageFitsTheScreenWhereTheViewerDrawsIt) {
    HeadlessConsole console;
    Toolkit tk{console};
    for (int n = 0; n <= lastTopicOf(help_); ++n) {
        SCOPED_TRACE("topic " + std::to_string(n));
        const HelpTopic t = topic(n);
        EXPECT_GE(t.kind, 0);
        EXPECT_LE(t.kind, 2);
        // A frame adds two columns, and 78 + 2 fills the 80 of the screen.
        EXPECT_LE(t.width, 78);
        EXPECT_LE(t.total * t.width, kHelpMaxCells);
        EXPECT_LE(encodeHelpTopic(t).size(), static_cast<std::size_t>(kHelpHeadBytes + kHelpMaxEncoded));
        EXPECT_GE(t.total, t.lines);
        if (t.kind != helpKind::scrollable) {
            EXPECT_EQ(t.total, t.lines) << "a page that cannot scroll hides lines";
        }
        if (t.footer) {
            // 33 cells is what the full key line takes, from the blanks before ESC - Cancel to
            // those after PgDn; a page that does not scroll needs room for ESC - Cancel only.
            EXPECT_GE(t.width, t.kind == helpKind::scrollable ? 33 : 14) << "no room for the footer";
        }

        const Area w = windowOf(t);
        // The limits apply to the window with its shadow, since both have to lie on the 25 by 80
        // cells.
        const Area s = withShadow(w, t.shadow);
        EXPECT_GE(s.row, 1);
        EXPECT_GE(s.col, 1);
        EXPECT_LE(s.bottom(), 25);
        EXPECT_LE(s.right(), 80);
        // The text is drawn at (R, L) whatever the window stack does, so the
        // window must be placed where it was asked for.
        openWindow(tk, {.row = w.row, .col = w.col, .height = w.height, .width = w.width, .attr = t.attr,
                        .frameStyle = t.frameStyle, .shadow = t.shadow, .explode = 0});
        EXPECT_EQ(tk.windows.top().row, w.row);
        EXPECT_EQ(tk.windows.top().col, w.col);
        // Closed again before the next topic, so that the windows do not pile up on the stack.
        closeWindow(tk);
    }
}

TEST_F(BuiltHelpFile, PagesShownWithoutWaitingNeitherScrollNorPromiseKeys) {
    // 46, 63 and 70 are shown with the window left open and no key read: a
    // scrollable one would sit waiting for keys, a footer would offer Esc.
    for (int n : {46, 63, 70}) {
        const HelpTopic t = topic(n);
        EXPECT_NE(t.kind, helpKind::scrollable) << "topic " << n;
        EXPECT_FALSE(t.footer) << "topic " << n;
    }
    // The closing page leaves row 25, where the start directory is shown.
    const HelpTopic closing = topic(70);
    // Strictly less than 25, with the shadow counted.
    EXPECT_LT(withShadow(windowOf(closing), closing.shadow).bottom(), 25);
}

TEST_F(BuiltHelpFile, TheMenuHelpPanelLeavesTheBarAndEveryDropDownFree) {
    const HelpTopic t = topic(46);
    const Area panel = withShadow(windowOf(t), t.shadow);
    EXPECT_EQ(t.explode, 0) << "the panel is drawn at every pass of the menu loop";
    EXPECT_GT(panel.row, 1);
    EXPECT_LT(panel.bottom(), 25);

    const MenuTables& m = menu_.tables;
    const MenuColours& c = menu_.colours;
    // The bar is one row high without a frame and three with one, over the full width.
    const Area bar{1, 1, c.barFrame == 0 ? 1 : 3, 80};
    EXPECT_FALSE(panel.meets(bar));
    HeadlessConsole console;
    Toolkit tk{console};
    // Follows the column of the titles. Each step adds the length of the previous title and two
    // blanks: after a first title of four letters p goes from 2 to 8, and the next drop-down opens
    // at column 9.
    int p = 2;
    for (int menu = 1; menu <= m.barMenus; ++menu) {
        if (menu > 1) p += static_cast<int>(m.menus[menu - 1].entries[0].text.size()) + 2;
        // Stands after the change of p, because a menu without entries has no drop-down but still
        // pushes the later titles to the right.
        if (m.menus[menu].lastItem == 0) continue;
        // Under a framed bar the drop-down starts on row 3, on top of the bar's lower edge.
        const int top = c.barFrame == 0 ? 2 : 3;
        openWindow(tk, {.row = top, .col = p + 1, .height = m.menus[menu].lastItem + 2,
                        .width = m.menus[menu].width + 4, .attr = c.dropAttr, .frameStyle = c.dropFrame,
                        .shadow = c.dropShadow, .explode = 0});
        // The window is asked where it really lies, since openWindow may move it. This is a
        // reference into the window stack, so drop is worked out before closeWindow takes the
        // record away.
        const WindowRecord& placed = tk.windows.top();
        const Area drop = withShadow({placed.row, placed.col, placed.height, placed.width}, placed.shadow);
        closeWindow(tk);
        EXPECT_FALSE(panel.meets(drop)) << "the panel covers the drop-down of menu " << menu;
    }
}

namespace {

// Runs the real viewer on the built help file. SetUp fills the screen with a pattern so that a
// test can compare it before and after.
struct Viewer : ::testing::Test {
    HeadlessConsole console;
    Toolkit tk{console};

    void SetUp() override {
        ASSERT_FALSE(buildDir().empty()) << "KEGL_BUILD_DIR names the build directory (ctest sets it)";
        tk.help.helpFileName = "KEGLHELP.HLP";
        tk.help.helpPath = (fs::path(buildDir()) / "data").string() + "/";
        // In this mode the viewer waits for keys and closes its window; the test of the opening
        // page changes it to 2, which leaves the window open.
        tk.help.helpMode = 1;
        file = readBytes(fs::path(buildDir()) / "data" / "KEGLHELP.HLP");
        ASSERT_GE(file.size(), 2u);
        // A busy screen to be restored: every cell differs from its neighbours.
        for (std::size_t i = 0; i < tk.screen.cells.size(); ++i)
            tk.screen.cells[i] = {static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 127 + 1)};
    }

    // Does the text area show picture lines offset.. of the topic?
    static bool shows(const platform::ScreenImage& screen, const HelpTopic& t, int offset) {
        // Compares characters and colours. offset counts from 0, and offset plus the lines shown
        // must not exceed total, or the index would run past the picture.
        for (int i = 0; i < t.lines; ++i)
            for (int c = 0; c < t.width; ++c)
                if (!(screen.at(t.row + i, t.col + c) == t.picture[(i + offset) * t.width + c])) return false;
        return true;
    }

    std::vector<std::uint8_t> file;
};

}  // namespace

TEST_F(Viewer, ScrollsEveryScrollableTopicAndRestoresTheScreen) {
    int scrollable = 0;
    for (int n = 0; n <= lastTopicOf(file); ++n) {
        const HelpTopic t = *decodeHelpTopic(file, n, false);
        if (t.kind != helpKind::scrollable) continue;
        ++scrollable;
        SCOPED_TRACE("topic " + std::to_string(n));
        const platform::ScreenImage before = tk.screen;
        // The console keeps its recorded screens from topic to topic, so the screens of this one
        // start at the present count.
        const std::size_t waits = console.screensAtKeyWaits().size();
        for (int scan : {k::End, k::PgUp, k::Up}) console.pushKey(k::ext(scan));
        console.pushKey(k::ch(k::Esc));

        // The viewer answers 1 for a scrollable topic and 0 for a fixed page. Esc closes the page
        // without showing up in lastKey, which is 0.
        EXPECT_EQ(showHelp(tk, n), 1);
        EXPECT_EQ(tk.lastKey, 0);
        const auto& at = console.screensAtKeyWaits();
        ASSERT_EQ(at.size(), waits + 4);
        // The largest offset. For 16 lines shown out of 19 it is 3; PgUp would then go to -13 and
        // is held at 0, where Up changes nothing more.
        const int end = t.total - t.lines;
        const int pgUp = std::max(0, end - t.lines);
        EXPECT_TRUE(shows(at[waits], t, 0)) << "the first lines";
        EXPECT_TRUE(shows(at[waits + 1], t, end)) << "End shows the last lines";
        EXPECT_TRUE(shows(at[waits + 2], t, pgUp)) << "PgUp goes back a page";
        EXPECT_TRUE(shows(at[waits + 3], t, std::max(0, pgUp - 1))) << "Up goes back a line";
        // The row below the text is the separator, the key line comes after it, hence + 1.
        const std::string footer = rowText(at[waits], t.row + t.lines + 1, t.col - 1, t.width + 2);
        EXPECT_NE(footer.find("ESC - Cancel"), std::string::npos) << footer;
        EXPECT_NE(footer.find("PgUp, PgDn"), std::string::npos) << footer;
        EXPECT_EQ(tk.screen, before) << "Esc restores the screen exactly";
        EXPECT_EQ(tk.windows.count, 0);
    }
    // Without this the test would also pass on a file that has no scrollable topic at all.
    EXPECT_GT(scrollable, 0);
}

TEST_F(Viewer, AFixedPageWaitsForEscOrF1AndIgnoresOtherKeys) {
    const HelpTopic t = *decodeHelpTopic(file, 24, false);
    ASSERT_EQ(t.kind, helpKind::framedPage);
    const platform::ScreenImage before = tk.screen;
    console.pushKey(k::ch('x'));
    console.pushKey(k::ext(k::PgDn));
    console.pushKey(k::ext(k::F1));
    EXPECT_EQ(showHelp(tk, 24), 0);
    EXPECT_EQ(console.keysLeft(), 0u);
    const auto& at = console.screensAtKeyWaits();
    // One wait for each key: x and PgDn leave the page up, and F1 closes it.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_TRUE(shows(at.back(), t, 0));
    EXPECT_NE(rowText(at.back(), t.row, t.col, t.width).find("Starting lane"), std::string::npos);
    EXPECT_EQ(tk.screen, before);
}

TEST_F(Viewer, TheOpeningPageIsLeftOpenWithoutReadingAKey) {
    const HelpTopic t = *decodeHelpTopic(file, 63, false);
    const platform::ScreenImage before = tk.screen;
    tk.help.helpMode = 2;
    EXPECT_EQ(showHelp(tk, 63), 0);
    EXPECT_EQ(tk.windows.count, 1);
    EXPECT_TRUE(shows(tk.screen, t, 0));
    EXPECT_NE(rowText(tk.screen, t.row, t.col, t.width).find("Welcome to KEGLOMAT"), std::string::npos);
    // With no key read, closing is left to the caller. The screen must come back even though the
    // window outlived showHelp.
    EXPECT_TRUE(console.screensAtKeyWaits().empty());
    closeWindow(tk);
    EXPECT_EQ(tk.screen, before);
}

// Works without a picture, since the steps depend only on the line counts. With 30 lines and 10
// shown, the last top line is 30 - 10 + 1 = 21. So End and PgUp give 11, Down and PgDn go from 1
// to 2 to 12, and a third PgDn stays on 21.
TEST(HelpPageSteps, AScrollableTextMovesWithinItsEnds) {
    HelpTopic t;
    t.kind = helpKind::scrollable;
    t.lines = 10;
    t.total = 30;
    struct Case {
        const char* what;
        std::vector<platform::Key> keys;
        int top;  // the picture line at the top of the text area, from 1
    };
    const Case cases[] = {
        {"End shows the last lines", {keys::End}, 21},
        {"PgUp from there a page back", {keys::End, keys::PgUp}, 11},
        {"Up at the top does nothing", {keys::Up}, 1},
        {"Down and PgDn", {keys::Down, keys::PgDn}, 12},
        {"PgDn stops at the last page", {keys::PgDn, keys::PgDn, keys::PgDn, keys::Down}, 21},
        {"Home", {keys::End, keys::Home}, 1},
        {"other keys do nothing", {keys::Left, "x", keys::Enter}, 1},
    };
    // The true passed to each step says that the page scrolls; walk returns the state after the
    // last key, and only its top line is compared.
    for (const Case& c : cases)
        EXPECT_EQ(walk(startHelpPage(t), c.keys, [](ListCursor s, const platform::Key& key) {
                      return stepHelpPage(s, key, true);
                  }).state.top,
                  c.top)
            << c.what;
    const ListCursor at = startHelpPage(t);
    EXPECT_EQ(stepHelpPage(at, keys::Esc, true).outcome, Outcome::done(0));
    EXPECT_EQ(stepHelpPage(at, keys::F1, true).outcome, Outcome::done(0));
    EXPECT_EQ(stepHelpPage(at, keys::Down, true).outcome, Outcome::moved());
    // A page that does not scroll waits only for Esc or F1.
    EXPECT_EQ(stepHelpPage(at, keys::Down, false), (Stepped<ListCursor>{at, Outcome::stay()}));
    EXPECT_EQ(stepHelpPage(at, keys::F1, false).outcome, Outcome::done(0));
}

struct HelpPageDrawing : kegl::testing::HeadlessTest {
    kegl::testing::TempDir dir;
};

TEST_F(HelpPageDrawing, AScrollableTopicWithItsFooter) {
    HelpTopic t;
    t.kind = helpKind::scrollable;
    t.footer = true;
    t.frameStyle = 1;
    t.row = 5;
    t.col = 5;
    t.lines = 3;
    // The narrowest width that still takes the whole key line.
    t.width = 33;
    t.total = 5;
    for (int line = 1; line <= t.total; ++line) {
        std::string text = "line " + std::to_string(line);
        // Padded because the picture needs exactly total times width cells; shorter lines would
        // shift the ones that follow.
        text.resize(static_cast<std::size_t>(t.width), ' ');
        for (char c : text) t.picture.push_back({static_cast<std::uint8_t>(c), 0x1F});
    }
    const auto bytes = encodeHelpTopic(t);
    dir.write("7.HLP", std::string(bytes.begin(), bytes.end()));
    tk.help.topicFiles = 1;
    tk.help.topicExtension = ".HLP";
    // Queued before the call, so the page waits once and screen 0 shows it as first drawn.
    esc();
    EXPECT_EQ(showHelp(tk, 7), 1);
    EXPECT_EQ(drawing({4, 4, 7, 35}, 0),
              "┌─────────────────────────────────┐\n"
              "│line 1                           │\n"
              "│line 2                           │\n"
              "│line 3                           │\n"
              "│─────────────────────────────────│\n"
              "│  ESC - Cancel ↑, ↓, PgUp, PgDn  │\n"
              "└─────────────────────────────────┘\n");
}

namespace {

// A small page the viewer can show: 3 lines of 10 cells at row 5, column 5.
HelpTopic smallPage() {
    HelpTopic t;
    t.row = 5;
    t.col = 5;
    t.lines = 3;
    t.width = 10;
    t.total = 3;
    // 30 cells are 3 lines of 10. A test that changes lines or total must fit the picture to them.
    t.picture.assign(30, platform::Cell{'h', 0x1F});
    return t;
}

}  // namespace

TEST(HelpDamage, ATopicThatCannotBeShownAsStoredIsDamaged) {
    const std::vector<std::uint8_t> good = encodeHelpTopic(smallPage());
    // The page has to decode before it is changed, otherwise the refusals below would prove
    // nothing. The last argument is true for the bytes of a single topic and false for a whole
    // help file.
    ASSERT_TRUE(decodeHelpTopic(good, 0, true).has_value());
    // Changes the topic before encoding, so the bytes are well formed and only the value set is
    // out of range.
    auto changed = [](std::function<void(HelpTopic&)> change) {
        HelpTopic t = smallPage();
        change(t);
        return encodeHelpTopic(t);
    };
    auto cut = good;
    cut.resize(cut.size() - 1);
    auto shortPlane = good;  // the attribute plane claims one byte less
    shortPlane[10] = static_cast<std::uint8_t>(shortPlane[10] - 1);
    // The limits count the frame: 3 lines at row 23 end on 25 and the frame on 26. At row 21 the
    // footer's two rows push the frame to 26 as well. Ten columns from 71 end on 80, which leaves
    // none for the right edge.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } damaged[] = {
        {"cut by a byte", cut},
        {"a plane that gives out early", shortPlane},
        {"an unknown kind", changed([](HelpTopic& t) { t.kind = 3; })},
        {"above the top row", changed([](HelpTopic& t) { t.row = 1; })},
        {"left of the first column", changed([](HelpTopic& t) { t.col = 1; })},
        {"below the last row", changed([](HelpTopic& t) { t.row = 23; })},
        {"a footer below the last row", changed([](HelpTopic& t) { t.row = 21; t.footer = true; })},
        {"beyond the last column", changed([](HelpTopic& t) { t.col = 71; })},
        {"no lines", changed([](HelpTopic& t) { t.lines = 0; })},
    };
    for (const auto& d : damaged) EXPECT_FALSE(decodeHelpTopic(d.bytes, 0, true).has_value()) << d.what;
    // At the edges it still fits: a framed page on the top row or down to the
    // last, a plain page in the top right corner.
    EXPECT_TRUE(decodeHelpTopic(changed([](HelpTopic& t) { t.row = 2; t.lines = 1; t.total = 1; t.picture.resize(10); }), 0, true));
    // The window covers rows 21 to 25, just down to the last.
    EXPECT_TRUE(decodeHelpTopic(changed([](HelpTopic& t) { t.row = 22; }), 0, true));
    // Without a frame the same column 71 is allowed, as the text itself ends on column 80.
    EXPECT_TRUE(decodeHelpTopic(changed([](HelpTopic& t) { t.kind = helpKind::plainPage; t.row = 1; t.col = 71; }), 0, true));
}

TEST(HelpDamage, ADamagedHelpFileIsNamedOnceAndTheWorkGoesOn) {
    kegl::testing::TempDir dir;
    HeadlessConsole console;
    Toolkit tk{console};
    tk.help.helpFileName = "KEGLHELP.HLP";
    tk.help.helpPath = "";
    // Two equal pages, so the two topics differ only in the bytes cut off the end.
    const std::vector<std::uint8_t> whole = encodeHelpFile({smallPage(), smallPage()});
    std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 5);  // topic 1 is cut short
    dir.write("KEGLHELP.HLP", std::string(cut.begin(), cut.end()));

    console.pushKey(k::ch(k::Esc));  // topic 0 is whole and waits for Esc
    EXPECT_EQ(showHelp(tk, 0), 0);
    console.pushKey(k::ch(' '));  // the message
    EXPECT_EQ(showHelp(tk, 1), 0);
    // Two calls have been made for the damaged topic but just one key was queued for the message;
    // damageTold in tk.help is what keeps the second call silent.
    EXPECT_EQ(showHelp(tk, 1), 0);  // no second message: no key is read
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.lastKey, 0);
    int told = 0;
    // Goes through the rows of all screens recorded so far and adds 1 for each that holds the
    // message.
    for (const auto& s : console.screensAtKeyWaits())
        for (int r = 1; r <= 25; ++r) told += rowText(s, r).find("KEGLHELP.HLP is damaged") != std::string::npos;
    EXPECT_EQ(told, 1);

    // Random bytes: the same message in a new run, once.
    Toolkit other{console};
    other.help = tk.help;
    // The copied settings say that the damage was already told, so the flag is cleared to stand
    // for a new run.
    other.help.damageTold = false;
    std::string noise(4000, '\0');
    // A fixed seed gives the same noise in each run, so a failure can be repeated. The product
    // wraps in 32 bits, and the top byte is taken because the low bits of such a generator repeat
    // quickly.
    std::uint32_t seed = 99;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    dir.write("KEGLHELP.HLP", noise);
    console.pushKey(k::ch(' '));
    // One key is queued for three topics: the first call shows the message and the other two must
    // return without reading.
    for (int topic : {0, 5, 63}) EXPECT_EQ(showHelp(other, topic), 0);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(other.help.damageTold);
}

// ---------------------------------------------------------------------------
// The tool: what it makes of a source, and what it refuses.

namespace {

// Runs the mkhelp program as a separate process in a temporary directory made for each test and
// removed after it.
struct Tool : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        ASSERT_FALSE(buildDir().empty()) << "KEGL_BUILD_DIR names the build directory (ctest sets it)";
        std::string tmpl = (fs::temp_directory_path() / "kegl-mkhelp-XXXXXX").string();
        // mkdtemp writes the real name over the X characters, so it needs the string's own buffer.
        // dir is set only after success, and TearDown skips an empty one.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        dir = tmpl;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    struct Run {
        // Stays -1 if the tool did not end by itself, for example on a signal, which keeps that
        // apart from its own exit codes.
        int status = -1;
        std::string errors;
        std::vector<std::uint8_t> file;  // empty when nothing was written
    };

    Run build(const std::string& source) {
        const fs::path src = dir / "topics.txt", out = dir / "OUT.HLP", err = dir / "errors.txt";
        // A test may build several times in one directory; an output left by the run before would
        // look like a file written by this one.
        fs::remove(out);
        // The temporary stream closes at the end of this statement, so the source is completely on
        // disk before the tool starts.
        std::ofstream(src, std::ios::binary) << source;
        const std::string tool = (fs::path(buildDir()) / "tools" / "mkhelp").string();
        // The quotes keep a path with blanks in one piece, and the messages go to a file so that
        // the test can read them.
        const std::string command = "'" + tool + "' '" + out.string() + "' '" + src.string() + "' 2> '" + err.string() + "'";
        Run r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream e(err);
        r.errors.assign(std::istreambuf_iterator<char>(e), {});
        if (fs::exists(out)) r.file = readBytes(out);
        return r;
    }
};

std::string lines(int count, const std::string& text) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text + "\n";
    return out;
}

// A source without a topic 0 is refused, so the tests put this in front of their own topics.
const std::string kIndex = "@topic 0\n@footer no\nIndex\n";

}  // namespace

TEST_F(Tool, DrawsTheTextWithItsColoursAndFillsTheGapsWithTheIndex) {
    // Style h and @attr come before the first topic and still reach topic 5. In the text, {{
    // stands for one brace and @@ for one @ at the start of a line.
    const Run r = build(
        "Notes before the first topic are ignored.\n"
        "@style h 0x1E\n"
        "@attr 0x30\n" +
        kIndex +
        "@topic 5 Sample\n"
        "@kind page\n"
        "@footer no\n"
        "@width 20\n"
        "@shadow 0\n"
        "@row 3\n"
        "@col 7\n"
        "{h}Ab{/}c {{x}\n"
        "{centre}mid\n"
        "@# a comment inside the text\n"
        "{rule}\n"
        "@@at ↑ √\n"
        "\n"
        "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_FALSE(r.file.empty());
    EXPECT_EQ(lastTopicOf(r.file), 5);
    const auto index = decodeHelpTopic(r.file, 0, false);
    ASSERT_TRUE(index);
    // 1 and 4 lie in the gap between the topics given, 6 lies beyond the last; all three show the
    // index.
    for (int n : {1, 4, 6}) {
        const auto t = decodeHelpTopic(r.file, n, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->picture, index->picture) << "topic " << n;
    }
    const auto t = decodeHelpTopic(r.file, 5, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind, helpKind::framedPage);
    EXPECT_FALSE(t->footer);
    EXPECT_EQ(t->attr, 0x30);
    EXPECT_EQ(t->shadow, 0);
    EXPECT_EQ(t->row, 3);
    EXPECT_EQ(t->col, 7);
    EXPECT_EQ(t->width, 20);
    ASSERT_EQ(t->lines, 4) << "trailing empty lines are dropped";
    ASSERT_EQ(t->total, 4);
    auto line = [&](int i) {
        std::string s;
        for (int c = 0; c < 20; ++c) s.push_back(static_cast<char>(t->picture[i * 20 + c].ch));
        return s;
    };
    EXPECT_EQ(line(0), "Abc {x}" + std::string(13, ' '));
    // 20 - 3 leaves 17 blanks, and the odd one goes to the right: 8 before, 9 after.
    EXPECT_EQ(line(1), "        mid         ");
    // The characters are stored in code page 437: 0xC4 is the line, 0x18 the arrow and 0xFB the
    // root sign.
    EXPECT_EQ(line(2), std::string(20, '\xC4'));
    EXPECT_EQ(line(3), "@at \x18 \xFB" + std::string(13, ' '));
    EXPECT_EQ(t->picture[0].attr, 0x1E);
    EXPECT_EQ(t->picture[1].attr, 0x1E);
    // {/} ends the style after Ab, so c is back in 0x30, and so are the blanks that fill the line.
    EXPECT_EQ(t->picture[2].attr, 0x30);
    EXPECT_EQ(t->picture[19].attr, 0x30);
}

TEST_F(Tool, ChoosesAPageOrAScrollableTextAndCentresTheWindow) {
    // Neither topic gives a kind. 18 lines still make a page, one more turns the text into a
    // scrollable one with 16 lines in view.
    const Run r = build(kIndex + "@topic 1\n@width 40\n" + lines(18, "short") + "@topic 2\n@width 40\n" +
                        lines(19, "long"));
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto page = decodeHelpTopic(r.file, 1, false);
    const auto text = decodeHelpTopic(r.file, 2, false);
    ASSERT_TRUE(page && text);
    EXPECT_EQ(page->kind, helpKind::framedPage);
    EXPECT_EQ(page->lines, 18);
    EXPECT_EQ(text->kind, helpKind::scrollable);
    EXPECT_EQ(text->lines, 16);
    EXPECT_EQ(text->total, 19);
    // 16 lines, frame and footer: 20 rows in the middle of 25; 42 columns
    // in the middle of 80.
    EXPECT_EQ(text->row, 4);
    EXPECT_EQ(text->col, 21);
}

TEST_F(Tool, RefusesASourceThatBreaksALimitAndNamesTheTopic) {
    std::string arrows;
    // Each line is 78 cells wide, as wide as allowed. The 57 lines of that case make 4446 cells,
    // below the 4502 permitted, so it is the encoded length that fails.
    for (int i = 0; i < 39; ++i) arrows += "→a";
    struct Case {
        const char* what;
        std::string topic7;
        const char* message;
    };
    // Each source is meant to break one limit only. 58 lines of 78 are 4524 cells, just over 4502,
    // while 256 lines of 10 are 2560 cells and fail on the line count alone.
    const Case cases[] = {
        {"wider than 78", "@width 79\nx\n", "outside 1..78"},
        {"a line wider than the area", "@width 10\n12345678901\n", "11 cells wide"},
        {"more than 4502 cells", "@kind scroll\n@width 78\n" + lines(58, "x"), "at most 4502"},
        {"more than 255 lines", "@kind scroll\n@width 10\n" + lines(256, "x"), "at most 255"},
        {"a page hiding lines", "@kind page\n@lines 3\n" + lines(4, "x"), "shows 3"},
        {"off the bottom of the screen", "@row 23\n@footer no\n" + lines(3, "x"), "does not fit"},
        {"pushed aside by its shadow", "@col 2\n@shadow 1\n@footer no\nx\n", "would be moved"},
        {"a shadow off the screen", "@col 3\n@shadow 3\n@footer no\n@row 2\nx\n", "shadow falls off"},
        {"too long when encoded", "@kind scroll\n@width 78\n@shadow 0\n" + lines(57, arrows), "encodes to"},
        {"a character outside code page 437", "price 5 €\n", "code page 437"},
        {"an unknown style", "{loud}x\n", "unknown style {loud}"},
        {"a brace left open", "{h x\n", "without its }"},
        {"a tab", "a\tb\n", "tab"},
        {"a shadow the file cannot keep", "@shadow 4\nx\n", "0..3"},
        {"a frame the file cannot keep", "@frame 16\nx\n", "0..15"},
        {"settings after the text", "x\n@width 20\n", "settings go before"},
        {"no room for the footer", "@kind scroll\n@width 30\n" + lines(20, "x"), "footer needs"},
        {"an empty topic", "\n\n", "no text"},
        {"a topic given twice", "x\n@topic 7\ny\n", "again"},
        {"an unknown setting", "@colour 3\nx\n", "unknown setting @colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index in front is in order, so the complaint has to be about topic 7, and its number
        // must appear in the message.
        const Run r = build(kIndex + "@topic 7 Broken\n" + c.topic7);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.errors.find("topic 7"), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_TRUE(r.file.empty()) << "nothing is written";
    }
}

TEST_F(Tool, RefusesSourcesWithoutAnIndex) {
    // The topic itself is in order; only the missing topic 0, which fills the gaps, makes the tool
    // refuse.
    const Run r = build("@topic 3\nx\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("no topic 0"), std::string::npos) << r.errors;
    EXPECT_TRUE(r.file.empty());
}
