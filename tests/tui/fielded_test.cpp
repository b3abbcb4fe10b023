/*
 * Tests the one-line text editor on two levels. The step function is driven key by key without a
 * screen, which settles what each key does to the text, the cursor and the keep-text state. The
 * full editors, plain and scrolling, then run on a headless console: a test queues its keys with
 * script, calls the editor, and afterwards looks at the screens recorded at each wait for a key.
 * These tests also check that the window is closed, and that the last key, the cursor and the
 * cells under the window are left as they should be.
 */
#include "tui/fielded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "tui/helpfile.h"
#include "tui/screen.h"
#include "tui/windows.h"
#include "text/text.h"

using namespace kegl::tui;
using kegl::text::padded;
using kegl::platform::CursorShape;
using kegl::platform::HeadlessConsole;
using kegl::platform::Key;
namespace k = kegl::platform::key;
using kegl::testing::walk;

namespace {

using namespace kegl::testing::keys;

struct FieldTest : kegl::testing::HeadlessTest {
    // Index 0 is the screen before the first key is read, and index i the one after i keys have
    // been handled. Taking a size_t lets loops over the recorded screens use their counter
    // directly.
    const kegl::platform::ScreenImage& wait(std::size_t i) const { return screenAt(static_cast<int>(i)); }
};

}  // namespace

