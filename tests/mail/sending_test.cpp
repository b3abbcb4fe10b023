// The sending of all the messages: who is written to, what each try logs,
// and where the sending stops; the local mail system given a message.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "mail/server.h"
#include "mail/sheetmail.h"
#include "support/tempdir.h"

using namespace kegl;
using namespace kegl::mail;
using kegl::testing::TempDir;

namespace {

std::vector<Letter> lettersTo(std::initializer_list<const char*> names) {
    std::vector<Letter> out;
    for (const char* n : names) {
        Letter l;
        l.toName = n;
        l.toAddress = std::string(n) + "@example.org";
        out.push_back(l);
    }
    return out;
}

struct Tries {
    std::vector<std::string> tried;
    std::vector<std::string> logged;  // "name sent|failed reply"
    SendReport report;
};

// Every letter answered by `answer` (by name); goOn false from `stopAt` on.
Tries run(const std::vector<Letter>& letters, std::function<Outcome(const std::string&)> answer, int stopAt = -1) {
    Tries r;
    Sending how;
    how.send = [&](const Letter& l) {
        r.tried.push_back(l.toName);
        return answer(l.toName);
    };
    how.log = [&](const LogEntry& e) {
        EXPECT_EQ(e.week, 7);
        r.logged.push_back(e.name + (e.sent ? " sent " : " failed ") + e.reply);
    };
    if (stopAt >= 0) how.goOn = [&](int done, int count) {
        EXPECT_EQ(count, static_cast<int>(letters.size()));
        return done < stopAt;
    };
    r.report = sendAll(letters, 7, how);
    return r;
}

}  // namespace

