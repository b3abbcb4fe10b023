/*
 * Recolours the menu bar and its drop-downs one attribute at a time. A dialog splits an attribute
 * into foreground, background, bright and blink, changes them key by key through drive, and joins
 * them again when it closes. colourSettings runs that dialog six times on a working copy, beside
 * mock-ups that show earlier answers in their new colours. Control passes through tk.lastKey:
 * escaped reads it after each step's dialog, and an Esc ends the walk with nothing stored.
 */
#include "tui/getcolor.h"

#include "tui/attr.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

namespace k = platform::key;

constexpr int kWindowAttr = 7;
constexpr int kOnAttr = 15;

// The part being edited blinks in the mock-ups.
int blinking(int attr) { return (attr | 0x80) & 0xFF; }

// The choices on rows 2..5 beside their labels, and the sample box below.
struct ColourDialog {
    using State = ColourChoice;

    int row, col;

    Stepped<State> step(const State& c, const platform::Key& key) const { return stepColourChoice(c, key); }
    void draw(Toolkit& tk, const State& c) const {
        windowPrint(tk, 2, 20, attrOf(c.fg, 0), std::string(6, '\xDB'));
        windowPrint(tk, 3, 20, attrOf(0, c.bg), std::string(6, ' '));
        // Both words are three characters long, so ON wipes out an OFF drawn before it.
        windowPrint(tk, 4, 20, c.bright ? kOnAttr : kWindowAttr, c.bright ? "ON " : "OFF");
        windowPrint(tk, 5, 20, c.blink ? kOnAttr : kWindowAttr, c.blink ? "ON " : "OFF");
        const int sample = attrOf(c.fg + 8 * c.bright + 16 * c.blink, c.bg);
        // drawBox takes screen positions, windowPrintCentred a row inside the window. With the
        // dialog at row 5 the box covers rows 12 to 14, and window row 8 is screen row 13, its
        // middle line.
        drawBox(tk, {.row = row + 7, .col = col + 3, .height = 3, .width = 23, .attr = sample, .frameStyle = 1,
                     .shadow = 0, .explode = 0});
        windowPrintCentred(tk, 8, sample, "Sample Text");
    }
};

}  // namespace

ColourChoice startColourChoice(int attr) {
    ColourChoice c;
    splitAttrBits(attr, c.fg, c.bg, c.bright, c.blink);
    return c;
}

Stepped<ColourChoice> stepColourChoice(ColourChoice c, const platform::Key& key) {
    // Ordinary characters all go to case 0, so a letter whose code equals a scan code is not taken
    // for a function key.
    switch (k::isExtended(key) ? k::scanCode(key) : 0) {
        case k::F3: c.fg = (c.fg + 1) % 8; break;
        case k::F4: c.bg = (c.bg + 1) % 8; break;
        case k::F5: c.bright = !c.bright; break;
        case k::F6: c.blink = !c.blink; break;
        case 0:
            if (k::charCode(key) == k::Enter) return {c, Outcome::done(0)};
            if (k::charCode(key) == k::Esc) return {c, Outcome::escape()};
            return {c, Outcome::stay()};
        default: return {c, Outcome::stay()};
    }
    return {c, Outcome::redraw()};
}

int selectColors(Toolkit& tk, const ColourDialogOptions& o) {
    openWindow(tk, {.row = o.row, .col = o.col, .height = 11, .width = 29, .attr = kWindowAttr,
                    .frameStyle = o.frameStyle, .shadow = o.shadow, .explode = o.explode});
    windowTitle(tk, 2, "[ Select Colors ]");
    windowWrite(tk, 2, 3, "F3 - Foreground :");
    windowWrite(tk, 3, 3, "F4 - Background :");
    windowWrite(tk, 4, 3, "F5 - Highlight  :");
    windowWrite(tk, 5, 3, "F6 - Blink      :");
    ColourChoice c = drive(tk, ColourDialog{o.row, o.col}, startColourChoice(o.attr));
    // Closed before lastKey is read, so closeWindow has to leave lastKey as drive set it; editAll
    // relies on that too.
    closeWindow(tk);
    // joinAttr replaces 8 by 7 itself.
    return escaped(tk) ? o.attr : joinAttr(c.fg, c.bg, c.bright, c.blink);
}

