// Amounts of money as the secretary types them and as the sheets print
// them: whole cents, never a floating-point number on the way.
#pragma once

#include <string>
#include <string_view>

#include "league/dues.h"

namespace kegl::weekly {

using league::Cents;

// The most one amount may be: 9,999.99.
constexpr Cents kMaxAmount = 999'999;

struct AmountRead {
    bool ok = false;
    Cents cents = 0;
    std::string reason;  // why it was refused, in the secretary's words
    bool refund() const { return ok && cents < 0; }
};

// "15", "15.00", "15,00", "15.5" (15.50), ".50"; blanks around it are
// dropped and an empty text is 0. Refused: letters or any other mark, a
// second decimal mark, more than two decimals, more than 9,999.99, and a
// minus sign unless `refundAllowed` (a refund, which the caller confirms).
AmountRead readAmount(std::string_view text, bool refundAllowed = false);

// "15.00", "-2.50", "1234.56": the point and both decimals always.
std::string amountText(Cents cents);

}  // namespace kegl::weekly
