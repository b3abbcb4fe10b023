#include "platform/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/halfblock.h"
#include "platform/keydecode.h"
#include "platform/screenwriter.h"

// The pseudo-functions of curses (clear(), erase(), timeout(), ...) would
// rewrite member calls of the standard containers.
#define NCURSES_NOMACROS 1
#include <curses.h>
// tputs; term.h also names every capability as a macro, none of them a name
// used here.
#include <term.h>

namespace kegl::platform {

namespace {

constexpr const char* kTooSmallNotice = "KEGLOMAT needs a terminal of at least 80 x 25";
// A lone ESC is the Esc key after one wait of this long in all. curses
// waits first (for the rest of a key sequence it knows), then the decoder
// for what is left, so that a key that follows over a slow link still
// pairs with the ESC as an Alt key; the two waits must not add up to more.
constexpr int kEscWaitMs = 25;
constexpr int kCursesEscDelayMs = 20;
constexpr int kPairingWaitMs = kEscWaitMs - kCursesEscDelayMs;
// Window sounds come in pairs and bursts (open, close, the error tone after
// a field): more than one bell in this time would only buzz.
constexpr auto kBellInterval = std::chrono::milliseconds(150);
// DECSCUSR shapes: blinking underline and blinking block, as a PC cursor.
constexpr int kThinCursorStyle = 3;
constexpr int kBlockCursorStyle = 1;

const int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kHandledSignals = std::size(kQuitSignals) + std::size(kCrashSignals);

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool localeIsUtf8() {
    const char* cs = nl_langinfo(CODESET);
    return cs != nullptr && (strcasecmp(cs, "UTF-8") == 0 || strcasecmp(cs, "utf8") == 0);
}

// A terminfo string capability, or null when the terminal has none.
const char* capability(const char* name) {
    char* s = tigetstr(name);
    return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

// PC colour numbers have blue in bit 0 and red in bit 2; ANSI the reverse.
int pcToAnsi(int colour) { return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2); }

}  // namespace

struct TerminalConsole::Impl {
    SCREEN* screen = nullptr;
    std::FILE* out = nullptr;
    int outFd = -1;
    bool active = false;     // from newterm to restore
    bool suspended = false;  // between suspend and resume
    bool utf8 = true;

    // How cells look here and what the terminal shows; curses keeps the
    // terminal's modes and reads the keys, the writer draws.
    CellLook look;
    // While a picture is shown: bit 7 is a bright background, not blinking.
    CellLook pictureLook;
    std::unique_ptr<ScreenWriter> writer;
    ScreenImage wanted{};
    bool haveWanted = false;
    bool drawn = false;  // the terminal shows `wanted`
    bool noticeShown = false;

    const char* cursorStyleCap = nullptr;  // Ss
    const char* cursorResetCap = nullptr;  // Se
    int cursorVisibility = -1;             // as last given to curs_set; -1 unknown
    int cursorStyle = -1;                  // as last sent through Ss; -1 unknown

    KeyDecoder decoder{kPairingWaitMs};
    std::deque<Key> keys;
    KeyboardToggles toggles{};

    bool rang = false;
    std::chrono::steady_clock::time_point lastBell{};

    bool signalsInstalled = false;
    std::array<struct sigaction, kHandledSignals> oldActions{};
    int inFd = -1;
    // Reads that found the input ready yet brought nothing: its end.
    int emptyReads = 0;

