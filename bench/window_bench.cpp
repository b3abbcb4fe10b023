// What opening and closing a framed window with a shadow costs on a real
// terminal console: time per open/close pair, and the bytes sent to the
// terminal per present against the cells that changed in it. The terminal is
// a pipe that the benchmark drains and counts.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "platform/terminal_console.h"
#include "tui/keyboard.h"
#include "tui/windows.h"

namespace {

using namespace kegl;

// Reads everything the console has written so far.
class Drain {
public:
    Drain() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);  // one present never fills it
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        readEnd_ = fds[0];
        out = fdopen(fds[1], "w");
        in = std::fopen("/dev/null", "r");
    }
    long take() {
        long total = 0;
        char buf[65536];
        for (;;) {
            const ssize_t n = read(readEnd_, buf, sizeof buf);
            if (n <= 0) return total;
            total += n;
        }
    }
    std::FILE* out = nullptr;
    std::FILE* in = nullptr;

private:
    int readEnd_ = -1;
};

struct Stats {
    long presents = 0;
    long changedCells = 0;
    long bytes = 0;
};

// Passes everything to the terminal console; at each present it counts the
// cells that differ from the last present and the bytes that went out.
class MeasuringConsole : public platform::Console {
public:
    MeasuringConsole(platform::TerminalConsole& inner, Drain& drain) : inner_(inner), drain_(drain) {}

    bool measure = true;
    Stats stats;

    void present(const platform::ScreenImage& s) override {
        long changed = 0;
        if (measure)
            for (std::size_t i = 0; i < s.cells.size(); ++i) changed += !(s.cells[i] == last_.cells[i]);
        inner_.present(s);
        const long bytes = drain_.take();
        if (measure) {
            last_ = s;
            ++stats.presents;
            stats.changedCells += changed;
            stats.bytes += bytes;
        }
    }
    void reset(const platform::ScreenImage& shown) {
        last_ = shown;
        stats = {};
    }

    platform::Key readKey() override { return inner_.readKey(); }
    std::optional<platform::Key> readKey(int ms) override { return inner_.readKey(ms); }
    bool keyWaiting() override { return inner_.keyWaiting(); }
    void flushKeys() override { inner_.flushKeys(); }
    platform::KeyboardToggles toggles() const override { return inner_.toggles(); }
    void sound(platform::Sound s) override { inner_.sound(s); }
    void pause(int ms) override { inner_.pause(ms); }
    platform::Date today() override { return inner_.today(); }
    int videoMode() const override { return inner_.videoMode(); }
    void suspend() override { inner_.suspend(); }
    void resume() override { inner_.resume(); }

private:
    platform::TerminalConsole& inner_;
    Drain& drain_;
    platform::ScreenImage last_{};
};

void busyScreen(tui::Toolkit& tk, unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& c : tk.screen.cells) {
        c.ch = static_cast<std::uint8_t>(32 + rng() % 223);
        c.attr = static_cast<std::uint8_t>(rng() % 256);
    }
}

void openClose(tui::Toolkit& tk, int explode) {
    tui::openWindow(tk, 5, 10, 14, 56, 0x1F, 2, 2, explode);
    tui::present(tk);
    tui::closeWindow(tk);
    tui::present(tk);
}

struct Row {
    const char* name;
    int pairs;
    double usPerPair;
    Stats stats;
};

Row measurePairs(const char* name, tui::Toolkit& tk, MeasuringConsole& mc, int explode, int pairs) {
    // Timing without the benchmark's own cell comparison.
    mc.measure = false;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < pairs; ++i) openClose(tk, explode);
    const auto t1 = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / pairs;
    // Then the bytes and cells of a few pairs.
    mc.measure = true;
    mc.reset(tk.screen);
    for (int i = 0; i < 20; ++i) openClose(tk, explode);
    return Row{name, pairs, us, mc.stats};
}

void printRow(const Row& r, int pairsMeasured) {
    const Stats& s = r.stats;
    const double presents = s.presents > 0 ? double(s.presents) : 1.0;
    std::printf("%-28s %7d %10.1f %9.1f %11.1f %11.1f %9.2f\n", r.name, r.pairs, r.usPerPair,
                pairsMeasured > 0 ? double(s.presents) / pairsMeasured : double(s.presents), s.changedCells / presents,
                s.bytes / presents, s.changedCells > 0 ? double(s.bytes) / double(s.changedCells) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
    // A pipe has no window size: the terminal is 80 x 25 by these.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 2000;

    Drain drain;
    platform::TerminalOptions options;
    options.out = drain.out;
    options.in = drain.in;
    options.termType = "xterm-256color";
    options.handleSignals = false;
    platform::TerminalConsole terminal(options);
    MeasuringConsole console(terminal, drain);
    tui::Toolkit tk(console);
    tk.snowCheck = 1;  // no pause between the steps of an opening box
    drain.take();

    busyScreen(tk, 1);
    console.reset(platform::ScreenImage{});
    tui::present(tk);
    const Stats full = console.stats;
    console.reset(tk.screen);
    tui::present(tk);
    const Stats again = console.stats;

    std::printf("%-28s %7s %10s %9s %11s %11s %9s\n", "window 56x14, double frame", "pairs", "us/pair",
                "presents", "cells/pres", "bytes/pres", "bytes/cell");
    const Row plain = measurePairs("explode 0 (at once)", tk, console, 0, pairs);
    printRow(plain, 20);
    const Row grow = measurePairs("explode 1 (from the centre)", tk, console, 1, pairs / 4 > 0 ? pairs / 4 : 1);
    printRow(grow, 20);
    printRow(Row{"full busy screen, once", 1, 0.0, full}, 0);
    printRow(Row{"same screen again", 1, 0.0, again}, 0);
    std::printf("(per pair: open, present, close, present; explode 1 presents once per growth step too)\n");
    terminal.restore();
    return 0;
}
