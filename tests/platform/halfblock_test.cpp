#include <gtest/gtest.h>

#include "platform/halfblock.h"

using namespace kegl::platform;

namespace {

Picture image(int w, int h, const std::vector<std::uint8_t>& px) { return Picture{w, h, px}; }

constexpr std::uint8_t kUpper = 223, kLower = 220;

}  // namespace

TEST(HalfBlock, ACellShowsTheUpperPixelOverTheLower) {
    const struct { int top, bottom; Cell cell; } cases[] = {
        {4, 1, {kUpper, 0x14}},   // red over blue
        {1, 4, {kUpper, 0x41}},
        {2, 2, {' ', 0x20}},      // one dark colour: the background alone
        {8, 8, {' ', 0x80}},      // a bright one alone: a blank on its bright background
        {15, 15, {' ', 0xF0}},
        {8, 2, {kUpper, 0x28}},
        {2, 8, {kLower, 0x28}},   // the bright pixel goes in the foreground
        {0, 14, {kLower, 0x0E}},
        {14, 9, {kUpper, 0x1E}},  // two bright ones: the lower loses its brightness
    };
    for (const auto& c : cases) EXPECT_EQ(halfBlockCell(c.top, c.bottom), c.cell) << c.top << "/" << c.bottom;
}

TEST(HalfBlock, ATwoColourImageGivesTheExpectedCells) {
    // 4 x 4 pixels of green (2) and dark grey (8) onto 4 x 2 cells, one pixel each.
    const Picture pic = image(4, 4, {
        2, 8, 2, 8,
        2, 2, 8, 8,
        8, 8, 2, 2,
        8, 2, 8, 2,
    });
    const std::vector<Cell> cells = halfBlockCells(pic, 4, 2);
    const std::vector<Cell> want = {
        {' ', 0x20}, {kUpper, 0x28}, {kLower, 0x28}, {' ', 0x80},
        {' ', 0x80}, {kUpper, 0x28}, {kLower, 0x28}, {' ', 0x20},
    };
    EXPECT_EQ(cells, want);
}

TEST(HalfBlock, AScaledDownPixelTakesTheColourMostOfItsPixelsHave) {
    // 6 x 4 onto 2 x 1: each cell pixel covers 3 x 2 of the image.
    const Picture pic = image(6, 4, {
        4, 4, 1,  1, 1, 1,
        4, 1, 1,  1, 4, 4,
        2, 2, 2,  4, 1, 4,
        2, 4, 4,  1, 4, 1,
    });
    const std::vector<Cell> cells = halfBlockCells(pic, 2, 1);
    ASSERT_EQ(cells.size(), 2u);
    // Left: red and blue 3 each, red had 3 first; green 4 of 6.
    EXPECT_EQ(cells[0], halfBlockCell(4, 2));
    // Right: blue 4 of 6; red and blue 3 each, red had 3 first.
    EXPECT_EQ(cells[1], halfBlockCell(1, 4));
}

TEST(HalfBlock, ThePictureFillsTheScreenInTheShapeOfItsMonitor) {
    Picture pic{320, 200, std::vector<std::uint8_t>(320 * 200, 2)};
    for (int x = 0; x < 320; ++x) pic.pixels[static_cast<std::size_t>(x)] = 4;  // a red top row
    const ScreenImage s = pictureScreen(pic);
    EXPECT_FALSE(s.cursor.visible);
    // 25 rows of 50 pixels, 4:3 wide: 67 columns, 7..73.
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(s.at(r, 6), (Cell{' ', 0x00})) << r;
        EXPECT_EQ(s.at(r, 74), (Cell{' ', 0x00})) << r;
        EXPECT_EQ(s.at(r, 7).attr & 0x70, 0x20) << r;
        EXPECT_EQ(s.at(r, 73).attr & 0x70, 0x20) << r;
    }
    // The top row of the picture is a quarter of the first cell pixel: gone.
    EXPECT_EQ(s.at(1, 40), (Cell{' ', 0x20}));
    EXPECT_EQ(pictureScreen(Picture{}).at(12, 40), (Cell{' ', 0x00}));  // nothing to draw
}
