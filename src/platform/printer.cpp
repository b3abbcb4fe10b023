#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/doserror.h"

extern char** environ;

namespace kegl::platform {

namespace {

// Control characters (line ends, form feed) stay control characters: the
// printer is to act on them, not show them.
void appendUtf8(std::string& out, std::string_view cp437) {
    for (char c : cp437) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(c);
        else
            platform::appendUtf8(out, cp437ToUnicode(b));
    }
}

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

using Clock = std::chrono::steady_clock;

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

constexpr int kTimedOut = -2;

// The exit status of pid, or kTimedOut when it has not ended within
// limitMs. A child gives no descriptor to wait on, so this looks at it in
// short and growing intervals.
int waitFor(pid_t pid, int limitMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    long intervalUs = 200;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 && errno != EINTR) return -1;
        const auto now = Clock::now();
        if (now >= until) return kTimedOut;
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - now).count();
        const long us = std::min<long>(intervalUs, static_cast<long>(left));
        timespec ts{us / 1000000, (us % 1000000) * 1000};
        ::nanosleep(&ts, nullptr);
        intervalUs = std::min<long>(intervalUs * 2, 20000);
    }
}

// Ends a command and whatever it started: each command runs as the leader
// of a process group of its own.
void killGroup(pid_t pid) {
    ::kill(-pid, SIGKILL);
    waitFor(pid);
}

bool exitedWell(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

void ownProcessGroup(posix_spawnattr_t& sa, short& flags) {
    posix_spawnattr_setpgroup(&sa, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
}

enum class Outcome { Succeeded, Failed, TimedOut };

// Runs program quietly, for at most limitMs, and tells how it went.
Outcome runQuietly(const std::string& path, std::vector<std::string> args, int limitMs) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&fa, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t sa;
    posix_spawnattr_init(&sa);
    short flags = 0;
    ownProcessGroup(sa, flags);
    posix_spawnattr_setflags(&sa, flags);
    pid_t pid;
    int rc = posix_spawn(&pid, path.c_str(), &fa, &sa, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&sa);
    if (rc != 0) return Outcome::Failed;
    const int status = waitFor(pid, limitMs);
    if (status == kTimedOut) {
        killGroup(pid);
        return Outcome::TimedOut;
    }
    return exitedWell(status) ? Outcome::Succeeded : Outcome::Failed;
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

[[noreturn]] void printerError(const std::string& what) { throw DosError(err::PrinterError, what); }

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

int printerStatus(const PrinterSettings& settings) {
    const char* path = std::getenv("PATH");
    return printerStatus(settings, path ? path : "/usr/bin:/bin");
}

int printerStatus(const PrinterSettings& settings, std::string_view searchPath) {
    std::string program = firstWord(settings.command);
    if (program.empty() || findProgram(program, searchPath).empty()) return kPrinterNotReady;
    if (program.substr(program.rfind('/') + 1) == "lp") {
        // lp itself accepts a job even when nothing will ever print it; the
        // scheduler's answer about its printers is the better readiness test.
        std::string lpstat = findProgram("lpstat", searchPath);
        if (lpstat.empty()) return kPrinterNotReady;
        switch (runQuietly(lpstat, {"lpstat", "-p"}, settings.checkTimeoutMs)) {
            case Outcome::Succeeded: break;
            case Outcome::Failed: return kPrinterNotReady;
            case Outcome::TimedOut: return kPrinterTimedOut;
        }
    }
    return kPrinterReady;
}

PrinterJob::PrinterJob(const PrinterSettings& settings) : utf8_(settings.utf8), timeoutMs_(settings.jobTimeoutMs) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) printerError("cannot make a pipe to the printer");

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[0], 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    // The command must die of a broken pipe of its own like any other
    // program, whatever this process does with SIGPIPE.
    posix_spawnattr_t sa;
    posix_spawnattr_init(&sa);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGPIPE);
    posix_spawnattr_setsigdefault(&sa, &def);
    short flags = POSIX_SPAWN_SETSIGDEF;
    ownProcessGroup(sa, flags);
    posix_spawnattr_setflags(&sa, flags);

    std::string sh = "sh", dashC = "-c", command = settings.command;
    char* argv[] = {sh.data(), dashC.data(), command.data(), nullptr};
    int rc = posix_spawn(&pid_, "/bin/sh", &fa, &sa, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&sa);
    ::close(pipeFds[0]);
    if (rc != 0) {
        ::close(pipeFds[1]);
        pid_ = -1;
        printerError("cannot start the printer command: " + settings.command);
    }
    fd_ = pipeFds[1];
    // Writes wait in poll, where the time limit applies.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

PrinterJob::~PrinterJob() { stop(); }

void PrinterJob::stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
        // Asked first; a command that does not end soon is made to.
        ::kill(-pid_, SIGTERM);
        if (waitFor(pid_, 1000) == kTimedOut) killGroup(pid_);
    }
    pid_ = -1;
}

void PrinterJob::write(std::string_view text) {
    if (fd_ < 0) printerError("the printer is not open");
    if (utf8_) appendUtf8(buffer_, text);
    else buffer_.append(text);
    if (buffer_.size() >= 4096) flush();
}

void PrinterJob::flush() {
    // A command that stopped reading must give an error here, not kill the
    // program with SIGPIPE: the signal is held back while writing and a
    // SIGPIPE caused by this write is taken off again.
    sigset_t pipeOnly, old, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    sigpending(&pending);
    bool pendingBefore = sigismember(&pending, SIGPIPE);

    int e = 0;
    bool timedOut = false;
    std::size_t done = 0;
    // The limit is on a stall: each time the command takes some of the
    // report, it has the whole time again for the rest.
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) {
                timedOut = true;
                break;
            }
            pollfd pfd{fd_, POLLOUT, 0};
            ::poll(&pfd, 1, static_cast<int>(left));
            continue;
        }
        if (n < 0) {
            e = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
        until = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    }
    buffer_.clear();
    if (e == EPIPE && !pendingBefore) {
        timespec none{};
        sigtimedwait(&pipeOnly, nullptr, &none);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);

    if (timedOut) {
        stop();
        throw DosError(err::DeviceTimeout, "the printer command took nothing of the report in time");
    }
    if (e == EPIPE) printerError("the printer command stopped taking the report");
    if (e) throwErrno(e, "cannot write to the printer");
}

void PrinterJob::close() {
    if (fd_ < 0) printerError("the printer is not open");
    flush();
    ::close(fd_);
    fd_ = -1;
    const int status = waitFor(pid_, timeoutMs_);
    if (status == kTimedOut) {
        stop();
        throw DosError(err::DeviceTimeout, "the printer command did not finish in time");
    }
    pid_ = -1;
    if (!exitedWell(status)) printerError("the printer command failed");
}

}  // namespace kegl::platform
