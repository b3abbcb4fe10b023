#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/doserror.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "tui/menu.h"
#include "tui/pullmenu.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::HeadlessConsole;
namespace k = kegl::platform::key;

namespace {

void entry(MenuTables& t, int m, int e, const std::string& text, std::uint8_t state, char hot, int help) {
    MenuEntry& en = t.menus[m].entries[e];
    en.text = text;
    en.state = state;
    en.hotKey = static_cast<std::uint8_t>(hot);
    en.helpTopic = static_cast<std::int16_t>(help);
    if (e > t.menus[m].lastItem) t.menus[m].lastItem = e;
    if (e > 0 && static_cast<int>(text.size()) > t.menus[m].width) t.menus[m].width = static_cast<int>(text.size());
}

// Three bar menus: File (with a separator and a disabled entry), Edit, and
// Quit, which has no entries.
MenuTables sampleTables() {
    MenuTables t;
    entry(t, 0, 0, " Caption ", menuState::normal, ' ', 0);
    entry(t, 0, 2, "KEGLHELP.HLP", menuState::normal, ' ', 0);
    entry(t, 0, 3, ".HLP", menuState::normal, ' ', 0);
    entry(t, 1, 0, "File", menuState::normal, 'F', 10);
    entry(t, 1, 1, " Load", menuState::normal, 'L', 11);
    entry(t, 1, 2, " Save", menuState::disabled, 'S', 12);
    entry(t, 1, 3, " Shell", menuState::normal, 'S', 13);
    entry(t, 1, 4, "", menuState::separator, ' ', 0);
    entry(t, 1, 5, " Sort", menuState::ticked, 'S', 14);
    entry(t, 1, 6, " End", menuState::normal, 'E', 15);
    entry(t, 2, 0, "Edit", menuState::normal, 'E', 20);
    entry(t, 2, 1, " Teams", menuState::normal, 'T', 21);
    entry(t, 2, 2, " Bowlers", menuState::disabled, 'B', 22);
    entry(t, 2, 3, " Rules", menuState::normal, 'R', 23);
    entry(t, 3, 0, "Quit", menuState::normal, 'q', 30);
    t.lastMenu = 3;
    t.barMenus = 3;
    return t;
}

struct MenuBarTest : kegl::testing::HeadlessTest {
    MenuBarTest() { tk.menus = sampleTables(); }

    int run(int choice) {
        runMenuBar(tk, choice, tk.menuColours);
        return choice;
    }
    void keys(std::initializer_list<kegl::platform::Key> ks) {
        for (const auto& key : ks) console.pushKey(key);
    }
};

const auto Enter = k::ch(k::Enter);
const auto Esc = k::ch(k::Esc);

}  // namespace

TEST(MenuFile, WriteThenReadGivesTheSameTables) {
    MenuFile file;
    file.tables = sampleTables();
    file.tables.menus[2].entries[3].text = std::string(255, '\xB0');
    file.tables.menus[2].width = 255;
    file.colours.barFrame = 2;
    file.colours.dropShadow = 3;
    file.pick.pickExplode = 7;
    file.pick.reserved5 = -2;
    const auto bytes = serializeMenuFile(file);
    MenuFile back;
    parseMenuFile(bytes, back);
    EXPECT_EQ(back.tables, file.tables);
    EXPECT_EQ(back.colours, file.colours);
    EXPECT_EQ(back.pick, file.pick);
    // Fixed offsets: the menu count and the first menu header.
    EXPECT_EQ(bytes[92], 4);
    EXPECT_EQ(bytes[93], 3);
    EXPECT_EQ(bytes[94], file.tables.menus[0].width);
    EXPECT_EQ(bytes[95], 3);
}

TEST(MenuFile, NoMenusGivesLastMenuMinusOne) {
    MenuFile file;
    file.tables.lastMenu = -1;
    MenuFile back;
    parseMenuFile(serializeMenuFile(file), back);
    EXPECT_EQ(back.tables.lastMenu, -1);
    EXPECT_EQ(back.tables.menus[0].lastItem, 0);
}