TEST(FieldSteps, KeysOfTheEditor) {
    struct Case {
        const char* what;
        std::string text, title;
        // With 0 the whole line is offered and a first typed letter replaces it; with 1 typing
        // goes on after the text.
        int keep;
        // The Insert state before the first key.
        bool insert;
        std::vector<Key> keys;
        std::string result;
        // lastKey is 0 for Enter, 27 for Esc, and the scan code for an extended key that ends the
        // editor. keepAfter is the keep-text state once the keys are done; it stays 0 where
        // nothing but a Backspace at the first place came before Enter.
        int lastKey, keepAfter;
    };
    const std::string ten(10, ' ');
    // The less obvious rows, traced. In "ABCDE " the cursor starts on place 6, two Lefts take it
    // to D on place 4, and Backspace removes the C before it. "ABCD" typed into three places fills
    // them with ABC, and the cursor then has nowhere further to go, so D replaces C. Backspace on
    // the first place blanks a line of one character but leaves one of two characters alone.
    const Case cases[] = {
        {"a first letter replaces the line", "Smith     ", "", 0, false, {"J", Enter}, "J         ", 0, 1},
        {"keepText 1 adds after the text", "Smith     ", "", 1, false, {"J", Enter}, "SmithJ    ", 0, 1},
        {"Right first keeps the old text", "Smith     ", "", 0, false, {Right, "J", Enter}, "SJith     ", 0, 1},
        {"insert shifts right, drops the last", "ABCDEFGHIJ", "", 1, true, {Home, "X", Enter}, "XABCDEFGHI", 0, 1},
        {"overwrite replaces", "ABCDEFGHIJ", "", 1, false, {Home, "X", Enter}, "XBCDEFGHIJ", 0, 1},
        {"Ins switches to insert", "ABC ", "", 1, false, {Home, Ins, "X", Enter}, "XABC", 0, 1},
        {"Backspace on one character blanks it", "A  ", "", 0, false, {Bksp, Enter}, "   ", 0, 0},
        {"Backspace at 1 with two characters", "AB ", "", 0, false, {Bksp, Enter}, "AB ", 0, 0},
        {"Backspace removes left of the cursor", "ABCDE ", "", 1, false, {Left, Left, Bksp, Enter}, "ABDE  ", 0, 1},
        {"Del removes under the cursor", "ABCDE ", "", 1, false, {Home, Del, Enter}, "BCDE  ", 0, 1},
        {"End goes after the last character", "AB    ", "", 1, false, {Home, End, "C", Enter}, "ABC   ", 0, 1},
        {"Left stops at 1", "AB", "", 1, false, {Home, Left, "X", Enter}, "XB", 0, 1},
        {"Right stops at n", "AB", "", 1, false, {Home, Right, Right, Right, "X", Enter}, "AX", 0, 1},
        {"typing on position n overwrites it", "   ", "", 0, false, {"ABCD", Enter}, "ABD", 0, 1},
        {"control characters are typed", "   ", "", 0, false, {"\t", Enter}, "\t  ", 0, 1},
        {"Ctrl-Y blanks the line", "Smith", "", 1, false, {CtrlY, "Jo", Enter}, "Jo   ", 0, 1},
        {"Ctrl-U brings the entry text back", "Smith", "", 1, false, {CtrlY, CtrlU, Enter}, "Smith", 0, 1},
        {"Ctrl-U with keepText 0 restarts at 1", "Smith", "", 0, false, {CtrlU, "J", Enter}, "J    ", 0, 1},
        {"Esc returns the padded entry text", "Smith", ten, 1, false, {"xx", Esc}, "Smith     ", 27, 1},
        {"Up ends with the edits kept", "Smith ", "", 1, false, {"y", Up}, "Smithy", 72, 1},
        {"Down ends with scan code 80", "Smith", "", 0, false, {Down}, "Smith", 80, 1},
        {"PgDn ends", "Smith", "", 0, false, {PgDn}, "Smith", 81, 1},
        {"F2 ends", "Smith", "", 0, false, {F2}, "Smith", 60, 1},
        {"F10 ends", "Smith", "", 0, false, {F10}, "Smith", 68, 1},
        {"a longer title widens the field", "Ab", "Team name", 1, false, {"c", Enter}, "Abc      ", 0, 1},
        {"NULs become blanks", std::string("A\0B\0", 4), "", 1, false, {Enter}, "A B ", 0, 1},
    };
    for (const Case& c : cases) {
        // The field is as long as the longer of title and text: "Ab" under "Team name" gets 9
        // places.
        const int n = static_cast<int>(std::max(c.title.size(), c.text.size()));
        std::string text = c.text;
        // Only the missing places are filled here. NULs already in the text stay in it, so turning
        // them into blanks is left to the functions under test.
        text.resize(static_cast<std::size_t>(n), ' ');
        // The keyboard flips its Insert state as Ins is read.
        bool insert = c.insert;
        const auto w = walk(startField(text, n, n, c.keep), c.keys, [&](FieldState s, const Key& key) {
            const auto next = stepField(s, key, insert);
            // The state is flipped after the step, so the step for Ins still gets the old value
            // and the next key the new one. With Home, Ins, X the X is the first key to be
            // inserted, which makes "ABC " into "XABC".
            if (key == Ins) insert = !insert;
            return next;
        });
        EXPECT_EQ(w.last.effect, Effect::Done) << c.what;
        EXPECT_EQ(w.last.status, c.lastKey) << c.what;
        // After Esc the padded entry text is what counts, not the edited line in the state. That
        // the editor itself hands back the entry text is checked with editField further down.
        EXPECT_EQ(c.lastKey == 27 ? text : fieldText(w.state), c.result) << c.what;
        EXPECT_EQ(w.state.keepText, c.keepAfter) << c.what;
    }
}

// Help is an outcome of its own, not an end of the editor: the caller shows the topic and goes on
// with the returned state.
TEST(FieldSteps, F1AsksForHelpAndTheLineIsKeptAfterIt) {
    const auto next = stepField(startField("Smith", 5, 5, 0), F1, false);
    EXPECT_EQ(next.outcome, Outcome::help());
    // Like any extended key it keeps the text: a letter now overwrites.
    EXPECT_EQ(next.state.keepText, 1);
    // Without F1 before it the J would have replaced the whole line and left "J    ".
    EXPECT_EQ(fieldText(stepField(next.state, "J", false).state), "Jmith");
}

