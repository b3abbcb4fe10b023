// The picture file reader on any bytes: it reads nothing past their end, and
// a picture it takes is the whole screen, which encodes back to the same
// pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tui/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<std::uint8_t> memory;
    if (kegl::tui::loadPictureMemory(bytes, memory) != kegl::tui::PictureFault::None) return 0;
    if (memory.size() != static_cast<std::size_t>(kegl::tui::kGraphicsMemory)) std::abort();
    const kegl::tui::PictureIndices px = kegl::tui::decodePictureMemory(memory);
    if (px.size() != static_cast<std::size_t>(kegl::tui::kPictureWidth * kegl::tui::kPictureHeight)) std::abort();
    std::vector<std::uint8_t> again;
    if (kegl::tui::loadPictureMemory(kegl::tui::encodePicture(px), again) != kegl::tui::PictureFault::None) std::abort();
    if (kegl::tui::decodePictureMemory(again) != px) std::abort();
    return 0;
}
