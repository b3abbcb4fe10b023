#include "text/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kegl::text {

namespace {

// Room for a number text: at most 13 characters ("-1.234567E+38") are
// written, and the digits of a whole number get room for the widest one.
constexpr std::size_t kNumberChars = 40;
constexpr std::size_t kWholeDigits = 20;

// Digits of a whole number into out (room for kWholeDigits); the end.
char* wholeDigits(char* out, unsigned long v) { return std::to_chars(out, out + kWholeDigits, v).ptr; }

// The plain number text of a single into out (kNumberChars at least); the
// end. Files of every week go through here, so it builds no strings.
char* plainNumberTo(char* out, float value) {
    const double v = value;
    if (v == 0 || std::isnan(v)) {
        *out++ = ' ';
        *out++ = '0';
        return out;
    }
    *out++ = v < 0 ? '-' : ' ';
    if (std::isinf(v)) {
        static constexpr std::string_view kLargest = "1.701412E+38";
        return std::copy(kLargest.begin(), kLargest.end(), out);
    }
    const double a = std::fabs(v);
    // Scores, pins and counts: a whole number of at most 7 digits is its digits.
    if (a < 1e7 && a == std::floor(a)) return wholeDigits(out, static_cast<unsigned long>(a));

    // Rounded to 7 significant digits: d.dddddde+XX, as printf's "%.6e".
    char sci[32];
    const char* sciEnd = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 6).ptr;
    char digits[7];
    digits[0] = sci[0];
    for (int i = 1; i < 7; ++i) digits[i] = sci[i + 1];
    int n = 7;
    while (n > 1 && digits[n - 1] == '0') --n;
    int e10 = 0;
    std::from_chars(sci + 10, sciEnd, e10);
    if (sci[9] == '-') e10 = -e10;
    const int exp = e10 + 1;  // value = 0.d1d2... x 10^exp

    // Plain when at most 7 digits stand before the point and at most 7
    // places after it.
    if (exp <= 7 && n - exp <= 7) {
        if (exp <= 0) {
            *out++ = '.';
            for (int i = 0; i < -exp; ++i) *out++ = '0';
            return std::copy(digits, digits + n, out);
        }
        if (n <= exp) {
            out = std::copy(digits, digits + n, out);
            for (int i = n; i < exp; ++i) *out++ = '0';
            return out;
        }
        out = std::copy(digits, digits + exp, out);
        *out++ = '.';
        return std::copy(digits + exp, digits + n, out);
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        out = std::copy(digits + 1, digits + n, out);
    }
    const int e = std::abs(exp - 1);
    *out++ = 'E';
    *out++ = exp - 1 < 0 ? '-' : '+';
    if (e < 10) *out++ = '0';
    return wholeDigits(out, static_cast<unsigned long>(e));
}

char* plainNumberTo(char* out, int value) {
    *out++ = value < 0 ? '-' : ' ';
    return wholeDigits(out, static_cast<unsigned long>(std::abs(static_cast<long>(value))));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string plainNumber(float value) {
    char buf[kNumberChars];
    return std::string(buf, plainNumberTo(buf, value));
}

std::string plainNumber(int value) {
    char buf[kNumberChars];
    return std::string(buf, plainNumberTo(buf, value));
}

void appendNumberItem(std::string& out, float value) {
    char buf[kNumberChars + 1];
    char* end = plainNumberTo(buf, value);
    *end++ = ' ';
    out.append(buf, end);
}

void appendNumberItem(std::string& out, int value) {
    char buf[kNumberChars + 1];
    char* end = plainNumberTo(buf, value);
    *end++ = ' ';
    out.append(buf, end);
}

std::string numberItem(float value) {
    std::string out;
    appendNumberItem(out, value);
    return out;
}

std::string numberItem(int value) {
    std::string out;
    appendNumberItem(out, value);
    return out;
}

std::string printMasked(const std::string& mask, double value) {
    const std::size_t point = mask.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : mask.size() - point - 1;
    // Halves round away from zero, as a print mask does.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, static_cast<double>(decimals)));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    const std::string fraction = decimals > 0 ? "." + digits.substr(digits.size() - decimals) : "";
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
    if (i == mantStart || (i == mantStart + 1 && s[mantStart] == '.')) return 0;
    std::string number = s.substr(0, i);
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t digitsAt = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j > digitsAt) number.append("e").append(s, i + 1, j - i - 1);
    }
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

NumberRead readNumberItem(std::string_view text, double& value) {
    value = 0;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return NumberRead::Number;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);

    // Check the form first: from_chars alone would also take "inf", "nan"
    // and a number followed by anything.
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || negative) ++i;
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (digits == 0) return NumberRead::NotANumber;
    const std::size_t mantissaEnd = i;
    std::size_t exponent = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        exponent = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == exponent) return NumberRead::NotANumber;
    }
    if (i != text.size()) return NumberRead::NotANumber;

    // Most items of a file are whole numbers: their digits are their value.
    if (mantissaEnd == text.size() && digits == text.size() - mantissa && digits <= 15) {
        std::int64_t whole = 0;
        for (std::size_t d = mantissa; d < text.size(); ++d) whole = whole * 10 + (text[d] - '0');
        value = static_cast<double>(negative ? -whole : whole);
        return NumberRead::Number;
    }
    double v = 0;
    std::string withExponent;  // "D" and a "+" after the letter are no part of what from_chars reads
    const char* from = text.data() + mantissa;
    const char* to = text.data() + text.size();
    if (mantissaEnd != text.size()) {
        withExponent.assign(text.substr(mantissa, mantissaEnd - mantissa));
        withExponent.push_back('e');
        if (text[exponent - 1] == '-') withExponent.push_back('-');
        withExponent.append(text.substr(exponent));
        from = withExponent.data();
        to = from + withExponent.size();
    }
    const std::from_chars_result r = std::from_chars(from, to, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large, or so small that it is 0 as a single.
        v = std::strtod(std::string(from, to).c_str(), nullptr);
        if (std::isinf(v)) return NumberRead::TooLarge;
    } else if (r.ec != std::errc{} || r.ptr != to) {
        return NumberRead::NotANumber;
    }
    if (std::isinf(static_cast<float>(v))) return NumberRead::TooLarge;
    value = negative ? -v : v;
    return NumberRead::Number;
}

int roundToInt(double value) {
    const double r = std::nearbyint(value);
    if (r > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (r < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return static_cast<int>(r);
}

int roundedInt(const std::string& text) { return roundToInt(numberValue(text)); }

}  // namespace kegl::text
