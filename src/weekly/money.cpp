/*
 * Turns typed text into whole cents and cents back into text, by integer arithmetic alone. Reading
 * is a single pass over the trimmed text that gathers whole units and decimals separately; they
 * are joined after the pass, and the limit and the sign are judged on the joined amount. A refusal
 * carries its reason and 0 cents.
 */
#include "weekly/money.h"

namespace kegl::weekly {

namespace {

AmountRead refused(std::string reason) { return {false, 0, std::move(reason)}; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

AmountRead readAmount(std::string_view text, bool refundAllowed) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {true, 0, {}};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    Cents whole = 0;
    int decimals = 0;
    Cents fraction = 0;
    bool mark = false, digits = false, tooLarge = false;
    for (const char c : text) {
        if (c == '.' || c == ',') {
            if (mark) return refused("One decimal mark only");
            mark = true;
        } else if (!isDigit(c)) {
            return refused("Digits and one decimal mark only");
        } else if (mark) {
            digits = true;
            if (++decimals > 2) return refused("Two decimals at most");
            fraction = fraction * 10 + (c - '0');
        } else {
            digits = true;
            // Past the most an amount may be the rest only has to be read
            // for its other faults.
            if (whole > kMaxAmount) tooLarge = true;
            else whole = whole * 10 + (c - '0');
        }
    }
    if (!digits) return refused("An amount needs a digit");
    // One decimal counts tens of cents: "15.5" leaves fraction at 5, which becomes 50, so the
    // amount is 1550.
    if (decimals == 1) fraction *= 10;
    // The pass stops extending whole once it exceeds 999,999, so it is at most 9,999,999 here and
    // the product stays below 1,000,000,000.
    const Cents cents = whole * 100 + fraction;
    if (tooLarge || cents > kMaxAmount) return refused("9999.99 at most");
    // "-0" is no refund and passes as 0.
    if (negative && cents != 0 && !refundAllowed) return refused("No amount below 0");
    return {true, negative ? -cents : cents, {}};
}

std::string amountText(Cents cents) {
    const bool negative = cents < 0;
    // The magnitude as unsigned: the most negative value has no positive.
    const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string out = std::to_string(m / 100);
    out += '.';
    out += static_cast<char>('0' + m % 100 / 10);
    out += static_cast<char>('0' + m % 10);
    // The sign goes on last because m / 100 loses it: -5 gives "0.05", then "-0.05".
    return negative ? "-" + out : out;
}

}  // namespace kegl::weekly