    void makeLook();
    void makeWriter();
    void draw();
    void drawIfBehind();
    int cursorVisibilityFor(const Cursor& cursor) const;
    void applyCursor(const Cursor& cursor);
    void setVisibility(int visibility);
    void resetCursorShape();
    void sendKeypadNumeric();
    void sendRaw(const std::string& s);
    void redrawAll();
    bool typedAhead() const;
    bool takeInput(int waitMs);
    bool tooSmall() const { return LINES < kScreenRows || COLS < kScreenCols; }
    bool waitForInput(int waitMs);
    void endIfAsked();
    void queueKeys(std::vector<Key> ks);
    std::optional<Key> read(int timeoutMs);
    void pause(int milliseconds);
    void installSignals(TerminalConsole* owner);
    void removeSignals();
    void giveBack();
};

namespace {

// Signal handlers get no argument, so the console that owns the terminal is
// reached through this pointer; a process has only the one terminal.
TerminalConsole* gSignalConsole = nullptr;

// A hang-up or termination signal only leaves its number here and wakes the
// key wait through the pipe; the key wait then ends the run in ordinary code,
// where the books can still be saved. A repeat (the shell passes a hang-up on
// to its jobs) changes nothing.
volatile std::sig_atomic_t gQuitSignal = 0;
int gWakePipe[2] = {-1, -1};

extern "C" void onQuitSignal(int sig) {
    if (gQuitSignal == 0) gQuitSignal = sig;
    if (gWakePipe[1] >= 0) {
        const int saved = errno;
        const char b = 0;
        [[maybe_unused]] const ssize_t n = ::write(gWakePipe[1], &b, 1);
        errno = saved;
    }
}

extern "C" void onCrashSignal(int sig) {
    // endwin is not async-signal-safe, but the process ends right after, and a
    // terminal left in raw mode is the worse outcome.
    if (gSignalConsole != nullptr) gSignalConsole->restore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered with the default action once the handler returns
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGHUP: return "a hang-up";
        case SIGTERM: return "a termination signal";
        case SIGINT: return "an interrupt signal";
        default: return "a signal";
    }
}

}  // namespace

namespace {

// tputs expands padding and delays; it writes through a callback without
// context, so the text is gathered here.
std::string* gExpanding = nullptr;
extern "C" int gatherChar(int c) {
    gExpanding->push_back(static_cast<char>(c));
    return c;
}

std::string expand(const char* s) {
    std::string out;
    if (s == nullptr) return out;
    gExpanding = &out;
    tputs(s, 1, gatherChar);
    gExpanding = nullptr;
    return out;
}

std::string capabilityText(const char* name) { return expand(capability(name)); }

std::function<std::string(int)> parametrised1(const char* name) {
    const char* cap = capability(name);
    if (cap == nullptr) return {};
    return [cap](int a) { return expand(tiparm(cap, a)); };
}

// The terminal's own line-drawing set: for each VT100 letter its acsc lists,
// the character that draws it there (0 where it lists none). curses' acs_map
// is no guide: it offers letters the terminal then prints as they are (xterm's
// arrows and block).
std::array<char, 128> lineDrawingSet() {
    std::array<char, 128> set{};
    const char* acsc = capability("acsc");
    if (capability("smacs") == nullptr || acsc == nullptr) return set;
    for (const char* p = acsc; p[0] != '\0' && p[1] != '\0'; p += 2) {
        const auto letter = static_cast<unsigned char>(p[0]), drawn = static_cast<unsigned char>(p[1]);
        if (letter < set.size() && drawn > ' ' && drawn < 127) set[letter] = static_cast<char>(drawn);
    }
    return set;
}

}  // namespace

