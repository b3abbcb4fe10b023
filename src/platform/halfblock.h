// A graphics picture drawn on the text screen: every cell shows two pixels,
// one above the other, as a half block in one colour over the other.
#pragma once

#include <vector>

#include "platform/console.h"

namespace kegl::platform {

// In a picture's cells bit 7 of the attribute is the bright half of the
// background colour, as on a graphics card in intensity mode, not blinking.
constexpr std::uint8_t kBrightBackground = 0x80;

// The cell showing `top` over `bottom` (PC colours 0..15): a blank on the
// colour when both are one, else a half block whose background is the dark
// one of the two (a bright pixel goes in the foreground).
Cell halfBlockCell(int top, int bottom);

// The picture stretched over cols x rows cells (cols x 2 rows pixels); each
// of those pixels takes the colour most of the picture's pixels under it
// have (on a tie, the one that got there first). Row by row.
std::vector<Cell> halfBlockCells(const Picture& picture, int cols, int rows);

// The whole 80 x 25 screen: the picture in the shape of the 4:3 monitor it
// was made for, as large as fits, centred on black.
ScreenImage pictureScreen(const Picture& picture);

}  // namespace kegl::platform
