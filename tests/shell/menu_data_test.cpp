// The menu definition file the build writes, as the program relies on it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/tempdir.h"
#include "tui/menu.h"

using namespace kegl;
namespace ms = tui::menuState;

namespace {

// Opened in binary mode, since text mode may translate bytes on some platforms and the parser
// would get different data. A file that cannot be opened gives an empty byte list.
tui::MenuFile installedMenu() {
    std::ifstream in(kegl::testing::installedData() + "/KEGL.MNU", std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    tui::MenuFile file;
    tui::parseMenuFile(bytes, file);
    return file;
}

}  // namespace

TEST(MenuData, EveryCommandHasItsEntry) {
    const tui::MenuFile f = installedMenu();
    const tui::MenuTables& t = f.tables;
    EXPECT_EQ(t.barMenus, 6);
    const int entries[7] = {3, 7, 6, 11, 6, 9, 1};
    // Starts at 1 because menu 0 is not on the bar; its entries 2 and 3 hold the help file's name
    // and extension, checked below.
    for (int m = 1; m <= 6; ++m) {
        EXPECT_EQ(t.menus[m].lastItem, entries[m]) << "menu " << m;
        EXPECT_FALSE(t.menus[m].entries[0].text.empty()) << "menu " << m << " has a title";
    }
    // Separators count as entries: the File menu's seven are six commands and a line at 6, which
    // is why End is 7.
    EXPECT_EQ(t.menus[1].entries[6].state, ms::separator);
    EXPECT_EQ(t.menus[4].entries[3].state, ms::separator);
    EXPECT_EQ(t.menus[0].entries[2].text, "KEGLHELP.HLP") << "the help file the build makes";
    EXPECT_EQ(t.menus[0].entries[3].text, ".HLP");
}

TEST(MenuData, HotLettersShowAndTopicsAreTheirOwn) {
    const tui::MenuTables t = installedMenu().tables;
    // One set for all menus, so a topic used again in a different menu is found too.
    std::set<int> topics;
    for (int m = 1; m <= t.barMenus; ++m) {
        // Starts at 0 because the titles on the bar need a hot letter and a help topic as well.
        for (int e = 0; e <= t.menus[m].lastItem; ++e) {
            const tui::MenuEntry& en = t.menus[m].entries[e];
            if (en.state == ms::separator) continue;
            // A hot letter is shown only where it stands in the text in
            // the same case.
            EXPECT_NE(en.text.find(static_cast<char>(en.hotKey)), std::string::npos)
                << "menu " << m << " entry " << e << ": " << en.text;
            EXPECT_GT(en.helpTopic, 72) << "clear of the topics the forms use: " << en.text;
            EXPECT_TRUE(topics.insert(en.helpTopic).second) << "topic " << en.helpTopic << " twice";
        }
    }
}

TEST(MenuData, EntriesThatNeedALeagueStartDisabled) {
    const tui::MenuTables t = installedMenu().tables;
    const struct { int menu, entry; bool needsLeague; } cases[] = {
        {1, 1, false}, {1, 2, true}, {1, 3, false}, {1, 4, false}, {1, 7, false}, {2, 1, true}, {2, 2, true},
        {2, 3, false}, {2, 5, true}, {2, 6, true}, {3, 1, true}, {3, 5, true}, {3, 9, true}, {3, 10, true},
        {4, 1, true}, {4, 2, true}, {4, 4, true}, {4, 5, true},
        {5, 1, false}, {5, 9, false}, {6, 1, true},
    };
    // Checked in both directions: a command that needs a league must start greyed out, and one
    // that does not must be open to choice from the start.
    for (const auto& c : cases)
        EXPECT_EQ(t.menus[c.menu].entries[c.entry].state, c.needsLeague ? ms::disabled : ms::normal)
            << "menu " << c.menu << " entry " << c.entry;
}
