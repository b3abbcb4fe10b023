#include "mail/curlmail.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/commandpipe.h"
#include "platform/secretfile.h"

namespace kegl::mail {

namespace {

// What the debug callback keeps of a transfer: the server's last line, its
// last refusal (a 4xx or 5xx reply: the QUIT after it is answered too), and
// whether the message itself was begun. The client's own lines (among
// them the login) are looked at for their command word only and kept
// nowhere.
struct Exchange {
    std::string lastReply;
    std::string lastRefusal;
    bool mailBegun = false;
};

std::string oneLine(std::string_view s) {
    std::string line(s.substr(0, s.find_first_of("\r\n")));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line.substr(0, 300);
}

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto* x = static_cast<Exchange*>(self);
    const std::string_view text(data, size);
    if (type == CURLINFO_HEADER_IN) {
        // A reply of several lines ends with its last one.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            if (const std::string line = oneLine(text.substr(at, end - at)); !line.empty()) {
                x->lastReply = line;
                if (line[0] == '4' || line[0] == '5') x->lastRefusal = line;
            }
            at = end + 1;
        }
    } else if (type == CURLINFO_HEADER_OUT && text.substr(0, 10) == "MAIL FROM:") {
        x->mailBegun = true;
    }
    return 0;
}

struct Slist {
    curl_slist* list = nullptr;
    ~Slist() { curl_slist_free_all(list); }
    void add(const std::string& s) { list = curl_slist_append(list, s.c_str()); }
};

// The letter as libcurl's MIME message on `curl`: its headers, a text part
// in UTF-8 and the attachments, each in base64 so that the bytes arrive as
// they went; the envelope of the one recipient.
struct Prepared {
    curl_mime* mime = nullptr;
    Slist headers, recipients;
    ~Prepared() { curl_mime_free(mime); }
};

void prepare(CURL* curl, const Letter& l, Prepared& p) {
    for (const std::string& h : letterHeaders(l)) p.headers.add(h);
    p.recipients.add("<" + l.toAddress + ">");
    p.mime = curl_mime_init(curl);
    curl_mimepart* text = curl_mime_addpart(p.mime);
    curl_mime_data(text, l.text.data(), l.text.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "base64");
    for (const Attachment& a : l.attachments) {
        curl_mimepart* part = curl_mime_addpart(p.mime);
        curl_mime_data(part, a.bytes.data(), a.bytes.size());
        curl_mime_type(part, a.contentType.c_str());
        curl_mime_filename(part, a.fileName.c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, p.headers.list);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, p.mime);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + l.fromAddress + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, p.recipients.list);
}

std::string failure(CURLcode rc, const char* detail) {
    std::string s = curl_easy_strerror(rc);
    if (detail[0] != '\0') s += " (" + oneLine(detail) + ")";
    return s;
}

}  // namespace

SmtpSession::SmtpSession(const SmtpSettings& s) : curl_(nullptr), multi_(nullptr) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    curl_ = curl_easy_init();
    multi_ = curl_multi_init();
    curl_easy_setopt(curl_, CURLOPT_URL, s.server.url.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // Plain SMTP only where nobody can listen on the way; everywhere else
    // the server's certificate must verify.
    const bool plainAllowed = s.server.transport == Transport::Smtp && s.server.loopback;
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Beside the system's certificates, which curl still finds in its folder.
    if (!s.cafile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, s.cafile.c_str());
    if (!s.user.empty()) {
        curl_easy_setopt(curl_, CURLOPT_USERNAME, s.user.c_str());
        if (s.password) curl_easy_setopt(curl_, CURLOPT_PASSWORD, s.password->c_str());
    }
    const long seconds = std::max(1L, static_cast<long>((s.timeoutMs + 999) / 1000));
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.timeoutMs));
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    // The message itself: a server that takes nothing for that long is gone.
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, seconds);
}

SmtpSession::~SmtpSession() {
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(curl_);
    curl_global_cleanup();
}

namespace {

// The transfer run in a loop of our own, so that the watch is polled beside
// the server; a throw from it takes the handle off the multi handle again.
CURLcode perform(CURL* curl, CURLM* multi, const Watch& watch) {
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
    struct Detach {
        CURLM* multi;
        CURL* curl;
        ~Detach() { curl_multi_remove_handle(multi, curl); }
    } detach{multi, curl};
    std::vector<curl_waitfd> extra;
    for (const int fd : watch.fds) extra.push_back({fd, CURL_WAIT_POLLIN, 0});
    for (int running = 1;;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        if (running == 0) break;
        for (curl_waitfd& w : extra) w.revents = 0;
        curl_multi_poll(multi, extra.data(), static_cast<unsigned>(extra.size()), 1000, nullptr);
        if (watch.goOn && std::any_of(extra.begin(), extra.end(), [](const curl_waitfd& w) { return w.revents != 0; }))
            watch.goOn();
    }
    CURLcode rc = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE && m->easy_handle == curl) rc = m->data.result;
    return rc;
}

}  // namespace

