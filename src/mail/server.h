// Where the messages go: an SMTP server by its URL, or the local mail
// system.
#pragma once

#include <string>

namespace kegl::mail {

enum class Transport { Smtp, Smtps, Sendmail };

struct Server {
    Transport transport = Transport::Smtp;
    std::string url;  // smtp:// or smtps://, as given
    std::string host;
    // 127.0.0.0/8, ::1 or localhost: plain SMTP is let through there, as
    // no one else is on the way.
    bool loopback = false;
};

struct ServerRead {
    Server server;
    std::string fault;  // why the setting names no server; empty when it does
};

// "sendmail", or an smtp:// or smtps:// URL with a host and without a
// password in it.
ServerRead readServer(const std::string& setting);

// Whether a host (as a URL holds it: an IPv6 address in brackets) is this
// machine's loopback.
bool isLoopbackHost(const std::string& host);

}  // namespace kegl::mail
