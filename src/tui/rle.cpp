/*
 * Packs a plane of screen bytes into run-length groups and unpacks it again, with the same marker
 * on both sides. encodePlane appends to out, so several planes can follow one another in one
 * buffer.
 */
#include "tui/rle.h"

namespace kegl::tui {

void encodePlane(const std::vector<std::uint8_t>& plane, std::uint8_t marker, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    const std::size_t n = plane.size();
    while (i < n) {
        const std::uint8_t v = plane[i];
        std::size_t run = 1;
        while (i + run < n && plane[i + run] == v && run < 0xFFFF) ++run;
        // A byte equal to the marker is never literal, whatever its run; otherwise decodePlane
        // would take it for the start of a group.
        if (run >= 4 || v == marker) {
            out.push_back(marker);
            out.push_back(v);
            // A run of 300 is written as 44, 1.
            out.push_back(static_cast<std::uint8_t>(run & 0xFF));
            out.push_back(static_cast<std::uint8_t>(run >> 8));
        } else {
            out.insert(out.end(), run, v);
        }
        i += run;
    }
}

std::vector<std::uint8_t> decodePlane(const std::uint8_t* in, std::size_t length, std::uint8_t marker,
                                      std::size_t cells) {
    std::vector<std::uint8_t> out;
    out.reserve(cells);
    std::size_t i = 0;
    while (i < length && out.size() < cells) {
        const std::uint8_t b = in[i];
        if (b != marker) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (i + 3 >= length) break;
        const std::uint8_t v = in[i + 1];
        std::size_t run = in[i + 2] | (static_cast<std::size_t>(in[i + 3]) << 8);
        // Keeps a long run from passing cells.
        if (run > cells - out.size()) run = cells - out.size();
        out.insert(out.end(), run, v);
        i += 4;
    }
    return out;
}

}  // namespace kegl::tui
