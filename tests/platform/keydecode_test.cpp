/*
 * Feeds curses key codes and typed characters to the key decoder and compares the keys that come
 * out. Single codes and characters are checked through two free functions, and sequences beginning
 * with ESC through a KeyDecoder, which holds an undecided ESC until a later event or a call to
 * expire settles it. The caller passes in every time as a number, so the tests never sleep and can
 * hit a deadline exactly.
 */
#include "platform/keydecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Must come before curses.h, which otherwise defines macros with common names such as move and
// clear that would break C++ code using those names.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace kegl::platform {
namespace {

using key::ch;
using key::ext;

// Keys as readable text for failure messages: "a", "^Y", "<59>".
std::string show(const std::vector<Key>& keys) {
    std::string s;
    for (const Key& k : keys) {
        if (!s.empty()) s += ' ';
        // Extended keys are sorted out first, so charCode is asked only of plain ones. Key 25
        // shows as "^Y", since '@' is 64 and 64 + 25 is 'Y'; 'a' shows as "#97" and ext(59) as
        // "<59>".
        if (key::isExtended(k))
            s += "<" + std::to_string(key::scanCode(k)) + ">";
        else if (key::charCode(k) < 32)
            s += "^" + std::string(1, static_cast<char>('@' + key::charCode(k)));
        else
            s += "#" + std::to_string(key::charCode(k));
    }
    return s;
}

std::vector<Key> keys(std::initializer_list<Key> ks) { return ks; }

// Curses key codes overlap the code points of real characters, so the kind of event has to say
// which is meant.
InputEvent c(char32_t x) { return InputEvent::character(x); }
InputEvent code(int k) { return InputEvent::code(k); }

// Function keys above 12 come in groups of twelve, one group per modifier. Code 49 opens the Alt
// group with 104, so code 58, nine further on, gives 113. The last two keys of a group leave the
// run: code 60 gives 140, not 115.
TEST(KeyDecode, CursesKeyCodes) {
    const struct {
        int code;
        // Matters only for the keypad codes: KEY_A1 is the digit 7 with it on and ext(71), the
        // same as Home, with it off.
        bool numLock;
        std::optional<Key> want;
    } cases[] = {
        {KEY_F(1), true, ext(59)},       {KEY_F(10), true, ext(68)},      {KEY_F(11), true, ext(133)},
        {KEY_F(12), true, ext(134)},     {KEY_F(58), true, ext(113)},  // Alt+F10 under tmux-256color
        {KEY_F(49), true, ext(104)},     {KEY_F(60), true, ext(140)},     {KEY_F(13), true, ext(84)},
        {KEY_F(23), true, ext(135)},     {KEY_F(25), true, ext(94)},      {KEY_F(36), true, ext(138)},
        {KEY_F(40), true, std::nullopt}, {KEY_UP, true, ext(72)},         {KEY_DOWN, true, ext(80)},
        {KEY_LEFT, true, ext(75)},       {KEY_RIGHT, true, ext(77)},      {KEY_HOME, true, ext(71)},
        {KEY_END, true, ext(79)},        {KEY_FIND, true, ext(71)},       {KEY_SELECT, true, ext(79)},
        {KEY_PPAGE, true, ext(73)},      {KEY_NPAGE, true, ext(81)},      {KEY_IC, true, ext(82)},
        {KEY_DC, true, ext(83)},         {KEY_BACKSPACE, true, ch(8)},    {KEY_ENTER, true, ch(13)},
        {KEY_BTAB, true, ext(15)},       {KEY_A1, true, ch('7')},         {KEY_A1, false, ext(71)},
        {KEY_C3, true, ch('3')},         {KEY_C3, false, ext(81)},        {KEY_B2, false, std::nullopt},
        {KEY_MOUSE, true, std::nullopt}, {KEY_RESIZE, true, std::nullopt},
    };
    for (const auto& t : cases) {
        const auto got = decodeKeyCode(t.code, t.numLock);
        EXPECT_EQ(got, t.want) << "code " << t.code << " numLock " << t.numLock << ": got "
                               << (got ? show({*got}) : "nothing");
    }
}

TEST(KeyDecode, TypedCharacters) {
    const struct {
        // Characters become single bytes of a DOS code page, so é is 130 and anything without a
        // byte there gives no key. U+0085 is a control character and must not slip through as the
        // byte 0x85.
        char32_t in;
        std::optional<Key> want;
    } cases[] = {
        {U'a', ch('a')},  {U'Z', ch('Z')},  {U' ', ch(32)},   {U'\r', ch(13)},  {U'\n', ch(13)},
        {0x7F, ch(8)},    {0x08, ch(8)},    {U'\t', ch(9)},   {25, ch(25)},     {21, ch(21)},
        {U'é', ch(130)},  {U'ü', ch(129)},  {U'£', ch(156)},  {U'ß', ch(225)},  {U'½', ch(171)},
        {U'€', std::nullopt}, {U'中', std::nullopt}, {0x85, std::nullopt}, {0, std::nullopt},
    };
    for (const auto& t : cases) {
        const auto got = decodeChar(t.in);
        EXPECT_EQ(got, t.want) << "U+" << std::hex << static_cast<unsigned>(t.in) << ": got "
                               << (got ? show({*got}) : "nothing");
    }
}

// Events with their arrival times, then time running on until every pending
// ESC has been decided.
struct EscCase {
    const char* name;
    // The times are offsets from a common start and must not run backwards within a case.
    std::vector<std::pair<InputEvent, int>> events;
    std::vector<Key> want;
};

TEST(KeyDecode, EscPairing) {
    constexpr int kEsc = 27;
    // These cases run with the default delay, which q at 26 misses. Letters pair alike in either
    // case, so q and Q both give ext(16). In application mode the letters p to y stand for the
    // digits 0 to 9. An unknown sequence is swallowed up to its final letter, so the x after it is
    // the first key to appear.
    const EscCase cases[] = {
        {"ESC alone is Esc", {{c(kEsc), 0}}, keys({ch(27)})},
        {"ESC then F10 within the delay is Alt+F10", {{c(kEsc), 0}, {code(KEY_F(10)), 3}}, keys({ext(113)})},
        {"ESC then F10 too late", {{c(kEsc), 0}, {code(KEY_F(10)), 40}}, keys({ch(27), ext(68)})},
        {"ESC then F1", {{c(kEsc), 0}, {code(KEY_F(1)), 1}}, keys({ext(104)})},
        {"Alt+Q", {{c(kEsc), 0}, {c('q'), 0}}, keys({ext(16)})},
        {"Alt+Q typed with Shift", {{c(kEsc), 0}, {c('Q'), 0}}, keys({ext(16)})},
        {"Alt+P", {{c(kEsc), 0}, {c('p'), 0}}, keys({ext(25)})},
        {"Alt+A", {{c(kEsc), 0}, {c('a'), 1}}, keys({ext(30)})},
        {"Alt+L", {{c(kEsc), 0}, {c('l'), 1}}, keys({ext(38)})},
        {"Alt+Z", {{c(kEsc), 0}, {c('z'), 1}}, keys({ext(44)})},
        {"Alt+M", {{c(kEsc), 0}, {c('m'), 1}}, keys({ext(50)})},
        {"Alt+1", {{c(kEsc), 0}, {c('1'), 1}}, keys({ext(120)})},
        {"Alt+0", {{c(kEsc), 0}, {c('0'), 1}}, keys({ext(129)})},
        {"ESC then a letter after the delay", {{c(kEsc), 0}, {c('q'), 26}}, keys({ch(27), ch('q')})},
        {"ESC then Up", {{c(kEsc), 0}, {code(KEY_UP), 1}}, keys({ch(27), ext(72)})},
        {"ESC then Enter", {{c(kEsc), 0}, {c('\r'), 1}}, keys({ch(27), ch(13)})},
        {"ESC then a comma", {{c(kEsc), 0}, {c(','), 1}}, keys({ch(27), ch(',')})},
        {"ESC ESC is two Escs", {{c(kEsc), 0}, {c(kEsc), 2}}, keys({ch(27), ch(27)})},
        {"keypad digits in application mode", {{c(kEsc), 0}, {c('O'), 0}, {c('p'), 0}, {c(kEsc), 50},
                                                {c('O'), 50}, {c('y'), 50}}, keys({ch('0'), ch('9')})},
        {"keypad Enter in application mode", {{c(kEsc), 0}, {c('O'), 0}, {c('M'), 0}}, keys({ch(13)})},
        {"ESC O alone is Alt+O", {{c(kEsc), 0}, {c('O'), 1}}, keys({ext(24)})},
        {"ESC O then a late letter", {{c(kEsc), 0}, {c('O'), 1}, {c('p'), 60}}, keys({ext(24), ch('p')})},
        {"an unknown control sequence is dropped",
         {{c(kEsc), 0}, {c('['), 0}, {c('1'), 0}, {c(';'), 0}, {c('5'), 0}, {c('A'), 0}, {c('x'), 1}},
         keys({ch('x')})},
        {"Ctrl-Y and Ctrl-U pass as characters", {{c(25), 0}, {c(21), 1}}, keys({ch(25), ch(21)})},
        {"Backspace in all its forms", {{c(0x7F), 0}, {c(8), 1}, {code(KEY_BACKSPACE), 2}},
         keys({ch(8), ch(8), ch(8)})},
        {"typed accented letters become their bytes", {{c(U'é'), 0}, {c(U'ü'), 1}, {c(U'£'), 2}},
         keys({ch(130), ch(129), ch(156)})},
        {"an unmappable character is ignored", {{c(U'€'), 0}, {c('a'), 1}}, keys({ch('a')})},
        {"Alt+F10 sent as one key code", {{code(KEY_F(58)), 0}}, keys({ext(113)})},
        {"F11 and F12", {{code(KEY_F(11)), 0}, {code(KEY_F(12)), 1}}, keys({ext(133), ext(134)})},
    };
    for (const EscCase& t : cases) {
        // A fresh decoder for each case, or an ESC left pending by one would pair with the first
        // key of the next.
        KeyDecoder d;
        std::vector<Key> got;
        std::int64_t last = 0;
        for (const auto& [ev, at] : t.events) {
            // No expire call comes between events, so feed itself has to settle an ESC whose time
            // is up: q at 1026 after ESC at 1000 yields Esc first and then q.
            for (Key& k : d.feed(ev, 1000 + at)) got.push_back(k);
            last = 1000 + at;
        }
        // Far beyond the delay, so an ESC or an unfinished ESC O still waiting is decided now.
        for (Key& k : d.expire(last + 1000)) got.push_back(k);
        EXPECT_EQ(show(got), show(t.want)) << t.name;
        EXPECT_FALSE(d.pending()) << t.name;
    }
}

TEST(KeyDecode, EscWaitsExactlyTheDelay) {
    KeyDecoder d(25);
    // Without a pending ESC there is no deadline, and so nothing for a caller to wake up for.
    EXPECT_FALSE(d.deadline().has_value());
    EXPECT_TRUE(d.feed(c(27), 100).empty());
    ASSERT_TRUE(d.deadline().has_value());
    EXPECT_EQ(*d.deadline(), 125);
    EXPECT_TRUE(d.expire(124).empty());
    EXPECT_TRUE(d.pending());
    // The last instant goes to whichever call comes first: expire at 125 ends the wait, while a
    // key fed at exactly 25 after its ESC, as below, still pairs.
    EXPECT_EQ(show(d.expire(125)), show(keys({ch(27)})));
    EXPECT_FALSE(d.pending());
    EXPECT_FALSE(d.deadline().has_value());

    // A key at the very end of the delay still pairs.
    EXPECT_TRUE(d.feed(c(27), 200).empty());
    EXPECT_EQ(show(d.feed(c('x'), 225)), show(keys({ext(45)})));

    // Each byte of a sequence gives the next one the full delay again.
    EXPECT_TRUE(d.feed(c(27), 300).empty());
    EXPECT_TRUE(d.feed(c('O'), 320).empty());
    // Counted from the O, 320 + 25, not from the ESC, which would give 325. The r at 340 therefore
    // still completes the sequence.
    EXPECT_EQ(*d.deadline(), 345);
    EXPECT_EQ(show(d.feed(c('r'), 340)), show(keys({ch('2')})));
}

TEST(KeyDecode, KeypadFollowsNumLock) {
    KeyDecoder d;
    d.setNumLock(false);
    std::vector<Key> got;
    // The setting governs both forms a keypad key can arrive in: the x sequence would be the digit
    // 8 with NumLock on and gives ext(72) here, and the curses code KEY_A1 follows suit.
    for (auto [ev, at] : std::vector<std::pair<InputEvent, int>>{
             {c(27), 0}, {c('O'), 0}, {c('x'), 0}, {c(27), 1}, {c('O'), 1}, {c('n'), 1}, {code(KEY_A1), 2}})
        for (Key& k : d.feed(ev, at)) got.push_back(k);
    EXPECT_EQ(show(got), show(keys({ext(72), ext(83), ext(71)})));
}

TEST(KeyDecode, ResetForgetsAPendingEsc) {
    KeyDecoder d;
    d.feed(c(27), 0);
    d.reset();
    EXPECT_FALSE(d.pending());
    EXPECT_TRUE(d.expire(1000).empty());
    // The q comes 1 after the ESC, well within the delay, and would be Alt+Q had the ESC not been
    // forgotten.
    EXPECT_EQ(show(d.feed(c('q'), 1)), show(keys({ch('q')})));
}

}  // namespace
}  // namespace kegl::platform
