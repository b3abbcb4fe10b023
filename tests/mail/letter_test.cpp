// The header lines of a message, and the log of the messages sent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "mail/letter.h"
#include "mail/maillog.h"

using namespace kegl::mail;

namespace {

// The moment in the zone `tz` for the test, the zone as it was after.
class Zone {
public:
    explicit Zone(const char* tz) {
        if (const char* was = std::getenv("TZ")) old_ = was, had_ = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~Zone() {
        if (had_) ::setenv("TZ", old_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(Letter, HeadersAsAMailClientWritesThem) {
    const Zone zone("CET-1");
    Letter l;
    l.toName = "Ann \"Doc\" Smith";
    l.toAddress = "ann@example.org";
    l.fromName = "Donnerstag M\xC3\xBCnchen";  // ü
    l.fromAddress = "sec@example.de";
    l.subject = "Thursday - week 4, October 1 2026";
    l.date = 1798415668;  // Sun, 27 Dec 2026 23:54:28 UTC
    l.messageId = newMessageId(l.fromAddress, l.date);
    EXPECT_EQ(letterHeaders(l), (std::vector<std::string>{
                                    "Date: Mon, 28 Dec 2026 00:54:28 +0100",
                                    "From: =?UTF-8?B?RG9ubmVyc3RhZyBNw7xuY2hlbg==?= <sec@example.de>",
                                    "To: \"Ann \\\"Doc\\\" Smith\" <ann@example.org>",
                                    "Subject: Thursday - week 4, October 1 2026",
                                    "Message-ID: " + l.messageId,
                                    "MIME-Version: 1.0",
                                }));
    EXPECT_TRUE(l.messageId.starts_with("<1798415668.") && l.messageId.ends_with("@example.de>")) << l.messageId;
    EXPECT_NE(newMessageId(l.fromAddress, l.date), l.messageId);
    EXPECT_EQ(mailbox("", "ann@example.org"), "ann@example.org");
}

TEST(Letter, TextBeyondAsciiGoesInEncodedWordsOfAtMost75Characters) {
    // 30 two-byte letters: 60 bytes, cut between two letters, never inside one.
    std::string name;
    for (int i = 0; i < 30; ++i) name += "\xC3\xA9";
    const std::string encoded = headerText(name);
    std::size_t words = 0;
    for (std::size_t at = 0; at < encoded.size(); ++words) {
        const std::size_t end = std::min(encoded.find(' ', at), encoded.size());
        const std::string word = encoded.substr(at, end - at);
        EXPECT_LE(word.size(), 75u) << word;
        EXPECT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
        // Whole letters in each: an even number of bytes, 4 base64 digits for 3.
        const std::size_t digits = word.size() - 12;
        const std::size_t pad = word.ends_with("==?=") ? 2 : word.ends_with("=?=") ? 1 : 0;
        EXPECT_EQ((digits / 4 * 3 - pad) % 2, 0u) << word;
        at = end + 1;
    }
    EXPECT_EQ(words, 2u);
    // A line end in a name from a damaged file cannot start a header.
    EXPECT_EQ(headerText("a\r\nBcc: x@y.org").find('\n'), std::string::npos);
    EXPECT_EQ(mailbox("a\r\nBcc: x@y.org", "a@b.org").find('\n'), std::string::npos);
}

TEST(MailLog, LinesReadBackAndTheLastTryOfEachCounts) {
    const LogEntry e{"2027-01-04 22:14:28 +0100", 4, "Ann\tSmith", "ann@example.org", false,
                     "550 5.1.1 no such user\r\nsecond line"};
    const std::string line = logLine(e);
    EXPECT_EQ(line, "2027-01-04 22:14:28 +0100\tweek 4\tAnn Smith\tann@example.org\tfailed\t550 5.1.1 no such user  second line");
    LogEntry back;
    ASSERT_TRUE(readLogLine(line, back));
    EXPECT_EQ(back.week, 4);
    EXPECT_EQ(back.name, "Ann Smith");
    EXPECT_FALSE(back.sent);
    for (const char* bad : {"", "a\tweek x\tn\ta\tsent\tr", "a\tweek 4\tn\ta\tmaybe\tr", "a\tweek 4\tn\ta\tsent"})
        EXPECT_FALSE(readLogLine(bad, back)) << bad;

    auto entry = [](int week, const char* name, bool sent) {
        return logLine({"t", week, name, "x@example.org", sent, "r"}) + "\n";
    };
    const std::string log = entry(4, "Ann", true) + entry(4, "Bob", false) + entry(4, "Cy", false) +
                            entry(3, "Dee", false) + "a line of something else\n" + entry(4, "Bob", true) +
                            entry(4, "Ann", false) + entry(5, "Cy", true);
    EXPECT_EQ(failedLastTime(log, 4), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(failedLastTime(log, 3), (std::vector<std::string>{"Dee"}));
    EXPECT_TRUE(failedLastTime(log, 5).empty());
}
