// Framed boxes and the window stack: every pop-up is a window; opening one
// saves the screen under it, closing it restores that screen exactly.
#pragma once

#include <string>

#include "tui/screen.h"
#include "tui/toolkit.h"

namespace kegl::tui {

// Frame characters of a style: top-left, top-right, bottom-left,
// bottom-right, top edge, bottom edge, sides.
struct FrameChars {
    int tl, tr, bl, br, top, bottom, side;
};
FrameChars frameChars(int frameStyle);

// A box as it is drawn, or a window as it is opened: its place and size,
// frame included, its colour, frame, shadow and growth. Most windows of the
// program have the double frame, the shadow at the lower left and grow
// from the centre.
struct Box {
    int row = 1;
    int col = 1;
    int height = 1;
    int width = 1;
    int attr = 7;
    int frameStyle = 2;
    int shadow = 1;   // 0 none, 1..4 the corner it falls to
    int explode = 1;  // where it grows from: 0 drawn at once, 1 the centre, 2..9 a corner or an edge
};

// Where a window stands and how large it is: the named layout beside the
// screen it belongs to. A size that depends on the league is given when the
// window opens.
struct Place {
    int row = 1;
    int col = 1;
    int height = 1;
    int width = 1;
    constexpr Place withHeight(int h) const { return {row, col, h, width}; }
    constexpr Place withWidth(int w) const { return {row, col, height, w}; }
};
// How a window is drawn beside its place and colour.
struct BoxStyle {
    int frameStyle = 2;
    int shadow = 1;
    int explode = 1;
};
constexpr Box boxAt(const Place& p, int attr, BoxStyle style = {}) {
    return {.row = p.row, .col = p.col, .height = p.height, .width = p.width, .attr = attr,
            .frameStyle = style.frameStyle, .shadow = style.shadow, .explode = style.explode};
}

void drawFrame(Toolkit& tk, Rect r, int attr, int frameStyle);
void drawShadow(Toolkit& tk, Rect r, int shadow);
// Draws a box (no saving), growing it from the point or edge `explode` names.
void drawBox(Toolkit& tk, const Box& box);

// Placed as the toolkit places windows: moved inside the screen, and clear
// of its left edge when it has a shadow.
void openWindow(Toolkit& tk, const Box& box);
void closeWindow(Toolkit& tk);
// Closes windows until at most `keep` remain.
void closeWindowsDownTo(Toolkit& tk, int keep);

void windowTitle(Toolkit& tk, int position, const std::string& text);
void clearWindow(Toolkit& tk);
void windowPrint(Toolkit& tk, int rowOffset, int colOffset, int attr, const std::string& text);
void windowPrintCentred(Toolkit& tk, int rowOffset, int attr, const std::string& text);
void windowWrite(Toolkit& tk, int rowOffset, int colOffset, const std::string& text);
void windowWriteCentred(Toolkit& tk, int rowOffset, const std::string& text);

// What a window saves: its rectangle with the shadow's strip.
Rect savedRectOf(Rect window, int shadow);

// The integer nearest to (a / 2), halves going to the even integer: the
// centring rule of titles and centred text.
int halfToEven(int twice);

void openSound(Toolkit& tk);
void closeSound(Toolkit& tk);
void speakerClick(Toolkit& tk);

}  // namespace kegl::tui
