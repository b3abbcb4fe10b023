/*
 * Packs colours, brightness and blink into one attribute number and takes it apart again; all
 * packing ends in formAttr, which never gives 8.
 */
#include "tui/attr.h"

namespace kegl::tui {

namespace {
// The % operator keeps the sign of v; this wraps instead, so mod(-1, 32) is 31.
int mod(int v, int m) {
    int r = v % m;
    return r < 0 ? r + m : r;
}
int formAttr(int fg, int bg) {
    int a = bg * 16 + fg;
    // Foreground 30 on background 1 gives 16 + 30 + 112 = 158, which splitAttr turns back into 30
    // and 1.
    if (fg > 15) a += 112;  // fg 16..31: colour fg - 16 plus the blink bit
    return a == 8 ? 7 : a;
}
}  // namespace

int makeAttr(int& fg, int& bg) {
    fg = mod(fg, 32);
    bg = mod(bg, 8);
    return formAttr(fg, bg);
}

int attrOf(int fg, int bg) { return makeAttr(fg, bg); }

void splitAttr(int attr, int& fg, int& bg) {
    fg = (attr & 7) + ((attr & 8) ? 8 : 0) + ((attr & 128) ? 16 : 0);
    bg = (attr >> 4) & 7;
}

void splitAttrBits(int attr, int& fg, int& bg, int& bright, int& blink) {
    fg = attr & 7;
    bg = (attr >> 4) & 7;
    bright = (attr >> 3) & 1;
    blink = (attr >> 7) & 1;
}

int joinAttr(int& fg, int& bg, int bright, int blink) {
    fg = mod(fg, 8);
    bg = mod(bg, 8);
    int f = fg + (bright ? 8 : 0) + (blink ? 16 : 0);
    return formAttr(f, bg);
}

}  // namespace kegl::tui
