// libFuzzer target: any bytes, read as a help file or as a one-topic file,
// must decode into a topic within the limits or into nothing; never a crash,
// an overrun or a picture of the wrong size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tui/helpfile.h"

using namespace kegl::tui;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void decodeAndCheck(const std::vector<std::uint8_t>& file, int topic, bool single) {
    const auto t = decodeHelpTopic(file, topic, single);
    if (!t) return;
    const std::size_t cells = static_cast<std::size_t>(t->total) * t->width;
    check(cells <= static_cast<std::size_t>(kHelpMaxCells));
    check(t->picture.size() == cells);
    check(t->kind >= 0 && t->kind <= 3);
    check(t->frameStyle >= 0 && t->frameStyle <= 15 && t->shadow >= 0 && t->shadow <= 3);
    check(t->explode >= 0 && t->explode <= 15);
    // What decodes encodes again and reads back the same, as long as its
    // code stays within the limit (a picture of marker bytes can grow).
    const std::vector<std::uint8_t> again = encodeHelpTopic(*t);
    if (again.size() > static_cast<std::size_t>(kHelpHeadBytes + kHelpMaxEncoded)) return;
    const auto back = decodeHelpTopic(again, 0, true);
    check(back.has_value());
    check(back->picture == t->picture);
    check(back->row == t->row && back->col == t->col && back->lines == t->lines && back->width == t->width &&
          back->total == t->total && back->attr == t->attr && back->kind == t->kind && back->footer == t->footer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    // Topic numbers inside and beyond any index, the first byte's choice
    // among them, and a negative one.
    const int chosen = size > 0 ? data[0] : 0;
    for (int topic : {0, 1, 2, 7, 63, 111, 255, 65535, -1, chosen}) decodeAndCheck(file, topic, false);
    decodeAndCheck(file, 0, true);
    return 0;
}
