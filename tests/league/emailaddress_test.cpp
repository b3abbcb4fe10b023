// What an address may be: one plain address (local-part@domain), nothing
// a header or an SMTP command would read as more.
#include <gtest/gtest.h>

#include "league/emailaddress.h"

using kegl::league::addressFault;

// An empty text is accepted, as no address at all. The longest accepted one is exactly 64 + 1 + 63
// + 1 + 63 + 1 + 61 = 254 characters. A domain without a dot passes only as localhost, in capitals
// or not; ann@example is refused.
TEST(EmailAddress, PlainAddressesAreTakenAndEverythingElseRefusedWithItsReason) {
    for (const std::string& ok : std::vector<std::string>{"ann@example.org", "Ann.O'Neil+bowling@Mail.Example.ORG", "x@localhost",
                                 "x@LocalHost", "a_b-c/d=e?f^g{h}|~!#$%&*@a-1.b2.c", "",
                                 // 254 characters, a label of 63 in the domain
                                 std::string(64, 'a') + "@" + std::string(63, 'b') + "." + std::string(63, 'c') +
                                     "." + std::string(61, 'd')})
        EXPECT_EQ(addressFault(ok), "") << ok;
    // Several rows break more than one rule, and the reason listed is the one that must be
    // reported: an address followed by a tab and a second address also has two @ signs, yet the
    // control character is what counts. The long row is one over the limit: 243 + 12 = 255.
    const struct Case {
        std::string address;
        const char* reason;
    } refused[] = {
        {"ann@example.org\r\nBcc: all@example.org", "a control character"},
        {"ann@example.org\tbob@example.org", "a control character"},
        {"ann@example.org,bob@example.org", "a comma or semicolon"},
        {"<ann@example.org>", "an angle bracket"},
        {"Ann <ann@example.org>", "a blank"},
        {"\"ann\"@example.org", "a \""},
        {"ann(x)@example.org", "a ("},
        {"ann@[127.0.0.1]", "a ["},
        {"ann\\@example.org", "a \\"},
        {"ann@example.org:25", "a :"},
        {"ann@ex\xC3\xA4mple.org", "a letter beyond ASCII"},
        {"ann@example.org\x7F", "a control character"},
        {std::string(243, 'a') + "@example.org", "longer than the 254"},
        {"example.org", "no @"},
        {"ann@bob@example.org", "more than one @"},
        {"@example.org", "nothing before the @"},
        {"ann@", "nothing after the @"},
        {".ann@example.org", "a dot at an end"},
        {"an..n@example.org", "two dots together"},
        {"ann@example..org", "the domain takes"},
        {"ann@-example.org", "the domain takes"},
        {"ann@example.org.", "the domain takes"},
        {"ann@ex_ample.org", "the domain takes"},
        {"ann@" + std::string(64, 'b') + ".org", "the domain takes"},
        {"ann@example", "a domain without a dot"},
    };
    for (const Case& c : refused) {
        const std::string why = addressFault(c.address);
        // Only a part of the message is compared, so its wording around the reason may change
        // freely. An accepted address gives an empty message, which fails here too.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.address << ": " << why;
    }
}
