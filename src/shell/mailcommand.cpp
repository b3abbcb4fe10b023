/*
 * Mails the sheets of one week file to the league's members, one letter per recipient. Parsing
 * yields a request, and the run loads the league, picks the recipients, narrows them to earlier
 * failures for a retry, and renders the sheets once for all letters. A dry run ends there, before
 * any mail set-up is read. Otherwise a sender is built from mail.conf and the environment, and the
 * letters go out through it while each result is appended to MAIL.LOG, which a later retry reads
 * back.
 */
#include "shell/mailcommand.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#include "league/emailaddress.h"
#include "mail/curlmail.h"
#include "mail/mailconf.h"
#include "mail/server.h"
#include "mail/sheetmail.h"
#include "platform/cp437.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/secretfile.h"
#include "reports/sheetfile.h"
#include "shell/sheetcommand.h"
#include "tui/services.h"
#include "text/text.h"

namespace kegl::shell {

namespace {

// The misuse message and the usage text spell this number out, so the three change together.
constexpr int kMaxComments = 5;

// A name as --to matches it: case and blanks aside.
std::string nameKey(const std::string& cp437) {
    // Both sides of a comparison must pass through here: "Van Dyk" and "VAN DYK" both become
    // "VANDYK". Only the space is dropped, not tabs or hyphens.
    std::string key;
    for (const char c : cp437)
        if (c != ' ') key += text::upperChar(c);
    return key;
}

std::string folderOf(const std::string& path) {
    // The slash is kept, so a file name can be appended directly: "weeks/07MAR02.KGL" gives
    // "weeks/". A bare file name gives an empty string, which puts MAIL.LOG in the current
    // directory.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name is the lower-case stem of the attachment's file name, not the heading shown in the
// PDF's title.
struct Sheet {
    SheetKind kind;
    const char* name;
};

// The order of the list is the order of the sheets in the message text and among the attachments.
std::vector<Sheet> sheetsOf(MailSheets s) {
    switch (s) {
        case MailSheets::Standings: return {{SheetKind::Standings, "standings"}};
        case MailSheets::Averages: return {{SheetKind::Averages, "averages"}};
        // Shares the return below the switch, which also gives a value outside the enumeration a
        // result.
        case MailSheets::Both: break;
    }
    return {{SheetKind::Standings, "standings"}, {SheetKind::Averages, "averages"}};
}

}  // namespace

mail::SheetContent sheetContent(MailSheets sheets, const std::vector<std::string>& comments,
                                const league::Session& files, const league::League& lg) {
    // Holds nothing about a recipient, so one result serves each letter of the run and the PDFs
    // are rendered only once.
    mail::SheetContent c;
    for (const Sheet& s : sheetsOf(sheets)) {
        SheetRequest sheet;
        sheet.kind = s.kind;
        sheet.comments = comments;
        const reports::PagedLines lines = sheetLines(sheet, lg, files);
        // Puts a line break between two sheets, but none before the first.
        if (!c.text.empty()) c.text += "\r\n";
        // The sheet is laid out in CP437, one byte a character, and converted only afterwards, so
        // that the columns are counted before characters grow to several bytes in UTF-8.
        c.text += platform::cp437TextToUtf8(reports::sheetPreviewText(lines.lines));
        const std::string what = s.kind == SheetKind::Standings ? "Standings" : "Averages";
        const std::string title = lg.rules.leagueName + " - " + what + ", week " + std::to_string(lg.weekNumber);
        // Standings of week 12 are attached as "standings-week-12.pdf". The blocks go along with
        // the lines for the PDF, while the text above uses the lines alone.
        c.attachments.push_back({std::string(s.name) + "-week-" + std::to_string(lg.weekNumber) + ".pdf",
                                 "application/pdf", reports::sheetPdfBytes(lines.lines, title, lines.blocks)});
    }
    return c;
}

namespace {

// The recipients --to names, each of them once; a name the league lacks,
// or one without an address, is a fault.
std::vector<mail::Recipient> chosen(const MailRequest& r, const league::League& lg,
                                    const std::vector<mail::Recipient>& all, std::string& fault) {
    // Without --to nobody is filtered out. Otherwise the result follows the order in which the
    // names were typed.
    if (r.to.empty()) return all;
    std::vector<mail::Recipient> out;
    for (const std::string& typed : r.to) {
        // The typed name arrives as UTF-8 and the league's names are CP437, so it is converted
        // before the keys are compared; otherwise a name with an umlaut would not match.
        const std::string key = nameKey(platform::utf8ToCp437(typed));
        bool found = false;
        // The loop does not stop at a match: two people with the same name but different addresses
        // are both chosen.
        for (const mail::Recipient& m : all)
            if (nameKey(m.name) == key) {
                found = true;
                // Compares name and address, so "--to Smith --to SMITH" still gives that person
                // one message.
                const bool again = std::any_of(out.begin(), out.end(), [&](const mail::Recipient& o) {
                    return o.name == m.name && o.address == m.address;
                });
                if (!again) out.push_back(m);
            }
        if (found) continue;
        // Reached only when no recipient matched. The league is searched again, now including
        // people without an address, just to tell a missing address from an unknown name.
        bool named = false;
        // The counts come from the week file, so they are capped at the array limits. Numbering
        // starts at 1 for teams, bowlers and substitutes.
        for (int t = 1; t <= std::min<int>(lg.rules.teamCount, league::kMaxTeams) && !named; ++t)
            for (int b = 1; b <= std::min<int>(lg.rules.bowlersPerTeam, league::kMaxBowlers); ++b)
                named = named || nameKey(lg.team(t).bowler(b).name) == key;
        for (int s = 1; s <= std::min<int>(lg.rules.substituteCount, league::kMaxSubstitutes) && !named; ++s)
            named = nameKey(lg.substitute(s).name) == key;
        // The first bad name ends the search with an empty list, even if earlier names matched, so
        // nobody is mailed on a half-understood request. The caller must look at the fault before
        // using the list.
        fault = named ? typed + " has no e-mail address" : "no bowler or substitute " + typed;
        return {};
    }
    return out;
}

bool present(const std::string& path) {
    // With the error code a failed lookup gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Seconds above 0 (fractions allowed, with a point whatever the locale)
// as milliseconds; anything else gives the fallback.
int secondsAsMs(const char* v, int fallback) {
    if (v == nullptr) return fallback;
    const std::string_view text(v);
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number, so "30s" falls back. Writing !(seconds > 0) also turns away
    // NaN, for which a plain seconds <= 0 would be false. Exactly 3600 is still accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(seconds > 0) || seconds > 3600)
        return fallback;
    // Adding 0.5 rounds to the nearest millisecond: "2.5" gives 2500. The lower bound keeps a tiny
    // value from becoming 0: "0.0001" is 0.1 ms, which rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(seconds * 1000 + 0.5));
}

}  // namespace

MailEnvironment MailEnvironment::fromEnvironment() {
    MailEnvironment e;
    e.confPath = mail::mailConfPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // A variable that is set but empty counts as not set, so mail.conf's server still applies.
    if (const char* s = std::getenv("KEGLOMAT_SMTP"); s && *s) e.serverUrl = s;
    // The field's own default is the fallback, so an unset or unusable value leaves it unchanged.
    e.timeoutMs = secondsAsMs(std::getenv("KEGLOMAT_MAIL_TIMEOUT"), e.timeoutMs);
    return e;
}

std::string mailUsageText() {
    return "usage: keglomat mail WEEKFILE [--sheet standings|averages|both]\n"
           "                     [--comment TEXT]... [--to NAME]... [--from ADDRESS]\n"
           "                     [--dry-run] [--retry]\n"
           "       keglomat mail -h | --help\n"
           "\n"
           "Sends the sheets of a week file by e-mail: one message to each bowler and\n"
           "substitute with an address, to that one alone. The subject is the league's\n"
           "name, the week and its date; the text holds the sheets as the preview file\n"
           "SCREEN.TXT would, in UTF-8, and a PDF of each sheet is attached. Each\n"
           "message gets a line in MAIL.LOG beside the week file: the time, the week,\n"
           "the name, the address, and sent or failed with the server's reply.\n"
           "\n"
           "  --sheet WHICH   standings, averages or both (default both)\n"
           "  --comment TEXT  a comment line at the end of the standings (up to 5)\n"
           "  --to NAME       only to this bowler or substitute (case and blanks aside)\n"
           "  --from ADDRESS  the sender, instead of mail.conf's from\n"
           "  --dry-run       print who would get what, and send nothing\n"
           "  --retry         send only to those whose last message of this week failed\n"
           "  --              ends the options: a WEEKFILE may then begin with \"-\"\n"
           "\n"
           "The set-up, in ~/.config/keglomat/mail.conf ($XDG_CONFIG_HOME/keglomat/):\n"
           "  server = smtp://mail.example.org:587   (or smtps://...:465, or sendmail)\n"
           "  user = secretary@example.org\n"
           "  password_file = smtp-password          (yours alone: chmod 600 it)\n"
           "  from = secretary@example.org\n"
           "smtp:// must offer STARTTLS, and the server's certificate must verify\n"
           "(cafile = FILE adds a CA certificate); plain SMTP only to 127.0.0.1 or ::1.\n"
           "server = sendmail hands each message to /usr/sbin/sendmail -t -oi.\n"
           "\n"
           "Environment:\n"
           "  KEGLOMAT_SMTP          a server URL (without a password) for this run\n"
           "  KEGLOMAT_MAIL_TIMEOUT  seconds to connect and for each answer (default 30)\n"
           "\n"
           "Exit status: 0 every message sent; 1 a message failed, the server took none,\n"
           "or the week file or the set-up is at fault (the cause on standard error);\n"
           "2 wrong options.\n";
}

MailRequest parseMailRequest(const std::vector<std::string>& words) {
    MailRequest r;
    std::vector<std::string> files, comments;
    std::string sheet;
    CLI::App app("", "keglomat mail");
    app.add_option("words", files);
    // The option is kept to ask whether it was given at all: an empty string alone would not tell
    // --sheet "" from no --sheet. The same holds for --from below.
    CLI::Option* sheetGiven = app.add_option("--sheet", sheet);
    // A list option would otherwise take the words after its value too, and in "--comment Hello
    // 07MAR02.KGL" the week file would become a second comment. Repeating the option still adds to
    // the list.
    app.add_option("--comment", comments)->allow_extra_args(false);
    app.add_option("--to", r.to)->allow_extra_args(false);
    CLI::Option* fromGiven = app.add_option("--from", r.from);
    app.add_flag("--dry-run", r.dryRun);
    app.add_flag("--retry", r.retry);
    const WordsRead read = readWords(app, words);
    r.help = read.help;
    r.error = read.error;
    if (r.help || !r.error.empty()) return r;
    // Keeps the first misuse only, so the checks below can run on without overwriting it, and
    // their order decides which message the user sees.
    auto misuse = [&](const std::string& what) {
        if (r.error.empty()) r.error = what;
    };
    if (files.empty()) misuse("which week file?");
    else if (files.size() > 1) misuse("one week file");
    else r.weekFile = files[0];
    if (sheetGiven->count() > 0) {
        if (sheet == "standings") r.sheets = MailSheets::Standings;
        else if (sheet == "averages") r.sheets = MailSheets::Averages;
        else if (sheet != "both") misuse("--sheet is standings, averages or both");
    }
    // Converted to CP437, the character set in which the sheets are laid out.
    for (const std::string& c : comments) r.comments.push_back(platform::utf8ToCp437(c));
    if (r.comments.size() > static_cast<std::size_t>(kMaxComments)) misuse("at most 5 comments");
    // Looks at the sheets chosen above, so it has to follow the --sheet check. With both sheets
    // comments are allowed.
    if (!r.comments.empty() && r.sheets == MailSheets::Averages) misuse("--comment is for the standings");
    if (fromGiven->count() > 0)
        if (const std::string why = league::addressFault(r.from); !why.empty() || r.from.empty())
            misuse("--from " + (r.from.empty() ? std::string("needs an address") : "is no address: " + why));
    for (const std::string& name : r.to)
        if (name.empty()) misuse("--to needs a name");
    return r;
}

SubcommandCall parseMailCommand(const std::vector<std::string>& words) {
    const MailRequest request = parseMailRequest(words);
    SubcommandCall call;
    call.help = request.help;
    call.error = request.error;
    // The request is copied into the closure, which outlives this function. The environment is
    // read when the closure runs, not while parsing, so help and misuse do not depend on it.
    call.run = [request](const CommandIo& io) {
        return runMailRequest(request, MailEnvironment::fromEnvironment(), io);
    };
    return call;
}

MailSender::~MailSender() = default;

mail::Outcome MailSender::send(const mail::Letter& letter) {
    // smtp_ is set only for an SMTP server; a null pointer is how a sender set up for sendmail is
    // recognised.
    return smtp_ ? smtp_->send(letter, watch_) : mail::sendWithSendmail(letter, sendmail_, timeoutMs_, watch_);
}

// Gives either a usable sender or null with at least one fault. The list must be empty on entry,
// because the checks below take any entry as a reason to stop. Faults are gathered in stages, so
// that a user sees related ones together, but later stages do not run on settings already known to
// be bad.
std::unique_ptr<MailSender> mailSender(const MailEnvironment& env, const std::string& from,
                                       std::vector<std::string>& faults) {
    // Names the file in messages and is the base for the relative paths of the password and CA
    // files.
    const std::string where = env.confPath.empty() ? "mail.conf" : env.confPath;
    mail::MailConfRead conf;
    // A missing mail.conf is no fault in itself: KEGLOMAT_SMTP together with --from can supply the
    // server and the sender.
    if (!env.confPath.empty() && present(env.confPath)) {
        try {
            conf = mail::parseMailConf(platform::readFileBytes(env.confPath, 1 << 16));
        } catch (const platform::DosError& e) {
            faults.push_back(env.confPath + ": " + failureCause(e));
            return nullptr;
        }
        for (const std::string& f : conf.faults) faults.push_back(env.confPath + ": " + f);
        if (!faults.empty()) return nullptr;
    }
    const mail::MailConf& c = conf.conf;
    auto sender = std::unique_ptr<MailSender>(new MailSender);
    sender->from_ = !from.empty() ? from : c.from;
    sender->sendmail_ = env.sendmail;
    sender->timeoutMs_ = env.timeoutMs;
    // KEGLOMAT_SMTP replaces the server setting only; user, password_file, cafile and, without
    // --from, the sender still come from mail.conf.
    const std::string serverSetting = !env.serverUrl.empty() ? env.serverUrl : c.server;
    if (serverSetting.empty()) {
        faults.push_back("no mail server: set server = smtp://HOST:PORT in " + where + ", or KEGLOMAT_SMTP");
        return nullptr;
    }
    const mail::ServerRead server = mail::readServer(serverSetting);
    // Server and sender are both checked before leaving, so one run reports both faults.
    if (!server.fault.empty()) faults.push_back(server.fault);
    if (sender->from_.empty()) faults.push_back("no sender: set from = ADDRESS in " + where);
    else if (const std::string why = league::addressFault(sender->from_); !why.empty())
        faults.push_back("the sender " + sender->from_ + " is no address: " + why);
    if (!faults.empty()) return nullptr;
    // Leaves before the login settings are looked at, so an incomplete user and password_file pair
    // does not stop a run through sendmail.
    if (server.server.transport == mail::Transport::Sendmail) return sender;

    // User and password file go together or not at all; no login with only one of them is
    // attempted.
    if (!c.user.empty() && c.passwordFile.empty()) faults.push_back(where + ": user " + c.user + " without password_file");
    if (c.user.empty() && !c.passwordFile.empty()) faults.push_back(where + ": password_file without user");
    if (!faults.empty()) return nullptr;
    if (!c.passwordFile.empty()) {
        const std::string file = mail::besideConf(where, c.passwordFile);
        try {
            sender->password_ = std::make_unique<platform::Secret>(file);
        } catch (const platform::DosError& e) {
            // With error number 0 the exception's own text is the explanation and stands alone;
            // otherwise the file is named with the cause of the system error.
            faults.push_back(std::string("the password file is refused: ") +
                             (e.errnum() != 0 ? file + ": " + failureCause(e) : e.what()));
            return nullptr;
        }
    }
    // The session gets a bare pointer to the password, or null without a login. The sender owns
    // both, and password_ must not be replaced or freed while smtp_ is in use.
    sender->smtp_ = std::make_unique<mail::SmtpSession>(mail::SmtpSettings{
        server.server, c.user, sender->password_.get(), mail::besideConf(where, c.cafile), env.timeoutMs});
    return sender;
}

LoggedSending sendLogged(const std::vector<mail::Letter>& letters, int week, const std::string& logPath,
                         MailSender& sender, std::function<bool(int done, int count)> goOn) {
    // The log is opened before anything goes: a run that cannot keep it
    // sends nothing.
    std::FILE* log = std::fopen(logPath.c_str(), "a");
    if (!log) platform::throwErrno(errno, logPath);
    // Closes the log on each way out, also when the sending below throws.
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> owned(log, std::fclose);
    LoggedSending out;
    mail::Sending how;
    // The callbacks hold references to locals of this function, so they may be called only while
    // sendAll runs.
    how.send = [&](const mail::Letter& l) { return sender.send(l); };
    how.log = [&](const mail::LogEntry& e) {
        const std::string line = mail::logLine(e) + "\n";
        // Flushed after each entry, so that messages already handed over stay on record if the run
        // breaks off. A write error does not stop the sending; it is kept for the caller to report
        // at the end.
        if (std::fputs(line.c_str(), log) < 0 || std::fflush(log) != 0) out.logFault = platform::systemCause(errno);
    };
    how.goOn = std::move(goOn);
    out.report = mail::sendAll(letters, week, how);
    return out;
}

int runMailRequest(const MailRequest& r, const MailEnvironment& env, const CommandIo& io) {
    // Messages, including the final count, go to the error stream, so standard output carries
    // nothing but the dry run's list.
    auto say = [&](const std::string& what) { writeAll(io.err, "keglomat mail: " + what + "\n"); };
    auto failed = [&](const std::string& what) {
        say(what);
        return 1;
    };
    league::League lg;
    try {
        SheetRequest week;
        week.weekFile = r.weekFile;
        lg = loadWeekFile(week);
    } catch (const platform::DosError& e) {
        // The DosError handler stands first because it knows a cause worth printing; any other
        // standard exception while loading is taken as a damaged file.
        return failed(r.weekFile + ": " + failureCause(e));
    } catch (const std::exception&) {
        return failed(r.weekFile + ": damaged: not a week file");
    }
    const std::vector<mail::Recipient> all = mail::recipients(lg);
    if (all.empty())
        return failed(r.weekFile + ": no bowler or substitute has an e-mail address (Edit > E-mail Addresses, "
                                   "or an email column of keglomat roster import)");
    std::string fault;
    std::vector<mail::Recipient> to = chosen(r, lg, all, fault);
    // Must come before the list is used, as a fault leaves it empty.
    if (!fault.empty()) return failed(fault);
    const std::string logPath = folderOf(r.weekFile) + "MAIL.LOG";
    if (r.retry) {
        std::string log;
        try {
            // A log that does not exist leaves the text empty instead of ending the run with an
            // error.
            if (present(logPath)) log = platform::readFileBytes(logPath, 64 << 20);
        } catch (const platform::DosError& e) {
            return failed(logPath + ": " + failureCause(e));
        }
        // Within this block the name means the list and hides the lambda above, which can no
        // longer be called here.
        const std::vector<std::string> failed = mail::failedLastTime(log, lg.weekNumber);
        const std::set<std::string> again(failed.begin(), failed.end());
        // Only removes people, so --retry and --to work together: if three are named and one of
        // them failed last time, one message goes out. The log's names are compared with
        // recipientName, so both must keep the same form.
        std::erase_if(to, [&](const mail::Recipient& m) { return !again.contains(mail::recipientName(m)); });
        if (to.empty()) {
            say("no message of week " + std::to_string(lg.weekNumber) + " failed last time: none to send again");
            // Having nothing to repeat counts as success, not as a failure.
            return 0;
        }
    }
    // The page head's lanes come from where the program's own files are.
    const league::Session files{.dataPath = tui::currentDirectoryText(true), .installDataDir = io.installDataDir};
    const mail::SheetContent content = sheetContent(r.sheets, r.comments, files, lg);
    // Taken once, so that the letters of a run carry the same time.
    const std::time_t now = std::time(nullptr);

    // Ends before the sender is built, so a dry run needs no mail server or password and writes
    // nothing to the log.
    if (r.dryRun) {
        std::string out = "Subject: " + mail::sheetSubject(lg) + "\n";
        for (const mail::Attachment& a : content.attachments)
            out += "Attached: " + a.fileName + " (" + std::to_string(a.bytes.size()) + " bytes)\n";
        for (const mail::Recipient& m : to)
            out += "To: " + mail::recipientName(m) + " <" + m.address + ">\n";
        out += std::to_string(to.size()) + (to.size() == 1 ? " message" : " messages") + " would be sent; none was\n";
        const std::string cause = writeAll(io.out, out);
        return cause.empty() ? 0 : failed("standard output: " + cause);
    }

    std::vector<std::string> faults;
    const std::unique_ptr<MailSender> sender = mailSender(env, r.from, faults);
    if (!sender) {
        for (const std::string& f : faults) say(f);
        return 1;
    }
    std::vector<mail::Letter> letters;
    // The letters are complete before the first one is sent. The sender's address comes from the
    // sender, where --from has already been weighed against mail.conf.
    for (const mail::Recipient& m : to) letters.push_back(mail::sheetLetter(lg, m, content, sender->from(), now));
    LoggedSending sent;
    try {
        sent = sendLogged(letters, lg.weekNumber, logPath, *sender);
    } catch (const platform::DosError& e) {
        // This is the case of a log that cannot be opened, which happens before the first letter
        // goes; that is why the message can say that nothing was sent.
        return failed(logPath + ": " + failureCause(e) + "; nothing was sent");
    }
    const mail::SendReport& report = sent.report;
    // A fault of the server itself is told once instead of being repeated for each recipient.
    // After some successes it reads "took no message more", before any "took no message".
    if (!report.serverFault.empty()) {
        say("the mail server took no message" + std::string(report.sent > 0 ? " more" : "") + ": " +
            report.serverFault);
    } else {
        for (const mail::Failure& f : report.failures) say(f.name + " <" + f.address + ">: not sent: " + f.reply);
    }
    if (!sent.logFault.empty()) say(logPath + ": " + sent.logFault);
    // Printed after complete success too: with 12 letters and one failure it begins "11 of 12
    // messages sent" and points to --retry.
    say(std::to_string(report.sent) + " of " + std::to_string(letters.size()) + " messages sent" +
        (report.failures.empty() ? "" : "; keglomat mail --retry sends the others again"));
    // A log that could not be written gives 1 even if each message went out, because a later
    // --retry depends on its entries.
    return report.failures.empty() && sent.logFault.empty() ? 0 : 1;
}

}  // namespace kegl::shell
