// Numbers as the program writes and reads them: the plain number text of
// the league file and the reports, print masks, and reading a text back.
#pragma once

#include <string>
#include <string_view>

namespace kegl::text {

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
// numberItem appended to a text, without a text of its own in between.
void appendNumberItem(std::string& out, float value);
void appendNumberItem(std::string& out, int value);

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

// A number item of a file, as strictly as the file's own writing allows:
// blanks around it, an optional sign, digits with at most one point, and an
// exponent after E (or D, as older files have it). An empty item is 0.
enum class NumberRead { Number, NotANumber, TooLarge };
// TooLarge: beyond any single-precision value (a line of ten thousand
// digits, say); a value too small to hold becomes 0.
NumberRead readNumberItem(std::string_view text, double& value);

}  // namespace kegl::text