Outcome SmtpSession::send(const Letter& letter, const Watch& watch) {
    if (!curl_ || !multi_) return {Outcome::Kind::ServerFailed, "libcurl could not be started"};
    Exchange x;
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, &x);
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
    Prepared p;
    prepare(curl_, letter, p);
    const CURLcode rc = perform(curl_, multi_, watch);
    // Nothing of this letter stays on the handle past it.
    curl_easy_setopt(curl_, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 0L);
    if (rc == CURLE_OK) return {Outcome::Kind::Sent, x.lastReply};
    long code = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    // Refused once the message was begun: this recipient or this message,
    // not the server as a whole.
    if (x.mailBegun && code >= 400 && rc != CURLE_OPERATION_TIMEDOUT)
        return {Outcome::Kind::Refused, x.lastRefusal.empty() ? failure(rc, detail) : x.lastRefusal};
    std::string why = failure(rc, detail);
    if (!x.lastRefusal.empty()) why += ": " + x.lastRefusal;
    return {Outcome::Kind::ServerFailed, why};
}

namespace {

using Clock = std::chrono::steady_clock;

// A socket of this process alone: a name in the abstract namespace that
// nobody can guess, and only a connection of this very process is served.
struct Listener {
    int fd = -1;
    std::string name;
    ~Listener() {
        if (fd >= 0) ::close(fd);
    }
    bool open() {
        unsigned long long random = 0;
        if (getrandom(&random, sizeof random, 0) != sizeof random) return false;
        char text[64];
        std::snprintf(text, sizeof text, "keglomat-mail-%ld-%016llx", static_cast<long>(::getpid()), random);
        name = text;
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        std::memcpy(at.sun_path + 1, name.data(), name.size());
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), length) == 0 && ::listen(fd, 4) == 0;
    }
    // A connection from this process by `until`, or -1.
    int accept(Clock::time_point until) const {
        while (waitFor(fd, until)) {
            const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ucred peer{};
            socklen_t size = sizeof peer;
            if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == ::getpid()) return c;
            ::close(c);
        }
        return -1;
    }
    static bool waitFor(int fd, Clock::time_point until) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, static_cast<int>(left));
            if (n > 0) return true;
            if (n < 0 && errno != EINTR) return false;
        }
    }
};

// The other end of libcurl's connection when the message is only to be
// made: it answers every command as a willing server does and keeps what
// comes after DATA. It runs beside the transfer, as libcurl waits for the
// answer to the message's end without giving the thread back.
class Capture {
public:
    // Until the client is gone or `until`; the message, or empty.
    std::string run(int fd, Clock::time_point until) {
        fd_ = fd;
        reply("220 keglomat ready");
        char buf[16384];
        while (Listener::waitFor(fd_, until)) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending_.append(buf, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
                const std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 2);
                take(line);
            }
            if (done_) break;
        }
        return done_ ? std::move(message_) : std::string();
    }

private:
    void take(const std::string& line) {
        if (inData_) {
            if (line == ".") {
                inData_ = false;
                done_ = true;
                reply("250 taken");
                return;
            }
            // SMTP doubles a leading dot; the message has one.
            message_ += (line.starts_with(".") ? line.substr(1) : line) + "\n";
            return;
        }
        if (line.starts_with("DATA")) {
            inData_ = true;
            reply("354 go on");
        } else {
            reply("250 ok");
        }
    }
    void reply(const std::string& line) {
        const std::string out = line + "\r\n";
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t n = ::send(fd_, out.data() + at, out.size() - at, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
    }

    int fd_ = -1;
    std::string pending_, message_;
    bool inData_ = false, done_ = false;
};

}  // namespace

std::string messageText(const Letter& letter, std::string& fault) {
    Listener listener;
    if (!listener.open()) {
        fault = "no socket to make the message on: " + std::string(std::strerror(errno));
        return {};
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::string text;
    {
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        if (curl) {
            constexpr long kSeconds = 30;
            const auto until = Clock::now() + std::chrono::seconds(kSeconds);
            curl_easy_setopt(curl.get(), CURLOPT_URL, "smtp://localhost/");
            curl_easy_setopt(curl.get(), CURLOPT_ABSTRACT_UNIX_SOCKET, listener.name.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kSeconds);
            // No QUIT later into a socket nobody reads.
            curl_easy_setopt(curl.get(), CURLOPT_FORBID_REUSE, 1L);
            Prepared p;
            prepare(curl.get(), letter, p);
            std::thread server([&] {
                const int fd = listener.accept(until);
                if (fd < 0) return;
                text = Capture().run(fd, until);
                ::close(fd);
            });
            curl_easy_perform(curl.get());
            server.join();
            if (text.empty()) fault = "libcurl could not make the message";
        } else {
            fault = "libcurl could not be started";
        }
    }
    curl_global_cleanup();
    return text;
}

Outcome sendWithSendmail(const Letter& letter, const std::string& program, int timeoutMs, const Watch& watch) {
    std::string fault;
    const std::string text = messageText(letter, fault);
    if (text.empty()) return {Outcome::Kind::ServerFailed, fault};
    const std::string name = program.substr(program.rfind('/') + 1);
    const std::string why = platform::pipeToProgram(program, {name, "-t", "-oi"}, text, timeoutMs, watch);
    if (why.empty()) return {Outcome::Kind::Sent, "handed to " + program};
    // Started and ended with a fault, it refused this message; not started
    // at all, it takes none.
    return {why.ends_with("could not be started") ? Outcome::Kind::ServerFailed : Outcome::Kind::Refused, why};
}

}  // namespace kegl::mail
