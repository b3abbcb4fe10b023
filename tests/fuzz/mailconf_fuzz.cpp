// mail.conf on any bytes: its faults name their lines, what it sets holds
// no control character, and the server it names is read or refused
// without a password in the refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "league/emailaddress.h"
#include "mail/mailconf.h"
#include "mail/server.h"

using namespace kegl;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkValue(const std::string& v) {
    for (const unsigned char c : v) check(c >= 0x20 && c != 0x7F);
    check(v.empty() || (v.front() != ' ' && v.back() != ' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const mail::MailConfRead r = mail::parseMailConf(bytes);
    for (const std::string& f : r.faults) check(f.starts_with("line "));
    const mail::MailConf& c = r.conf;
    for (const std::string* v : {&c.server, &c.user, &c.passwordFile, &c.from, &c.cafile}) checkValue(*v);
    const mail::ServerRead server = mail::readServer(c.server);
    if (server.fault.empty() && server.server.transport != mail::Transport::Sendmail) check(!server.server.host.empty());
    // A password given in the URL is never repeated in its refusal.
    if (server.fault.find("holds a password") != std::string::npos) check(server.fault.find(c.server) == std::string::npos);
    league::addressFault(c.from);
    return 0;
}
