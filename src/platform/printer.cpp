#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/cp437.h"
#include "platform/cupsprinter.h"
#include "platform/doserror.h"

namespace kegl::platform {

namespace {

bool executableFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Where the shell would find program, or "" when it would not.
std::string findProgram(const std::string& program, std::string_view searchPath) {
    if (program.find('/') != std::string::npos) return executableFile(program) ? program : "";
    for (std::size_t i = 0; i <= searchPath.size();) {
        std::size_t j = searchPath.find(':', i);
        if (j == std::string_view::npos) j = searchPath.size();
        std::string dir(searchPath.substr(i, j - i));
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (executableFile(candidate)) return candidate;
        i = j + 1;
    }
    return "";
}

std::string firstWord(std::string_view command) {
    std::size_t i = command.find_first_not_of(" \t");
    if (i == std::string_view::npos) return "";
    std::size_t j = command.find_first_of(" \t;|&<>", i);
    return std::string(command.substr(i, j == std::string_view::npos ? j : j - i));
}

// A number of seconds from the environment as milliseconds, or fallback.
int secondsFromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return fallback;
    char* end = nullptr;
    const double seconds = std::strtod(v, &end);
    if (end == v || *end != '\0' || !(seconds > 0) || seconds > 24 * 3600) return fallback;
    const int ms = static_cast<int>(seconds * 1000 + 0.5);
    return ms > 0 ? ms : 1;
}

// How long a job abandoned with the run may take to be cancelled.
constexpr int kAbandonMs = 300;

PrintClock::time_point after(int ms) { return PrintClock::now() + std::chrono::milliseconds(ms); }

}  // namespace

PrinterSettings PrinterSettings::fromEnvironment() {
    PrinterSettings s;
    if (const char* c = std::getenv("KEGLOMAT_PRINTER"); c && *c) s.command = c;
    if (const char* r = std::getenv("KEGLOMAT_PRINTER_RAW"); r && *r && std::string_view(r) != "0")
        s.utf8 = false;
    s.checkTimeoutMs = secondsFromEnvironment("KEGLOMAT_PRINTER_CHECK_SECONDS", s.checkTimeoutMs);
    s.jobTimeoutMs = secondsFromEnvironment("KEGLOMAT_PRINTER_JOB_SECONDS", s.jobTimeoutMs);
    return s;
}

PrinterState checkPrinter(const PrinterSettings& settings, const PrinterWatch& watch) {
    if (settings.command.empty()) return cupsPrinterState(settings.checkTimeoutMs, watch);
    const char* path = std::getenv("PATH");
    return checkPrinterCommand(settings, path ? path : "/usr/bin:/bin", watch);
}

PrinterState checkPrinterCommand(const PrinterSettings& settings, std::string_view searchPath,
                                 const PrinterWatch& watch) {
    const std::string program = firstWord(settings.command);
    if (program.empty() || findProgram(program, searchPath).empty()) return {kPrinterNotReady, "No printer command"};
    if (program.substr(program.rfind('/') + 1) != "lp") return {kPrinterReady, ""};
    // lp itself accepts a job even when nothing will ever print it; the
    // scheduler's answer about its printers is the better readiness test.
    const std::string lpstat = findProgram("lpstat", searchPath);
    if (lpstat.empty()) return {kPrinterNotReady, "No print server"};
    Child c = spawnQuietly(lpstat, {"lpstat", "-p"}, -1);
    if (c.pid <= 0) return {kPrinterNotReady, "No print server"};
    const ChildEnd end = waitChild(c, after(settings.checkTimeoutMs), watch);
    if (!end.ended) {
        killChild(c);
        return {kPrinterTimedOut, "Printer not answering"};
    }
    return exitedWell(end.status) ? PrinterState{kPrinterReady, ""} : PrinterState{kPrinterNotReady, "No print server"};
}

PrinterJob::PrinterJob(const PrinterSettings& settings, PrinterWatch watch)
    : watch_(std::move(watch)),
      cups_(settings.command.empty()),
      utf8_(settings.utf8),
      checkTimeoutMs_(settings.checkTimeoutMs),
      timeoutMs_(settings.jobTimeoutMs) {
    if (cups_) {
        CupsJob job = startCupsJob(!utf8_, timeoutMs_);
        child_ = job.child;
        fd_ = job.data;
        status_ = job.status;
        control_ = job.control;
    } else {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) fail(err::PrinterError, "cannot make a pipe to the printer");
        child_ = spawnQuietly("/bin/sh", {"sh", "-c", settings.command}, pipeFds[0]);
        ::close(pipeFds[0]);
        fd_ = pipeFds[1];
        if (child_.pid <= 0) fail(err::PrinterError, "cannot start the printer command: " + settings.command);
    }
    // Writes wait in poll, where the time limit and the watch apply.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

