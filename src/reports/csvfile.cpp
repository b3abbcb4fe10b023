/*
 * Formats single CSV lines and numbers; callers join the results into a file.
 */
#include "reports/csvfile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kegl::reports {

std::string csvLine(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& f = fields[i];
        // Only fields with a comma, quote or line end are quoted, so 5" pin becomes "5"" pin" and
        // plain text stays as it is.
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out + "\r\n";
}

std::string csvNumber(double value) {
    if (value == 0) return "0";  // also -0
    char buf[32];
    // Whole numbers, nearly all of them, without the cost of printf.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        // Below 1e15 the value fits a long long and the buffer easily.
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
        return std::string(buf, end);
    }
    // Seven significant digits: 183.33333 becomes 183.3333.
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

}  // namespace kegl::reports
