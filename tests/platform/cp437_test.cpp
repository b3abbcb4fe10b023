/*
 * Pins down the conversions between code page 437 bytes, Unicode and UTF-8, and the plain ASCII
 * characters that can replace the glyphs. Small tables hold known pairs, while loops over the byte
 * values check what must hold for the whole page: distinct glyphs, a lossless way back, one screen
 * column each and printable fallbacks.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace kegl::platform {
namespace {

// Starts at 1 because byte 0 shows as a blank, just as byte 32 does, and so cannot come back from
// Unicode as itself.
std::string allBytesFrom1() {
    std::string s;
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

TEST(Cp437, GlyphsOfTheControlCodesLinesAndLetters) {
    const struct {
        int byte;
        const char* utf8;
    } cases[] = {
        {0, " "},    {1, "☺"},    {16, "►"},  {17, "◄"},  {18, "↕"},  {24, "↑"},  {25, "↓"},
        {26, "→"},   {27, "←"},   {65, "A"},  {127, "⌂"}, {129, "ü"}, {130, "é"}, {156, "£"},
        {176, "░"},  {179, "│"},  {186, "║"}, {187, "╗"}, {196, "─"}, {201, "╔"}, {205, "═"},
        {219, "█"},  {225, "ß"},  {227, "π"}, {241, "±"}, {253, "²"}, {254, "■"}, {255, "\u00A0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << "byte " << c.byte;
}

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
    std::set<char32_t> seen;
    for (int b = 1; b < 256; ++b) {
        const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " shares its glyph";
        ASSERT_TRUE(unicodeToCp437(u).has_value()) << "byte " << b;
        EXPECT_EQ(*unicodeToCp437(u), b);
    }
    // The string holds bytes 9, 10 and 13 too: they leave as glyphs and must come back as the same
    // bytes.
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(allBytesFrom1())), allBytesFrom1());
}

TEST(Cp437, Utf8WithoutACp437ByteIsDropped) {
    // The literals are split before the e because a hex escape takes in every hex digit that
    // follows it.
    EXPECT_EQ(utf8ToCp437("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\x81\xE1" "e");  // Grüße
    EXPECT_EQ(utf8ToCp437("5 €, 3 ¥"), "5 , 3 \x9D");
    EXPECT_EQ(utf8ToCp437("日本a"), "a");
    EXPECT_EQ(utf8ToCp437("β"), "\xE1");  // typed as beta, shown as the PC's sharp s
    // Malformed input: a lone continuation byte, a cut-off sequence, a bad lead byte.
    EXPECT_EQ(utf8ToCp437("a\x80" "b\xC3"), "ab");
    EXPECT_EQ(utf8ToCp437("\xFF" "c\xE2\x94" "d"), "cd");
    EXPECT_EQ(utf8ToCp437("tab\tand\r\n"), "tab\tand\r\n");
}

TEST(Cp437, EveryGlyphIsOneColumnWide) {
    // A wide glyph would shift the rest of its screen row.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    // wcwidth follows LC_CTYPE, so the locale must be set first. A failed setlocale changes
    // nothing, so the skip has nothing to restore.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(b)))), 1) << "byte " << b;
    // The old name was copied into a string because a later setlocale may overwrite the text it
    // returned.
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Cp437, AsciiFallbackKeepsShapesReadable) {
    const struct {
        int byte;
        char ascii;
    } cases[] = {
        {'A', 'A'}, {' ', ' '}, {0, ' '},   {196, '-'}, {205, '='}, {179, '|'}, {186, '|'}, {201, '+'},
        {218, '+'}, {197, '+'}, {206, '+'}, {217, '+'}, {176, '#'}, {177, '#'}, {178, '#'}, {219, '#'},
        {223, '#'}, {24, '^'},  {25, 'v'},  {26, '>'},  {27, '<'},  {16, '>'},  {17, '<'},  {30, '^'},
        {31, 'v'},  {130, 'e'}, {129, 'u'}, {154, 'U'}, {128, 'C'}, {164, 'n'}, {3, '?'},   {236, '?'},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiFallback(static_cast<std::uint8_t>(c.byte)), c.ascii) << "byte " << c.byte;
    // Where char is signed, a code above 127 arrives negative and fails the lower bound.
    for (int b = 0; b < 256; ++b) {
        const char a = asciiFallback(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(a >= 32 && a < 127) << "byte " << b << " falls back to code " << int(a);
    }
}

}  // namespace
}  // namespace kegl::platform
