/*
 * Converts numbers to text and back. The float form is built from seven rounded digits and a
 * decimal exponent, which decide between plain and exponent notation; the masked form scales the
 * value to a whole number first and then cuts its digits at the point. Reading picks out the
 * number at the start of a text by hand before the C library converts it, and the integer forms
 * round and limit that result.
 */
#include "tui/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kegl::tui {

namespace {

// The significant digits (no trailing zeros) and decimal exponent of a
// positive value rounded to 7 significant digits: value = 0.d1d2... x 10^exp.
void sevenDigits(double v, std::string& digits, int& exp) {
    // For 1234567.8 the buffer holds 1.234568e+06: the digits are at 0 and 2 to 7, the signed
    // exponent starts at 9. Adding 1 moves the point before the first digit, so exp is 7.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", v);  // d.dddddde+XX
    digits.clear();
    digits.push_back(buf[0]);
    for (int i = 2; i < 8; ++i) digits.push_back(buf[i]);
    exp = std::atoi(buf + 9) + 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

// The float 0.9 is slightly less than 0.9 as a double; rounding to seven digits brings back " .9".
// Zero and NaN both give " 0", and an infinity gets a fixed largest value.
std::string plainNumber(float value) {
    const double v = value;
    if (v == 0 || std::isnan(v)) return " 0";
    std::string out(1, v < 0 ? '-' : ' ');
    if (std::isinf(v)) return out.append("1.701412E+38");
    std::string digits;
    int exp = 0;
    sevenDigits(std::fabs(v), digits, exp);
    const int n = static_cast<int>(digits.size());
    // Plain when at most 7 digits stand before the point and at most 7
    // places after it.
    if (exp <= 7 && n - exp <= 7) {
        // 0.05 has digits "5" and exp -1, giving ".05"; 1500 has "15" and exp 4, giving "1500";
        // 12.5 has "125" and exp 2, so the point goes after two digits.
        if (exp <= 0) {
            out.push_back('.');
            out.append(static_cast<std::size_t>(-exp), '0').append(digits);
        } else if (n <= exp) {
            out.append(digits).append(static_cast<std::size_t>(exp - n), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(exp)).append(".").append(digits, static_cast<std::size_t>(exp));
        }
        return out;
    }
    out.push_back(digits[0]);
    if (n > 1) out.append(".").append(digits, 1);
    // Here the point follows the first digit, so the exponent is one less: 0.00000001 has exp -7
    // and gives " 1E-08".
    const int e = exp - 1;
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return out.append(ebuf);
}

std::string plainNumber(int value) {
    std::string out(1, value < 0 ? '-' : ' ');
    return out.append(std::to_string(value < 0 ? -static_cast<long>(value) : static_cast<long>(value)));
}

std::string numberItem(float value) { return plainNumber(value) + " "; }
std::string numberItem(int value) { return plainNumber(value) + " "; }

std::string printMasked(const std::string& mask, double value) {
    const std::size_t point = mask.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : mask.size() - point - 1;
    // Halves round away from zero, as a print mask does.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, static_cast<double>(decimals)));
    // The largest finite double has 309 digits, which fits.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // With two decimals 0.05 scales to "5" and is padded to "005", so that a whole part is left to
    // cut off.
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    const std::string fraction = decimals > 0 ? "." + digits.substr(digits.size() - decimals) : "";
    // A negative value that rounds to zero gets no minus sign.
    const std::string sign = value < 0 && scaled != 0 ? "-" : "";
    // The 0 before the point is written only where there is room for it.
    if (whole == "0" && decimals > 0 && sign.size() + whole.size() + fraction.size() > mask.size()) whole.clear();
    std::string text = sign + whole + fraction;
    if (text.size() > mask.size()) return text.insert(0, 1, '%');
    return text.insert(0, mask.size() - text.size(), ' ');
}

double numberValue(const std::string& text) {
    // Blanks do not count, as in the number reading of the old BASICs.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t') s.push_back(c);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t mantStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    // No digit was found, only perhaps a sign or a point.
    if (i == mantStart || (i == mantStart + 1 && s[mantStart] == '.')) return 0;
    // Only the scanned part reaches strtod, which would otherwise also take forms such as "0x10"
    // or "inf"; here "0x10" reads as 0.
    std::string number = s.substr(0, i);
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t digitsAt = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        // strtod does not know the D exponent, so the letter becomes "e": "1.5D+3" gives 1500. A
        // letter without digits is dropped, and "5E" reads as 5.
        if (j > digitsAt) number.append("e").append(s, i + 1, j - i - 1);
    }
    const double v = std::strtod(number.c_str(), nullptr);
    // A number too large for a double, such as 1E999, reads as 0.
    return std::isfinite(v) ? v : 0;
}

int roundToInt(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits are applied before the
    // cast, so 40000 gives 32767.
    const double r = std::nearbyint(value);
    if (r > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (r < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return static_cast<int>(r);
}

int roundedInt(const std::string& text) { return roundToInt(numberValue(text)); }

}  // namespace kegl::tui
