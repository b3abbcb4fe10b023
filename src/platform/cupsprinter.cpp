/*
 * Talks to the CUPS scheduler from forked helper processes, so that a server that hangs holds up a
 * helper and not the program. The readiness check forks one, waits for it up to a deadline and
 * parses the single line it wrote to a pipe. A print job forks another and returns at once with
 * three pipe ends: the report goes out on data, lines such as "job 17" come back on status, and
 * control cancels. Closing data ends the report and finishes the document, so control has to stay
 * open until then.
 */
#include "platform/cupsprinter.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/doserror.h"

namespace kegl::platform {

namespace {

void say(int fd, const std::string& line) {
    const std::string out = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, out.data(), out.size());
}

// Reads until the end of file, which comes only when every write end is closed: the caller closes
// its own copy first. A read error also ends it, with what has come so far.
std::string readAll(int fd) {
    std::string s;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            s.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return s;
    }
}

// Without a newline find gives npos, and the whole text is returned.
std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

http_t* connectToScheduler(int limitMs) {
    // The server as the environment names it now, not as this process
    // found it when it first asked (a helper is a copy of the program).
    cupsSetServer(nullptr);
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limitMs, nullptr);
    // httpConnect2 takes milliseconds but this takes seconds: 2500 becomes 2.5. It bounds the
    // waits after the connection is made.
    if (http != nullptr) httpSetTimeout(http, limitMs / 1000.0, nullptr, nullptr);
    return http;
}

// An option that is not set gives an empty string, never null, so that the callers can append it.
// The text belongs to dest.
const char* option(const cups_dest_t* dest, const char* name) {
    const char* v = cupsGetOption(name, dest->num_options, dest->options);
    return v != nullptr ? v : "";
}

constexpr const char* kNoServer = "No print server";

// The helper of the readiness check: one line, "dest <state> <accepting>
// <reasons>" or "none <reason>".
int stateHelper(int out, int limitMs) {
    http_t* http = connectToScheduler(limitMs);
    if (http == nullptr) {
        say(out, std::string("none ") + kNoServer);
        return 0;
    }
    // With no name given, CUPS picks the default destination.
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (dest == nullptr) {
        say(out, std::string("none ") + (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? "No printer" : kNoServer));
        return 0;
    }
    say(out, std::string("dest ") + option(dest, "printer-state") + " " + option(dest, "printer-is-accepting-jobs") +
                 " " + option(dest, "printer-state-reasons"));
    return 0;
}

int cancelJob(const std::string& dest, int id, int out, int limitMs) {
    // Uses a connection of its own, since the job's may be in the middle of a document. The 0
    // cancels the job without purging it.
    if (http_t* http = connectToScheduler(limitMs)) cupsCancelJob2(http, dest.c_str(), id, 0);
    say(out, "cancelled");
    return kCupsJobCancelled;
}

