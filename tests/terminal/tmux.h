// Running programs in a real terminal for tests: a detached tmux session of
// its own, its pane read back as text and as colours.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"

namespace kegl::testing {


constexpr int kPaneWidth = 100, kPaneHeight = 30;
// Where the 80 x 25 screen sits when centred in the pane.
constexpr int kOffRow = (kPaneHeight - platform::kScreenRows) / 2;
constexpr int kOffCol = (kPaneWidth - platform::kScreenCols) / 2;
constexpr auto kPollLimit = std::chrono::seconds(10);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A child process of `parent`, found through /proc; 0 if there is none.
inline int childOf(int parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: the command may hold spaces, so read after ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) return std::stoi(name);
    }
    return 0;
}

struct RunResult {
    int status = -1;
    std::string out;
};

inline RunResult run(const std::string& command) {
    RunResult r;
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

inline std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) platform::appendUtf8(out, c);
    return out;
}

// One cell of the pane as tmux reports it. Colours are 0..15 (SGR 30..37 and
// 90..97, or 38;5;n), -1 for the terminal's default.
struct PaneCell {
    char32_t ch = U' ';
    int fg = -1, bg = -1;
    bool blink = false, bold = false, reverse = false;
    bool lineDrawing = false;  // shown from the line-drawing set (between SO and SI)
};
using PaneGrid = std::vector<std::vector<PaneCell>>;

// The colour a blank cell shows: in reverse video its foreground, which a
// terminal of 8 colours shows bright when bold.
inline int blankColour(const PaneCell& c) {
    if (!c.reverse) return c.bg;
    return c.fg >= 0 && c.fg < 8 && c.bold ? c.fg + 8 : c.fg;
}

// Applies one SGR sequence's parameters.
inline void applySgr(const std::string& params, PaneCell& pen) {
    std::vector<int> ps;
    std::size_t i = 0;
    while (i <= params.size()) {
        std::size_t j = params.find(';', i);
        if (j == std::string::npos) j = params.size();
        ps.push_back(j > i ? std::stoi(params.substr(i, j - i)) : 0);
        i = j + 1;
    }
    for (std::size_t k = 0; k < ps.size(); ++k) {
        const int p = ps[k];
        if (p == 0) pen = PaneCell{};
        else if (p == 1) pen.bold = true;
        else if (p == 22) pen.bold = false;
        else if (p == 5) pen.blink = true;
        else if (p == 25) pen.blink = false;
        else if (p == 7) pen.reverse = true;
        else if (p == 27) pen.reverse = false;
        else if (p >= 30 && p <= 37) pen.fg = p - 30;
        else if (p >= 90 && p <= 97) pen.fg = p - 90 + 8;
        else if (p == 39) pen.fg = -1;
        else if (p >= 40 && p <= 47) pen.bg = p - 40;
        else if (p >= 100 && p <= 107) pen.bg = p - 100 + 8;
        else if (p == 49) pen.bg = -1;
        else if ((p == 38 || p == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
            (p == 38 ? pen.fg : pen.bg) = ps[k + 2];
            k += 2;
        }
    }
}

// capture-pane -e carries the colour state on from line to line.
inline PaneGrid parseEscapes(const std::vector<std::string>& lines) {
    PaneGrid grid;
    PaneCell pen;
    for (const std::string& line : lines) {
        std::vector<PaneCell> row;
        const std::u32string s = decodeUtf8(line);
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == 0x0E || s[i] == 0x0F) {
                pen.lineDrawing = s[i] == 0x0E;
                continue;
            }
            if (s[i] == 0x1B && i + 1 < s.size() && s[i + 1] == U'[') {
                std::size_t j = i + 2;
                std::string params;
                while (j < s.size() && (s[j] == U';' || (s[j] >= U'0' && s[j] <= U'9'))) params += char(s[j++]);
                if (j < s.size() && s[j] == U'm') applySgr(params, pen);
                i = j;
                continue;
            }
            PaneCell c = pen;
            c.ch = s[i];
            row.push_back(c);
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

inline std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find('\n', i);
        if (j == std::string::npos) j = s.size();
        lines.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return lines;
}

// A tmux server of its own (a socket named for this process and test), with
// one session running `command`; the server goes when the test ends,
// whichever way it ends.
class Tmux {
public:
    Tmux(const std::string& command, int width = kPaneWidth, int height = kPaneHeight) {
        static std::atomic<int> serial{0};
        const std::string socket = "kegl-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        // -u: the pane speaks UTF-8 whatever the caller's locale; -f /dev/null:
        // no user configuration.
        base_ = "tmux -u -f /dev/null -L " + socket;
        started_ = run(base_ + " new-session -d -s demo -x " + std::to_string(width) + " -y " +
                       std::to_string(height) + " " + shellQuote(command) + " 2>&1");
    }
    ~Tmux() { run(base_ + " kill-server >/dev/null 2>&1"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    const RunResult& started() const { return started_; }

    std::vector<std::string> capture(bool escapes = false) const {
        return splitLines(run(base_ + " capture-pane -p -N" + (escapes ? " -e" : "") + " -t demo").out);
    }
    std::string format(const std::string& f) const {
        std::string out = run(base_ + " display-message -p -t demo " + shellQuote(f)).out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    void keys(const std::string& k) const { run(base_ + " send-keys -t demo " + k); }
    // From now on every byte the pane's program writes is appended to
    // `file` as it was written, before tmux makes anything of it.
    RunResult recordOutput(const std::filesystem::path& file) const {
        return run(base_ + " pipe-pane -O -t demo " + shellQuote("cat >> " + shellQuote(file.string())) + " 2>&1");
    }
    RunResult resize(int width, int height) const {
        return run(base_ + " resize-window -t demo -x " + std::to_string(width) + " -y " + std::to_string(height) +
                   " 2>&1");
    }

    // Polls the pane until `done` holds for a capture, or the time limit.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& done) const {
        const auto until = std::chrono::steady_clock::now() + kPollLimit;
        for (;;) {
            if (done(capture())) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    bool waitForText(const std::string& text) const {
        return waitFor([&](const std::vector<std::string>& lines) {
            for (const std::string& l : lines)
                if (l.find(text) != std::string::npos) return true;
            return false;
        });
    }

private:
    std::string base_;
    RunResult started_;
};

// Row `row` (1..25) of the centred screen, as the pane shows it.
inline std::u32string screenRow(const std::vector<std::string>& pane, int row) {
    const std::size_t line = static_cast<std::size_t>(kOffRow + row - 1);
    if (line >= pane.size()) return U"";
    const std::u32string text = decodeUtf8(pane[line]);
    return text.size() < kOffCol ? U"" : text.substr(kOffCol, platform::kScreenCols);
}

// The 25 rows of the centred screen as one text, so that text running on
// from one row into the next reads as one.
inline std::string screenText(const std::vector<std::string>& pane) {
    std::u32string all;
    for (int r = 1; r <= platform::kScreenRows; ++r) all += screenRow(pane, r);
    return encodeUtf8(all);
}

// The glyph the pane shows at a toolkit position.
inline std::string glyphAt(const std::vector<std::string>& pane, int row, int col, std::size_t len = 1) {
    return encodeUtf8(screenRow(pane, row).substr(static_cast<std::size_t>(col - 1), len));
}

}  // namespace kegl::testing
