// Colour attributes of the text screen.
#pragma once

namespace kegl::tui {

// fg 0..31 (16..31 blinking), bg 0..7; both are reduced in place. The
// attribute 8 (dark grey on black) is replaced by 7.
int makeAttr(int& fg, int& bg);
void splitAttr(int attr, int& fg, int& bg);
void splitAttrBits(int attr, int& fg, int& bg, int& bright, int& blink);
int joinAttr(int& fg, int& bg, int bright, int blink);

// makeAttr for callers that pass constants and want only the result.
int attrOf(int fg, int bg);

}  // namespace kegl::tui
