// keglomat mail WEEKFILE [options]: the week's standings and averages
// sheets by e-mail, one message to each bowler with an address.
#pragma once

#include <string>
#include <vector>

#include "shell/subcommand.h"

namespace kegl::shell {

enum class MailSheets { Standings, Averages, Both };

struct MailRequest {
    std::string weekFile;
    MailSheets sheets = MailSheets::Both;
    std::vector<std::string> comments;  // standings: up to five, code page 437
    std::vector<std::string> to;        // names as typed (UTF-8); empty: everyone with an address
    std::string from;                   // overrides mail.conf's
    bool dryRun = false;
    bool retry = false;
    bool help = false;
    std::string error;
};

MailRequest parseMailRequest(const std::vector<std::string>& words);
SubcommandCall parseMailCommand(const std::vector<std::string>& words);
std::string mailUsageText();

// Where the environment says the settings are, and how long an answer of
// the server may take.
struct MailEnvironment {
    std::string confPath;    // mail.conf
    std::string serverUrl;   // KEGLOMAT_SMTP; empty: mail.conf's server
    int timeoutMs = 30000;   // KEGLOMAT_MAIL_TIMEOUT
    std::string sendmail = "/usr/sbin/sendmail";
    static MailEnvironment fromEnvironment();
};

// 0 every message sent (or, --dry-run, shown); 1 a message failed, none
// could go, or the week file or the settings are at fault (the cause on
// io.err).
int runMailRequest(const MailRequest& request, const MailEnvironment& env, const CommandIo& io);

}  // namespace kegl::shell
