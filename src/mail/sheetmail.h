// The week's sheets as one message for each bowler with an address, and
// the sending of them all with a line of the log for each.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "league/league.h"
#include "mail/curlmail.h"
#include "mail/letter.h"
#include "mail/maillog.h"

namespace kegl::mail {

struct Recipient {
    std::string name;  // code page 437, as the league holds it
    std::string address;
};

// The bowlers of the teams by team and position, then the substitutes,
// each that has a name and an address.
std::vector<Recipient> recipients(const league::League& league);

// The recipient's name as the messages, the log and --retry have it: UTF-8
// as the screen shows it (a control byte of a damaged file's name becomes
// its glyph, never a control character of a header, the log or a
// message), blanks run together.
std::string recipientName(const Recipient& r);

// "Thursday Night Mixed - week 4, October 1 2026" in UTF-8.
std::string sheetSubject(const league::League& league);

// What every message holds: the sheets' text (UTF-8, CR LF) and the PDFs.
struct SheetContent {
    std::string text;
    std::vector<Attachment> attachments;
};

// The message of one recipient, from the league (its name) at `fromAddress`.
Letter sheetLetter(const league::League& league, const Recipient& to, const SheetContent& content,
                   const std::string& fromAddress, std::time_t now);

struct Sending {
    std::function<Outcome(const Letter&)> send;
    std::function<void(const LogEntry&)> log;
    // Asked before each message with how many went before it; false stops
    // the sending there (the current message has gone by then).
    std::function<bool(int done, int count)> goOn;
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
};

struct Failure {
    std::string name;  // UTF-8
    std::string address;
    std::string reply;
};

struct SendReport {
    int sent = 0;
    std::vector<Failure> failures;
    // Set when the server took none: it is down, silent, not trusted, or
    // refused the login. The messages from there on are logged failed.
    std::string serverFault;
    bool stopped = false;  // goOn said no: the rest are logged failed, unsent
};

// Every letter tried in turn and logged. When the server fails, or the
// sending is stopped, the letters not tried are logged as failed with why,
// so that --retry sends them.
SendReport sendAll(const std::vector<Letter>& letters, int week, const Sending& how);

}  // namespace kegl::mail
