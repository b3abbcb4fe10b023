/*
 * These tests check the picture file format, seven header bytes followed by a dump of interlaced
 * screen memory with two bits a pixel, in both directions. Small builders put files together byte
 * by byte, so that decoding is held against hand-computed bytes and not only against the encoder.
 * Damaged and partial files follow. The last two tests need the built KEGL.PIC and look at its
 * colours and at the shapes that survive when it is reduced to text cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "platform/halfblock.h"
#include "support/tempdir.h"
#include "tui/picture.h"

using namespace kegl;
using tui::PictureFault;

namespace {

std::vector<std::uint8_t> header(int mark, int segment, int offset, int length) {
    // After the mark byte come three 16-bit words, low byte first: 16384 is 0x4000 and is stored
    // as 00 40. The parameters are int so that 0xB800 and 0xFFFF pass unchanged.
    return {static_cast<std::uint8_t>(mark),         static_cast<std::uint8_t>(segment & 0xFF),
            static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(offset & 0xFF),
            static_cast<std::uint8_t>(offset >> 8),  static_cast<std::uint8_t>(length & 0xFF),
            static_cast<std::uint8_t>(length >> 8)};
}

// The header with `body` bytes of `fill` behind it.
std::vector<std::uint8_t> withBody(const std::vector<std::uint8_t>& head, std::size_t body, std::uint8_t fill = 0) {
    // The body need not match the length in the header; the tests of damaged files rely on that.
    std::vector<std::uint8_t> f(head.size() + body, fill);
    std::copy(head.begin(), head.end(), f.begin());
    return f;
}

// A whole screen memory behind the header, all zero but for the bytes given.
std::vector<std::uint8_t> screenFile(const std::vector<std::pair<int, std::uint8_t>>& bytes) {
    std::vector<std::uint8_t> f = withBody(header(253, 0xB800, 0, 16384), 16384);
    // Positions count from the start of screen memory, hence the 7 for the header.
    for (auto [at, b] : bytes) f[static_cast<std::size_t>(7 + at)] = b;
    return f;
}

}  // namespace

TEST(Picture, EvenRowsLieInTheFirstHalfOddRowsInTheSecondTwoBitsAPixel) {
    platform::Picture pic;
    // The leftmost pixel sits in the top two bits: 0xE4 is 11 10 01 00, so pixels 0 to 3 are 3, 2,
    // 1, 0. Row y starts at y / 2 * 80, plus 8192 when y is odd. Row 198 therefore starts at 99 *
    // 80, and 0x30 in its byte 40 sets pixel 40 * 4 + 1 = 161.
    ASSERT_EQ(tui::decodePicture(screenFile({{0, 0xE4},                  // row 0: 3 2 1 0
                                             {8192 + 1, 0x1B},           // row 1, pixels 4..7: 0 1 2 3
                                             {80, 0xC0},                 // row 2, pixel 0
                                             {8192 + 80 + 79, 0x01},     // row 3, pixel 319
                                             {99 * 80 + 40, 0x30},       // row 198, pixel 161
                                             {8192 + 99 * 80 + 79, 0x02}}),  // row 199, pixel 319
                                 pic),
              PictureFault::None);
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 200);
    // Palette 0 over background 8: 0 dark grey, 1 green, 2 red, 3 brown.
    const struct { int x, y, colour; } cases[] = {
        {0, 0, 6}, {1, 0, 4}, {2, 0, 2}, {3, 0, 8}, {4, 0, 8},
        {4, 1, 8}, {5, 1, 2}, {6, 1, 4}, {7, 1, 6}, {0, 1, 8},
        {0, 2, 6}, {1, 2, 8}, {319, 3, 2}, {318, 3, 8},
        {161, 198, 6}, {160, 198, 8}, {319, 199, 4}, {319, 198, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(pic.at(c.x, c.y), c.colour) << c.x << "," << c.y;
    // The bytes above hold ten nonzero pixels, so a count of 10 shows that nothing was drawn at
    // places the table does not look at.
    int drawn = 0;
    for (std::uint8_t px : pic.pixels) drawn += px != 8;
    EXPECT_EQ(drawn, 10);
}

TEST(Picture, EncodingAndDecodingGiveThePixelsBack) {
    // The fixed seed yields the same pixels on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    tui::PictureIndices px(320 * 200);
    for (auto& p : px) p = static_cast<std::uint8_t>(rng() % 4);
    const std::vector<std::uint8_t> file = tui::encodePicture(px);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 7), header(253, 0xB800, 0, 16384));
    EXPECT_EQ(file.size(), 7u + 16384u);
    std::vector<std::uint8_t> memory;
    ASSERT_EQ(tui::loadPictureMemory(file, memory), PictureFault::None);
    EXPECT_EQ(tui::decodePictureMemory(memory), px);
    // The unused tail of each half stays empty.
    for (int i = 8000; i < 8192; ++i) EXPECT_EQ(memory[static_cast<std::size_t>(i)], 0) << i;
}

TEST(Picture, ADamagedFileIsRefusedWithoutReadingPastItsEnd) {
    const std::vector<std::uint8_t> lengthBeyondTheFile = withBody(header(253, 0xB800, 0, 16384), 100);
    const std::vector<std::uint8_t> pastTheScreen = withBody(header(253, 0xB800, 16000, 800), 800);
    // Faults have an order. The largest length comes with no body at all, yet the answer is
    // PastTheImage and not Short, so the range is checked before the file size.
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        PictureFault fault;
    } cases[] = {
        {"empty", {}, PictureFault::Short},
        {"half a header", {253, 0x00, 0xB8}, PictureFault::Short},
        {"not a memory image", header(252, 0xB800, 0, 0), PictureFault::WrongHeader},
        {"not the graphics screen", header(253, 0xB000, 0, 0), PictureFault::WrongHeader},
        {"length beyond the file", lengthBeyondTheFile, PictureFault::Short},
        {"offset and length past the screen", pastTheScreen, PictureFault::PastTheImage},
        {"largest length", header(253, 0xB800, 0, 0xFFFF), PictureFault::PastTheImage},
    };
    for (const auto& c : cases) {
        platform::Picture pic;
        // A width no decoded picture has; it reveals a decoder that writes to pic before it has
        // accepted the file.
        pic.width = 1;
        EXPECT_EQ(tui::decodePicture(c.file, pic), c.fault) << c.what;
        EXPECT_EQ(pic.width, 1) << c.what;  // untouched
    }
}

TEST(Picture, APartialImageFillsOnlyItsPartOfTheScreen) {
    // 80 bytes at 8192: the first odd row, solid brown; a trailing end-of-file
    // mark is allowed.
    std::vector<std::uint8_t> f = withBody(header(253, 0xB800, 8192, 80), 81, 0xFF);
    // The body is 81 bytes, one more than the header announces, and that extra byte becomes the
    // mark.
    f.back() = 0x1A;
    platform::Picture pic;
    ASSERT_EQ(tui::decodePicture(f, pic), PictureFault::None);
    for (int y : {0, 1, 2})
        for (int x : {0, 100, 319}) EXPECT_EQ(pic.at(x, y), y == 1 ? 6 : 8) << x << "," << y;
}

std::vector<std::uint8_t> installedPictureFile() {
    // Binary mode keeps the bytes as they are. If the file cannot be opened the result is empty,
    // which the callers must check.
    std::ifstream in(kegl::testing::installedData() + "/KEGL.PIC", std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

TEST(Picture, TheInstalledPictureIsAWholeScreenInAllFourColours) {
    const std::vector<std::uint8_t> file = installedPictureFile();
    // This has to be an ASSERT: with a shorter file, begin() + 7 below would run past the end.
    ASSERT_GE(file.size(), 7u) << "the build makes KEGL.PIC";
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 7), header(253, 0xB800, 0, 16384));
    EXPECT_EQ(file.size(), 7u + 16384u);
    platform::Picture pic;
    ASSERT_EQ(tui::decodePicture(file, pic), PictureFault::None);
    const std::set<std::uint8_t> colours(pic.pixels.begin(), pic.pixels.end());
    EXPECT_EQ(colours, (std::set<std::uint8_t>{2, 4, 6, 8}));
}

TEST(Picture, TheInstalledPicturesTenPinsStandApartOnTheScreen) {
    platform::Picture pic;
    ASSERT_EQ(tui::decodePicture(installedPictureFile(), pic), PictureFault::None);
    // As the screen shows it: 67 x 25 cells, two pixels a cell.
    constexpr int kCols = 67, kRows = 50;
    const std::vector<platform::Cell> cells = platform::halfBlockCells(pic, kCols, kRows / 2);
    std::array<std::array<int, kCols>, kRows> shown{};
    for (int r = 0; r < kRows / 2; ++r)
        for (int c = 0; c < kCols; ++c) {
            const platform::Cell& cell = cells[static_cast<std::size_t>(r * kCols + c)];
            const int fg = cell.attr & 15;
            // The background has three bits in the attribute, and its brightness is a flag of its
            // own; together they give a colour from 0 to 15 that compares with fg.
            const int bg = (cell.attr >> 4 & 7) | (cell.attr & platform::kBrightBackground ? 8 : 0);
            // The two lines below know only the upper half block (223) and the lower one (220) and
            // take other characters as pure background, so a full block would be given the wrong
            // colour.
            ASSERT_NE(cell.ch, 219) << "a full block at " << r << "," << c;
            shown[2 * r][c] = cell.ch == 223 ? fg : bg;
            shown[2 * r + 1][c] = cell.ch == 220 ? fg : bg;
        }
    // Red shapes wholly inside the pin deck (picture pixels 96..223 across,
    // 44..127 down, between the name and the ball), told apart by flood fill.
    const auto inDeck = [](int r, int c) {
        // The divisions turn shown pixels back into picture pixels. Column 20 starts at 95 and is
        // out, column 21 starts at 100 and is in; together with the right edge this leaves columns
        // 21..46. Rows are 4 picture pixels high, which leaves 11..31.
        return c * 320 / kCols >= 96 && (c + 1) * 320 / kCols <= 224 && r * 4 >= 44 && r * 4 + 4 <= 128;
    };
    std::array<std::array<bool, kCols>, kRows> seen{};
    int pins = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (seen[r][c] || shown[r][c] != 4) continue;
            bool inside = true;
            std::vector<std::pair<int, int>> todo{{r, c}};
            // Marked when queued, not when taken out, so no pixel enters the list twice.
            seen[r][c] = true;
            while (!todo.empty()) {
                const auto [y, x] = todo.back();
                todo.pop_back();
                // The fill goes on after leaving the deck. Stopping early would leave the rest of
                // the shape unseen, to be found again as a shape of its own.
                inside = inside && inDeck(y, x);
                // Only side neighbours count, so shapes that touch at a corner are still apart.
                for (const auto& [dy, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int ny = y + dy, nx = x + dx;
                    if (ny < 0 || ny >= kRows || nx < 0 || nx >= kCols || seen[ny][nx] || shown[ny][nx] != 4) continue;
                    seen[ny][nx] = true;
                    todo.emplace_back(ny, nx);
                }
            }
            pins += inside;
        }
    EXPECT_EQ(pins, 10);
}