PrinterJob::~PrinterJob() {
    // Abandoned, as when the run ends: a CUPS job is still asked to go (it
    // would wait in the queue, held), but only for a moment.
    if (cups_ && child_.pid > 0) {
        cancelAndCloseData();
        if (!waitChild(child_, after(kAbandonMs), PrinterWatch{}).ended) killChild(child_);
    }
    killChild(child_);
    for (int* fd : {&fd_, &status_, &control_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void PrinterJob::requestCancel() {
    if (control_ < 0) return;
    const SigpipeHeldBack held;  // the helper may have ended already
    const char cancel = 'c';
    [[maybe_unused]] const ssize_t n = ::write(control_, &cancel, 1);
}

// The cancel goes first: a helper that saw the report end before it
// would finish the job rather than cancel it.
void PrinterJob::cancelAndCloseData() {
    requestCancel();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void PrinterJob::stop() {
    if (cups_ && child_.pid > 0) {
        // The helper cancels the job in CUPS, unless it is stuck in a call
        // of its own; then it is stopped.
        cancelAndCloseData();
        if (!waitChild(child_, after(checkTimeoutMs_), endOnly(watch_)).ended) killChild(child_);
    } else {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        // Asked first; a command that does not end soon is made to.
        stopChild(child_, 1000, watch_);
    }
}

void PrinterJob::fail(int code, const std::string& what) {
    stop();
    throw DosError(code, what);
}

std::string PrinterJob::cupsMessage() {
    std::string s;
    char buf[512];
    for (ssize_t n; status_ >= 0 && (n = ::read(status_, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        s.append(buf, static_cast<std::size_t>(n));
    }
    // The last thing it said.
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
}

void PrinterJob::write(std::string_view text) {
    if (fd_ < 0) throw DosError(err::PrinterError, "the printer is not open");
    // Line ends and form feeds stay what they are: the printer is to act on
    // them, not show them.
    if (utf8_) buffer_ += cp437TextToUtf8(text);
    else buffer_.append(text);
    if (buffer_.size() >= 4096) flush();
}

void PrinterJob::flush() {
    const SigpipeHeldBack held;
    int e = 0;
    Waited waited = Waited::Ready;
    std::size_t done = 0;
    // The limit is on a stall: each time the printer takes some of the
    // report, it has the whole time again for the rest.
    auto until = after(timeoutMs_);
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waited = waitWatched(fd_, POLLOUT, until, watch_);
            if (waited != Waited::Ready) break;
            continue;
        }
        if (n < 0) {
            e = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
        until = after(timeoutMs_);
    }
    buffer_.clear();
    if (waited == Waited::TimedOut) fail(err::DeviceTimeout, "the printer took nothing of the report in time");
    if (waited == Waited::Cancelled) fail(err::PrinterError, "the print job was cancelled");
    if (e == EPIPE) {
        const std::string why = cups_ ? cupsMessage() : "";
        fail(err::PrinterError, why.empty() ? "the printer stopped taking the report" : why);
    }
    if (e) {
        stop();
        throwErrno(e, "cannot write to the printer");
    }
}

void PrinterJob::close() {
    if (fd_ < 0) throw DosError(err::PrinterError, "the printer is not open");
    flush();
    ::close(fd_);  // the report's end: the printer finishes the job
    fd_ = -1;
    ChildEnd end = waitChild(child_, after(timeoutMs_), watch_);
    if (end.cancelled && cups_) {
        // Too late to cancel when the helper was finishing the job already:
        // then the report is printed, and that is no failure.
        requestCancel();
        end = waitChild(child_, after(checkTimeoutMs_), endOnly(watch_));
        if (end.ended && exitedWell(end.status)) return;
        killChild(child_);
        throw DosError(err::PrinterError, "the print job was cancelled");
    }
    if (end.cancelled) fail(err::PrinterError, "the print job was cancelled");
    if (!end.ended) fail(err::DeviceTimeout, "the printer did not finish in time");
    if (exitedWell(end.status)) return;
    const std::string why = cups_ ? cupsMessage() : "";
    fail(err::PrinterError, why.empty() ? "the printer command failed" : why);
}

}  // namespace kegl::platform
