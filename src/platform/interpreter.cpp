#include "platform/interpreter.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace kegl::platform {

namespace {

constexpr std::array<int, 5> kKeyboardSignals = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

// The signals above ignored while the interpreter runs, as they were after.
class IgnoredSignals {
public:
    IgnoredSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (std::size_t i = 0; i < kKeyboardSignals.size(); ++i) sigaction(kKeyboardSignals[i], &ignore, &old_[i]);
    }
    ~IgnoredSignals() {
        for (std::size_t i = 0; i < kKeyboardSignals.size(); ++i) sigaction(kKeyboardSignals[i], &old_[i], nullptr);
    }
    IgnoredSignals(const IgnoredSignals&) = delete;
    IgnoredSignals& operator=(const IgnoredSignals&) = delete;

private:
    std::array<struct sigaction, kKeyboardSignals.size()> old_{};
};

}  // namespace

std::string commandInterpreter() {
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

int runCommandInterpreter() {
    const std::string path = commandInterpreter();
    const IgnoredSignals quiet;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The interpreter gets the signals as a fresh process has them.
        struct sigaction dflt {};
        dflt.sa_handler = SIG_DFL;
        sigemptyset(&dflt.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
            sigaction(sig, &dflt, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const char* argv[] = {path.c_str(), nullptr};
        execv(path.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    pid_t r;
    while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // A job-control shell makes its own process group the terminal's
    // foreground; should it not give it back, the program's own writes to
    // the terminal would stop it.
    if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
    if (r < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kegl::platform
