// The one narrow interface between the program and the machine it shows itself
// on: a terminal in real use, a scripted fake in tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kegl::platform {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// A text-screen cell: a code page 437 character and a PC attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape { Thin, Block };

struct Cursor {
    int row = 1;  // 1-based, as the toolkit counts
    int col = 1;
    bool visible = false;
    CursorShape shape = CursorShape::Thin;
    bool operator==(const Cursor&) const = default;
};

// The whole 80 x 25 screen, row by row.
struct ScreenImage {
    std::array<Cell, kScreenRows * kScreenCols> cells{};
    Cursor cursor{};

    Cell& at(int row, int col) { return cells[(row - 1) * kScreenCols + (col - 1)]; }
    const Cell& at(int row, int col) const { return cells[(row - 1) * kScreenCols + (col - 1)]; }
    bool operator==(const ScreenImage&) const = default;
};

enum class Sound {
    Click,      // speaker click: silent where there is no speaker
    Beep,       // the standard beep
    SweepUp,    // rising tone sweep (a window opens)
    SweepDown,  // falling tone sweep (a window closes; the error tone)
};

struct KeyboardToggles {
    bool insert = false;
    bool numLock = true;
    bool capsLock = false;
    bool scrollLock = false;
};

struct Date {
    int day = 1;
    int month = 1;
    int year = 1990;
    int weekday = 1;  // 0 = Sunday
};

// Thrown out of a key wait when the run has to end without another key: the
// terminal was hung up or the program was told to stop (signal names the
// signal), or no key can ever come (signal 0). It is no std::exception, so
// that no handler of a command's failures takes it for one: it passes every
// such handler on its way out to the program's end, where the unsaved books
// are rescued.
class SessionEnd {
public:
    SessionEnd(int signal, std::string what) : signal_(signal), what_(std::move(what)) {}
    virtual ~SessionEnd() = default;
    int signal() const { return signal_; }
    const char* what() const noexcept { return what_.c_str(); }

private:
    int signal_;
    std::string what_;
};

// A graphics picture: width x height pixels, row by row, each a PC colour
// number 0..15.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Picture&) const = default;
};

// Keys come as the toolkit expects them: a one-byte string for a character
// (code page 437) or NUL followed by the PC scan code for an extended key.
using Key = std::string;

class Console {
public:
    virtual ~Console() = default;

    // Show this screen; only what changed since the last present need go out.
    virtual void present(const ScreenImage& screen) = 0;

    // Wait for the next key.
    virtual Key readKey() = 0;
    // Wait at most timeoutMs for a key; nothing when the time ran out.
    virtual std::optional<Key> readKey(int timeoutMs) = 0;
    virtual bool keyWaiting() = 0;
    virtual void flushKeys() = 0;

    virtual KeyboardToggles toggles() const = 0;

    virtual void sound(Sound s) = 0;
    // A short pause between the steps of an animation.
    virtual void pause(int milliseconds) = 0;

    virtual Date today() = 0;
    // 3 = 80-column colour text, the only mode a terminal has.
    virtual int videoMode() const = 0;

    // Give the terminal back (for a subshell) and take it again afterwards;
    // resume redraws everything at the next present.
    virtual void suspend() = 0;
    virtual void resume() = 0;

    // Show the picture in place of the text screen until a key is pressed
    // (the key is used up); the text screen comes back afterwards.
    virtual void showPicture(const Picture& picture) = 0;

    // For a wait outside the console (a print job), which polls these along
    // with its own descriptors: one becomes readable when a key is typed or
    // a signal asks the run to end. keyWaiting() or escapeTyped() then
    // tell which; both throw SessionEnd as a key wait does.
    virtual std::vector<int> wakeDescriptors() const { return {}; }
    // Takes the keys typed so far and tells whether an Esc is among them:
    // that Esc and the keys before it are used up, those after it stay.
    virtual bool escapeTyped() { return false; }
    // Shows the screen presented last even while keys are typed ahead: a
    // wait outside the console reads no key to bring it out, and a printer
    // that hangs must not look like a program that does.
    virtual void showNow() {}
};

// Key constants in the form above.
namespace key {
constexpr char kExt = '\0';
inline Key ext(int scan) { return Key{kExt, static_cast<char>(scan)}; }
inline Key ch(int c) { return Key(1, static_cast<char>(c)); }
inline bool isExtended(const Key& k) { return k.size() == 2 && k[0] == kExt; }
inline int scanCode(const Key& k) { return isExtended(k) ? static_cast<unsigned char>(k[1]) : 0; }
// The character code of a one-byte key, or 0 for an extended key.
inline int charCode(const Key& k) { return k.size() == 1 ? static_cast<unsigned char>(k[0]) : 0; }

// Scan codes.
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
              F10 = 68, F11 = 133, F12 = 134;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
              Ins = 82, Del = 83;
constexpr int AltF10 = 113;
// Character codes.
constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27, CtrlU = 21, CtrlY = 25, Space = 32;
}  // namespace key

}  // namespace kegl::platform
