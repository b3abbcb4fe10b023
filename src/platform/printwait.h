// The waits of printing: on a descriptor, on a child process, and on both
// with the keyboard and the signals that end the run watched all the while.
// A printer that hangs must not make the program deaf: every wait here
// polls the watch's descriptors along with its own.
#pragma once

#include <sys/types.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kegl::platform {

// What a wait on the printer watches besides the printer. The printer code
// knows nothing of keys or signals: it polls `fds` along with its own
// descriptor and, when one of them is readable, asks `goOn`, which says
// whether the job goes on (false: the user cancelled it) and may throw to
// end the run. An empty watch watches nothing.
struct PrinterWatch {
    std::vector<int> fds;
    std::function<bool()> goOn;
};

// The same descriptors for a wait that must not be cancelled (the
// cancelling itself): only what ends the run ends it.
PrinterWatch endOnly(const PrinterWatch& watch);

using PrintClock = std::chrono::steady_clock;

enum class Waited { Ready, TimedOut, Cancelled };

// Until `fd` is ready for `events` (POLLIN, POLLOUT; a hang-up or error
// counts as ready), the watch cancels, or `until`.
Waited waitWatched(int fd, short events, PrintClock::time_point until, const PrinterWatch& watch);

// A child process of its own process group, so that it can be stopped with
// whatever it started. `pidfd` becomes readable when it ends, where the
// system has process descriptors (-1 otherwise).
struct Child {
    pid_t pid = -1;
    int pidfd = -1;
};

// The child started as `pid` (the leader of a process group of its own).
Child childOf(pid_t pid);

// Forks a child that runs `body` and ends with its result as exit status;
// the child's signals are as a fresh process has them (SIGPIPE ignored:
// a write to a closed pipe or socket is an error to report) and it dies
// with this process. `keep` are the descriptors the child needs; its
// standard descriptors are /dev/null and every other one is closed. The
// body must not return into this process's code: it ends with _exit.
Child forkChild(const std::vector<int>& keep, const std::function<int()>& body);

// The child's wait status once it has ended, or nothing when it has not by
// `until` or the watch cancelled the wait (`cancelled` then tells).
struct ChildEnd {
    bool ended = false;
    bool cancelled = false;
    int status = 0;
};
ChildEnd waitChild(Child& c, PrintClock::time_point until, const PrinterWatch& watch);

// SIGKILL to the child's process group, then the child reaped.
void killChild(Child& c);
// SIGTERM first; a child that has not ended within `graceMs` is killed.
// The wait is not cancelled again: only what ends the run ends it.
void stopChild(Child& c, int graceMs, const PrinterWatch& watch);

bool exitedWell(int status);

// A program started quietly in a process group of its own; `input` (or
// -1) becomes its standard input, `errors` (or -1) its standard error;
// the rest goes to /dev/null. It must die of a broken pipe of its own like
// any other program, whatever this process does with SIGPIPE. A child with
// no pid when it could not be started.
Child spawnQuietly(const std::string& path, std::vector<std::string> args, int input, int errors = -1);

// While a write goes to a pipe SIGPIPE is held back, and one the write
// caused is taken off again: a reader that stopped reading is an error to
// report, not the end of the program.
class SigpipeHeldBack {
public:
    SigpipeHeldBack();
    ~SigpipeHeldBack();
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    static bool pending();
    sigset_t pipe_, old_;
    bool pendingBefore_ = false;
};

}  // namespace kegl::platform