TEST_F(FieldTest, TheEditorEndsWithItsTextTheKeyAndItsWindowClosed) {
    const struct {
        std::vector<Key> keys;
        std::string text;
        int lastKey;
    } cases[] = {{{"J", Enter}, "J    ", 0}, {{"xx", Esc}, "Smith", 27}, {{"y", Up}, "y    ", 72}};
    // Each case has to leave the toolkit ready for the next one, as they share one console.
    for (const auto& c : cases) {
        script(c.keys);
        std::string text = "Smith";
        // No keep-text setting is given, so the line is offered whole: y typed over "Smith" leaves
        // "y    ", not "Smithy". The empty title leaves the length to the text.
        text = editField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 0, .shadow = 0,
                       .explode = 0}, text).text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(tk.lastKey, c.lastKey);
        EXPECT_EQ(tk.windows.count, 0);
        // Keys left over would mean that the editor ended before the key meant to end it.
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(FieldTest, FieldIsShownInItsColourAndTheScreenComesBack) {
    // Filling the row with a letter in another colour makes visible both a field that draws past
    // its ends and a background that is not put back.
    for (int c = 1; c <= 80; ++c) tk.screen.at(5, c) = {'x', 0x07};
    const auto before = tk.screen.cells;
    script({"J", Enter});
    std::string text = "Smith";
    text = editField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 0, .shadow = 0,
                   .explode = 0}, text).text;

    // Columns 8 to 16: two of the background, the field on 10 to 14, and two more of the
    // background.
    EXPECT_EQ(rowText(wait(0), 5, 8, 9), "xxSmithxx");
    EXPECT_EQ(rowText(wait(1), 5, 8, 9), "xxJ    xx");
    for (int c = 10; c < 15; ++c) EXPECT_EQ(wait(1).at(5, c).attr, 0x1F) << c;
    // The column just left of the field keeps the background's colour.
    EXPECT_EQ(wait(1).at(5, 9).attr, 0x07);
    EXPECT_EQ(tk.screen.cells, before);
}

TEST_F(FieldTest, CursorFollowsTheInsertStateAndIsPutBack) {
    // A position away from the field, so that the check at the end can tell a restored cursor from
    // one left in the field.
    setCursor(tk, 3, 4);
    script({"A", Ins, "B", Ins, Enter});
    std::string text(6, ' ');
    text = editField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 0, .shadow = 0,
                   .explode = 0}, text).text;
    EXPECT_EQ(text, "AB    ");

    // One entry for each wait, thus the state before the key of the same index. A moves the cursor
    // from 10 to 11, Ins makes it thin in place, B moves it to 12, and the second Ins makes it a
    // block again.
    const struct {
        int col;
        CursorShape shape;
    } expected[] = {
        {10, CursorShape::Block}, {11, CursorShape::Block}, {11, CursorShape::Thin},
        {12, CursorShape::Thin},  {12, CursorShape::Block},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the recorded screens
    // by the expected ones.
    ASSERT_EQ(console.screensAtKeyWaits().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& cur = wait(i).cursor;
        EXPECT_EQ(cur.row, 5) << i;
        EXPECT_EQ(cur.col, expected[i].col) << i;
        EXPECT_EQ(cur.shape, expected[i].shape) << i;
        EXPECT_TRUE(cur.visible) << i;
    }
    EXPECT_EQ(tk.screen.cursor.row, 3);
    EXPECT_EQ(tk.screen.cursor.col, 4);
}

// A full field has no free place after its text. Column 14, where the fifth place would be, is
// already outside the field.
TEST_F(FieldTest, EndBeyondAFullFieldStaysOnTheLastPlace) {
    script({End, Home, End, Enter});
    editField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 0, .shadow = 0, .explode = 0},
              "ABCD");
    EXPECT_EQ(wait(0).cursor.col, 10);  // the whole line offered: the cursor on its first place
    EXPECT_EQ(wait(1).cursor.col, 13);  // used length + 1 = 5, shown at n = 4
    EXPECT_EQ(wait(2).cursor.col, 10);
    EXPECT_EQ(wait(3).cursor.col, 13);
}

