// The run-length code of saved screen images (and of help pictures): runs of
// four or more equal bytes, and every byte equal to the plane's marker, become
// a group of marker, value, length low, length high; anything else is literal.
#pragma once

#include <cstdint>
#include <vector>

namespace kegl::tui {

constexpr std::uint8_t kAttrMarker = 8;
constexpr std::uint8_t kCharMarker = 26;

void encodePlane(const std::vector<std::uint8_t>& plane, std::uint8_t marker, std::vector<std::uint8_t>& out);

// Decodes exactly `length` bytes of `in` from `start` into at most `cells`
// values (more would be a damaged picture and are dropped); a group cut off by
// the end of the input ends the plane. Returns the values decoded.
std::vector<std::uint8_t> decodePlane(const std::uint8_t* in, std::size_t length, std::uint8_t marker,
                                      std::size_t cells);

}  // namespace kegl::tui
