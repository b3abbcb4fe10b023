/*
 * Tests the pick list and the grid menu on two levels. The steps tests feed keys to stepPickList
 * and stepGridMenu, through walk or directly, and compare the returned state and outcome without a
 * console. The fixture tests script the keys first, let popList or gridMenu run to its end, and
 * then read the result, tk and the screens recorded at the key waits. A script has to end in a key
 * that closes the menu, and recorded screen n, counted from 0, is the picture after n keys. Cursor
 * positions are entry or grid line numbers from 1, not screen rows.
 */
#include "tui/poplist.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/headless_console.h"
#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "tui/gridmenu.h"
#include "tui/helpfile.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::HeadlessConsole;
using kegl::platform::Key;
using kegl::platform::Sound;
using kegl::testing::walk;
namespace k = kegl::platform::key;

namespace {

using namespace kegl::testing::keys;

// The reading helpers assume the window that pick opens: its frame is on row 3, so the entries are
// on rows 4 to 13, and the highlight bar begins in column 11, one to the left of the text.
struct PickTest : kegl::testing::HeadlessTest {
    PickTest() { tk.pickColours.pickExplode = 0; }

    // Entries named by their number: "E01", "E02", ...
    std::vector<std::string> entries;
    // The leading zero keeps the first 99 names three characters wide. shown and topLine read
    // exactly three characters, so an entry E100 would come back as 10.
    void fill(int count) {
        entries.clear();
        for (int i = 1; i <= count; ++i) entries.push_back((i < 10 ? "E0" : "E") + std::to_string(i));
    }
    // popList takes its window off the screen before it returns, so what the user saw last has to
    // come from the recorded screens and not from tk.screen.
    const kegl::platform::ScreenImage& lastWait() const { return screenAt(); }

    // The pick list of these tests: window at (3, 10), 10 visible lines,
    // entries written from column 12.
    int pick(int count, int choice, const std::vector<Key>& keys) {
        // Replaces whatever a test has put in entries, so a test with texts of its own has to call
        // popList itself.
        fill(count);
        script(keys);
        return popList(tk, {.row = 3, .col = 10, .height = 12, .width = 10, .title = "Pick", .choice = choice}, entries,
                       tk.pickColours)
            .entry;
    }
    // The entry numbers on the visible lines of a pick-list screen.
    static std::vector<int> shown(const kegl::platform::ScreenImage& s) {
        // Gives ten numbers whatever the length of the list. A row that does not start with E
        // gives 0, and E07 gives 7 because stoi reads past the leading zero.
        std::vector<int> out;
        for (int r = 4; r <= 13; ++r) {
            const std::string t = rowText(s, r, 12, 3);
            out.push_back(t[0] == 'E' ? std::stoi(t.substr(1)) : 0);
        }
        return out;
    }
    static int firstShown(const kegl::platform::ScreenImage& s) { return shown(s)[0]; }
    // The line (1..10) drawn in the highlight colour, 0 for none.
    int highlightedLine(const kegl::platform::ScreenImage& s) const {
        // Turns to -1 as soon as a second line has the colour, so a bar left behind by a move
        // fails the comparison instead of passing as the first line found.
        int found = 0;
        for (int w = 1; w <= 10; ++w)
            if (s.at(3 + w, 11).attr == tk.pickColours.pickSelectAttr) found = found == 0 ? w : -1;
        return found;
    }
};

}  // namespace

// The expected tops follow pages of ten, with the last page pulled back so that it stays full.
// Choice 22 of 25 lies on the page from 21, but top becomes 25 - 10 + 1 = 16. Choice 0 puts the
// highlight on entry 1.
TEST(PickListSteps, WhereTheHighlightStarts) {
    const struct {
        int count, choice, top, line;
    } cases[] = {
        {20, 0, 1, 1}, {20, 15, 11, 15}, {20, 20, 11, 20}, {25, 15, 11, 15},
        {25, 3, 1, 3}, {25, 22, 16, 22}, {25, 10, 1, 10},  {10, 4, 1, 4},
    };
    for (const auto& c : cases) {
        const ListCursor at = startPickList(c.count, 10, c.choice).cursor;
        EXPECT_EQ((std::pair{at.top, at.line}), (std::pair{c.top, c.line}))
            << c.count << " entries, choice " << c.choice;
    }
}

