#include "platform/printwait.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace kegl::platform {

namespace {

int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#endif
    (void)pid;
    return -1;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Milliseconds from now to `until`, rounded up, so that a wait does not
// wake just before its end and spin.
int msUntil(PrintClock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - PrintClock::now()).count();
    if (left <= 0) return 0;
    return static_cast<int>(std::min<long long>((left + 999) / 1000, INT_MAX));
}

// Every descriptor from `from` on closed, except those in `keep`. A child
// must not hold this process's ends of its own pipes: it would never see
// their end.
void closeAllBut(int from, std::vector<int> keep) {
    std::sort(keep.begin(), keep.end());
    unsigned first = static_cast<unsigned>(from);
    bool closed = true;
    for (int k : keep) {
        if (k < from) continue;
        if (static_cast<unsigned>(k) > first) closed = closed && ::close_range(first, static_cast<unsigned>(k) - 1, 0) == 0;
        first = static_cast<unsigned>(k) + 1;
    }
    closed = closed && ::close_range(first, ~0U, 0) == 0;
    if (closed) return;
    // A system without close_range: each open descriptor by its name.
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return;
    std::vector<int> open;
    while (const dirent* e = ::readdir(dir)) {
        const int fd = std::atoi(e->d_name);
        if (fd >= from && fd != ::dirfd(dir) && !std::binary_search(keep.begin(), keep.end(), fd)) open.push_back(fd);
    }
    ::closedir(dir);
    for (int fd : open) ::close(fd);
}

}  // namespace

Waited waitWatched(int fd, short events, PrintClock::time_point until, const PrinterWatch& watch) {
    std::vector<pollfd> fds{{fd, events, 0}};
    for (int w : watch.fds) fds.push_back({watch.goOn ? w : -1, POLLIN, 0});
    for (;;) {
        const int n = ::poll(fds.data(), fds.size(), msUntil(until));
        if (n < 0) {
            if (errno == EINTR) continue;  // a signal: its wake-up is among the descriptors
            return Waited::Ready;          // the caller's own call will tell what is wrong
        }
        if (n == 0) {
            if (PrintClock::now() >= until) return Waited::TimedOut;
            continue;
        }
        if (fds[0].revents != 0) return Waited::Ready;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            if (!watch.goOn()) return Waited::Cancelled;
            // Still readable after the watch took what there was: input at
            // its end. Looking again would only spin.
            pollfd again{fds[i].fd, POLLIN, 0};
            if (::poll(&again, 1, 0) > 0) fds[i].fd = -1;
        }
    }
}

PrinterWatch endOnly(const PrinterWatch& watch) {
    return {watch.fds, [goOn = watch.goOn] {
                if (goOn) goOn();
                return true;
            }};
}

Child childOf(pid_t pid) { return Child{pid, pid > 0 ? openPidfd(pid) : -1}; }

Child forkChild(const std::vector<int>& keep, const std::function<int()>& body) {
    // No signal handler of this process may run in the child before its
    // own signals are set.
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        struct sigaction dflt {};
        dflt.sa_handler = SIG_DFL;
        sigemptyset(&dflt.sa_mask);
        for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dflt, nullptr);
        ::signal(SIGPIPE, SIG_IGN);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::setpgid(0, 0);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            if (null >= 0) ::dup2(null, fd);
        closeAllBut(3, keep);
        sigset_t none;
        sigemptyset(&none);
        ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
        int status = 127;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0) return {};
    ::setpgid(pid, pid);  // as the child does, whichever of the two comes first
    return childOf(pid);
}

ChildEnd waitChild(Child& c, PrintClock::time_point until, const PrinterWatch& watch) {
    // Without a process descriptor the child is looked at in short and
    // growing intervals, the watch polled all the while.
    auto interval = std::chrono::microseconds(200);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
        if (r == c.pid || (r < 0 && errno != EINTR)) {
            // Not reaped here (someone else did): its status is lost.
            const int end = r == c.pid ? status : -1;
            closeFd(c.pidfd);
            c.pid = -1;
            return {true, false, end};
        }
        if (r < 0) continue;
        if (PrintClock::now() >= until) return {};
        Waited w;
        if (c.pidfd >= 0) {
            w = waitWatched(c.pidfd, POLLIN, until, watch);
        } else {
            w = waitWatched(-1, 0, std::min(until, PrintClock::now() + interval), watch);
            interval = std::min<std::chrono::microseconds>(interval * 2, std::chrono::milliseconds(20));
        }
        if (w == Waited::Cancelled) return {false, true, 0};
    }
}

void killChild(Child& c) {
    if (c.pid > 0) {
        ::kill(-c.pid, SIGKILL);
        int status = 0;
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    closeFd(c.pidfd);
    c.pid = -1;
}

void stopChild(Child& c, int graceMs, const PrinterWatch& watch) {
    if (c.pid <= 0) return;
    ::kill(-c.pid, SIGTERM);
    if (!waitChild(c, PrintClock::now() + std::chrono::milliseconds(graceMs), endOnly(watch)).ended) killChild(c);
}

Child spawnQuietly(const std::string& path, std::vector<std::string> args, int input, int errors) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&fa, input, 0);
    else
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (errors >= 0)
        posix_spawn_file_actions_adddup2(&fa, errors, 2);
    else
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t sa;
    posix_spawnattr_init(&sa);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGPIPE);
    posix_spawnattr_setsigdefault(&sa, &def);
    posix_spawnattr_setpgroup(&sa, 0);
    posix_spawnattr_setflags(&sa, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path.c_str(), &fa, &sa, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&sa);
    return rc == 0 ? childOf(pid) : Child{};
}

SigpipeHeldBack::SigpipeHeldBack() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    pendingBefore_ = pending();
}

SigpipeHeldBack::~SigpipeHeldBack() {
    if (!pendingBefore_ && pending()) {
        timespec none{};
        sigtimedwait(&pipe_, nullptr, &none);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

bool SigpipeHeldBack::pending() {
    sigset_t p;
    sigpending(&p);
    return sigismember(&p, SIGPIPE) == 1;
}

bool exitedWell(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace kegl::platform
