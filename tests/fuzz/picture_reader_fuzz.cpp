// The picture file reader alone on any bytes: it reads nothing past their
// end, and a picture it takes fills the whole screen memory. Decoding and
// encoding what was read is the picture target's; this one keeps each run
// short, so the reader's paths are searched many times as deep in the same
// time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tui/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<std::uint8_t> memory;
    if (kegl::tui::loadPictureMemory(bytes, memory) == kegl::tui::PictureFault::None &&
        memory.size() != static_cast<std::size_t>(kegl::tui::kGraphicsMemory))
        std::abort();
    return 0;
}