TEST(MenuFile, DamagedCountsStayInsideTheTables) {
    MenuFile good;
    good.tables = sampleTables();
    auto bytes = serializeMenuFile(good);
    // Claim 255 menus of 255 entries: the reader keeps to menus 0..30 and
    // entries 0..30 and stops where the bytes end.
    bytes[92] = 255;
    bytes[93] = 200;
    bytes[95] = 255;
    MenuFile back;
    parseMenuFile(bytes, back);
    EXPECT_EQ(back.tables.lastMenu, kMaxMenu);
    EXPECT_LE(back.tables.barMenus, kMaxMenu);
    EXPECT_LE(back.tables.menus[0].lastItem, kMaxEntry);

    // A file cut short keeps what came before the cut.
    auto cut = serializeMenuFile(good);
    cut.resize(cut.size() - 3);
    MenuFile part;
    parseMenuFile(cut, part);
    EXPECT_EQ(part.tables.menus[1].entries[1].text, " Load");
    EXPECT_EQ(part.tables.menus[2].entries[1].text, " Teams");
}

TEST(MenuFile, SetMenuItem) {
    MenuTables t = sampleTables();
    setMenuItem(t, 1, 2, 1, "");
    EXPECT_EQ(t.menus[1].entries[2].state, menuState::normal);
    EXPECT_EQ(t.menus[1].entries[2].text, " Save");  // an empty text keeps the text
    setMenuItem(t, 2, 4, 2, " Show Logo   ");
    EXPECT_EQ(t.menus[2].entries[4].state, menuState::ticked);
    EXPECT_EQ(t.menus[2].entries[4].text, " Show Logo");
    EXPECT_EQ(t.menus[2].lastItem, 4);
    EXPECT_EQ(t.menus[2].width, 13);  // the text as passed
    setMenuItem(t, 2, 4, 5, "Show");
    EXPECT_EQ(t.menus[2].entries[4].hotKey, 'S');
    setMenuItem(t, 5, 1, 1, "New");  // a new menu joins the bar
    EXPECT_EQ(t.barMenus, 5);
    EXPECT_EQ(t.lastMenu, 5);
    setMenuItem(t, 2, 4, -4, "");
    EXPECT_EQ(t.menus[2].entries[4], MenuEntry{});
    const MenuTables before = t;
    setMenuItem(t, 2, 1, 7, "x");
    setMenuItem(t, 31, 1, 1, "x");
    setMenuItem(t, 1, 31, 1, "x");
    EXPECT_EQ(t, before);
}

namespace {

// The choice and the status a run of keys ends the bar with from `start`;
// a bar still waiting gives -1.
std::pair<int, std::optional<int>> chosen(const MenuTables& t, int start,
                                          const std::vector<kegl::platform::Key>& keys) {
    const auto w = kegl::testing::walk(startMenuBar(t, start), keys,
                                       [&](MenuBarState s, const kegl::platform::Key& key) {
                                           return stepMenuBar(t, s, key);
                                       });
    if (w.last.effect != Effect::Done) return {-1, std::nullopt};
    return {w.state.choice, w.last.status};
}

}  // namespace

TEST(MenuBarSteps, WhereAChoiceStartsTheBar) {
    const MenuTables t = sampleTables();
    const struct {
        int start;
        std::vector<kegl::platform::Key> keys;
        int result;
    } cases[] = {
        {203, {Enter}, 203},         // menu 2, entry 3
        {202, {Enter}, 203},         // entry 2 is disabled: the next selectable
        {200, {Enter, Enter}, 201},  // on the bar; Enter opens the drop-down
        {2, {Enter}, 103},           // menu 0 counts as menu 1; entry 2 is disabled
        {0, {Enter, Enter}, 101},
        {-5, {Enter, Enter}, 101},
        {105, {Enter}, 105},
        {104, {Enter}, 105},  // a separator is skipped
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosen(t, c.start, c.keys), (std::pair{c.result, std::optional{0}})) << c.start;
    EXPECT_EQ(startMenuBar(t, 200), (MenuBarState{.menu = 2}));
    EXPECT_EQ(startMenuBar(t, 202), (MenuBarState{.menu = 2, .entry = 3, .dropped = true, .cursor = true}));
}

