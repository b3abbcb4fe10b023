/*
 * Checks the conversion of numbers to text and back through tables of an input and what must come
 * out. Two writers are covered, one for plain numbers and one for print masks, and two readers: a
 * lenient one that makes a number of whatever it gets, and a strict one that also says whether the
 * text was a number or too large. The loops stream the case into the failure message, since the
 * tables have no names for their rows.
 */
#include <gtest/gtest.h>

#include "text/numtext.h"

using namespace kegl::text;

// The first place belongs to the sign, a blank for zero and above. Seven digits are the limit:
// 1234567 is written out, 10000000 goes over to an exponent.
TEST(NumberText, PlainNumbers) {
    const struct { float v; const char* text; } cases[] = {
        {0, " 0"},           {7, " 7"},           {-7, "-7"},           {188, " 188"},
        {0.9f, " .9"},       {-0.5f, "-.5"},      {1.5f, " 1.5"},       {45.5f, " 45.5"},
        {100.25f, " 100.25"}, {0.3f, " .3"},      {1234567, " 1234567"}, {10000000, " 1E+07"},
        {12345678, " 1.234568E+07"}, {0.0001f, " .0001"}, {1.234567e-5f, " 1.234567E-05"},
        {1e-8f, " 1E-08"},   {-123456.7f, "-123456.7"}, {3.1415926f, " 3.141593"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainNumber(c.v), c.text) << c.v;
        // A value of at most 7 significant digits reads back exactly; the
        // two that need more are cut to 7 by the format itself.
        if (c.v != 12345678 && c.v != 3.1415926f) {
            // numberValue gives a double, so the result is narrowed before comparing: the double
            // nearest .9 is not equal to 0.9f.
            EXPECT_EQ(static_cast<float>(numberValue(plainNumber(c.v))), c.v) << c.text;
        }
    }
    EXPECT_EQ(numberItem(0.9f), " .9 ");
    EXPECT_EQ(numberItem(-3), "-3 ");
    EXPECT_EQ(plainNumber(12), " 12");
}

TEST(NumberText, ReadingNumbers) {
    // Blanks inside a number are skipped, so "1 2" is 12, and reading stops at the first character
    // that does not fit, so "12abc" is 12. D works as an exponent letter, and an exponent out of
    // range gives 0.
    const struct { const char* text; double v; } cases[] = {
        {" 7 ", 7},     {"-.5", -0.5}, {" 1.234568E+07", 12345680}, {"1E-08", 1e-8}, {"abc", 0},
        {"12abc", 12},  {"", 0},       {"1 2", 12},                 {".", 0},        {"-", 0},
        {"1D3", 1000},  {"2E", 2},     {"+4", 4},                   {"1e999", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numberValue(c.text), c.v) << c.text;
    EXPECT_EQ(roundedInt(" 2.5"), 2);  // halves to even
    EXPECT_EQ(roundedInt("3.5"), 4);
    // Values above the range of a 16-bit integer are held at its upper end.
    EXPECT_EQ(roundedInt("99999"), 32767);
}

TEST(NumberText, PrintMasks) {
    // A number too wide for its mask is printed whole behind a %. Before that the zero ahead of
    // the point gives way to a minus sign: -0.5 in #.## is -.50, while -1.5 has no such zero and
    // becomes %-1.50. Halves go away from zero here, 2.5 to 3, unlike in roundedInt.
    const struct { const char* mask; double v; const char* text; } cases[] = {
        {"#.##", 0.9f, "0.90"}, {"#.##", 1, "1.00"},    {"#.##", 8, "8.00"},   {"###.#", 12.5, " 12.5"},
        {"####", 187, " 187"},  {"##", 3, " 3"},        {"##", 123, "%123"},   {"#.##", 12.5, "%12.50"},
        {"###.#", -3.25, " -3.3"}, {"#", -3, "%-3"},    {".##", 0.5, ".50"},   {"###", 0, "  0"},
        {"#.##", -0.001, "0.00"}, {"#####", 2.5, "    3"}, {"#.##", -0.5, "-.50"}, {"#.#", -0.25, "-.3"},
        {"#.##", -1.5, "%-1.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(printMasked(c.mask, c.v), c.text) << c.mask << " " << c.v;
}

TEST(NumberText, NumberItemsOfAFile) {
    // Unlike numberValue, the strict reader refuses "12abc" and "1 2" outright, and tells a number
    // beyond a single apart from text that is no number.
    const struct { std::string text; NumberRead read; double v; } cases[] = {
        {" 188 ", NumberRead::Number, 188},
        {"-12", NumberRead::Number, -12},
        {" 999999999999999 ", NumberRead::Number, 999999999999999.0},  // 15 digits
        {"1234567890123456789", NumberRead::Number, 1234567890123456789.0},
        {" .9 ", NumberRead::Number, 0.9},
        {"1.234568E+07", NumberRead::Number, 12345680},
        {"1E-08", NumberRead::Number, 1e-8},
        {"1d3", NumberRead::Number, 1000},
        {"-2.5e-1", NumberRead::Number, -0.25},
        {"", NumberRead::Number, 0},
        {"1E-60", NumberRead::Number, 1e-60},   // far below a single: 0 once stored
        {"3.5E+38", NumberRead::TooLarge, 0},   // just above the largest single
        {"1E999", NumberRead::TooLarge, 0},
        {std::string(400, '9'), NumberRead::TooLarge, 0},
        {"12abc", NumberRead::NotANumber, 0},
        {"1 2", NumberRead::NotANumber, 0},
        {"0x10", NumberRead::NotANumber, 0},
        {"--1", NumberRead::NotANumber, 0},
        {".", NumberRead::NotANumber, 0},
        {"1E+", NumberRead::NotANumber, 0},
        {"E5", NumberRead::NotANumber, 0},
        {"infinity", NumberRead::NotANumber, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a reader that left v alone on a refusal would fail the check for
        // 0.
        double v = -1;
        EXPECT_EQ(readNumberItem(c.text, v), c.read) << c.text.substr(0, 20);
        EXPECT_DOUBLE_EQ(v, c.v) << c.text.substr(0, 20);
    }
}