// Looks without waiting. A closed write end counts as well as a byte, because poll reports a
// hang-up unasked.
bool cancelAsked(int control) {
    pollfd p{control, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

int failed(int out, const std::string& what) {
    say(out, "error " + what + ": " + cupsLastErrorString());
    return kCupsJobFailed;
}

// The helper of a job: the destination, the job, then the report as it
// comes from `data`, until its end finishes the document.
int jobHelper(int data, int out, int control, bool raw, int timeoutMs) {
    http_t* http = connectToScheduler(timeoutMs);
    if (http == nullptr) {
        say(out, std::string("error ") + kNoServer);
        return kCupsJobFailed;
    }
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (dest == nullptr) return failed(out, "no printer");
    const std::string name = dest->name;
    // The destination's own options (a user's lpoptions) apply, as with lp.
    int numOptions = 0;
    cups_option_t* options = nullptr;
    for (int i = 0; i < dest->num_options; ++i)
        numOptions = cupsAddOption(dest->options[i].name, dest->options[i].value, numOptions, &options);
    const int id = cupsCreateJob(http, name.c_str(), "KEGLOMAT", numOptions, options);
    if (id <= 0) return failed(out, "the printer refused the job");
    // The number goes out before any of the report is read, so the other side can learn it early.
    say(out, "job " + std::to_string(id));
    if (cancelAsked(control)) return cancelJob(name, id, out, timeoutMs);
    const char* format = raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    if (cupsStartDocument(http, name.c_str(), id, "KEGLOMAT", format, 1) != HTTP_STATUS_CONTINUE)
        return failed(out, "the printer refused the report");
    std::vector<char> buf(64 * 1024);
    for (;;) {
        pollfd p[2] = {{data, POLLIN, 0}, {control, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return failed(out, "cannot wait for the report");
        }
        // Control comes before data, so a cancel wins over report bytes still in the pipe. Past
        // this line data must be what woke the poll, and the read does not block.
        if (p[1].revents != 0) return cancelJob(name, id, out, timeoutMs);
        const ssize_t n = ::read(data, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(out, "cannot read the report");
        if (n == 0) break;
        if (cupsWriteRequestData(http, buf.data(), static_cast<std::size_t>(n)) != HTTP_STATUS_CONTINUE)
            return failed(out, "the printer stopped taking the report");
    }
    // The IPP success codes run up to this one; anything above it is an error.
    if (cupsFinishDocument(http, name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failed(out, "the printer did not take the report");
    return kCupsJobDone;
}

// Ends stay -1 until open succeeds, which closeFd relies on. Nothing closes them by itself: copies
// of a Pipe share the same descriptors.
struct Pipe {
    int read = -1, write = -1;
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
};

void closeFd(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace

PrinterState cupsPrinterState(int limitMs, const PrinterWatch& watch) {
    Pipe answer;
    if (!answer.open()) return {kPrinterNotReady, kNoServer};
    Child helper = forkChild({answer.write}, [&] { return stateHelper(answer.write, limitMs); });
    ::close(answer.write);
    if (helper.pid <= 0) {
        ::close(answer.read);
        return {kPrinterNotReady, kNoServer};
    }
    // limitMs bounds each network wait in the helper, and several can follow one another; this
    // deadline bounds them together.
    const ChildEnd end = waitChild(helper, PrintClock::now() + std::chrono::milliseconds(limitMs), watch);
    if (!end.ended) killChild(helper);
    const std::string line = firstLine(readAll(answer.read));
    ::close(answer.read);
    if (!end.ended) return {kPrinterTimedOut, "Printer not answering"};
    if (line.rfind("none ", 0) == 0) return {kPrinterNotReady, line.substr(5)};
    // An empty line lands here too, as when the helper ended before it could answer.
    if (line.rfind("dest ", 0) != 0) return {kPrinterNotReady, kNoServer};
    // "dest <state> <accepting> <reasons>"
    const std::string rest = line.substr(5);
    // For "3 true none", a is 1 and b is 6, giving "3", "true" and "none". An unset state leaves
    // its blank in place, so the later fields do not shift.
    const std::size_t a = rest.find(' '), b = a == std::string::npos ? a : rest.find(' ', a + 1);
    const std::string state = rest.substr(0, a);
    const std::string accepting = a == std::string::npos ? "" : rest.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    const std::string reasons = b == std::string::npos ? "" : rest.substr(b + 1);
    return cupsReadiness(std::atoi(state.c_str()), accepting == "true", reasons);
}

CupsJob startCupsJob(bool raw, int timeoutMs) {
    Pipe data, status, control;
    // The first failure stops the chain, and the pipes not reached keep their -1.
    if (!data.open() || !status.open() || !control.open()) {
        for (const Pipe& p : {data, status, control}) {
            closeFd(p.read);
            closeFd(p.write);
        }
        throw DosError(err::PrinterError, "cannot make the pipes to the print job");
    }
    CupsJob job;
    job.child = forkChild({data.read, status.write, control.read},
                          [&] { return jobHelper(data.read, status.write, control.read, raw, timeoutMs); });
    ::close(data.read);
    ::close(status.write);
    ::close(control.read);
    // The caller now owns these three ends and has to close them.
    job.data = data.write;
    job.status = status.read;
    job.control = control.write;
    // The helper's ends are closed already, so only the three kept here are left to release.
    if (job.child.pid <= 0) {
        for (int fd : {job.data, job.status, job.control}) ::close(fd);
        throw DosError(err::PrinterError, "cannot start the print job");
    }
    return job;
}

}  // namespace kegl::platform
