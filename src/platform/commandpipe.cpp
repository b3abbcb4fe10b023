/*
 * Feeds a child program its standard input while collecting what it writes on standard error, then
 * waits for it to end. The feeding, the reading to the end of the errors and the wait for the exit
 * status share one deadline and one watch. The pipe ends kept on this side are non-blocking, so
 * that time is spent in the watched waits and not inside a read or write.
 */
#include "platform/commandpipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/doserror.h"
#include "platform/printwait.h"

namespace kegl::platform {

namespace {

// Owns one descriptor, so that each early return closes it. close() resets fd to -1, so closing by
// hand and again at scope end is harmless.
struct Fd {
    int fd = -1;
    ~Fd() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

std::string firstLine(const std::string& s) {
    std::string line = s.substr(0, s.find_first_of("\r\n"));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line.substr(0, 200);
}

}  // namespace

std::string pipeToProgram(const std::string& path, const std::vector<std::string>& args, std::string_view input,
                          int timeoutMs, const PrinterWatch& watch) {
    int in[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return "no pipe: " + systemCause(errno);
    Fd inRead{in[0]}, inWrite{in[1]};
    if (::pipe2(err, O_CLOEXEC) != 0) return "no pipe: " + systemCause(errno);
    Fd errRead{err[0]}, errWrite{err[1]};
    Child child = spawnQuietly(path, args, inRead.fd, errWrite.fd);
    // The child's ends must be closed here: with errWrite open, readErrors would never see the
    // end, and with inRead open, a write to a dead child would not fail.
    inRead.close();
    errWrite.close();
    if (child.pid <= 0) return path + " could not be started";
    const PrintClock::time_point until = PrintClock::now() + std::chrono::milliseconds(timeoutMs);
    // Rounded up to whole seconds: 1500 ms is reported as 2.
    const std::string late = path + " did not finish within " + std::to_string((timeoutMs + 999) / 1000) + " seconds";
    ::fcntl(inWrite.fd, F_SETFL, O_NONBLOCK);
    ::fcntl(errRead.fd, F_SETFL, O_NONBLOCK);
    std::string errors;
    auto readErrors = [&] {
        char buf[512];
        ssize_t n;
        // Output beyond the cap is still read, only not kept, so that a talkative program does not
        // block on a full pipe.
        while ((n = ::read(errRead.fd, buf, sizeof buf)) > 0)
            if (errors.size() < 4096) errors.append(buf, static_cast<std::size_t>(n));
        return n == 0;  // the end: the program closed it
    };
    {
        const SigpipeHeldBack held;
        for (std::size_t at = 0; at < input.size();) {
            const ssize_t n = ::write(inWrite.fd, input.data() + at, input.size() - at);
            if (n > 0) {
                at += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) break;  // it stopped reading: its status tells why
            readErrors();
            if (waitWatched(inWrite.fd, POLLOUT, until, watch) != Waited::Ready) {
                killChild(child);
                return late;
            }
        }
    }
    // The end of input: a program that reads until then could not finish while this stays open.
    inWrite.close();
    while (!readErrors())
        if (waitWatched(errRead.fd, POLLIN, until, watch) != Waited::Ready) break;
    const ChildEnd end = waitChild(child, until, watch);
    if (!end.ended) {
        killChild(child);
        return late;
    }
    if (exitedWell(end.status)) return {};
    std::string why = WIFEXITED(end.status) ? path + " ended with status " + std::to_string(WEXITSTATUS(end.status))
                                            : path + " was ended by signal " + std::to_string(WTERMSIG(end.status));
    if (const std::string line = firstLine(errors); !line.empty()) why += ": " + line;
    return why;
}

}  // namespace kegl::platform