TEST(Sending, ARefusedMessageFailsAloneAFailedServerEndsTheRunAndAStopLogsTheRest) {
    const auto letters = lettersTo({"ann", "bob", "cy", "dee"});
    const Tries refused = run(letters, [](const std::string& n) {
        return n == "bob" ? Outcome{Outcome::Kind::Refused, "550 no such user"} : Outcome{Outcome::Kind::Sent, "250 ok"};
    });
    EXPECT_EQ(refused.tried.size(), 4u);
    EXPECT_EQ(refused.logged, (std::vector<std::string>{"ann sent 250 ok", "bob failed 550 no such user",
                                                        "cy sent 250 ok", "dee sent 250 ok"}));
    EXPECT_EQ(refused.report.sent, 3);
    ASSERT_EQ(refused.report.failures.size(), 1u);
    EXPECT_EQ(refused.report.failures[0].address, "bob@example.org");
    EXPECT_EQ(refused.report.serverFault, "");

    const Tries down = run(letters, [](const std::string& n) {
        return n == "ann" ? Outcome{Outcome::Kind::Sent, "250 ok"} : Outcome{Outcome::Kind::ServerFailed, "timed out"};
    });
    EXPECT_EQ(down.tried, (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(down.logged, (std::vector<std::string>{"ann sent 250 ok", "bob failed timed out",
                                                     "cy failed not sent: timed out", "dee failed not sent: timed out"}));
    EXPECT_EQ(down.report.serverFault, "timed out");
    EXPECT_EQ(down.report.failures.size(), 3u);

    const Tries stopped = run(letters, [](const std::string&) { return Outcome{Outcome::Kind::Sent, "250 ok"}; }, 2);
    EXPECT_EQ(stopped.tried, (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(stopped.logged[2], "cy failed not sent: the sending was stopped");
    EXPECT_EQ(stopped.logged[3], "dee failed not sent: the sending was stopped");
    EXPECT_TRUE(stopped.report.stopped);
    EXPECT_EQ(stopped.report.sent, 2);
}

TEST(Sending, RecipientsAreTheBowlersAndSubstitutesWithANameAndAnAddress) {
    league::League l;
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 2;
    l.rules.substituteCount = 2;
    l.rules.leagueName = "Thursday  Mixed ";
    l.weekNumber = 4;
    l.weekDateText = "October  1  2026";
    l.team(2).bowler(1) = {"Bea", {}, "bea@example.org"};
    l.team(1).bowler(2) = {"Al", {}, "al@example.org"};
    l.team(1).bowler(1) = {"Cy", {}, ""};
    l.team(2).bowler(2) = {"  ", {}, "nobody@example.org"};
    l.team(3).bowler(1) = {"Beyond", {}, "beyond@example.org"};  // past the team count
    l.substitute(2) = {"M\x81ller", {}, "m@example.org"};
    const std::vector<Recipient> r = recipients(l);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].name, "Al");
    EXPECT_EQ(r[1].name, "Bea");
    EXPECT_EQ(r[2].address, "m@example.org");
    EXPECT_EQ(sheetSubject(l), "Thursday Mixed - week 4, October 1 2026");
    const Letter letter = sheetLetter(l, r[2], {"text\r\n", {}}, "sec@example.org", 1000);
    EXPECT_EQ(letter.toName, "M\xC3\xBCller");
    EXPECT_EQ(letter.fromName, "Thursday Mixed");
    EXPECT_EQ(letter.text, "text\r\n");
}

TEST(Sending, TheLocalMailSystemGetsTheMessageWithNoAddressOnItsCommandLine) {
    const TempDir dir;
    const std::string script = (dir.path() / "sendmail").string();
    dir.write("sendmail",
              "#!/bin/sh\n"
              "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
              "cat > \"$(dirname \"$0\")/message\"\n"
              "[ -e \"$(dirname \"$0\")/refuse\" ] && { echo 'sendmail: no such user' >&2; exit 67; }\n"
              "exit 0\n");
    ::chmod(script.c_str(), 0755);
    Letter l;
    l.toName = "Ann Smith";
    l.toAddress = "ann@example.org";
    l.fromName = "Thursday";
    l.fromAddress = "sec@example.org";
    l.subject = "Week 4";
    l.text = "line 1\r\n.line 2 with a dot\r\n";
    l.attachments = {{"standings-week-4.pdf", "application/pdf", "%PDF-1.5 bytes"}};
    l.date = 1798415668;
    l.messageId = "<1@example.org>";
    const Outcome sent = sendWithSendmail(l, script, 10000);
    EXPECT_EQ(sent.kind, Outcome::Kind::Sent) << sent.reply;
    EXPECT_EQ(dir.read("args"), "-t\n-oi\n");
    const std::string m = dir.read("message");
    EXPECT_EQ(m.find('\r'), std::string::npos);
    EXPECT_NE(m.find("\nTo: \"Ann Smith\" <ann@example.org>\n"), std::string::npos) << m;
    EXPECT_NE(m.find("\nSubject: Week 4\n"), std::string::npos) << m;
    EXPECT_NE(m.find("MIME-Version: 1.0\n"), std::string::npos) << m;
    EXPECT_NE(m.find("Content-Type: text/plain; charset=UTF-8\n"), std::string::npos) << m;
    // The text in base64, whole: its CR LF and its leading dot as they were.
    EXPECT_NE(m.find("bGluZSAxDQoubGluZSAyIHdpdGggYSBkb3QNCg=="), std::string::npos) << m;
    EXPECT_NE(m.find("filename=\"standings-week-4.pdf\""), std::string::npos) << m;
    EXPECT_EQ(m.find("Bcc"), std::string::npos);

    dir.write("refuse", "");
    const Outcome refused = sendWithSendmail(l, script, 10000);
    EXPECT_EQ(refused.kind, Outcome::Kind::Refused);
    EXPECT_NE(refused.reply.find("status 67: sendmail: no such user"), std::string::npos) << refused.reply;

    const Outcome missing = sendWithSendmail(l, (dir.path() / "nothing-here").string(), 10000);
    EXPECT_EQ(missing.kind, Outcome::Kind::ServerFailed) << missing.reply;
}

// A signal ends the run at once, as in every wait: the watch is asked while
// a server keeps the message waiting, and what it throws ends the sending.
TEST(Sending, TheWatchIsAskedWhileTheServerKeepsAMessageWaiting) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener, 4), 0);  // taken, and never answered
    socklen_t size = sizeof at;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size);
    int wake[2];
    ASSERT_EQ(::pipe(wake), 0);
    ASSERT_EQ(::write(wake[1], "x", 1), 1);

    SmtpSettings s;
    s.server = readServer("smtp://127.0.0.1:" + std::to_string(ntohs(at.sin_port))).server;
    s.timeoutMs = 60000;  // far beyond the test's own time limit
    SmtpSession session(s);
    Letter l;
    l.toAddress = "ann@example.org";
    l.fromAddress = "sec@example.org";
    int asked = 0;
    const Watch watch{{wake[0]}, [&]() -> bool {
                          ++asked;
                          throw std::runtime_error("the run ends");
                      }};
    EXPECT_THROW(session.send(l, watch), std::runtime_error);
    EXPECT_EQ(asked, 1);
    ::close(wake[0]);
    ::close(wake[1]);
    ::close(listener);
}