TEST(MenuBarSteps, MovingInADropDownSkipsWhatCannotBeChosen) {
    const MenuTables t = sampleTables();
    const auto Up = k::ext(k::Up), Down = k::ext(k::Down), Home = k::ext(k::Home), End = k::ext(k::End);
    const struct {
        std::vector<kegl::platform::Key> keys;
        int result;
    } cases[] = {
        {{Up, Enter}, 106},          // from the first entry to the last
        {{Down, Enter}, 103},        // over the disabled entry
        {{Down, Down, Enter}, 105},  // over the separator
        {{End, Down, Enter}, 101},   // wraps
        {{End, Home, Enter}, 101},
        {{" ", Enter}, 103},
        {{"s", Enter}, 103},  // hot letters: S of Shell, then Sort
        {{"SS", Enter}, 105},
        {{"SSS", Enter}, 103},  // Save is disabled: cycles
        {{"X", Enter}, 101},    // no such letter
        {{k::ext(k::F10), Enter}, 101},  // other extended keys are ignored
    };
    for (const auto& c : cases) EXPECT_EQ(chosen(t, 101, c.keys).first, c.result) << c.keys.size() << " keys";
    // Without a selectable entry there is no cursor to move.
    MenuTables none = t;
    for (int e = 1; e <= 3; ++e) none.menus[2].entries[e].state = menuState::disabled;
    EXPECT_FALSE(startMenuBar(none, 201).cursor);
    EXPECT_EQ(chosen(none, 201, {Down, Up, Enter}).first, 201);
}

TEST(MenuBarSteps, KeysOnTheBarAndBetweenDropDowns) {
    const MenuTables t = sampleTables();
    const auto Left = k::ext(k::Left), Right = k::ext(k::Right), Down = k::ext(k::Down);
    const struct {
        int start;
        std::vector<kegl::platform::Key> keys;
        int result;
    } cases[] = {
        {100, {Left, Enter}, 300},  // Quit has no entries
        {100, {Right, Down, Enter}, 201},
        {300, {Right, Enter, Enter}, 101},  // wraps to the first title
        {100, {k::ext(k::End), Enter}, 300},
        {300, {k::ext(k::Home), Down, Enter}, 101},
        {100, {"e", Enter}, 201},       // a hot letter opens its drop-down
        {100, {"qQE", Enter}, 201},     // a lower-case hot letter never matches
        {100, {Esc}, 0},
        {203, {Esc, Esc}, 0},            // back to the bar, then out
        {203, {Left, Enter}, 101},       // Left in a drop-down opens the one beside
        {203, {Right, Esc}, 0},          // into the placeholder of Quit; Esc leaves
        {203, {Right, "F", Enter}, 101},  // a bar letter typed in the placeholder
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosen(t, c.start, c.keys), (std::pair{c.result, std::optional{c.result == 0 ? 27 : 0}})) << c.start;
    // A title without a hot letter: Space in the placeholder is no letter.
    MenuTables blank = t;
    blank.menus[1].entries[0].hotKey = ' ';
    EXPECT_EQ(chosen(blank, 300, {Down, " ", Enter}).first, 301);
    // F1 asks for the topic of the title or of the entry highlighted.
    EXPECT_EQ(stepMenuBar(t, startMenuBar(t, 200), k::ext(k::F1)).outcome, Outcome::help(20));
    EXPECT_EQ(stepMenuBar(t, startMenuBar(t, 203), k::ext(k::F1)).outcome, Outcome::help(23));
}

