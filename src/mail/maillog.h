// MAIL.LOG in the league's folder: a line for every message tried, so the
// secretary sees who got the sheets and --retry knows whom to try again.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace kegl::mail {

struct LogEntry {
    std::string time;  // "2027-01-04 22:14:28 +0100"
    int week = 0;
    std::string name;  // UTF-8
    std::string address;
    bool sent = false;
    std::string reply;  // the server's reply, or what went wrong
};

// "TIME<tab>week 4<tab>NAME<tab>ADDRESS<tab>sent|failed<tab>REPLY": tabs
// between the fields, so a name with blanks reads back; a tab or any other
// control character of a field is written as a blank.
std::string logLine(const LogEntry& e);
// A line as logLine writes it; false for anything else.
bool readLogLine(std::string_view line, LogEntry& e);

// The local time as the log writes it.
std::string logTime(std::time_t t);

// The names whose last line for `week` in the log says failed, in the
// order of those lines.
std::vector<std::string> failedLastTime(std::string_view log, int week);

}  // namespace kegl::mail
