/*
 * Converts between the bytes of a picture file and pixels, keeping no state between calls.
 * Decoding checks the header and copies the image into a full-size screen memory, unpacks that
 * into one colour number a byte, then maps the numbers to palette entries. Encoding packs colour
 * numbers back into screen memory and puts the header in front. Both directions share rowAddress
 * and the same bit shift, so a change to the layout has to reach both.
 */
#include "tui/picture.h"

#include <array>

namespace kegl::tui {

namespace {

// Low byte first: 0, 184 reads as 0xB800. Both bytes must exist, so the caller checks the size
// beforehand.
int word(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

void putWord(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Where the byte holding pixel (0, y) lies in the screen memory.
int rowAddress(int y) { return (y % 2) * kBankBytes + (y / 2) * kRowBytes; }

// Background colour 8 (dark grey), then palette 0: green, red, brown.
constexpr std::array<std::uint8_t, 4> kPalette0 = {8, 2, 4, 6};

}  // namespace

PictureFault loadPictureMemory(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& memory) {
    if (file.size() < static_cast<std::size_t>(kPictureHeaderBytes)) return PictureFault::Short;
    if (file[0] != kPictureMark || word(file, 1) != kGraphicsSegment) return PictureFault::WrongHeader;
    const int offset = word(file, 3), length = word(file, 5);
    if (offset + length > kGraphicsMemory) return PictureFault::PastTheImage;
    if (file.size() < static_cast<std::size_t>(kPictureHeaderBytes + length)) return PictureFault::Short;
    // Reached only after every check, so a fault leaves memory as it was. Bytes the image does not
    // cover stay 0.
    memory.assign(kGraphicsMemory, 0);
    for (int i = 0; i < length; ++i)
        memory[static_cast<std::size_t>(offset + i)] = file[static_cast<std::size_t>(kPictureHeaderBytes + i)];
    return PictureFault::None;
}

PictureIndices decodePictureMemory(const std::vector<std::uint8_t>& memory) {
    PictureIndices px(static_cast<std::size_t>(kPictureWidth * kPictureHeight), 0);
    if (memory.size() < static_cast<std::size_t>(kGraphicsMemory)) return px;
    for (int y = 0; y < kPictureHeight; ++y) {
        const int row = rowAddress(y);
        for (int x = 0; x < kPictureWidth; ++x) {
            const int byte = memory[static_cast<std::size_t>(row + x / 4)];
            // Pixel 5 of a row lies in the row's second byte and is shifted down by 4.
            px[static_cast<std::size_t>(y * kPictureWidth + x)] =
                static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3);
        }
    }
    return px;
}

platform::Picture palettePicture(const PictureIndices& indices) {
    platform::Picture pic;
    pic.width = kPictureWidth;
    pic.height = kPictureHeight;
    pic.pixels.reserve(indices.size());
    for (std::uint8_t i : indices) pic.pixels.push_back(kPalette0[i & 3]);
    return pic;
}

PictureFault decodePicture(const std::vector<std::uint8_t>& file, platform::Picture& picture) {
    std::vector<std::uint8_t> memory;
    const PictureFault fault = loadPictureMemory(file, memory);
    if (fault == PictureFault::None) picture = palettePicture(decodePictureMemory(memory));
    return fault;
}

std::vector<std::uint8_t> encodePicture(const PictureIndices& indices) {
    std::vector<std::uint8_t> memory(kGraphicsMemory, 0);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kPictureWidth + x);
            // Missing indices count as colour 0, and surplus ones are ignored.
            const int c = i < indices.size() ? indices[i] & 3 : 0;
            // The OR relies on memory starting at 0: colours 1, 2, 3, 0 share one byte as 0x6C.
            memory[static_cast<std::size_t>(rowAddress(y) + x / 4)] |= static_cast<std::uint8_t>(c << (6 - 2 * (x % 4)));
        }
    std::vector<std::uint8_t> file{kPictureMark};
    putWord(file, kGraphicsSegment);
    putWord(file, 0);
    putWord(file, kGraphicsMemory);
    file.insert(file.end(), memory.begin(), memory.end());
    return file;
}

}  // namespace kegl::tui
