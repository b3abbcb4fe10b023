/*
 * Decides whether a text is a plain e-mail address and puts the reason into words when it is not.
 * addressFault goes through the single characters first, then the length, the one @ and the two
 * sides of it, and reports the first fault it meets. The later steps rely on the character pass
 * having left only printable ASCII.
 */
#include "league/emailaddress.h"

#include <algorithm>

namespace kegl::league {

namespace {

bool letterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The characters of a dot-atom besides letters and digits (RFC 5322 atext).
bool atomMark(char c) { return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos; }

// Dot-separated parts, none empty.
bool dotSeparated(std::string_view s, bool (*partChar)(char)) {
    if (s.empty() || s.front() == '.' || s.back() == '.' || s.find("..") != std::string_view::npos) return false;
    return std::all_of(s.begin(), s.end(), [&](char c) { return c == '.' || partChar(c); });
}

bool domainLabelsFit(std::string_view domain) {
    // Runs once more when at equals the size, so a trailing dot gives an empty label and is
    // refused. In a.bc the labels start at 0 and 2; at then becomes 5, past the size of 4, and the
    // loop ends.
    for (std::size_t at = 0; at <= domain.size();) {
        const std::size_t dot = std::min(domain.find('.', at), domain.size());
        const std::string_view label = domain.substr(at, dot - at);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        at = dot + 1;
    }
    return true;
}

}  // namespace

std::string addressFault(std::string_view a) {
    if (a.empty()) return {};
    // The characters first: each of them is what a hostile address leans on.
    for (const char ch : a) {
        // Unsigned, since a byte above 0x7F in a signed char would be negative and be reported as
        // a control character.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return "a control character (a line end, a tab): one line only";
        if (c > 0x7F) return "a letter beyond ASCII: an address takes no accents";
        if (c == ' ') return "a blank: an address has none";
        if (c == ',' || c == ';') return "a comma or semicolon: one address only";
        if (c == '<' || c == '>') return "an angle bracket: the address alone, without a name or <>";
        if (std::string_view("\"\\()[]:").find(ch) != std::string_view::npos)
            return std::string("a ") + ch + ": an address takes letters, digits and . - _ + only";
    }
    if (a.size() > kMaxAddressLength)
        return "longer than the " + std::to_string(kMaxAddressLength) + " characters of an address";
    const std::size_t at = a.find('@');
    if (at == std::string_view::npos) return "no @: an address is name@domain";
    if (a.find('@', at + 1) != std::string_view::npos) return "more than one @";
    const std::string_view local = a.substr(0, at), domain = a.substr(at + 1);
    if (local.empty()) return "nothing before the @";
    if (domain.empty()) return "nothing after the @";
    // By now the characters left are all ones a word may hold, so only the placing of the dots can
    // fail here, as the message says.
    if (!dotSeparated(local, [](char c) { return letterOrDigit(c) || atomMark(c); }))
        return "a dot at an end of the name before the @, or two dots together";
    if (!dotSeparated(domain, [](char c) { return letterOrDigit(c) || c == '-'; }) || !domainLabelsFit(domain))
        return "the domain takes letters, digits, dots and - inside its parts";
    std::string lower(domain);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    // Only localhost may lack a dot, in any mix of upper and lower case.
    if (domain.find('.') == std::string_view::npos && lower != "localhost")
        return "a domain without a dot (example.org): the address is cut short";
    return {};
}

}  // namespace kegl::league