namespace {

// The working copy. colourSettings fills it by position and all members are int, so another order
// here would swap colours without a compile error.
struct Edited {
    int bar, barHot, barSelect, drop, dropHot, dropSelect;
};

// The bar takes screen rows 1 to 3 with its text on row 2; the writeText calls in editAll count on
// that place.
void openBarMockUp(Toolkit& tk, int attr) { openWindow(tk, {.row = 1, .col = 1, .height = 3, .width = 79, .attr = attr,
                                                            .frameStyle = 16, .shadow = 0}); }
void openDropMockUp(Toolkit& tk, int attr) { openWindow(tk, {.row = 3, .col = 3, .height = 5, .width = 22, .attr = attr,
                                                             .frameStyle = 16}); }

// The dialogs of the first three steps sit over the bar, the last three
// beside the drop-down.
int editBarColour(Toolkit& tk, int attr) { return selectColors(tk, {.row = 5, .col = 5, .attr = attr}); }
int editDropColour(Toolkit& tk, int attr) { return selectColors(tk, {.row = 10, .col = 25, .attr = attr}); }

// The six steps; false after an Esc, with every mock-up closed.
bool editAll(Toolkit& tk, Edited& c) {
    // Only the mock-up gets the blink bit: with c.bar 7 it is drawn in 135, while the dialog
    // starts from 7.
    openBarMockUp(tk, blinking(c.bar));
    windowWrite(tk, 1, 1, " Main Menu Colors");
    c.bar = editBarColour(tk, c.bar);
    closeWindow(tk);
    if (escaped(tk)) return false;

    openBarMockUp(tk, c.bar);
    windowWrite(tk, 1, 1, " Selector Colors");
    // Repaints letters of the text just written. Window column 1 is screen column 2, so after the
    // leading blank the S stands in column 3 and the C of Colors in 12.
    writeText(tk, 2, 3, blinking(c.barHot), "S");
    writeText(tk, 2, 12, blinking(c.barHot), "C");
    c.barHot = editBarColour(tk, c.barHot);
    clearWindow(tk);
    closeWindow(tk);
    if (escaped(tk)) return false;

    openBarMockUp(tk, c.bar);
    windowWrite(tk, 1, 1, " Bar Menu Colors");
    writeText(tk, 2, 3, blinking(c.barSelect), "Bar");
    writeText(tk, 2, 7, c.barHot, "M");
    writeText(tk, 2, 12, c.barHot, "C");
    c.barSelect = editBarColour(tk, c.barSelect);
    closeWindow(tk);
    if (escaped(tk)) return false;

    openBarMockUp(tk, c.bar);
    windowWrite(tk, 1, 4, " Main Menu Colors");
    writeText(tk, 2, 6, c.barHot, "M");
    writeText(tk, 2, 11, c.barHot, "M");
    writeText(tk, 2, 16, c.barHot, "C");
    writeText(tk, 2, 6, c.barSelect, "Main");
    openDropMockUp(tk, blinking(c.drop));
    for (int r = 4; r <= 6; ++r) writeText(tk, r, 4, blinking(c.drop), "  Sub Menu Colors");
    c.drop = editDropColour(tk, c.drop);
    // Closed so that the next step can open it in its new colour. The bar stays open under it up
    // to the last step, so an Esc from here on has to close the bar as well.
    closeWindow(tk);
    if (escaped(tk)) {
        closeWindow(tk);
        return false;
    }

    openDropMockUp(tk, c.drop);
    for (int r = 4; r <= 6; ++r) {
        writeText(tk, r, 6, c.drop, "Sub Main Colors");
        writeText(tk, r, 6, blinking(c.dropHot), "S");
    }
    c.dropHot = editDropColour(tk, c.dropHot);
    if (escaped(tk)) {
        closeWindow(tk);
        closeWindow(tk);
        return false;
    }

    // The drop-down of the step before is still open and is overwritten in place.
    writeText(tk, 4, 6, blinking(c.dropSelect), "Sub Main Colors");
    for (int r = 5; r <= 6; ++r) {
        writeText(tk, r, 6, c.drop, "Sub Main Colors");
        writeText(tk, r, 6, c.dropHot, "S");
    }
    c.dropSelect = editDropColour(tk, c.dropSelect);
    closeWindow(tk);
    closeWindow(tk);
    return !escaped(tk);
}

}  // namespace

void colourSettings(Toolkit& tk, const std::string& menuFileName) {
    MenuColours& mc = tk.menuColours;
    Edited c{mc.barAttr, mc.barHotAttr, mc.barSelectAttr, mc.dropAttr, mc.dropHotAttr, mc.dropSelectAttr};
    if (!editAll(tk, c)) return;
    mc.barAttr = c.bar;
    mc.barSelectAttr = c.barSelect;
    mc.barHotAttr = c.barHot;
    mc.dropAttr = c.drop;
    mc.dropHotAttr = c.dropHot;
    mc.dropSelectAttr = c.dropSelect;
    // Cleared before the write, so that an error code from writeMenuFile stays in lastKey. The new
    // colours are in tk.menuColours by then, even if the write fails.
    tk.lastKey = 0;
    writeMenuFile(tk, menuFileName);
}

}  // namespace kegl::tui
