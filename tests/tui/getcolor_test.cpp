/*
 * Tests the colour dialog and the settings run that chains six of them over mock-ups of the menus.
 * The step tests drive startColourChoice and stepColourChoice without a screen and join the parts
 * into an attribute byte. The other tests queue all their keys before the call, since the dialogs
 * read them one after another, and then examine the result, tk.lastKey and the screens recorded at
 * the key waits. A settings run takes over its colours and writes the menu file only when the
 * dialogs have all been confirmed; Esc in one of them leaves both alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "tui/attr.h"
#include "tui/getcolor.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "tui/windows.h"

using namespace kegl;
using kegl::testing::HeadlessTest;
using kegl::testing::walk;
namespace k = platform::key;

namespace {

const platform::Key F3 = k::ext(k::F3), F4 = k::ext(k::F4), F5 = k::ext(k::F5), F6 = k::ext(k::F6),
                    Enter = k::ch(k::Enter), Esc = k::ch(k::Esc);

class SelectColorsTest : public HeadlessTest {
protected:
    // The keys go into the queue before the dialog opens, and the last must be Enter or Esc, since
    // the others do not end it.
    int choose(int attr, const std::vector<platform::Key>& ks) {
        for (const auto& key : ks) console.pushKey(key);
        return tui::selectColors(tk, {.row = 5, .col = 5, .attr = attr});
    }
};

}  // namespace

// An attribute is taken apart as foreground in bits 0 to 2, bright in bit 3, background in bits 4
// to 6 and blink in bit 7. So 0x1E is foreground 6, bright, on background 1, and one F3 makes it
// 0x1F.
TEST(ColourDialogSteps, KeysChangeTheAttribute) {
    const struct {
        int start;
        std::vector<platform::Key> keys;
        int result;
    } cases[] = {
        {0x1E, {F3, F3, F3, F3, F3, F3, F3, F3}, 0x1E},  // eight steps come round
        {0x1E, {F4, F4, F4, F4, F4, F4, F4, F4}, 0x1E},
        {0x17, {F3}, 0x10},                          // 7 wraps to 0
        {0x07, {F3, F5}, 0x07},                      // dark grey on black is stored as 7
        {0x07, {F3, F5, F6}, 0x88},                  // blinking dark grey is not 8
        {0x30, {F4, F5, F6}, 0xC8},                  // bg 3 -> 4, bright, blink
        {0x8F, {F5, F6}, 0x07},                      // both switched off
        {0x1E, {"x", k::ext(k::F7), F3}, 0x1F},      // other keys are ignored
    };
    for (const auto& c : cases) {
        // Foreground and background each step through 0 to 7 without carrying into the bright or
        // blink bit, so 0x17 becomes 0x10 and not 0x18.
        tui::ColourChoice chosen = walk(tui::startColourChoice(c.start), c.keys, tui::stepColourChoice).state;
        EXPECT_EQ(tui::joinAttr(chosen.fg, chosen.bg, chosen.bright, chosen.blink), c.result) << std::hex << c.start;
    }
    // Tells the four answers apart: Enter finishes, Esc gives up, a key that changes a colour asks
    // for a redraw, and an unknown key leaves things as they are.
    const tui::ColourChoice at = tui::startColourChoice(0x1E);
    EXPECT_EQ(tui::stepColourChoice(at, Enter).outcome, tui::Outcome::done(0));
    EXPECT_EQ(tui::stepColourChoice(at, Esc).outcome, tui::Outcome::escape());
    EXPECT_EQ(tui::stepColourChoice(at, F3).outcome, tui::Outcome::redraw());
    EXPECT_EQ(tui::stepColourChoice(at, "x").outcome, tui::Outcome::stay());
}

TEST_F(SelectColorsTest, EnterReturnsTheAttributeChosen) {
    // Step by step: F4 takes 0x30 to 0x40, F5 adds 0x08 and F6 adds 0x80, which makes 0xC8.
    EXPECT_EQ(choose(0x30, {F4, F5, F6, Enter}), 0xC8);
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(SelectColorsTest, EscReturnsTheStartingAttributeAndRestoresTheScreen) {
    // This text lies inside the 11 rows and 29 columns the dialog covers, so a poor restore would
    // show.
    tui::writeText(tk, 8, 10, 0x4E, "under the dialog");
    const platform::ScreenImage before = tk.screen;
    EXPECT_EQ(choose(0x4E, {F3, F4, F5, Esc}), 0x4E);
    EXPECT_EQ(tk.lastKey, k::Esc);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.screen.cells, before.cells);
}

TEST_F(SelectColorsTest, TheDialogShowsTheChoicesAndASample) {
    choose(0x1E, {F6, Enter});  // yellow on blue, then blink on
    const platform::ScreenImage& first = screenAt(0);
    EXPECT_EQ(drawing({5, 5, 11, 29}, 0),
              "╔═════[ Select Colors ]═════╗\n"
              "║                           ║\n"
              "║  F3 - Foreground :██████  ║\n"
              "║  F4 - Background :        ║\n"
              "║  F5 - Highlight  :ON      ║\n"
              "║  F6 - Blink      :OFF     ║\n"
              "║                           ║\n"
              "║  ┌─────────────────────┐  ║\n"
              "║  │     Sample Text     │  ║\n"
              "║  └─────────────────────┘  ║\n"
              "╚═══════════════════════════╝\n");
    // Column 25 is the first cell after the colon. The swatch shows foreground 6 without the
    // bright bit of 0x1E, as the eight base colours are what F3 steps through.
    EXPECT_EQ(first.at(7, 25).attr, 0x06);   // the foreground on black
    EXPECT_EQ(first.at(8, 25).attr, 0x10);   // black on the background
    EXPECT_EQ(first.at(9, 25).attr, 15);     // ON is bright white
    EXPECT_EQ(first.at(10, 25).attr, 7);     // OFF in the window's colour
    // The sample box below the labels in the attribute being built.
    EXPECT_EQ(row(13, 14, 11, 0), "Sample Text");
    EXPECT_EQ(first.at(13, 14).attr, 0x1E);
    EXPECT_EQ(first.at(12, 8).ch, 0xDA);  // frame style 1
    EXPECT_EQ(first.at(12, 8).attr, 0x1E);
    // After F6 the sample blinks and blink shows ON.
    EXPECT_EQ(screenAt(1).at(13, 14).attr, 0x9E);
    EXPECT_EQ(row(10, 25, 3, 1), "ON ");
}

namespace {

class ColourSettingsTest : public HeadlessTest {
protected:
    kegl::testing::TempDir dir;

    // None of these six colours has bit 0x80 set. The mock-up test depends on that: it recognises
    // the part being edited by its blink bit.
    ColourSettingsTest() {
        tk.menuColours = tui::MenuColours{};
        tk.menuColours.barAttr = 0x30;
        tk.menuColours.barSelectAttr = 0x0F;
        tk.menuColours.barHotAttr = 0x34;
        tk.menuColours.dropAttr = 0x70;
        tk.menuColours.dropSelectAttr = 0x1F;
        tk.menuColours.dropHotAttr = 0x74;
        // Entry 0 of a menu holds its title; the test reads it back to see that saving colours
        // keeps the menus.
        tk.menus.menus[1].entries[0].text = "File";
        tk.menus.lastMenu = 1;
        tk.menus.barMenus = 1;
    }
    // One dialog: the keys, then Enter.
    void dialog(const std::vector<platform::Key>& ks) {
        for (const auto& key : ks) console.pushKey(key);
        console.pushKey(Enter);
    }
};

}  // namespace

TEST_F(ColourSettingsTest, SixConfirmedDialogsStoreTheColoursAndWriteTheMenuFile) {
    const tui::MenuColours old = tk.menuColours;
    dialog({F3});      // bar 0x30 -> 0x31
    dialog({F4});      // bar hot 0x34 -> 0x44
    dialog({F5});      // bar highlight 0x0F -> 0x07
    dialog({F6});      // drop-down 0x70 -> 0xF0
    dialog({F3, F3});  // drop-down hot 0x74 -> 0x76
    dialog({F4});      // drop-down highlight 0x1F -> 0x2F
    tui::colourSettings(tk, "KEGL.MNU");
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(tk.windows.count, 0);
    // Starting from a copy of the old colours makes the comparison cover the other members too,
    // which must not change.
    tui::MenuColours want = old;
    want.barAttr = 0x31;
    want.barHotAttr = 0x44;
    want.barSelectAttr = 0x07;
    want.dropAttr = 0xF0;
    want.dropHotAttr = 0x76;
    want.dropSelectAttr = 0x2F;
    EXPECT_EQ(tk.menuColours, want);

    // The file holds them, with the menus as they were.
    platform::HeadlessConsole other;
    // A second toolkit with its own console has not seen the dialogs, so its colours can only come
    // from the file.
    tui::Toolkit fresh{other};
    tui::readMenuFile(fresh, "KEGL.MNU");
    EXPECT_GE(fresh.lastKey, 0);
    EXPECT_EQ(fresh.menuColours, want);
    EXPECT_EQ(fresh.menus.menus[1].entries[0].text, "File");
}

TEST_F(ColourSettingsTest, EscInAnyDialogChangesNothing) {
    for (int escAt = 1; escAt <= 6; ++escAt) {
        const tui::MenuColours old = tk.menuColours;
        const platform::ScreenImage before = tk.screen;
        // The dialogs before the one given up are confirmed with changed colours, to show that
        // these are held back until the last dialog and dropped on Esc.
        for (int d = 1; d < escAt; ++d) dialog({F3, F4});
        console.pushKey(F5);
        console.pushKey(Esc);
        tui::colourSettings(tk, "KEGL.MNU");
        EXPECT_EQ(tk.lastKey, k::Esc) << escAt;
        EXPECT_EQ(tk.menuColours, old) << escAt;
        EXPECT_EQ(tk.windows.count, 0) << escAt;  // every mock-up closed
        EXPECT_EQ(tk.screen.cells, before.cells) << escAt;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "KEGL.MNU")) << escAt;
    }
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ColourSettingsTest, MockUpsBlinkThePartBeingEdited) {
    // Each dialog gets Enter alone and so waits once: screen 0 belongs to the first dialog, screen
    // 5 to the sixth.
    for (int d = 0; d < 6; ++d) dialog({});
    tui::colourSettings(tk, "KEGL.MNU");
    // Can be read after the run, because confirming without a change leaves the colours as the
    // fixture set them.
    const tui::MenuColours& c = tk.menuColours;
    const auto cell = [&](int wait, int r, int col) { return screenAt(wait).at(r, col); };
    // 1: the whole bar blinks.
    EXPECT_EQ(row(2, 2, 17, 0), " Main Menu Colors");
    // The edited part is drawn in its colour plus the blink bit: 0x30 | 0x80 = 0xB0.
    EXPECT_EQ(cell(0, 2, 3).attr, c.barAttr | 0x80);
    EXPECT_EQ(cell(0, 1, 79).ch, 0xBB);  // frame style 16 is double-lined
    // 2: the first letters of the titles.
    EXPECT_EQ(row(2, 2, 16, 1), " Selector Colors");
    EXPECT_EQ(cell(1, 2, 3).attr, c.barHotAttr | 0x80);
    // The text starts with a blank on column 2, so S is on column 3 and the C of Colors on 12;
    // both are hot letters.
    EXPECT_EQ(cell(1, 2, 12).attr, c.barHotAttr | 0x80);
    EXPECT_EQ(cell(1, 2, 4).attr, c.barAttr);
    // 3: the highlighted title.
    EXPECT_EQ(row(2, 2, 16, 2), " Bar Menu Colors");
    EXPECT_EQ(cell(2, 2, 3).attr, c.barSelectAttr | 0x80);
    EXPECT_EQ(cell(2, 2, 7).attr, c.barHotAttr);
    // 4: the drop-down over the bar.
    EXPECT_EQ(row(2, 5, 17, 3), " Main Menu Colors");
    // The bar now starts three columns further right, and its highlighted title no longer blinks
    // because the drop-down is being edited.
    EXPECT_EQ(cell(3, 2, 6).attr, c.barSelectAttr);
    EXPECT_EQ(cell(3, 2, 16).attr, c.barHotAttr);
    EXPECT_EQ(row(5, 4, 17, 3), "  Sub Menu Colors");
    EXPECT_EQ(cell(3, 5, 6).attr, c.dropAttr | 0x80);
    // 5: the hot letters of the drop-down.
    EXPECT_EQ(row(6, 6, 15, 4), "Sub Main Colors");
    EXPECT_EQ(cell(4, 6, 6).attr, c.dropHotAttr | 0x80);
    EXPECT_EQ(cell(4, 6, 7).attr, c.dropAttr);
    // 6: the highlighted entry.
    EXPECT_EQ(cell(5, 4, 6).attr, c.dropSelectAttr | 0x80);
    EXPECT_EQ(cell(5, 5, 6).attr, c.dropHotAttr);
    EXPECT_EQ(cell(5, 5, 7).attr, c.dropAttr);
}

TEST_F(ColourSettingsTest, AMenuFileThatCannotBeWrittenLeavesTheNegativeCode) {
    for (int d = 0; d < 6; ++d) dialog({F3});
    // The directory does not exist, so the write fails after the sixth dialog. The colours are
    // already in the toolkit by then and stay, while lastKey carries the error.
    tui::colourSettings(tk, "NO_SUCH_DIR/KEGL.MNU");
    EXPECT_LT(tk.lastKey, 0);
    EXPECT_EQ(tk.menuColours.barAttr, 0x31);  // in effect for the rest of the run
}