// With a frame the field starts one row below and one column right of the window's corner, so its
// 10 places are row 6, columns 11 to 20.
TEST_F(FieldTest, FramedFieldWithACentredTitle) {
    const auto before = tk.screen.cells;
    script({End, "X", Enter});
    const std::string text = editField(tk, {.row = 5, .col = 10, .title = "Name", .attr = 0x1E, .frameStyle = 2,
                                            .shadow = 0, .explode = 0},
                                       "Smith     ")
                                 .text;
    EXPECT_EQ(text, "SmithX    ");

    // 3 rows, n + 2 columns; the title centred on the top edge, the field on the middle row.
    const auto& shown = wait(1);
    EXPECT_EQ(drawing({5, 10, 3, 12}, 0),
              "╔═══Name═══╗\n"
              "║Smith     ║\n"
              "╚══════════╝\n");
    EXPECT_EQ(shown.at(6, 11).attr, 0x1E);
    EXPECT_EQ(shown.cursor.row, 6);
    // End goes to the place after the 5 letters, the sixth of the field: 11 + 5 = 16.
    EXPECT_EQ(shown.cursor.col, 16);
    EXPECT_EQ(rowText(wait(2), 6, 11, 10), "SmithX    ");
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.screen.cells, before);
}

// A refused field returns its text unchanged with the last key set to -1, which no key gives, and
// opens no window.
TEST_F(FieldTest, FieldLengthOutside1To80) {
    const std::string tooLong(81, 'a');
    // With no title the length comes from the text alone, here 0 and 81.
    for (const std::string& initial : {std::string(), tooLong}) {
        std::string text = initial;
        text = editField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 2}, text).text;
        EXPECT_EQ(tk.lastKey, -1);
        EXPECT_EQ(text, initial);
        EXPECT_EQ(tk.windows.count, 0);
    }
    // No keys were queued for the refused fields, and none may be waited for.
    EXPECT_EQ(console.screensAtKeyWaits().size(), 0u);
    // 80 is still a field.
    script({Enter});
    std::string text(80, 'b');
    // Without a frame and from column 1 the 80 places fill the row exactly.
    text = editField(tk, {.row = 5, .col = 1, .title = "", .attr = 0x1F, .frameStyle = 0, .shadow = 0,
                   .explode = 0}, text).text;
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(text, std::string(80, 'b'));
}

