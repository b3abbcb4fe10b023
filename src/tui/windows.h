// Framed boxes and the window stack: every pop-up is a window; opening one
// saves the screen under it, closing it restores that screen exactly.
#pragma once

#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

// Frame characters of a style: top-left, top-right, bottom-left,
// bottom-right, top edge, bottom edge, sides.
struct FrameChars {
    int tl, tr, bl, br, top, bottom, side;
};
FrameChars frameChars(int frameStyle);

void drawFrame(Toolkit& tk, int row, int col, int height, int width, int attr, int frameStyle);
void drawShadow(Toolkit& tk, int row, int col, int height, int width, int shadow);
// Draws a box (no saving), growing it from the point or edge `explode` names.
void drawBox(Toolkit& tk, int row, int col, int height, int width, int attr, int frameStyle, int shadow,
             int explode);

void openWindow(Toolkit& tk, int row, int col, int height, int width, int attr, int frameStyle, int shadow,
                int explode);
void closeWindow(Toolkit& tk);
// Closes windows until at most `keep` remain.
void closeWindowsDownTo(Toolkit& tk, int keep);

void windowTitle(Toolkit& tk, int position, const std::string& text);
void clearWindow(Toolkit& tk);
void windowPrint(Toolkit& tk, int rowOffset, int colOffset, int attr, const std::string& text);
void windowPrintCentred(Toolkit& tk, int rowOffset, int attr, const std::string& text);
void windowWrite(Toolkit& tk, int rowOffset, int colOffset, const std::string& text);
void windowWriteCentred(Toolkit& tk, int rowOffset, const std::string& text);

// Where a window's saved image begins and what it covers.
struct SavedRect {
    int row, col, height, width;
};
SavedRect savedRectOf(int row, int col, int height, int width, int shadow);

// The integer nearest to (a / 2), halves going to the even integer: the
// centring rule of titles and centred text.
int halfToEven(int twice);

void openSound(Toolkit& tk);
void closeSound(Toolkit& tk);
void speakerClick(Toolkit& tk);

}  // namespace kegl::tui