TEST(PickListSteps, KeysMoveTheHighlightAndThePage) {
    // line is the number of the highlighted entry in the whole list and top that of the first
    // entry shown, so the screen line is line - top + 1. tones counts the keys that were refused
    // with a sound.
    struct Case {
        const char* what;
        int count, choice;
        std::vector<Key> keys;
        int line, top, tones;
    };
    // A text stands for as many keystrokes as it has characters: Right and then two characters are
    // three moves, from 1 to 4. Paging moves top by ten within 1 to count - 9 and keeps the
    // highlight on its screen line: PgUp twice from entry 25 takes top from 16 to 6 to 1 and line
    // from 25 to 15 to 10.
    const Case cases[] = {
        {"Down on the last line with the last entry shown", 20, 20, {Down}, 20, 11, 1},
        {"Up on line 1 with entry 1 shown", 20, 0, {Up}, 1, 1, 1},
        {"Down on the last line scrolls", 20, 10, {Down}, 11, 2, 0},
        {"Up on line 1 scrolls", 20, 11, {Up}, 10, 10, 0},
        {"Right, + and Space move down", 20, 0, {Right, "+ "}, 4, 1, 0},
        {"Left and - move up", 20, 5, {Left, "-"}, 3, 1, 0},
        {"PgDn from the first page", 25, 0, {PgDn}, 11, 11, 0},
        {"a second PgDn shows the last page", 25, 0, {PgDn, PgDn}, 16, 16, 0},
        {"PgDn keeps the highlighted line", 25, 3, {PgDn}, 13, 11, 0},
        {"PgUp", 25, 25, {PgUp}, 15, 6, 0},
        {"PgUp stops at the top", 25, 25, {PgUp, PgUp}, 10, 1, 0},
        {"Home", 25, 25, {Home}, 1, 1, 0},
        {"End", 25, 0, {End}, 25, 16, 0},
        {"typed H and P act as Up and Down", 20, 0, {"PPH"}, 2, 1, 0},
        {"typed Q acts as PgDn", 25, 0, {"Q"}, 11, 11, 0},
        {"typed O acts as End", 25, 0, {"O"}, 25, 16, 0},
        {"typed G acts as Home", 25, 25, {"G"}, 1, 1, 0},
        {"other keys are ignored", 20, 0, {"ax", k::ext(k::F5)}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // walk passes the state on from key to key and adds up the tones, so one row can check
        // where a whole sequence ends.
        const auto w = walk(startPickList(c.count, 10, c.choice), c.keys, stepPickList);
        EXPECT_EQ((std::tuple{w.state.cursor.line, w.state.cursor.top, w.tones}), (std::tuple{c.line, c.top, c.tones}))
            << c.what;
        // Enter chooses the entry under the highlight.
        const auto chosen = stepPickList(w.state, Enter);
        // The choice is an entry number, not a screen line: with top 11 and the highlight on the
        // third line, Enter must give 13 and not 3.
        EXPECT_EQ(chosen.state.choice, c.line) << c.what;
        EXPECT_EQ(chosen.outcome, Outcome::done(0)) << c.what;
    }
}

TEST(PickListSteps, OutcomesOfTheKeysThatEndOrAskForHelp) {
    // One const state serves all the cases, as stepPickList returns the next state and leaves its
    // argument alone.
    const PickListState at = startPickList(20, 10, 7);
    // Esc and Enter both end the list, so choice has to stay 0 until Enter sets it. Down within
    // the page is moved, while PgDn, which changes the lines shown, is redraw.
    const struct {
        Key key;
        Outcome outcome;
        int choice;
    } cases[] = {
        {Enter, Outcome::done(0), 7},
        {Esc, Outcome::doneQuietly(), 0},  // lastKey is left as it was
        {F1, Outcome::help(), 0},
        {Down, Outcome::moved(), 0},
        {PgDn, Outcome::redraw(), 0},
        {"x", Outcome::stay(), 0},
    };
    for (const auto& c : cases) {
        const auto next = stepPickList(at, c.key);
        EXPECT_EQ(next.outcome, c.outcome) << c.key;
        EXPECT_EQ(next.state.choice, c.choice) << c.key;
    }
}

TEST_F(PickTest, PopListEndsWithTheChoiceTheStatusAndTheToneAndClosesItsWindow) {
    // Drops the sounds made so far, so that beeps counts those of this run alone.
    console.clearSounds();
    // A value popList would not write by itself: the 0 found afterwards must then come from Enter.
    tk.lastKey = 99;
    EXPECT_EQ(pick(20, 20, {Down, Up, Enter}), 19);
    EXPECT_EQ(firstShown(lastWait()), 11);
    EXPECT_EQ(highlightedLine(lastWait()), 9);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(PickTest, PopListEscReturnsNothingAndLeavesLastKey) {
    tk.lastKey = 42;
    // Down has already moved the highlight to 8, so the 0 shows that Esc drops the highlighted
    // entry and does not return it.
    EXPECT_EQ(pick(20, 7, {Down, Esc}), 0);
    EXPECT_EQ(tk.lastKey, 42);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(PickTest, PopListScreen) {
    // The dots show which cells the window and its shadow leave alone. The copy taken next lets
    // the last check compare the whole screen after closing.
    for (auto& c : tk.screen.cells) c = {'.', 0x07};
    const auto before = tk.screen.cells;
    pick(12, 0, {Down, Enter});
    // Width + 4 columns; the title centred on the top edge; a shadow below
    // and to the left.
    EXPECT_EQ(drawing({3, 9, 13, 15}, 0),
              ".╔════Pick════╗\n"
              " ║ E01        ║\n"
              " ║ E02        ║\n"
              " ║ E03        ║\n"
              " ║ E04        ║\n"
              " ║ E05        ║\n"
              " ║ E06        ║\n"
              " ║ E07        ║\n"
              " ║ E08        ║\n"
              " ║ E09        ║\n"
              " ║ E10        ║\n"
              " ╚════════════╝\n"
              "              .\n");
    // Screen 0 was recorded before Down and screen 1 after it. The loop covers the twelve columns
    // inside the frame, because the bar is as wide as that and must leave the old line completely.
    const auto& first = console.screensAtKeyWaits()[0];
    const auto& second = console.screensAtKeyWaits()[1];
    for (int c = 11; c <= 22; ++c) {
        EXPECT_EQ(first.at(4, c).attr, tk.pickColours.pickSelectAttr) << c;
        EXPECT_EQ(first.at(5, c).attr, tk.pickColours.pickAttr) << c;
        EXPECT_EQ(second.at(4, c).attr, tk.pickColours.pickAttr) << c;
        EXPECT_EQ(second.at(5, c).attr, tk.pickColours.pickSelectAttr) << c;
    }
    EXPECT_EQ(tk.screen.cells, before);
}

TEST_F(PickTest, PopListPointerWithoutFrameAndCentredEntries) {
    // Without a frame the highlighted line is marked by character 0x10 in column 11, in a colour
    // of its own, instead of by a bar.
    tk.pickColours.pickFrame = 0;
    fill(5);
    // Ten characters start at 10 + (14 - 10) / 2 = 12, right after the pointer. The three of E01
    // leave an odd remainder, which tests the rounding.
    entries[1] = "Long entry";
    script({Down, Enter});
    const int choice =
        popList(tk, {.row = 3, .col = 10, .height = 7, .width = 10, .centred = true}, entries, tk.pickColours).entry;
    const auto& s = console.screensAtKeyWaits()[1];
    // Centred in a window of 14 columns from column 10.
    EXPECT_EQ(rowText(s, 5, 10, 14), " \x10Long entry  ");
    EXPECT_EQ(rowText(s, 4, 10, 14), "      E01     ");  // 15.5 goes to 16
    EXPECT_EQ(s.at(5, 11).attr, tk.pickColours.pickPointerAttr);
    // When the pointer moves down, the cell it leaves must get the plain colour back as well.
    EXPECT_EQ(s.at(4, 11).attr, tk.pickColours.pickAttr);
    EXPECT_EQ(console.screensAtKeyWaits()[0].at(4, 11).ch, 0x10);
    EXPECT_EQ(choice, 2);
}

TEST_F(PickTest, PopListTheEntriesGivenAndHowItWasLeft) {
    const std::vector<std::string> list = {"a", "b", "c"};
    // Height 5 leaves three lines inside the frame, so the whole list fits and End lands on entry
    // 3.
    script({End, Enter});
    EXPECT_EQ(popList(tk, {.row = 3, .col = 10, .height = 5, .width = 6, .title = "Three"}, list, tk.pickColours),
              (Pick{.entry = 3, .key = 0}));
    EXPECT_NE(rowText(screenAt(), 3, 10, 10).find("Three"), std::string::npos);
    // The Pick returned carries key 27 for Esc although tk.lastKey is left as it was, so a caller
    // can learn from it how the list was left.
    script({Down, Esc});
    EXPECT_EQ(popList(tk, {.row = 3, .col = 10, .height = 5, .width = 6}, list, tk.pickColours),
              (Pick{.entry = 0, .key = 27}));
}

TEST_F(PickTest, PopListF1ShowsHelp) {
    kegl::testing::TempDir dir;
    HelpTopic topic;
    topic.row = 20;
    topic.col = 40;
    topic.width = 8;
    // One cell for each character: eight cells at width 8 make a picture of a single row.
    for (char c : std::string("Pick one")) topic.picture.push_back({static_cast<std::uint8_t>(c), 0x1F});
    const auto bytes = encodeHelpTopic(topic);
    // The file name is the topic number followed by topicExtension, so it has to agree with
    // helpTopic in the call below.
    dir.write("12.HLP", std::string(bytes.begin(), bytes.end()));
    tk.help.topicFiles = 1;
    tk.help.topicExtension = ".HLP";
    fill(20);
    // The help takes the Esc. Had it reached the list, the result would be 0; instead the list
    // goes on from entry 3, and Down and Enter give 4.
    script({F1, Esc, Down, Enter});
    EXPECT_EQ(popList(tk, {.row = 3, .col = 10, .height = 12, .width = 10, .choice = 3, .helpTopic = 12}, entries,
                      tk.pickColours)
                  .entry,
              4);
    // Screen 1 belongs to the key wait inside the help, after F1 and before Esc.
    EXPECT_EQ(rowText(console.screensAtKeyWaits()[1], 20, 40, 8), "Pick one");
    EXPECT_EQ(tk.windows.count, 0);
}

namespace {

// The grid of these tests: window at (3, 10), columns of width 6, entries
// written from column 12 + 6 x (grid column - 1).
struct GridTest : PickTest {
    int lastKeyAfter = 0;
    int grid(int count, int columns, int visible, const std::vector<Key>& keys) {
        fill(count);
        script(keys);
        // The height is the visible grid lines plus the two lines of the frame. The entry comes
        // back after Esc too, so it does not tell how the menu was left.
        const Pick pick = gridMenu(tk, {.row = 3, .col = 10, .height = visible + 2, .columns = columns, .colWidth = 6,
                                        .title = "Pick"},
                                   entries, tk.pickColours);
        lastKeyAfter = pick.key;
        return pick.entry;
    }
    // The grid line shown on screen line 1.
    static int topLine(const kegl::platform::ScreenImage& s, int columns) {
        // Turns the first entry on row 4 into its grid line: with 3 columns, E04 gives (4 - 1) / 3
        // + 1 = 2. columns must be the value that was given to grid.
        const std::string t = rowText(s, 4, 12, 3);
        return t[0] == 'E' ? (std::stoi(t.substr(1)) - 1) / columns + 1 : 0;
    }
};

}  // namespace

TEST(GridMenuSteps, KeysMoveTheHighlightOverTheGrid) {
    // entry counts across the grid lines, as (line - 1) x columns + column, while top is a grid
    // line and not an entry as in the pick list.
    struct Case {
        const char* what;
        int count, columns, visible;
        std::vector<Key> keys;
        int entry, top;
    };
    const Case cases[] = {
        {"Right from the last column goes to the next line", 10, 4, 3, {Right, Right, Right, Right}, 5, 1},
        {"Down from 7 does nothing without an entry 11", 10, 4, 3, {Right, Right, Down, Down}, 7, 1},
        {"Down onto the short last line", 10, 4, 3, {Right, Down, Down}, 10, 1},
        {"End goes to the first entry of the last line", 10, 4, 3, {End}, 9, 1},
        {"End with a full last line", 12, 4, 3, {End}, 9, 1},
        {"Right stops on the last entry", 10, 4, 3, {End, Right, Right, Right}, 10, 1},
        {"Left from column 1 goes to the line above", 10, 4, 3, {Down, Left}, 4, 1},
        {"Left on entry 1 stays", 10, 4, 3, {Left}, 1, 1},
        {"Up on line 1 stays", 10, 4, 3, {Right, Up}, 2, 1},
        {"Up", 10, 4, 3, {Down, Right, Up}, 2, 1},
        {"Home", 10, 4, 3, {End, Home}, 1, 1},
        {"Down past the last visible line scrolls", 30, 3, 3, {Down, Down, Down}, 10, 2},
        {"Right past the last visible line scrolls", 30, 3, 3, {Down, Down, Right, Right, Right}, 10, 2},
        {"Up above the first visible line scrolls", 30, 3, 3, {Down, Down, Down, Up, Up, Up}, 1, 1},
        {"Left above the first visible line scrolls", 30, 3, 3, {Down, Down, Down, Up, Up, Left}, 3, 1},
        {"End with more lines than the window", 30, 3, 3, {End}, 28, 8},
        {"PgDn keeps the screen line", 30, 3, 3, {Down, PgDn}, 13, 4},
        {"PgDn past the last line", 30, 3, 3, {Down, PgDn, PgDn, PgDn}, 28, 8},
        {"PgDn onto an empty place moves up a line", 29, 3, 3, {Down, Right, Right, PgDn, PgDn, PgDn}, 27, 8},
        {"PgUp", 30, 3, 3, {End, PgUp}, 19, 5},
        {"a second PgUp", 30, 3, 3, {End, PgUp, PgUp}, 10, 2},
        {"PgUp from the top lines", 30, 3, 3, {Down, Down, PgUp}, 1, 1},
        {"typed P, M, H and K act as arrows", 10, 4, 3, {"PMMHK"}, 2, 1},
        {"typed O and G act as End and Home", 10, 4, 3, {"O"}, 9, 1},
        {"other keys are ignored", 10, 4, 3, {"ax", k::ext(k::F5)}, 1, 1},
    };
    for (const Case& c : cases) {
        const auto w = walk(startGridMenu(c.count, c.columns, c.visible), c.keys, stepGridMenu);
        EXPECT_EQ((std::pair{w.state.entry(), w.state.top}), (std::pair{c.entry, c.top})) << c.what;
        // The grid stays silent at its edges, where the pick list sounds a tone.
        EXPECT_EQ(w.tones, 0) << c.what;
    }
    const ListCursor at = startGridMenu(10, 4, 3);
    EXPECT_EQ(stepGridMenu(at, Enter).outcome, Outcome::done(0));
    // Unlike the pick list's quiet end, this outcome goes with Esc being stored in tk.lastKey.
    EXPECT_EQ(stepGridMenu(at, Esc).outcome, Outcome::escape());
    EXPECT_EQ(stepGridMenu(at, F1).outcome, Outcome::help());
    EXPECT_EQ(stepGridMenu(at, PgDn).outcome, Outcome::redraw());
}

TEST_F(GridTest, EnterEndsOnTheEntryUnderTheHighlightAndClosesTheWindow) {
    tk.lastKey = 99;
    EXPECT_EQ(grid(30, 3, 3, {Down, Down, Down, Right, Enter}), 11);
    EXPECT_EQ(topLine(lastWait(), 3), 2);
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(GridTest, EscKeepsTheHighlightedEntry) {
    // The highlight goes from 1 to 2 to 6, and Esc still returns 6. To tell this from Enter a
    // caller has to look at the key.
    EXPECT_EQ(grid(10, 4, 3, {Right, Down, Esc}), 6);
    EXPECT_EQ(tk.lastKey, 27);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(GridTest, Screen) {
    for (auto& c : tk.screen.cells) c = {'.', 0x07};
    const auto before = tk.screen.cells;
    grid(10, 4, 3, {Right, Down, Enter});
    const auto& s = console.screensAtKeyWaits();
    // columns x colWidth + 4 = 28 columns.
    EXPECT_EQ(drawing({3, 10, 5, 28}, 0),
              "╔═══════════Pick═══════════╗\n"
              "║ E01   E02   E03   E04    ║\n"
              "║ E05   E06   E07   E08    ║\n"
              "║ E09   E10                ║\n"
              "╚══════════════════════════╝\n");
    // The highlight is on the entry's text only.
    EXPECT_EQ(s[0].at(4, 12).attr, tk.pickColours.pickSelectAttr);
    // E01 fills columns 12 to 14, so this is the first cell after the text, which stays plain.
    EXPECT_EQ(s[0].at(4, 15).attr, tk.pickColours.pickAttr);
    EXPECT_EQ(s[1].at(4, 12).attr, tk.pickColours.pickAttr);
    EXPECT_EQ(s[1].at(4, 18).attr, tk.pickColours.pickSelectAttr);
    // After Down the highlight is on entry 6, in the same screen column as entry 2 above it.
    EXPECT_EQ(s[2].at(5, 18).attr, tk.pickColours.pickSelectAttr);
    EXPECT_EQ(tk.screen.cells, before);
}

TEST_F(GridTest, ScrolledLinesAreComplete) {
    // The first two Downs stay in the window and the next two scroll it; the four Ups do the same
    // in reverse. The top and bottom rows are read at both ends, so a line scrolled in without all
    // its entries would show.
    grid(30, 3, 3, {Down, Down, Down, Down, Up, Up, Up, Up, Enter});
    const auto& s = console.screensAtKeyWaits();
    // After scrolling up twice: lines 3..5 shown.
    EXPECT_EQ(rowText(s[4], 4, 12, 15), "E07   E08   E09");
    EXPECT_EQ(rowText(s[4], 6, 12, 15), "E13   E14   E15");
    // And back down to the top.
    EXPECT_EQ(rowText(s[8], 4, 12, 15), "E01   E02   E03");
    EXPECT_EQ(rowText(s[8], 6, 12, 15), "E07   E08   E09");
}
