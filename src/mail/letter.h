// One message of the sheets to one bowler, and the header lines a mail
// client would write for it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace kegl::mail {

struct Attachment {
    std::string fileName;     // ASCII
    std::string contentType;  // "application/pdf"
    std::string bytes;
};

struct Letter {
    std::string toName;  // UTF-8
    std::string toAddress;
    std::string fromName;  // UTF-8
    std::string fromAddress;
    std::string subject;  // UTF-8
    std::string text;     // UTF-8, lines ended by CR LF
    std::vector<Attachment> attachments;
    std::time_t date = 0;
    std::string messageId;  // "<...@domain>"
};

// "Date: ...", "From: ...", "To: ...", "Subject: ...", "Message-ID: ...",
// "MIME-Version: 1.0". A name or subject beyond printable ASCII goes as
// RFC 2047 encoded words; a name in ASCII as a quoted string.
std::vector<std::string> letterHeaders(const Letter& letter);

// "Ann Smith" <ann@example.org>; the address alone without a name.
std::string mailbox(const std::string& nameUtf8, const std::string& address);

// A header's text: as it is when it is printable ASCII, else encoded words.
std::string headerText(const std::string& utf8);

// RFC 5322's date of the moment in local time: "Mon, 04 Jan 2027 22:14:28 +0100".
std::string mailDate(std::time_t t);

// A new "<time.process.random@domain>" with the domain of `fromAddress`.
std::string newMessageId(const std::string& fromAddress, std::time_t t);

}  // namespace kegl::mail
