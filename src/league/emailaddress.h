// A bowler's e-mail address: the address alone (local-part@domain), with
// nothing a mail header or an SMTP command could read as more than one
// address, a name or a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace kegl::league {

// At most this many characters: the longest path SMTP carries.
constexpr std::size_t kMaxAddressLength = 254;

// Why `address` is no address the program takes, in words for the user
// ("a comma: one address only"); empty when it is one. An empty address
// is no fault: it means none.
//
// Taken: printable ASCII only, one "@", no blank, no control character,
// no comma, angle bracket, quote, backslash, parenthesis, colon, semicolon
// or square bracket; a local part of dot-separated words; a domain of
// dot-separated labels of letters, digits and "-" (not at a label's ends)
// with a dot in it, or "localhost"; at most kMaxAddressLength characters.
std::string addressFault(std::string_view address);

}  // namespace kegl::league
