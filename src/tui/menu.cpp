/*
 * Converts the menu definition file between bytes and the toolkit's menu tables and colours.
 * Reading goes through a soundness check, a parse into a copy and the caller's own test before the
 * toolkit is changed, so a refused file leaves the tables alone. The parser, the check and the
 * writer each walk the same layout: fixed colour fields, one head per menu, then the entry records
 * of menu after menu. A layout change must be made in all three.
 */
#include "tui/menu.h"

#include <algorithm>

#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "tui/toolkit.h"

namespace kegl::tui {

namespace {

// The writer leaves byte 53, between the signature and the colours, at 0.
constexpr std::size_t kSignatureLength = 53;
// Eight words of pick colours fill bytes 54 to 69 and eleven of menu colours 70 to 91, so these
// offsets depend on the sizes of the word arrays.
constexpr std::size_t kPickOffset = 54;
constexpr std::size_t kColoursOffset = 70;
constexpr std::size_t kCountOffset = 92;
// Each menu head takes three bytes: width, last entry and one that the writer leaves 0.
constexpr std::size_t kMenusOffset = 94;

// Reads little-endian values at an offset, as far as the file reaches.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    // Compares n with what is left instead of adding it to the offset, so the sum cannot overflow.
    bool has(std::size_t at, std::size_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
    // The cast makes the value signed, so bytes FF FF give -1. Call has() first.
    std::int16_t word(std::size_t at) const {
        return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
};

template <std::size_t N>
void readWords(const Reader& r, std::size_t at, std::array<std::int16_t, N>& words) {
    // A word the file does not reach keeps the value it had.
    for (std::size_t i = 0; i < N; ++i)
        if (r.has(at + 2 * i, 2)) words[i] = r.word(at + 2 * i);
}

void putWord(std::vector<std::uint8_t>& out, std::size_t at, int v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

void parseMenuFile(const std::vector<std::uint8_t>& bytes, MenuFile& into) {
    const Reader r{bytes};
    auto pick = into.pick.words();
    readWords(r, kPickOffset, pick);
    into.pick = PickColours::fromWords(pick);
    auto colours = into.colours.words();
    readWords(r, kColoursOffset, colours);
    into.colours = MenuColours::fromWords(colours);

    MenuTables& t = into.tables;
    if (!r.has(kCountOffset, 2)) return;
    const int n = bytes[kCountOffset];
    // A count of 0 gives -1 here, and then neither loop below runs.
    t.lastMenu = std::min(n - 1, kMaxMenu);
    t.barMenus = std::min<int>(bytes[kCountOffset + 1], kMaxMenu);

    // The menus' entry counts as stored; entries past the table are read
    // over so the next menu's records are found, but not kept.
    std::vector<int> storedLast(static_cast<std::size_t>(n), 0);
    for (int v = 0; v < n; ++v) {
        const std::size_t at = kMenusOffset + 3 * static_cast<std::size_t>(v);
        if (!r.has(at, 2)) return;
        // Kept uncut, unlike lastItem, because the second loop needs the true number of records to
        // find the next menu.
        storedLast[v] = bytes[at + 1];
        if (v <= kMaxMenu) {
            t.menus[v].width = bytes[at];
            t.menus[v].lastItem = std::min(storedLast[v], kMaxEntry);
        }
    }
    std::size_t at = kMenusOffset + 3 * static_cast<std::size_t>(n);
    for (int j = 0; j <= t.lastMenu; ++j) {
        // Entry 0 is stored too, so a menu whose last entry is 0 still has one record.
        for (int k = 0; k <= storedLast[j]; ++k) {
            if (!r.has(at, 5)) return;
            const std::size_t len = bytes[at];
            MenuEntry* e = k <= kMaxEntry ? &t.menus[j].entries[k] : nullptr;
            if (e) {
                e->state = bytes[at + 1];
                e->hotKey = bytes[at + 2];
                e->helpTopic = r.word(at + 3);
            }
            at += 5;
            // The text may be cut off by the end of the file; the part that is there is kept and
            // parsing stops.
            const std::size_t got = std::min(len, bytes.size() - at);
            if (e) e->text.assign(reinterpret_cast<const char*>(bytes.data() + at), got);
            at += got;
            if (got < len) return;
        }
    }
}

// Walks the records without storing anything, using the same steps as the parser but refusing
// where the parser would cut or stop.
bool menuFileIsSound(const std::vector<std::uint8_t>& bytes) {
    const Reader r{bytes};
    if (!r.has(kCountOffset, 2)) return false;
    const int n = bytes[kCountOffset], bar = bytes[kCountOffset + 1];
    constexpr int kMaxBarMenus = 10;
    constexpr int kMaxDropWidth = 76;  // the drop-down and its frame within 80 columns
    // With n = 0 the last test is bar > -1, so a file without menus is refused.
    if (n > kMaxMenu + 1 || bar > kMaxBarMenus || bar > n - 1) return false;
    std::size_t at = kMenusOffset + 3 * static_cast<std::size_t>(n);
    // Covers all the heads at once, which lets the loop read them without further checks.
    if (!r.has(kMenusOffset, at - kMenusOffset)) return false;
    for (int v = 0; v < n; ++v) {
        const std::size_t head = kMenusOffset + 3 * static_cast<std::size_t>(v);
        const int width = bytes[head], last = bytes[head + 1];
        // A bar menu's drop-down is as wide as its width says.
        const bool onBar = v >= 1 && v <= bar;
        if (last > kMaxEntry || (onBar && width > kMaxDropWidth)) return false;
        for (int k = 0; k <= last; ++k) {
            if (!r.has(at, 5)) return false;
            const std::size_t len = bytes[at];
            if (!r.has(at + 5, len)) return false;
            // Entry 0 is exempt, as the width covers only entries from 1 on.
            if (onBar && k > 0 && static_cast<int>(len) > width) return false;
            at += 5 + len;
        }
    }
    return at == bytes.size();
}

std::vector<std::uint8_t> serializeMenuFile(const MenuFile& file) {
    static const char kSignature[] = "KEGLOMAT menu definition file, version 1.0";
    const MenuTables& t = file.tables;
    // Kept to what the table holds, so that the loops below cannot run past it.
    const int n = std::clamp(t.lastMenu + 1, 0, kMaxMenu + 1);
    std::vector<std::uint8_t> out(kMenusOffset + 3 * static_cast<std::size_t>(n), 0);
    std::fill(out.begin(), out.begin() + kSignatureLength, ' ');
    // The closing zero of the literal is left out; the rest of the field stays blank.
    std::copy(kSignature, kSignature + sizeof kSignature - 1, out.begin());
    const auto pick = file.pick.words();
    for (std::size_t i = 0; i < pick.size(); ++i) putWord(out, kPickOffset + 2 * i, pick[i]);
    const auto colours = file.colours.words();
    for (std::size_t i = 0; i < colours.size(); ++i) putWord(out, kColoursOffset + 2 * i, colours[i]);
    out[kCountOffset] = static_cast<std::uint8_t>(n);
    out[kCountOffset + 1] = static_cast<std::uint8_t>(t.barMenus);
    for (int v = 0; v < n; ++v) {
        out[kMenusOffset + 3 * v] = static_cast<std::uint8_t>(t.menus[v].width);
        out[kMenusOffset + 3 * v + 1] = static_cast<std::uint8_t>(t.menus[v].lastItem);
    }
    for (int j = 0; j < n; ++j) {
        const Menu& m = t.menus[j];
        for (int k = 0; k <= std::min(m.lastItem, kMaxEntry); ++k) {
            const MenuEntry& e = m.entries[k];
            // The length is stored in one byte, so the text must stop at 255.
            const std::size_t len = std::min(e.text.size(), kMaxMenuText);
            out.push_back(static_cast<std::uint8_t>(len));
            out.push_back(e.state);
            out.push_back(e.hotKey);
            out.push_back(static_cast<std::uint8_t>(e.helpTopic & 0xFF));
            out.push_back(static_cast<std::uint8_t>((e.helpTopic >> 8) & 0xFF));
            out.insert(out.end(), e.text.begin(), e.text.begin() + static_cast<std::ptrdiff_t>(len));
        }
    }
    return out;
}

namespace {
// A menu file is under a few kilobytes; reading stops long after that.
constexpr std::size_t kMaxMenuFile = 1u << 20;
}  // namespace

// The toolkit's tables change only after every check has passed; the help settings are then taken
// from the new tables.
MenuFileRead readMenuFile(Toolkit& tk, const std::string& fileName,
                          const std::function<bool(const MenuTables&)>& usable) {
    std::vector<std::uint8_t> bytes;
    if (const int opened = readWholeFile(tk.sys, fileName, kMaxMenuFile, bytes); opened < 0) {
        tk.lastKey = opened;
        return MenuFileRead::CannotOpen;
    }
    // A damaged file would give a blank bar and commands run blind.
    if (!menuFileIsSound(bytes)) return MenuFileRead::Damaged;
    // Starts as a copy of the present tables, so entries the file does not contain keep their old
    // contents.
    MenuFile file{tk.menus, tk.menuColours, tk.pickColours};
    parseMenuFile(bytes, file);
    if (usable && !usable(file.tables)) return MenuFileRead::Damaged;
    tk.menus = file.tables;
    tk.menuColours = file.colours;
    tk.pickColours = file.pick;
    tk.help.helpFileName = tk.menus.menus[0].entries[2].text.substr(0, 12);
    tk.help.topicExtension = tk.menus.menus[0].entries[3].text.substr(0, 4);
    return MenuFileRead::Read;
}

namespace {

// The DOS function code for a failure the error trap names.
int dosCodeOf(int trapCode) {
    namespace err = platform::err;
    namespace dos = platform::doscode;
    switch (trapCode) {
        case err::FileNotFound: return dos::FileNotFound;
        case err::PathNotFound: return dos::PathNotFound;
        case err::PermissionDenied: return dos::AccessDenied;
        case err::DiskFull: return dos::DiskFull;
        case err::DeviceUnavailable:
        case err::DiskNotReady: return dos::NotReady;
        // Any other trap code is reported as a general failure.
        default: return dos::GeneralFailure;
    }
}

}  // namespace

// A failed write arrives as an exception that skips the commit. On success lastKey is not touched,
// so an older value in it stays.
void writeMenuFile(Toolkit& tk, const std::string& fileName) {
    const auto bytes = serializeMenuFile(MenuFile{tk.menus, tk.menuColours, tk.pickColours});
    try {
        platform::TextFileWriter out(fileName);
        out.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        out.commit();
    } catch (const platform::DosError& e) {
        // Negated, as the negative range marks an error where a key is otherwise kept.
        tk.lastKey = -dosCodeOf(e.code());
    }
}

}  // namespace kegl::tui
