/*
 * Builds the header lines of a message and the values that go into them. Names and subjects pass
 * one test on the way: printable ASCII stays readable, anything else becomes base64 encoded words.
 * Date and message ID rest on the moment the caller passes in, so no clock is read here. The lines
 * returned carry no line ends.
 */
#include "mail/letter.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>

namespace kegl::mail {

namespace {

// Control characters fail as well as bytes from 0x7F up, so a line break in a name or subject ends
// up inside base64 and starts no header line. An empty string passes.
bool printableAscii(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read out as four digits of 6 bits; a missing byte counts as
        // zero and its digit becomes '='. The single byte "M" (0x4D) gives 19 and 16, so "TQ==".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// Encoded words of at most 45 bytes each (75 characters, as RFC 2047
// allows), never splitting a character; a blank between two is no part of
// the text.
std::string encodedWords(const std::string& utf8) {
    constexpr std::size_t kBytes = 45;
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        // A cut before a continuation byte (10xxxxxx) moves back to where that character starts:
        // with a two-byte character at offsets 44 and 45, the first word takes 44 bytes. The bound
        // at + 1 keeps the loop advancing even on invalid UTF-8.
        std::size_t end = std::min(at + kBytes, utf8.size());
        while (end < utf8.size() && end > at + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += ' ';
        out += "=?UTF-8?B?" + base64(std::string_view(utf8).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

}  // namespace

std::string headerText(const std::string& utf8) { return printableAscii(utf8) ? utf8 : encodedWords(utf8); }

std::string mailbox(const std::string& nameUtf8, const std::string& address) {
    if (nameUtf8.empty()) return address;
    // Encoded words stand outside quotes, as RFC 2047 does not let them be read inside a quoted
    // string.
    if (!printableAscii(nameUtf8)) return encodedWords(nameUtf8) + " <" + address + ">";
    std::string quoted = "\"";
    for (const char c : nameUtf8) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + address + ">";
}

std::string mailDate(std::time_t t) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    localtime_r(&t, &tm);
    // Minutes east of UTC. The sign is written apart, as quotient and remainder of a negative
    // offset would each bring their own: -12600 seconds are -210 minutes, written -0330.
    const long offset = tm.tm_gmtoff / 60;
    const long magnitude = offset < 0 ? -offset : offset;
    // Not strftime: the names would be in the user's language.
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+',
                  magnitude / 60, magnitude % 60);
    return text;
}

std::string newMessageId(const std::string& fromAddress, std::time_t t) {
    unsigned long long random = 0;
    if (getrandom(&random, sizeof random, 0) != sizeof random) random ^= static_cast<unsigned long long>(t) * 2654435761u;
    // Time, process and 64 random bits: no two messages share one.
    char id[96];
    std::snprintf(id, sizeof id, "%lld.%ld.%016llx", static_cast<long long>(t), static_cast<long>(::getpid()), random);
    const std::size_t at = fromAddress.rfind('@');
    return "<" + std::string(id) + "@" + (at == std::string::npos ? "localhost" : fromAddress.substr(at + 1)) + ">";
}

std::vector<std::string> letterHeaders(const Letter& l) {
    return {"Date: " + mailDate(l.date),
            "From: " + mailbox(l.fromName, l.fromAddress),
            "To: " + mailbox(l.toName, l.toAddress),
            "Subject: " + headerText(l.subject),
            "Message-ID: " + l.messageId,
            "MIME-Version: 1.0"};
}

}  // namespace kegl::mail
