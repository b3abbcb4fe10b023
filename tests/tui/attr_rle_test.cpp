/*
 * Checks how colour numbers are packed into one attribute byte and unpacked again, and how byte
 * planes are run-length coded. The colour functions also write the reduced colours back into the
 * caller's variables, so both results are compared. The coding tests pin the exact encoded bytes
 * first, then decode a long plane and two damaged inputs.
 */
#include <gtest/gtest.h>

#include "tui/attr.h"
#include "tui/rle.h"

using namespace kegl::tui;

TEST(Attr, MakeAttrReducesAndReplacesDarkGrey) {
    struct Case { int fg, bg, attr, fgAfter, bgAfter; };
    const Case cases[] = {
        {8, 0, 7, 8, 0},        // dark grey on black is unreadable on some screens
        {20, 1, 148, 20, 1},    // blinking red on blue
        {35, 9, 19, 3, 1},      // reduced modulo 32 and 8, written back
        {15, 7, 127, 15, 7},
        {16, 0, 128, 16, 0},    // black blinking
        {-1, -1, 127 + 128, 31, 7},
    };
    for (const Case& c : cases) {
        int fg = c.fg, bg = c.bg;
        // A foreground of 16 or more sets the blink bit: 20 on 1 is 128 + 1 * 16 + 4 = 148.
        EXPECT_EQ(makeAttr(fg, bg), c.attr) << c.fg << "," << c.bg;
        EXPECT_EQ(fg, c.fgAfter);
        EXPECT_EQ(bg, c.bgAfter);
    }
}

TEST(Attr, SplitIsTheInverseOfMake) {
    for (int a = 0; a < 256; ++a) {
        // makeAttr turns 8 into 7, so 8 cannot come back; blinking 136 can, and stays in the loop.
        if (a == 8) continue;
        int fg, bg;
        splitAttr(a, fg, bg);
        EXPECT_EQ(makeAttr(fg, bg), a) << a;
    }
    int fg, bg, bright, blink;
    splitAttrBits(0xDE, fg, bg, bright, blink);  // blink, bg 5, bright, fg 6
    EXPECT_EQ(fg, 6);
    EXPECT_EQ(bg, 5);
    EXPECT_EQ(bright, 1);
    EXPECT_EQ(blink, 1);
}

TEST(Attr, JoinAttr) {
    int fg = 9, bg = 12;  // reduced to 1 and 4
    EXPECT_EQ(joinAttr(fg, bg, 1, 1), 128 + 64 + 8 + 1);
    EXPECT_EQ(fg, 1);
    EXPECT_EQ(bg, 4);
    int f0 = 0, b0 = 0;
    EXPECT_EQ(joinAttr(f0, b0, 1, 0), 7);  // dark grey on black again
}

namespace {
std::vector<std::uint8_t> enc(const std::vector<std::uint8_t>& plane, std::uint8_t marker) {
    std::vector<std::uint8_t> out;
    encodePlane(plane, marker, out);
    return out;
}
}  // namespace

TEST(Rle, GroupsRunsOfFourAndEveryMarker) {
    using V = std::vector<std::uint8_t>;
    EXPECT_EQ(enc({1, 2, 2, 2, 3}, kAttrMarker), (V{1, 2, 2, 2, 3}));
    EXPECT_EQ(enc({5, 5, 5, 5, 6}, kAttrMarker), (V{8, 5, 4, 0, 6}));
    // A marker is grouped even when single, as a plain one would read as the start of a group.
    EXPECT_EQ(enc({8}, kAttrMarker), (V{8, 8, 1, 0}));
    EXPECT_EQ(enc({26, 26, 1}, kCharMarker), (V{26, 26, 2, 0, 1}));
    EXPECT_EQ(enc({8, 26}, kCharMarker), (V{8, 26, 26, 1, 0}));
    // The count is stored low byte first: 300 = 44 + 1 * 256.
    EXPECT_EQ(enc(V(300, 32), kCharMarker), (V{26, 32, 44, 1}));
}

TEST(Rle, DecodeRoundTripsAndStopsAtDamage) {
    std::vector<std::uint8_t> plane;
    // Markers come in threes, too short to be grouped for their length alone.
    for (int i = 0; i < 500; ++i) plane.push_back(static_cast<std::uint8_t>((i / 3) % 5 == 0 ? 26 : i % 7));
    const auto e = enc(plane, kCharMarker);
    EXPECT_EQ(decodePlane(e.data(), e.size(), kCharMarker, plane.size()), plane);

    // A run longer than the picture is cut; a group cut off by the end ends it.
    const std::uint8_t bad[] = {26, 'x', 0xFF, 0xFF, 'y'};
    EXPECT_EQ(decodePlane(bad, sizeof bad, kCharMarker, 10), std::vector<std::uint8_t>(10, 'x'));
    const std::uint8_t cut[] = {'a', 26, 'x'};
    EXPECT_EQ(decodePlane(cut, sizeof cut, kCharMarker, 10), std::vector<std::uint8_t>{'a'});
}
