#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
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

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

bool exitedWell(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Runs program quietly and tells whether it succeeded.
bool runsWell(const std::string& path, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&fa, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 && exitedWell(waitFor(pid));
}

[[noreturn]] void printerError(const std::string& what) { throw DosError(err::PrinterError, what); }

}  // namespace

PrinterSettings PrinterSettings::fromEnvironment() {
    PrinterSettings s;
    if (const char* c = std::getenv("KEGLOMAT_PRINTER"); c && *c) s.command = c;
    if (const char* r = std::getenv("KEGLOMAT_PRINTER_RAW"); r && *r && std::string_view(r) != "0")
        s.utf8 = false;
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
        if (lpstat.empty() || !runsWell(lpstat, {"lpstat", "-p"})) return kPrinterNotReady;
    }
    return kPrinterReady;
}

PrinterJob::PrinterJob(const PrinterSettings& settings) : utf8_(settings.utf8) {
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
    posix_spawnattr_setflags(&sa, POSIX_SPAWN_SETSIGDEF);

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
}

PrinterJob::~PrinterJob() {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        waitFor(pid_);
    }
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
    std::size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            e = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    if (e == EPIPE && !pendingBefore) {
        timespec none{};
        sigtimedwait(&pipeOnly, nullptr, &none);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);

    if (e == EPIPE) printerError("the printer command stopped taking the report");
    if (e) throwErrno(e, "cannot write to the printer");
}

void PrinterJob::close() {
    if (fd_ < 0) printerError("the printer is not open");
    flush();
    ::close(fd_);
    fd_ = -1;
    int status = waitFor(pid_);
    pid_ = -1;
    if (!exitedWell(status)) printerError("the printer command failed");
}

}  // namespace kegl::platform