TEST_F(FieldTest, AScrollingFieldKeepsTheCursorInViewAndTheWholeText) {
    // 100 characters in a field 20 wide, framed at (5, 10): the field is
    // row 6, columns 11..30.
    std::string digits;
    // Each digit is its index modulo 10, so a view shifted by a few places shows different text.
    for (int i = 0; i < 10; ++i) digits += "0123456789";
    script({End, Home, Right, End, Left, Bksp, "xy", Enter});
    std::string text = digits;
    text = editScrollingField(tk, {.row = 5, .col = 10, .title = "Path", .attr = 0x1F, .frameStyle = 2, .shadow = 0,
                            .explode = 0, .shown = 20, .capacity = 120}, text).text;
    EXPECT_EQ(tk.lastKey, 0);
    // Offered whole: the start of it, the cursor on its first place.
    EXPECT_EQ(rowText(wait(0), 6, 11, 20), digits.substr(0, 20));
    EXPECT_EQ(wait(0).cursor.col, 11);
    // The edge is compared in the screen's own bytes. It spans the 20 places and two corners, with
    // the 4 letters of the title centred between 8 line characters on either side.
    EXPECT_EQ(rowText(wait(0), 5, 10, 22), "\xC9" + std::string(8, '\xCD') + "Path" + std::string(8, '\xCD') + "\xBB");
    // After the last character: its last 19 and the free place after them.
    EXPECT_EQ(rowText(wait(1), 6, 11, 20), digits.substr(81) + " ");
    EXPECT_EQ(wait(1).cursor.col, 30);
    // Home shows the start again.
    EXPECT_EQ(rowText(wait(2), 6, 11, 20), digits.substr(0, 20));
    EXPECT_EQ(wait(2).cursor.col, 11);
    // Right moves the cursor alone, as the next place is already in view.
    EXPECT_EQ(wait(3).cursor.col, 12);
    // End, Left: the view follows without a jump back to the start.
    EXPECT_EQ(rowText(wait(4), 6, 11, 20), digits.substr(81) + " ");
    EXPECT_EQ(wait(5).cursor.col, 29);
    // Backspace and typing (overwriting) act on the whole line, not on
    // what is shown: the 99th character goes, x and y replace the 100th.
    std::string expected = digits.substr(0, 98) + "xy";
    // The result comes back padded to the capacity, not to the 20 places shown or the 100
    // characters given.
    expected.resize(120, ' ');
    EXPECT_EQ(text, expected);
    EXPECT_EQ(tk.windows.count, 0);

    // Typed longer than the field: nothing typed is lost.
    const std::string typed = "/home/league/thursday-night-mixed-handicap/season-2026";
    // 54 characters, far more than the 20 shown but within the capacity of 120. The first one
    // replaces "old".
    script({typed, Enter});
    text = "old";
    text = editScrollingField(tk, {.row = 5, .col = 10, .title = "Path", .attr = 0x1F, .frameStyle = 2, .shadow = 0,
                            .explode = 0, .shown = 20, .capacity = 120}, text).text;
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(text.substr(0, typed.size()), typed);
    // Nothing but blanks may follow, so no rest of the earlier text has survived.
    EXPECT_EQ(text.find_first_not_of(' ', typed.size()), std::string::npos);
    // The view has followed the typing: the last 19 characters and the free place for the next.
    EXPECT_EQ(rowText(screenAt(), 6, 11, 20), typed.substr(typed.size() - 19) + " ");

    // A field that cannot be shown is refused as editField refuses one.
    text = "x";
    // 79 places and the two sides of the frame need 81 columns, one more than the screen has.
    text = editScrollingField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 2, .shadow = 0, .explode = 0,
                            .shown = 79, .capacity = 120}, text).text;
    EXPECT_EQ(tk.lastKey, -1);
    // The capacity may not be smaller than the part shown.
    text = editScrollingField(tk, {.row = 5, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 2, .shadow = 0, .explode = 0,
                            .shown = 20, .capacity = 10}, text).text;
    EXPECT_EQ(tk.lastKey, -1);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(FieldTest, F1ShowsTheFieldsHelpTopicAndEditingGoesOn) {
    kegl::testing::TempDir dir;
    HelpTopic topic;
    topic.row = 3;
    topic.col = 3;
    topic.width = 12;
    const std::string page = "Team names  ";
    // The picture is a list of screen cells, character and colour. Its 12 cells make one full row
    // at the topic's width of 12.
    for (char c : page) topic.picture.push_back({static_cast<std::uint8_t>(c), 0x1F});
    const auto bytes = encodeHelpTopic(topic);
    // The file's name is the topic's number with the extension set below, which is how helpTopic 7
    // leads to it.
    dir.write("7.HLP", std::string(bytes.begin(), bytes.end()));
    tk.help.topicFiles = 1;
    tk.help.topicExtension = ".HLP";
    // Esc is read while the help is showing, so it closes only that. B then goes on editing after
    // A, and Enter ends the field with key 0, not 27.
    script({"A", F1, Esc, "B", Enter});
    const Answer answer = editField(
        tk, {.row = 10, .col = 10, .title = "", .attr = 0x1F, .frameStyle = 0, .shadow = 0, .explode = 0, .helpTopic = 7},
        std::string(5, ' '));
    EXPECT_EQ(answer, (Answer{.text = "AB   ", .key = 0}));
    // Screen 2 is the wait for Esc, with the help up and the cursor hidden. Screen 3 is the wait
    // for B, with the help's cells blank again and the cursor back behind the A in column 11.
    EXPECT_EQ(rowText(wait(2), 3, 3, 12), page);
    EXPECT_FALSE(wait(2).cursor.visible);
    EXPECT_EQ(rowText(wait(3), 3, 3, 12), std::string(12, ' '));
    EXPECT_TRUE(wait(3).cursor.visible);
    EXPECT_EQ(wait(3).cursor.col, 11);
}
