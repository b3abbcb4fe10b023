// Messages made and sent by libcurl: the MIME message by curl_mime, SMTP
// with STARTTLS and the server's certificate checked, or the local mail
// system given the message libcurl made.
#pragma once

#include <string>

#include "mail/letter.h"
#include "mail/server.h"
#include "platform/printwait.h"

typedef void CURL;
typedef void CURLM;

namespace kegl::platform {
class Secret;
}

namespace kegl::mail {

struct Outcome {
    enum class Kind {
        Sent,
        Refused,       // the server would not take this one message (a 550 recipient)
        ServerFailed,  // no message can go: the server is down, silent, not trusted, or refused the login
    };
    Kind kind = Kind::Sent;
    std::string reply;  // the server's last reply, or what went wrong; one line
};

// What a sending watches besides the server, as a print job does: when one
// of the descriptors (the keyboard's, the signals') is readable, goOn is
// asked, which may throw to end the run at once. What it answers does not
// stop the message under way.
using Watch = platform::PrinterWatch;

struct SmtpSettings {
    Server server;
    std::string user;                           // empty: no login
    const platform::Secret* password = nullptr;  // with a user
    std::string cafile;                         // an extra CA certificate; empty: the system's alone
    int timeoutMs = 30000;                      // to connect, and for each answer of the server
};

// SMTP through one libcurl handle, whose connection the messages after
// the first go on using. Over smtp:// STARTTLS is required, except to a
// loopback host, where it is used when the server offers it.
class SmtpSession {
public:
    explicit SmtpSession(const SmtpSettings& settings);
    ~SmtpSession();
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    Outcome send(const Letter& letter, const Watch& watch = {});

private:
    CURL* curl_;
    CURLM* multi_;  // holds the connection from one message to the next
};

// The message as libcurl would send it, its lines ended by LF as the
// local mail system takes them; empty with `fault` set when it could not
// be made.
std::string messageText(const Letter& letter, std::string& fault);

// The message given to the local mail system, `program` -t -oi: the
// recipient comes from its To: line, none is on the command line.
Outcome sendWithSendmail(const Letter& letter, const std::string& program, int timeoutMs,
                         const Watch& watch = {});

}  // namespace kegl::mail
