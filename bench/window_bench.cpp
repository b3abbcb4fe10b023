// What opening and closing a framed window with a shadow costs on a real
// terminal console: time per open/close pair, and the bytes sent to the
// terminal per present against the cells that changed in it; how long a
// window takes to grow to its size with its pauses, and what it sends on the
// way; how long a lone Esc waits before it is the Esc key, and whether a key
// that follows an ESC late still pairs with it. The terminal is a pipe that
// the benchmark drains and counts; its keyboard is a pipe the benchmark
// types into.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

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
        int keys[2];
        if (pipe(keys) != 0) throw std::runtime_error("pipe");
        in = fdopen(keys[0], "r");
        keyboard_ = keys[1];
    }
    void typeBytes(const char* bytes) {
        if (::write(keyboard_, bytes, std::strlen(bytes)) < 0) throw std::runtime_error("typing");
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
    int keyboard_ = -1;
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
    void showPicture(const platform::Picture& pic) override { inner_.showPicture(pic); }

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
    tui::openWindow(tk, {.row = 5, .col = 10, .height = 14, .width = 56, .attr = 0x1F, .shadow = 2,
                         .explode = explode});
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

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// One window growing to its size with the pauses a user sees: the time
// from the start to the full box, and the bytes against a single draw.
void growth(const char* name, tui::Toolkit& tk, MeasuringConsole& mc, Drain& drain, int row, int col, int height,
            int width, int explode) {
    tk.snowCheck = 0;
    std::vector<double> times;
    Stats grown{}, once{};
    for (int i = 0; i < 15; ++i) {
        busyScreen(tk, 2);
        for (auto& c : tk.screen.cells) c.attr = 0x07;  // a calm desktop, as the program has
        mc.measure = false;
        tui::present(tk);
        drain.take();
        mc.measure = true;
        mc.reset(tk.screen);
        const auto t0 = std::chrono::steady_clock::now();
        tui::openWindow(tk, {.row = row, .col = col, .height = height, .width = width, .attr = 0x1F,
                             .explode = explode});
        tui::present(tk);
        times.push_back(msSince(t0));
        grown = mc.stats;
        tui::closeWindow(tk);
        mc.measure = false;
        tui::present(tk);
        drain.take();
        mc.measure = true;
        mc.reset(tk.screen);
        tui::openWindow(tk, {.row = row, .col = col, .height = height, .width = width, .attr = 0x1F, .explode = 0});
        tui::present(tk);
        once = mc.stats;
        tui::closeWindow(tk);
    }
    std::printf("%-38s %8.1f ms %6ld presents %7ld bytes %6ld cells  (drawn at once: %ld bytes, %ld cells)\n",
                name, median(times), grown.presents, grown.bytes, grown.changedCells, once.bytes, once.changedCells);
    tk.snowCheck = 1;
}

// A lone ESC typed: how long until it is the Esc key. Then ESC with a key
// after it, at once and 15 ms late (a slow link): still one Alt key?
void escape(platform::TerminalConsole& terminal, Drain& drain) {
    std::vector<double> waits;
    for (int i = 0; i < 15; ++i) {
        drain.typeBytes("\033");
        const auto t0 = std::chrono::steady_clock::now();
        const platform::Key k = terminal.readKey();
        waits.push_back(msSince(t0));
        if (k != platform::key::ch(platform::key::Esc)) std::printf("a lone ESC was not read as Esc\n");
    }
    std::printf("%-38s %8.1f ms (median of %zu)\n", "lone Esc until it is read", median(waits), waits.size());
    for (int lateMs : {0, 15}) {
        drain.typeBytes("\033");
        std::this_thread::sleep_for(std::chrono::milliseconds(lateMs));
        drain.typeBytes("x");
        const platform::Key k = terminal.readKey();
        const bool paired = k == platform::key::ext(45);  // Alt+X
        std::printf("%-38s %s\n", lateMs == 0 ? "ESC x at once" : "ESC, then x 15 ms later",
                    paired ? "one key, Alt+X" : "two keys: not paired");
        if (!paired) terminal.readKey(0);
    }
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
    std::printf("(per pair: open, present, close, present; explode 1 presents once per growth step too)\n\n");
    growth("help page 22x76 from the centre", tk, console, drain, 2, 3, 22, 76, 1);
    growth("banner window 11x20 from the top", tk, console, drain, 7, 31, 11, 20, 3);
    growth("progress window 5x40 from the centre", tk, console, drain, 12, 20, 5, 40, 1);
    std::printf("\n");
    escape(terminal, drain);
    terminal.restore();
    return 0;
}
