// The terminal console of the program on a pair of pipes, 80 x 25: what it
// sends the terminal is read back from one, the keys are typed into the
// other.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/terminal_console.h"

namespace kegl::testing {

class PipedTerminal {
public:
    explicit PipedTerminal(const std::string& termType = "xterm-256color") {
        // A pipe has no window size: the terminal is 80 x 25 by these.
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("no pipes for the terminal");
        fcntl(out[1], F_SETPIPE_SZ, 1 << 20);
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        screen_ = out[0];
        keyboard_ = in[1];
        platform::TerminalOptions options;
        options.out = fdopen(out[1], "w");
        options.in = fdopen(in[0], "r");
        options.termType = termType;
        options.handleSignals = false;
        console = std::make_unique<platform::TerminalConsole>(options);
    }
    ~PipedTerminal() {
        console.reset();
        close(screen_);
        close(keyboard_);
    }
    PipedTerminal(const PipedTerminal&) = delete;
    PipedTerminal& operator=(const PipedTerminal&) = delete;

    // What went to the terminal since the last call.
    std::string sent() {
        std::string all;
        char buf[65536];
        for (ssize_t n; (n = read(screen_, buf, sizeof buf)) > 0;) all.append(buf, static_cast<std::size_t>(n));
        return all;
    }
    // Bytes as the terminal's keyboard sends them.
    void type(const std::string& bytes) const {
        if (write(keyboard_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("the keys could not be typed");
    }

    std::unique_ptr<platform::TerminalConsole> console;

private:
    int screen_ = -1;
    int keyboard_ = -1;
};

}  // namespace kegl::testing
