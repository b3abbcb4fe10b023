/*
 * Turns curses key codes, characters and escape sequences into PC keys. Stateless functions
 * translate a single event; KeyDecoder puts a state machine in front of them, because a lone
 * Escape and the start of a sequence look alike until more input or enough time has come. feed()
 * takes an event with its time, expire() gives out what is pending once the delay has run out, and
 * deadline() tells when that will be. The times passed in must come from one clock.
 */
#include "platform/keydecode.h"

// Keeps curses from defining function-like macros with everyday names such as move and erase,
// which would break C++ code using them. It must stand before the include.
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <utility>

#include "platform/cp437.h"

namespace kegl::platform {

namespace {

constexpr int kEsc = 27;

// PC scan codes that only this file needs.
constexpr int kShiftTab = 15;
constexpr int kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
// F11 and F12 do not follow on from F10, so each modifier needs a second base: Shift+F10 is 84 + 9
// = 93, but Shift+F12 is 135 + 1 = 136.
constexpr int kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139;
constexpr int kAlt1 = 120, kAltMinus = 130, kAltEquals = 131;

// Function key n (1..12) with a modifier's scan codes for F1 and F11.
Key functionKey(int n, int f1, int f11) { return key::ext(n <= 10 ? f1 + n - 1 : f11 + n - 11); }

// The alphabet rows of the PC keyboard give the scan codes of Alt+letter.
std::optional<int> altLetterScan(int c) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    // Codes run on within a row, so a letter's place is added to its row's first code: 's' is 30 +
    // 1 = 31.
    static constexpr const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr int kFirst[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; kRows[r][i] != '\0'; ++i)
            if (kRows[r][i] == c) return kFirst[r] + i;
    return std::nullopt;
}

// The range also takes in the intermediate bytes 0x20 to 0x2F, which may stand before the final
// byte.
bool isCsiParameter(int c) { return c >= 0x20 && c <= 0x3F; }
bool isCsiFinal(int c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

std::optional<Key> decodeKeyCode(int code, bool numLock) {
    // xterm-style terminfo numbers modified function keys on from kf13:
    // twelve with Shift, twelve with Ctrl, twelve with both, twelve with Alt.
    // tmux-256color sends Alt+F10 as KEY_F(58).
    if (code >= KEY_F(1) && code <= KEY_F(60)) {
        const int n = code - KEY_F0;
        // KEY_F(27) gives group 26 / 12 = 2 and fn 3, which is Ctrl+F3: 94 + 2 = 96.
        const int group = (n - 1) / 12, fn = (n - 1) % 12 + 1;
        switch (group) {
            case 0: return functionKey(fn, key::F1, key::F11);
            case 1: return functionKey(fn, kShiftF1, kShiftF11);
            case 2: return functionKey(fn, kCtrlF1, kCtrlF11);
            case 4: return functionKey(fn, kAltF1, kAltF11);
            default: return std::nullopt;  // Ctrl+Shift: no PC key
        }
    }
    switch (code) {
        case KEY_UP: return key::ext(key::Up);
        case KEY_DOWN: return key::ext(key::Down);
        case KEY_LEFT: return key::ext(key::Left);
        case KEY_RIGHT: return key::ext(key::Right);
        // Some terminals send the VT220 editing pad's Find and Select for
        // Home and End.
        case KEY_HOME:
        case KEY_FIND: return key::ext(key::Home);
        case KEY_END:
        case KEY_SELECT: return key::ext(key::End);
        case KEY_PPAGE: return key::ext(key::PgUp);
        case KEY_NPAGE: return key::ext(key::PgDn);
        case KEY_IC: return key::ext(key::Ins);
        case KEY_DC: return key::ext(key::Del);
        case KEY_BACKSPACE: return key::ch(key::Backspace);
        case KEY_ENTER: return key::ch(key::Enter);
        case KEY_BTAB: return key::ext(kShiftTab);
        // The keypad's corner and centre keys, should the terminal be in
        // application keypad mode after all.
        case KEY_A1: return numLock ? key::ch('7') : key::ext(key::Home);
        case KEY_A3: return numLock ? key::ch('9') : key::ext(key::PgUp);
        case KEY_B2: return numLock ? std::optional<Key>(key::ch('5')) : std::nullopt;
        case KEY_C1: return numLock ? key::ch('1') : key::ext(key::End);
        case KEY_C3: return numLock ? key::ch('3') : key::ext(key::PgDn);
        default: return std::nullopt;
    }
}

std::optional<Key> decodeChar(char32_t ch) {
    if (ch == 0) return std::nullopt;  // Ctrl-@ would read as the start of an extended key
    if (ch == '\n' || ch == '\r') return key::ch(key::Enter);
    if (ch == 0x7F) return key::ch(key::Backspace);  // what most terminals send for Backspace
    if (ch < 0x80) return key::ch(static_cast<int>(ch));
    // A result below 0x80 is refused: a character outside ASCII would otherwise come out as a
    // control key or a plain ASCII one.
    if (auto b = unicodeToCp437(ch); b && *b >= 0x80) return key::ch(*b);
    return std::nullopt;
}

std::optional<Key> altKeyOf(const InputEvent& ev) {
    if (ev.kind == InputEvent::Kind::Code) {
        // Codes above F12 already carry a modifier, so Escape before one of them is not taken as
        // Alt.
        if (ev.value >= KEY_F(1) && ev.value <= KEY_F(12)) return functionKey(ev.value - KEY_F0, kAltF1, kAltF11);
        return std::nullopt;
    }
    const int c = ev.value;
    if (auto scan = altLetterScan(c)) return key::ext(*scan);
    if (c >= '1' && c <= '9') return key::ext(kAlt1 + c - '1');
    // Zero comes after nine, as on the keyboard's top row: '1' is 120, '9' is 128, '0' is 129, and
    // minus and equals follow with 130 and 131.
    if (c == '0') return key::ext(kAlt1 + 9);
    if (c == '-') return key::ext(kAltMinus);
    if (c == '=') return key::ext(kAltEquals);
    return std::nullopt;
}

std::optional<Key> KeyDecoder::keypadFinal(int c) const {
    // ESC O p .. ESC O y are the keypad digits in application keypad mode.
    if (c >= 'p' && c <= 'y') {
        if (numLock_) return key::ch('0' + c - 'p');
        // Indexed by the digit, 0 to 9: without Num Lock 'q', the keypad 1, is End. The 0 in the
        // place of the 5 means no key.
        static constexpr int kMoves[] = {key::Ins, key::End, key::Down, key::PgDn, key::Left,
                                         0,        key::Right, key::Home, key::Up, key::PgUp};
        const int scan = kMoves[c - 'p'];
        return scan != 0 ? std::optional<Key>(key::ext(scan)) : std::nullopt;
    }
    switch (c) {
        case 'M': return key::ch(key::Enter);
        case 'k': return key::ch('+');
        case 'm': return key::ch('-');
        case 'j': return key::ch('*');
        case 'o': return key::ch('/');
        case 'l': return key::ch(',');
        case 'X': return key::ch('=');
        case 'n': return numLock_ ? key::ch('.') : key::ext(key::Del);
        // Cursor keys in application cursor mode and the VT100 PF keys.
        case 'A': return key::ext(key::Up);
        case 'B': return key::ext(key::Down);
        case 'C': return key::ext(key::Right);
        case 'D': return key::ext(key::Left);
        case 'H': return key::ext(key::Home);
        case 'F': return key::ext(key::End);
        case 'P': return key::ext(key::F1);
        case 'Q': return key::ext(key::F2);
        case 'R': return key::ext(key::F3);
        case 'S': return key::ext(key::F4);
        default: return std::nullopt;
    }
}

// Ends the sequence begun so far as if nothing more belonged to it, and returns the keys it then
// stands for: ESC O is Alt+O, ESC [ is Escape and a bracket.
std::vector<Key> KeyDecoder::flushPending() {
    std::vector<Key> out;
    switch (state_) {
        case State::Esc: out.push_back(key::ch(kEsc)); break;
        case State::EscO: out.push_back(*altKeyOf(InputEvent::character('O'))); break;
        case State::EscCsi:
            out.push_back(key::ch(kEsc));
            out.push_back(key::ch('['));
            break;
        case State::InCsi:  // a cut-off sequence is noise, not keys
        case State::Idle: break;
    }
    state_ = State::Idle;
    return out;
}

void KeyDecoder::feedIdle(const InputEvent& ev, std::int64_t nowMs, std::vector<Key>& out) {
    if (ev.kind == InputEvent::Kind::Char && ev.value == kEsc) {
        state_ = State::Esc;
        since_ = nowMs;
        return;
    }
    auto k = ev.kind == InputEvent::Kind::Code ? decodeKeyCode(ev.value, numLock_)
                                               : decodeChar(static_cast<char32_t>(ev.value));
    if (k) out.push_back(*k);
}

std::vector<Key> KeyDecoder::feed(const InputEvent& ev, std::int64_t nowMs) {
    std::vector<Key> out;
    // A sequence that has waited too long is given out first, and the switch below then sees Idle
    // and reads the event afresh. An event at exactly the delay still continues the sequence,
    // unless expire() has already ended it.
    if (state_ != State::Idle && nowMs - since_ > delay_) out = flushPending();
    const bool isChar = ev.kind == InputEvent::Kind::Char;
    const int c = ev.value;
    switch (state_) {
        case State::Idle: feedIdle(ev, nowMs, out); break;
        case State::Esc:
            // Tested before the Alt keys because O is a letter too: taken as Alt+O at once, it
            // would cut off every ESC O sequence.
            if (isChar && c == 'O') {
                state_ = State::EscO;
                since_ = nowMs;
            } else if (isChar && c == '[') {
                state_ = State::EscCsi;
                since_ = nowMs;
            } else if (auto alt = altKeyOf(ev)) {
                state_ = State::Idle;
                out.push_back(*alt);
            } else {
                // Idle is set before feedIdle(), which may start a new sequence: on Esc Esc the
                // first is given out and the second waits in its turn.
                state_ = State::Idle;
                out.push_back(key::ch(kEsc));
                feedIdle(ev, nowMs, out);
            }
            break;
        case State::EscO:
            state_ = State::Idle;
            if (isChar && isCsiFinal(c)) {
                if (auto k = keypadFinal(c)) out.push_back(*k);
            } else {
                // Nothing that can end ESC O came, so it was Alt+O, and the event counts by
                // itself: ESC O 5 gives Alt+O and then '5'.
                out.push_back(*altKeyOf(InputEvent::character('O')));
                feedIdle(ev, nowMs, out);
            }
            break;
        case State::EscCsi:
        case State::InCsi:
            if (isChar && isCsiParameter(c)) {
                state_ = State::InCsi;
                // Each parameter byte renews the delay, so it limits the gap between bytes and not
                // the length of the whole sequence. In ESC [ 1 ; 5 A the three bytes after the
                // bracket stay here and the A ends it.
                since_ = nowMs;
            } else if (isChar && isCsiFinal(c)) {
                state_ = State::Idle;  // an unknown sequence ends here; it is dropped whole
            } else {
                // Flushing comes first so that the keys keep their typed order; after ESC [ it
                // yields Escape and the bracket, once parameters have come nothing.
                for (Key& k : flushPending()) out.push_back(std::move(k));
                feedIdle(ev, nowMs, out);
            }
            break;
    }
    return out;
}

std::vector<Key> KeyDecoder::expire(std::int64_t nowMs) {
    // Time equal to the delay counts as run out, so a caller that sleeps until deadline() and then
    // calls this finds the sequence ended and need not wait again.
    if (state_ == State::Idle || nowMs - since_ < delay_) return {};
    return flushPending();
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
    if (state_ == State::Idle) return std::nullopt;
    return since_ + delay_;
}

}  // namespace kegl::platform
