#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kegl::platform {

namespace {

// The glyphs of the PC character generator, byte by byte.
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00: blank, then the pictures of the control codes
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20..0x7E: ASCII
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80: accented letters and currency
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0: Greek and mathematics
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// One printable stand-in per byte for terminals without Unicode. (Strings
// are split where two question marks would start a trigraph warning.)
constexpr char kAsciiHigh[] =
    // 0x80
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?" "?!<>"
    // 0xB0: shades, then box drawing: only pure lines keep a direction
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    // 0xE0
    "aBGpSsutFOOd?fen"
    "=+><||/~o..vn2# ";
static_assert(sizeof(kAsciiHigh) == 129);

constexpr char kAsciiLow[] =
    // 0x00: pictures of the control codes; arrows and triangles point
    " ?????" "?*#o#????*"
    "><|!?" "?-|^v><+-^v";
static_assert(sizeof(kAsciiLow) == 33);

// Look-alikes typed on keyboards or pasted from elsewhere.
constexpr std::pair<char32_t, std::uint8_t> kAliases[] = {
    {U'β', 0xE1},       // the PC's sharp s doubles as beta
    {U'μ', 0xE6},       // Greek mu for the micro sign
    {U'Ω', 0xEA},       // ohm sign
    {U'∑', 0xE4},       // n-ary sum for sigma
    {U'\u2205', 0xED},  // empty set, drawn as phi
};

using ReverseTable = std::array<std::pair<char32_t, std::uint8_t>, 31 + 1 + 128 + std::size(kAliases)>;

// Everything outside ASCII that has a byte, sorted for a binary search.
const ReverseTable& reverseTable() {
    static const ReverseTable table = [] {
        ReverseTable t{};
        std::size_t n = 0;
        for (int b = 1; b < 32; ++b) t[n++] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
        t[n++] = {kGlyphs[127], 127};
        for (int b = 128; b < 256; ++b) t[n++] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
        for (const auto& a : kAliases) t[n++] = a;
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) { return kGlyphs[byte]; }

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
    if (ch < 128) return static_cast<std::uint8_t>(ch);
    const ReverseTable& t = reverseTable();
    auto it = std::lower_bound(t.begin(), t.end(), ch, [](const auto& e, char32_t c) { return e.first < c; });
    if (it != t.end() && it->first == ch) return it->second;
    return std::nullopt;
}

char asciiFallback(std::uint8_t byte) {
    if (byte < 32) return kAsciiLow[byte];
    if (byte < 127) return static_cast<char>(byte);
    if (byte == 127) return '?';
    return kAsciiHigh[byte - 128];
}

char lineDrawingLetter(std::uint8_t b) {
    switch (b) {
        case 196: case 205: return 'q';                       // horizontal lines
        case 179: case 186: return 'x';                       // vertical lines
        case 218: case 201: case 213: case 214: return 'l';   // top-left corners
        case 191: case 187: case 184: case 183: return 'k';   // top-right corners
        case 192: case 200: case 212: case 211: return 'm';   // bottom-left corners
        case 217: case 188: case 190: case 189: return 'j';   // bottom-right corners
        case 195: case 204: case 198: case 199: return 't';   // tees pointing right
        case 180: case 185: case 181: case 182: return 'u';   // tees pointing left
        case 194: case 203: case 209: case 210: return 'w';   // tees pointing down
        case 193: case 202: case 207: case 208: return 'v';   // tees pointing up
        case 197: case 206: case 215: case 216: return 'n';   // crossings
        case 176: return 'h';                                 // light shade
        case 177: case 178: return 'a';                       // shades
        case 219: case 220: case 223: case 221: case 222: return '0';  // blocks: a picture in whole cells
        case 24: case 30: return '-';                         // up arrows
        case 25: case 31: return '.';                         // down arrows
        case 26: case 16: return '+';                         // right arrows
        case 27: case 17: return ',';                         // left arrows
        case 248: return 'f';                                 // degree
        case 241: return 'g';                                 // plus-minus
        case 249: case 250: case 7: return '~';               // bullets
        case 4: case 251: return '`';                         // diamond; the tick, which no letter may stand for
        case 156: return '}';                                 // pound
        case 227: return '{';                                 // pi
        case 243: return 'y';                                 // less or equal
        case 242: return 'z';                                 // greater or equal
        default: return 0;
    }
}

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string cp437ToUtf8(const std::string& cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (unsigned char b : cp437) appendUtf8(out, kGlyphs[b]);
    return out;
}

std::optional<char32_t> nextUtf8(std::string_view utf8, std::size_t& at) {
    const std::size_t n = utf8.size();
    const unsigned char lead = static_cast<unsigned char>(utf8[at]);
    const int len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || at + static_cast<std::size_t>(len) > n) {
        ++at;  // a stray continuation byte or a cut-off sequence
        return std::nullopt;
    }
    char32_t ch = len == 1 ? lead : lead & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const unsigned char c = static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        ch = (ch << 6) | (c & 0x3F);
    }
    at += static_cast<std::size_t>(len);
    return ch;
}

std::string utf8ToCp437(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> ch = nextUtf8(utf8, i);
        if (!ch) continue;
        if (auto b = unicodeToCp437(*ch)) out += static_cast<char>(*b);
    }
    return out;
}

std::string cp437TextToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char c : cp437) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out.push_back(c);
        else appendUtf8(out, cp437ToUnicode(b));
    }
    return out;
}

}  // namespace kegl::platform
