// Numbers as the program writes and reads them: the plain number text of
// the league file and the reports, print masks, and reading a text back.
#pragma once

#include <string>

namespace kegl::tui {

// The sign position (a blank, or "-"), then the digits: whole numbers
// without a point, others with up to 7 significant digits and no 0 before
// the point (.9), and very large or small values in exponent form
// (1.234568E+07, 1E-08).
std::string plainNumber(float value);
// The same for a 16-bit setting.
std::string plainNumber(int value);
// plainNumber and one trailing blank: how a number is written into a file.
std::string numberItem(float value);
std::string numberItem(int value);

// A mask of "#" with at most one ".": the value rounded to the mask's
// decimals and right-aligned in the mask's width, a minus sign taking one
// place; a value that needs more room is written in full after a "%".
std::string printMasked(const std::string& mask, double value);

// The value of the number at the start of a text, blanks ignored; 0 when
// the text does not start with a number. Both forms above read back.
double numberValue(const std::string& text);
// numberValue rounded to the nearest integer, halves to even, and kept to
// the range of a 16-bit setting.
int roundedInt(const std::string& text);
int roundToInt(double value);

}  // namespace kegl::tui
