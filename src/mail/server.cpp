/*
 * Turns the server setting into a Server or a one-line fault, leaving it to libcurl to take the
 * URL apart. The first check that fails ends the reading, so a caller looks at fault before using
 * server. The loopback flag is worked out from the host's text alone, without a name lookup.
 */
#include "mail/server.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace kegl::mail {

namespace {

// Owns a string from curl_url_get, which must go back through curl_free. A copy would free it
// twice, so hand it on by reference.
struct UrlPart {
    char* text = nullptr;
    ~UrlPart() { curl_free(text); }
};

std::string lowerCased(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

}  // namespace

bool isLoopbackHost(const std::string& host) {
    const std::string h = lowerCased(host);
    if (h == "localhost" || h == "[::1]") return true;
    in_addr v4{};
    // inet_pton takes only the four-number form: 127.1 or 0x7f.0.0.1 are
    // names to a resolver, not this address.
    return inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

ServerRead readServer(const std::string& setting) {
    ServerRead r;
    if (setting == "sendmail") {
        r.server.transport = Transport::Sendmail;
        return r;
    }
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    // With no flags set libcurl guesses no scheme, so a bare "mail.example.org" is refused here.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, setting.c_str(), 0) != CURLUE_OK) {
        // Not repeated: what cannot be read may hold a password.
        r.fault = "the server is no URL: smtp://HOST:PORT, smtps://HOST:PORT or sendmail";
        return r;
    }
    UrlPart scheme, host, password;
    // Tested before scheme and host because the faults from there on quote the setting, password
    // and all.
    if (curl_url_get(url.get(), CURLUPART_PASSWORD, &password.text, 0) == CURLUE_OK && password.text) {
        r.fault = "the server's URL holds a password: give it by password_file in mail.conf instead";
        return r;
    }
    curl_url_get(url.get(), CURLUPART_SCHEME, &scheme.text, 0);
    const std::string s = scheme.text ? lowerCased(scheme.text) : "";
    if (s != "smtp" && s != "smtps") {
        r.fault = "\"" + setting + "\" is no mail server: smtp://HOST:PORT, smtps://HOST:PORT or sendmail";
        return r;
    }
    if (curl_url_get(url.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK || !host.text || !*host.text) {
        r.fault = "\"" + setting + "\" names no host";
        return r;
    }
    r.server.transport = s == "smtps" ? Transport::Smtps : Transport::Smtp;
    r.server.url = setting;
    r.server.host = host.text;
    r.server.loopback = isLoopbackHost(r.server.host);
    return r;
}

}  // namespace kegl::mail