TEST_F(MenuBarTest, EveryWayOutClosesTheBarsWindows) {
    for (const auto& [start, ks] : std::vector<std::pair<int, std::vector<kegl::platform::Key>>>{
             {203, {Enter}}, {100, {Esc}}, {203, {Esc, Esc}}, {300, {Enter}}, {203, {k::ext(k::Right), Esc}}}) {
        for (const auto& key : ks) console.pushKey(key);
        run(start);
        EXPECT_EQ(tk.windows.count, 0) << start;
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(MenuBarTest, TheBarAndTheDropDownOnTheScreen) {
    keys({Enter});
    for (auto& c : tk.screen.cells) c = {'.', 0x07};
    run(103);
    const ScreenImage& s = console.screensAtKeyWaits().back();
    // Titles from column 3, two blanks apart; below the current one its
    // drop-down, width + 4 columns, frame style 1, the shadow at the lower
    // left, the tick over the first character of Sort.
    EXPECT_EQ(drawing({1, 1, 10, 20}),
              "  File  Edit  Quit  \n"
              "..┌────────┐........\n"
              ". │  Load  │........\n"
              ". │  Save  │........\n"
              ". │  Shell │........\n"
              ". ├────────┤........\n"
              ". │ √Sort  │........\n"
              ". │  End   │........\n"
              ". └────────┘........\n"
              ".          .........\n");
    EXPECT_EQ(s.at(1, 3).attr, tk.menuColours.barSelectAttr);
    EXPECT_EQ(s.at(1, 9).attr, tk.menuColours.barHotAttr);
    EXPECT_EQ(s.at(1, 10).attr, tk.menuColours.barAttr);
    // The drop-down: below the title, width + 4 columns, frame style 1.
    EXPECT_EQ(s.at(2, 3).ch, 218);
    EXPECT_EQ(s.at(2, 3 + 6 + 3).ch, 191);
    EXPECT_EQ(rowText(s, 3, 4, 6), "  Load");
    EXPECT_EQ(s.at(3, 6).attr, tk.menuColours.dropHotAttr);  // the L
    EXPECT_EQ(s.at(4, 6).attr, tk.menuColours.dropHotAttr);  // S of a disabled entry too
    EXPECT_EQ(rowText(s, 5, 4, 7), "  Shell");
    EXPECT_EQ(s.at(5, 6).attr, tk.menuColours.dropSelectAttr);
    EXPECT_EQ(rowText(s, 6, 3, 10), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");  // separator
    EXPECT_EQ(rowText(s, 7, 5, 5), "\xFBSort");  // the tick over the first character
    EXPECT_EQ(s.at(3, 2).attr, 136);  // shadow at the lower left
}

TEST_F(MenuBarTest, FramedBarAndPointer) {
    tk.menuColours.barFrame = 2;
    tk.menuColours.dropFrame = 0;
    keys({Enter});
    run(101);
    const ScreenImage& s = console.screensAtKeyWaits().back();
    EXPECT_EQ(s.at(1, 1).ch, 201);
    EXPECT_EQ(rowText(s, 1, 36, 9), " Caption ");  // caption centred on the top edge
    EXPECT_EQ(rowText(s, 2, 3, 4), "File");
    // The drop-down's top edge lies on the bar's bottom edge.
    EXPECT_EQ(s.at(4, 4).ch, 16);  // the pointer of a frame without sides
    EXPECT_EQ(s.at(4, 4).attr, tk.menuColours.pointerAttr);
}

TEST(MenuFile, OnlyAWholeFileIsSound) {
    MenuFile file;
    file.tables = sampleTables();
    const std::vector<std::uint8_t> good = serializeMenuFile(file);
    ASSERT_TRUE(menuFileIsSound(good));

    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
    auto with = [&](std::size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    auto longer = good;
    longer.push_back(0);
    // Menu 1's width (offset 94 + 3) below its longest entry, " Shell".
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } damaged[] = {
        {"empty", {}},
        {"only the header", cut(94)},
        {"cut in the menu heads", cut(96)},
        {"cut by one byte", cut(good.size() - 1)},
        {"cut in half", cut(good.size() / 2)},
        {"a byte too many", longer},
        {"32 menus", with(92, 32)},
        {"11 on the bar", with(93, 11)},
        {"more on the bar than stored", with(93, 4)},
        {"31 entries", with(95, 31)},
        {"a width beyond the screen", with(97, 77)},
        {"an entry wider than its menu", with(97, 5)},
        {"one entry more than stored", with(98, 7)},
    };
    for (const auto& d : damaged) EXPECT_FALSE(menuFileIsSound(d.bytes)) << d.what;

    // Random bytes, of the sizes menu files have, are no menu file.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 500; ++i) {
        std::vector<std::uint8_t> noise(94 + static_cast<std::size_t>(i) * 3);
        for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        EXPECT_FALSE(menuFileIsSound(noise)) << "random file " << i;
    }
}

TEST(MenuFile, ADamagedOrRefusedFileLeavesTheTablesAsTheyWere) {
    kegl::testing::TempDir dir;
    HeadlessConsole console;
    Toolkit tk{console};
    tk.menus = sampleTables();
    const MenuTables before = tk.menus;
    MenuFile other;
    other.tables = sampleTables();
    other.tables.menus[1].entries[0].text = "Other";
    auto bytes = serializeMenuFile(other);
    dir.write("GOOD.MNU", std::string(bytes.begin(), bytes.end()));
    dir.write("CUT.MNU", std::string(bytes.begin(), bytes.end() - 10));

    EXPECT_EQ(readMenuFile(tk, "CUT.MNU"), MenuFileRead::Damaged);
    EXPECT_EQ(tk.menus, before);
    EXPECT_EQ(readMenuFile(tk, "GOOD.MNU", [](const MenuTables& t) { return t.barMenus >= 6; }),
              MenuFileRead::Damaged);
    EXPECT_EQ(tk.menus, before);
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(readMenuFile(tk, "NONE.MNU"), MenuFileRead::CannotOpen);
    EXPECT_EQ(tk.lastKey, -kegl::platform::doscode::FileNotFound);
    EXPECT_EQ(readMenuFile(tk, "GOOD.MNU"), MenuFileRead::Read);
    EXPECT_EQ(tk.menus.menus[1].entries[0].text, "Other");
}

TEST(MenuFile, WritingReplacesTheFileWholeOrLeavesItAsItWas) {
    kegl::testing::TempDir dir;
    HeadlessConsole console;
    Toolkit tk{console};
    tk.menus = sampleTables();
    const std::string old = "the menu file of yesterday";
    dir.write("KEGL.MNU", old);
    auto names = [&] {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.is_regular_file()) n.push_back(e.path().filename().string());
        return n;
    };

    // A disk that takes 100 bytes only: the old file stays, nothing is left beside it.
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = limit;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    tk.lastKey = 0;
    writeMenuFile(tk, "KEGL.MNU");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(tk.lastKey, -kegl::platform::doscode::DiskFull);
    EXPECT_EQ(dir.read("KEGL.MNU"), old);
    EXPECT_EQ(names(), std::vector<std::string>{"KEGL.MNU"});

    // A directory that takes no new file: the same.
    std::filesystem::create_directory(dir.path() / "locked");
    dir.write("locked/KEGL.MNU", old);
    if (dir.makeImmutable("locked")) {
        tk.lastKey = 0;
        writeMenuFile(tk, "locked/KEGL.MNU");
        EXPECT_EQ(tk.lastKey, -kegl::platform::doscode::AccessDenied);
        EXPECT_EQ(dir.read("locked/KEGL.MNU"), old);
    }

    tk.lastKey = 0;
    writeMenuFile(tk, "KEGL.MNU");
    EXPECT_EQ(tk.lastKey, 0);
    const std::string written = dir.read("KEGL.MNU");
    EXPECT_EQ(written.size(), serializeMenuFile(MenuFile{tk.menus, tk.menuColours, tk.pickColours}).size());
    EXPECT_TRUE(menuFileIsSound(std::vector<std::uint8_t>(written.begin(), written.end())));
    EXPECT_EQ(names(), std::vector<std::string>{"KEGL.MNU"});
}
