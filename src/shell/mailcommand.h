// keglomat mail WEEKFILE [options]: the week's standings and averages
// sheets by e-mail, one message to each bowler with an address.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/session.h"
#include "mail/sheetmail.h"
#include "shell/subcommand.h"

namespace kegl::platform {
class Secret;
}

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

// The way the messages go, ready to send: the sender, and the SMTP
// session with the password it holds, or the local mail system.
class MailSender {
public:
    ~MailSender();
    const std::string& from() const { return from_; }
    // What each message watches besides the server (the screen's keys
    // and the signals).
    void watch(mail::Watch w) { watch_ = std::move(w); }
    mail::Outcome send(const mail::Letter& letter);

private:
    friend std::unique_ptr<MailSender> mailSender(const MailEnvironment&, const std::string&,
                                                  std::vector<std::string>&);
    MailSender() = default;
    std::string from_;
    std::unique_ptr<platform::Secret> password_;
    std::unique_ptr<mail::SmtpSession> smtp_;
    std::string sendmail_;
    int timeoutMs_ = 0;
    mail::Watch watch_;
};

// The sender the settings describe: mail.conf, the environment, `from`
// given in place of mail.conf's. None, with the faults in words for the
// user, when they do not make one.
std::unique_ptr<MailSender> mailSender(const MailEnvironment& env, const std::string& from,
                                       std::vector<std::string>& faults);

// What every message of a week holds: the sheets' text as the preview
// file holds them, a blank line between two, and a PDF of each. files:
// where the lane schedule of the page head is looked for.
mail::SheetContent sheetContent(MailSheets sheets, const std::vector<std::string>& comments,
                                const league::Session& files, const league::League& lg);

struct LoggedSending {
    mail::SendReport report;
    std::string logFault;  // the log could not be written: why
};

// Every letter sent by `sender`, a line in the log at `logPath` for each.
// Throws DosError when the log cannot be opened; nothing is sent then.
LoggedSending sendLogged(const std::vector<mail::Letter>& letters, int week, const std::string& logPath,
                         MailSender& sender, std::function<bool(int done, int count)> goOn = {});

// 0 every message sent (or, --dry-run, shown); 1 a message failed, none
// could go, or the week file or the settings are at fault (the cause on
// io.err).
int runMailRequest(const MailRequest& request, const MailEnvironment& env, const CommandIo& io);

}  // namespace kegl::shell
