// The picture file: a memory image of the 320 x 200 four-colour graphics
// screen. Seven header bytes (253, then the 16-bit segment, offset and
// length of the image) and the bytes to be copied there. The screen keeps
// the even rows in its first 8 KB and the odd rows in the second, 80 bytes
// a row, four pixels a byte with the leftmost in the top two bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace kegl::tui {

constexpr int kPictureWidth = 320, kPictureHeight = 200;
constexpr int kPictureHeaderBytes = 7;
constexpr std::uint8_t kPictureMark = 253;
constexpr std::uint16_t kGraphicsSegment = 0xB800;
constexpr int kGraphicsMemory = 16384;  // both halves with their unused tails
constexpr int kBankBytes = 8192;
constexpr int kRowBytes = 80;

enum class PictureFault {
    None,
    Short,         // the file ends inside the header or the image
    WrongHeader,   // not a memory image, or not of the graphics screen
    PastTheImage,  // offset and length reach beyond the screen memory
};

// Colour numbers 0..3 of the mode, row by row, 320 x 200.
using PictureIndices = std::vector<std::uint8_t>;

// The screen's memory from the file, or the fault; nothing is read past the
// end of `file`.
PictureFault loadPictureMemory(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& memory);
// Colour numbers of every pixel from the screen memory.
PictureIndices decodePictureMemory(const std::vector<std::uint8_t>& memory);
// Palette 0 with background colour 8: dark grey, green, red, brown.
platform::Picture palettePicture(const PictureIndices& indices);
// The file into the picture shown; `picture` is untouched on a fault.
PictureFault decodePicture(const std::vector<std::uint8_t>& file, platform::Picture& picture);

// The file of a picture given as colour numbers (only their two low bits
// count): the whole screen memory at offset 0.
std::vector<std::uint8_t> encodePicture(const PictureIndices& indices);

}  // namespace kegl::tui
