// Turning what curses reads from the terminal into PC keys: pure functions
// and a small state machine fed with timestamps, so the ESC timing can be
// tested without a terminal and without sleeping.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console.h"

namespace kegl::platform {

// One event as curses' get_wch delivers it: a typed character, or a key code
// (KEY_F(1), KEY_UP, ...).
struct InputEvent {
    enum class Kind { Char, Code };
    Kind kind = Kind::Char;
    int value = 0;

    static InputEvent character(char32_t c) { return {Kind::Char, static_cast<int>(c)}; }
    static InputEvent code(int k) { return {Kind::Code, k}; }
    bool operator==(const InputEvent&) const = default;
};

// A curses key code as a PC key; nothing for keys the program has no use for.
// The keypad's own keys give digits while NumLock is on, else the movement
// keys printed on them.
std::optional<Key> decodeKeyCode(int code, bool numLock);

// A typed character as a PC key: ASCII and control codes as themselves
// (with the terminal's Enter and Backspace forms folded to 13 and 8), other
// characters as their code page 437 byte, or nothing when there is none.
std::optional<Key> decodeChar(char32_t ch);

// The Alt key that ESC followed by this event stands for (Alt+letter,
// Alt+digit, Alt+F1..F12), if there is one.
std::optional<Key> altKeyOf(const InputEvent& ev);

// Pairs ESC with what follows it. A terminal sends Alt+key as ESC and the
// key at once, and keys it has no terminfo entry for as ESC sequences; a lone
// ESC is the Esc key only once the delay has passed with nothing after it.
class KeyDecoder {
public:
    static constexpr int kDefaultEscDelayMs = 25;

    explicit KeyDecoder(int escDelayMs = kDefaultEscDelayMs) : delay_(escDelayMs) {}

    void setNumLock(bool on) { numLock_ = on; }

    // An event that arrived at nowMs (milliseconds of any steady clock).
    // Returns the keys it completes, in order.
    std::vector<Key> feed(const InputEvent& ev, std::int64_t nowMs);
    // Time went by without input: an ESC whose delay has run out is Esc.
    std::vector<Key> expire(std::int64_t nowMs);
    // When expire must be called at the latest, while ESC waits for a partner.
    std::optional<std::int64_t> deadline() const;
    bool pending() const { return state_ != State::Idle; }
    void reset() { state_ = State::Idle; }

private:
    enum class State {
        Idle,
        Esc,     // ESC seen
        EscO,    // ESC O: a keypad key in application mode, or Alt+O
        EscCsi,  // ESC [ with nothing after it yet
        InCsi,   // inside a control sequence curses did not know: swallowed
    };

    std::vector<Key> flushPending();
    void feedIdle(const InputEvent& ev, std::int64_t nowMs, std::vector<Key>& out);
    std::optional<Key> keypadFinal(int c) const;

    State state_ = State::Idle;
    std::int64_t since_ = 0;  // arrival of the last byte of the pending sequence
    int delay_;
    bool numLock_ = true;
};

}  // namespace kegl::platform