void TerminalConsole::Impl::makeLook() {
    const std::array<char, 128> lineDrawing = lineDrawingSet();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        std::string& g = look.glyph[byte];
        g.clear();
        if (utf8) {
            appendUtf8(g, byte == 0 ? U' ' : cp437ToUnicode(byte));
            continue;
        }
        // Without UTF-8 the terminal's own line-drawing set keeps frames
        // joined; plain ASCII is the last resort.
        const char drawn = lineDrawing[static_cast<unsigned char>(lineDrawingLetter(byte))];
        look.alternate[byte] = drawn != 0;
        if (drawn != 0) {
            g = std::string(1, drawn);
        } else {
            g = std::string(1, byte == 251 ? '*' : asciiFallback(byte));
        }
    }
    // Colours: 16 foregrounds where the terminal has them, else 8 with bold
    // for bright, else bold and reverse alone.
    const int colours = capability("setaf") == nullptr ? 0 : tigetnum("colors") >= 16 ? 16 : 8;
    for (int attr = 0; attr < 256; ++attr) {
        Pen& p = look.pen[static_cast<std::size_t>(attr)];
        const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
        p = Pen{};
        p.blink = (attr & 0x80) != 0;
        if (colours == 0) {
            p.bold = (fg & 8) != 0;
            p.reverse = bg != 0;
        } else {
            p.bold = colours == 8 && (fg & 8) != 0;
            p.fg = static_cast<short>(pcToAnsi(fg & 7) | (colours == 16 ? fg & 8 : 0));
            p.bg = static_cast<short>(pcToAnsi(bg));
        }
    }
    pictureLook = look;
    pictureLook.blinkBit = false;
    for (int attr = 0x80; attr < 256; ++attr) {
        Pen& p = pictureLook.pen[static_cast<std::size_t>(attr)];
        p = look.pen[static_cast<std::size_t>(attr & 0x7F)];
        if (colours == 16) {
            p.bg = static_cast<short>(p.bg | 8);
        } else {
            // Only blanks have a bright background. Here such a blank is
            // reverse video of its colour as a bold foreground, which
            // terminals of 8 colours show bright, or else in the plain
            // colour: a full block in its place leaves a dark seam at the
            // top of every row in many fonts.
            p.reverse = true;
            p.bold = true;
            p.fg = p.bg;
        }
    }
}

void TerminalConsole::Impl::makeWriter() {
    TerminalCodes codes;
    const char* cup = capability("cup");
    codes.moveTo = [cup](int r, int c) { return expand(tiparm(cup, r, c)); };
    codes.columnTo = parametrised1("hpa");
    codes.rowTo = parametrised1("vpa");
    codes.right = parametrised1("cuf");
    codes.right1 = capabilityText("cuf1");
    codes.left1 = capabilityText("cub1");
    codes.carriageReturn = capabilityText("cr");
    codes.clear = capabilityText("clear");
    codes.reset = capabilityText("sgr0");
    codes.foreground = parametrised1("setaf");
    codes.background = parametrised1("setab");
    codes.bold = capabilityText("bold");
    codes.blink = capabilityText("blink");
    codes.reverse = capabilityText("rev");
    codes.alternateOn = capabilityText("smacs");
    codes.alternateOff = capabilityText("rmacs");
    codes.wrapsAtBottomRight = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    writer = std::make_unique<ScreenWriter>(std::move(codes), look);
}

void TerminalConsole::Impl::resetCursorShape() {
    if (cursorResetCap != nullptr && cursorStyle != -1) sendRaw(expand(cursorResetCap));
    cursorStyle = -1;
}

int TerminalConsole::Impl::cursorVisibilityFor(const Cursor& cursor) const {
    if (!cursor.visible) return 0;
    if (cursorStyleCap != nullptr) return 1;
    return cursor.shape == CursorShape::Thin ? 1 : 2;  // 2: "very visible", a block on many terminals
}

void TerminalConsole::Impl::setVisibility(int visibility) {
    if (visibility == cursorVisibility) return;
    // Some terminals' "very visible" string only changes how a shown
    // cursor looks (screen's is \E[34l): show it normally first.
    if (visibility == 2 && cursorVisibility != 1) curs_set(1);
    curs_set(visibility);
    cursorVisibility = visibility;
}

void TerminalConsole::Impl::applyCursor(const Cursor& cursor) {
    if (cursor.visible && cursorStyleCap != nullptr) {
        const int style = cursor.shape == CursorShape::Thin ? kThinCursorStyle : kBlockCursorStyle;
        if (style != cursorStyle) {
            sendRaw(expand(tiparm(cursorStyleCap, style)));
            cursorStyle = style;
        }
    }
    setVisibility(cursorVisibilityFor(cursor));
}

