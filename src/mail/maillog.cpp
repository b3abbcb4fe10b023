/*
 * Writes and reads the tab-separated lines of the mail log and finds whose message failed last.
 * Blanking control characters on writing is what lets the reader split on line feeds and tabs. The
 * log's text is passed in and lines are handed back; no file is opened here.
 */
#include "mail/maillog.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace kegl::mail {

namespace {

std::string field(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return s;
}

}  // namespace

std::string logTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &tm);
    return text;
}

std::string logLine(const LogEntry& e) {
    return field(e.time) + "\tweek " + std::to_string(e.week) + "\t" + field(e.name) + "\t" + field(e.address) + "\t" +
           (e.sent ? "sent" : "failed") + "\t" + field(e.reply);
}

bool readLogLine(std::string_view line, LogEntry& e) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> f;
    // Five tabs cut off five fields and the sixth takes all that is left.
    for (std::size_t at = 0; f.size() < 5;) {
        const std::size_t tab = line.find('\t', at);
        if (tab == std::string_view::npos) return false;
        f.push_back(line.substr(at, tab - at));
        at = tab + 1;
        if (f.size() == 5) f.push_back(line.substr(at));
    }
    if (!f[1].starts_with("week ") || (f[4] != "sent" && f[4] != "failed")) return false;
    const std::string_view week = f[1].substr(5);
    // The number must reach the end of the field: "4x" stops at the x and is refused. e.week may
    // be written by then, so e counts only after true.
    if (std::from_chars(week.data(), week.data() + week.size(), e.week).ptr != week.data() + week.size()) return false;
    e.time = f[0];
    e.name = f[2];
    e.address = f[3];
    e.sent = f[4] == "sent";
    e.reply = f[5];
    return true;
}

std::vector<std::string> failedLastTime(std::string_view log, int week) {
    std::vector<std::string> order;
    std::map<std::string, bool> failed;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        LogEntry e;
        if (readLogLine(log.substr(at, end - at), e) && e.week == week) {
            // A name keeps the place of its first line while later lines overwrite its result: Bob
            // failed, Ann failed, Bob sent leaves Ann alone.
            if (!failed.contains(e.name)) order.push_back(e.name);
            failed[e.name] = !e.sent;
        }
        at = end + 1;
    }
    std::erase_if(order, [&](const std::string& name) { return !failed[name]; });
    return order;
}

}  // namespace kegl::mail
