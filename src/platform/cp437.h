// Code page 437, the character set of every text the program keeps, and its
// meeting with the terminal's Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kegl::platform {

// The glyph a PC shows for this byte; the control codes 1..31 as their
// pictures, 0 as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte that shows this character, if code page 437 has one. ASCII
// (controls included) maps to itself; a few look-alikes are accepted too
// (Greek beta for the sharp s, micro sign and mu).
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// What to show for this byte when the terminal cannot show Unicode: the byte
// itself for printable ASCII, + - | = for box drawing, # for shades and
// blocks, < > ^ v for arrows, the base letter for accented ones, else '?'.
char asciiFallback(std::uint8_t byte);

// The letter that stands for this byte's glyph in a terminal's line-drawing
// set (the VT100 one, the keys of a terminfo acsc string), or 0 where the
// set has nothing like it. Double lines become single ones, the half and
// whole blocks a whole block, and the tick a diamond: no letter can be
// taken for it.
char lineDrawingLetter(std::uint8_t byte);

// Appends the UTF-8 encoding of one character.
void appendUtf8(std::string& out, char32_t ch);

// The character of the UTF-8 sequence at `at`, which moves past it; none
// for malformed UTF-8 (a stray continuation byte, a cut-off sequence), and
// `at` then moves one byte on. `at` must be inside the text.
std::optional<char32_t> nextUtf8(std::string_view utf8, std::size_t& at);

// Every byte as its screen glyph.
std::string cp437ToUtf8(const std::string& cp437);
// A text to be printed or mailed: ASCII as it stands, so that line ends,
// tabs and form feeds act as such, and the bytes above it as their glyphs.
std::string cp437TextToUtf8(std::string_view cp437);
// Characters that code page 437 lacks, and malformed UTF-8, are dropped.
std::string utf8ToCp437(const std::string& utf8);

}  // namespace kegl::platform