void TerminalConsole::Impl::draw() {
    if (tooSmall()) {
        if (!noticeShown) {
            sendRaw(writer->notice(kTooSmallNotice, COLS));
            setVisibility(0);
            noticeShown = true;
        }
        drawn = false;
        return;
    }
    noticeShown = false;
    const Placement at{LINES, COLS, (LINES - kScreenRows) / 2, (COLS - kScreenCols) / 2};
    const int visibility = cursorVisibilityFor(wanted.cursor);
    // A cursor that goes is hidden first, so that it is not seen running
    // along with the writing.
    if (visibility == 0) setVisibility(0);
    sendRaw(writer->update(wanted, at, visibility != 0));
    applyCursor(wanted.cursor);
    drawn = true;
}

// What the program asked for last is shown, unless it is already.
void TerminalConsole::Impl::drawIfBehind() {
    if (haveWanted && !drawn && active && !suspended) draw();
}

void TerminalConsole::Impl::redrawAll() {
    // curses has a clear of its own to send after a resize or a subshell:
    // it goes first, then the whole screen.
    doupdate();
    writer->forget();
    noticeShown = false;
    drawn = false;
    if (haveWanted) draw();
}

// Strings curses has no call for, and the writer's output: one write each.
// curses keeps nothing unwritten between its calls (doupdate, curs_set,
// keypad and beep all flush), so the order of the two holds.
void TerminalConsole::Impl::sendRaw(const std::string& s) {
    for (std::size_t done = 0; done < s.size();) {
        const ssize_t n = ::write(outFd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a terminal that is gone takes nothing more
        done += static_cast<std::size_t>(n);
    }
}

// Keys typed and not yet read, or input that may be keys: nothing is taken
// from the input, so this can be asked anywhere without ending the run.
bool TerminalConsole::Impl::typedAhead() const {
    if (!keys.empty() || decoder.pending()) return true;
    struct pollfd fd = {inFd, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

void TerminalConsole::Impl::sendKeypadNumeric() {
    // keypad() sends the terminal's keypad-transmit string, which also puts
    // the keypad into application mode (ESC O p .. ESC O y for the digits);
    // numeric mode makes keypad digits arrive as digits.
    sendRaw("\033>");
}

void TerminalConsole::Impl::queueKeys(std::vector<Key> ks) {
    for (Key& k : ks) {
        // The keyboard keeps the Insert state itself, as a PC's does.
        if (key::isExtended(k) && key::scanCode(k) == key::Ins) toggles.insert = !toggles.insert;
        keys.push_back(std::move(k));
    }
}

void TerminalConsole::Impl::endIfAsked() {
    const int sig = gQuitSignal;
    if (sig != 0) throw SessionEnd(sig, std::string("ended by ") + signalName(sig));
}

// Waits until the input has something or waitMs (-1: no limit) ran out, and
// wakes early for a signal (then true, so the caller looks again). curses
// cannot be left to wait: it would sleep through a signal.
bool TerminalConsole::Impl::waitForInput(int waitMs) {
    struct pollfd fds[2] = {{inFd, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
    const int n = ::poll(fds, gWakePipe[0] >= 0 ? 2 : 1, waitMs);
    if (n < 0) return true;  // a signal: a resize or one that ends the run
    if (n > 0 && (fds[1].revents & POLLIN)) {
        char drain[16];
        while (::read(gWakePipe[0], drain, sizeof drain) > 0) {
        }
    }
    return n > 0;
}

// Reads one event, waiting at most waitMs (-1: until one comes), and feeds
// it to the decoder; a resize redraws. False when nothing came in time.
bool TerminalConsole::Impl::takeInput(int waitMs) {
    endIfAsked();
    // What curses holds already, or what came in, is taken without waiting.
    wtimeout(stdscr, 0);
    wint_t wc = 0;
    int r = wget_wch(stdscr, &wc);
    if (r == ERR && waitMs != 0) {
        // curses notices a resize that came while it was not reading only
        // in doupdate (which then queues KEY_RESIZE); without this the wait
        // below would sleep through it. Keys typed ahead need no look: a
        // resize among them is seen at the next wait.
        doupdate();
        r = wget_wch(stdscr, &wc);
    }
    if (r == ERR && waitMs != 0) {
        if (!waitForInput(waitMs)) {
            endIfAsked();
            queueKeys(decoder.expire(nowMs()));
            return false;
        }
        endIfAsked();
        // The rest of a key split over a slow link gets the ESC delay.
        wtimeout(stdscr, kEscWaitMs);
        r = wget_wch(stdscr, &wc);
        if (r == ERR) {
            // Ready input that brings nothing, again and again, is input
            // that has ended (the terminal went away): no key will come.
            if (++emptyReads >= 50) throw SessionEnd(0, "ended: the terminal's input has ended");
            queueKeys(decoder.expire(nowMs()));
            return true;
        }
    }
    const std::int64_t t = nowMs();
    if (r == ERR) {
        queueKeys(decoder.expire(t));
        return false;
    }
    emptyReads = 0;
    if (r == KEY_CODE_YES && wc == KEY_RESIZE) {
        redrawAll();
        return true;
    }
    if (tooSmall()) {
        // The notice hides the screen: a key typed now would act on a form
        // or answer a question nobody can see.
        decoder.reset();
        return true;
    }
    decoder.setNumLock(toggles.numLock);
    queueKeys(decoder.feed(r == KEY_CODE_YES ? InputEvent::code(static_cast<int>(wc))
                                             : InputEvent::character(static_cast<char32_t>(wc)),
                           t));
    return true;
}

std::optional<Key> TerminalConsole::Impl::read(int timeoutMs) {
    const std::int64_t start = nowMs();
    for (;;) {
        if (!keys.empty()) {
            Key k = std::move(keys.front());
            keys.pop_front();
            return k;
        }
        const std::int64_t now = nowMs();
        if (timeoutMs >= 0 && now - start >= timeoutMs && !decoder.pending()) {
            if (!typedAhead()) drawIfBehind();
            return std::nullopt;
        }
        // -1 waits until a key comes; 0 means the caller's time is up.
        std::int64_t wait = timeoutMs < 0 ? -1 : std::max<std::int64_t>(0, start + timeoutMs - now);
        if (auto dl = decoder.deadline()) {
            // An ESC typed in time is resolved even when the time is up.
            const std::int64_t escWait = std::max<std::int64_t>(0, *dl - now);
            wait = wait <= 0 ? escWait : std::min(wait, escWait);
        }
        // The screen goes out once the keys typed ahead are all taken, just
        // before the wait: one update for a burst of keys.
        if (wait != 0 && !typedAhead()) drawIfBehind();
        takeInput(static_cast<int>(wait));
    }
}

// A pause for the eye: not taken while keys are typed ahead, and ended by
// the first key typed (or a signal; both are dealt with at the next key
// wait, which reads them).
void TerminalConsole::Impl::pause(int milliseconds) {
    if (typedAhead()) return;
    drawIfBehind();
    const std::int64_t end = nowMs() + milliseconds;
    for (std::int64_t left = milliseconds; left > 0; left = end - nowMs()) {
        struct pollfd fds[2] = {{inFd, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
        const int n = ::poll(fds, gWakePipe[0] >= 0 ? 2 : 1, static_cast<int>(left));
        if (n > 0 || (n < 0 && errno != EINTR)) return;
    }
}

void TerminalConsole::Impl::installSignals(TerminalConsole* owner) {
    gSignalConsole = owner;
    gQuitSignal = 0;
    if (gWakePipe[0] < 0 && ::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) gWakePipe[0] = gWakePipe[1] = -1;
    std::size_t i = 0;
    for (int sig : kQuitSignals) {
        struct sigaction sa {};
        sa.sa_handler = onQuitSignal;
        sigemptyset(&sa.sa_mask);
        // Slow calls elsewhere (a printer's pipe) go on; the key wait is
        // woken through the pipe.
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, &oldActions[i++]);
    }
    for (int sig : kCrashSignals) {
        struct sigaction sa {};
        sa.sa_handler = onCrashSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(sig, &sa, &oldActions[i++]);
    }
    signalsInstalled = true;
}

void TerminalConsole::Impl::removeSignals() {
    if (!signalsInstalled) return;
    std::size_t i = 0;
    for (int sig : kQuitSignals) sigaction(sig, &oldActions[i++], nullptr);
    for (int sig : kCrashSignals) sigaction(sig, &oldActions[i++], nullptr);
    signalsInstalled = false;
    gSignalConsole = nullptr;
    for (int& fd : gWakePipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

// Leaves the terminal as the shell had it. Safe to call more than once.
void TerminalConsole::Impl::giveBack() {
    if (!active) return;
    active = false;
    if (!suspended) {
        if (writer) sendRaw(writer->resetPen());
        resetCursorShape();
        curs_set(1);
        endwin();
    }
    std::fflush(out);
}

TerminalConsole::TerminalConsole(const TerminalOptions& options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.out = options.out != nullptr ? options.out : stdout;
    m.outFd = fileno(m.out);
    std::FILE* in = options.in != nullptr ? options.in : stdin;
    m.inFd = fileno(in);
    m.screen = newterm(options.termType.empty() ? nullptr : options.termType.c_str(), m.out, in);
    if (m.screen == nullptr) {
        const char* term = options.termType.empty() ? std::getenv("TERM") : options.termType.c_str();
        throw std::runtime_error(std::string("KEGLOMAT cannot use this terminal (TERM=") +
                                 (term != nullptr ? term : "not set") + ")");
    }
    set_term(m.screen);
    m.active = true;
    if (capability("cup") == nullptr || capability("clear") == nullptr) {
        m.giveBack();
        throw std::runtime_error("KEGLOMAT cannot use this terminal: it cannot move its cursor");
    }
    m.utf8 = localeIsUtf8();
    m.makeLook();
    m.makeWriter();

    raw();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    m.sendKeypadNumeric();
    // After initialisation, or the ESCDELAY variable would win.
    set_escdelay(kCursesEscDelayMs);
    m.cursorStyleCap = capability("Ss");
    m.cursorResetCap = capability("Se");
    curs_set(0);
    m.cursorVisibility = 0;
    wrefresh(stdscr);
    if (options.handleSignals) m.installSignals(this);
}

TerminalConsole::~TerminalConsole() {
    restore();
    if (impl_->screen != nullptr) delscreen(impl_->screen);
}

void TerminalConsole::restore() {
    impl_->giveBack();
    impl_->removeSignals();
}

void TerminalConsole::present(const ScreenImage& screen) {
    Impl& m = *impl_;
    m.wanted = screen;
    m.haveWanted = true;
    m.drawn = false;
    // Not while keys are typed ahead: the key wait shows the screen they
    // lead to.
    if (m.active && !m.suspended && !m.typedAhead()) m.draw();
}

Key TerminalConsole::readKey() {
    if (!impl_->active) throw std::logic_error("TerminalConsole::readKey after restore");
    return *impl_->read(-1);
}

std::optional<Key> TerminalConsole::readKey(int timeoutMs) {
    if (!impl_->active) return std::nullopt;
    return impl_->read(timeoutMs < 0 ? 0 : timeoutMs);
}

bool TerminalConsole::keyWaiting() {
    Impl& m = *impl_;
    if (!m.active) return false;
    // Take everything typed so far without waiting; nothing is lost, as the
    // decoded keys stay queued for readKey.
    while (m.takeInput(0)) {
    }
    return !m.keys.empty() || m.decoder.pending();
}

void TerminalConsole::showNow() { impl_->drawIfBehind(); }

std::vector<int> TerminalConsole::wakeDescriptors() const {
    const Impl& m = *impl_;
    std::vector<int> fds;
    if (!m.active || m.suspended) return fds;
    if (m.inFd >= 0) fds.push_back(m.inFd);
    if (gWakePipe[0] >= 0) fds.push_back(gWakePipe[0]);
    return fds;
}

bool TerminalConsole::escapeTyped() {
    Impl& m = *impl_;
    if (!m.active || m.suspended) return false;
    // The wake-up has done its work once it is seen: the signal is in
    // gQuitSignal, which the next look at the input acts on.
    char drain[16];
    while (gWakePipe[0] >= 0 && ::read(gWakePipe[0], drain, sizeof drain) > 0) {
    }
    while (m.takeInput(0)) {
    }
    // An Esc is told from the start of a longer key only after its short
    // wait.
    while (m.decoder.pending()) {
        const auto deadline = m.decoder.deadline();
        if (!deadline) break;
        m.takeInput(static_cast<int>(std::max<std::int64_t>(1, *deadline - nowMs())));
    }
    for (auto k = m.keys.begin(); k != m.keys.end(); ++k) {
        if (key::charCode(*k) == key::Esc) {
            m.keys.erase(m.keys.begin(), k + 1);
            return true;
        }
    }
    return false;
}

void TerminalConsole::flushKeys() {
    Impl& m = *impl_;
    m.keys.clear();
    m.decoder.reset();
    if (m.active) flushinp();
}

KeyboardToggles TerminalConsole::toggles() const { return impl_->toggles; }

void TerminalConsole::sound(Sound s) {
    Impl& m = *impl_;
    if (s == Sound::Click || !m.active || m.suspended) return;  // a terminal has no speaker to click
    const auto now = std::chrono::steady_clock::now();
    if (m.rang && now - m.lastBell < kBellInterval) return;
    m.rang = true;
    m.lastBell = now;
    beep();
}

void TerminalConsole::pause(int milliseconds) {
    if (milliseconds <= 0) return;
    if (impl_->active) impl_->pause(milliseconds);
    else napms(milliseconds);
}

Date TerminalConsole::today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_wday};
}

void TerminalConsole::suspend() {
    Impl& m = *impl_;
    if (!m.active || m.suspended) return;
    m.sendRaw(m.writer->resetPen());
    m.resetCursorShape();
    def_prog_mode();
    endwin();
    m.suspended = true;
}

void TerminalConsole::resume() {
    Impl& m = *impl_;
    if (!m.active || !m.suspended) return;
    m.suspended = false;
    // The first refresh after endwin puts the terminal back in program mode.
    // curses would switch the keypad back on at its next read, and with it
    // application mode: do it now, so numeric mode can follow.
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    keypad(stdscr, TRUE);
    m.sendKeypadNumeric();
    m.cursorVisibility = -1;
    m.cursorStyle = -1;
    m.redrawAll();
    if (!m.haveWanted) wrefresh(stdscr);
}

void TerminalConsole::showPicture(const Picture& picture) {
    Impl& m = *impl_;
    if (!m.active || m.suspended) return;
    const ScreenImage text = m.wanted;
    const bool hadText = m.haveWanted;
    // A resize redraws the picture. A key typed ahead is the key that ends
    // it, so it is not shown then.
    m.wanted = pictureScreen(picture);
    m.haveWanted = true;
    m.drawn = false;
    {
        // Picture and text read bit 7 differently, so each is drawn whole;
        // the text's look comes back however the wait ends.
        m.writer->use(m.pictureLook);
        struct BackToText {
            Impl& m;
            ~BackToText() { m.writer->use(m.look); }
        } back{m};
        m.read(-1);
    }
    m.wanted = text;
    m.haveWanted = hadText;
    m.drawn = false;
    if (hadText && !m.typedAhead()) m.draw();
}

}  // namespace kegl::platform
