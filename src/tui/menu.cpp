#include "tui/menu.h"

#include <algorithm>

#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "tui/toolkit.h"

namespace kegl::tui {

std::array<std::int16_t, 11> MenuColours::words() const {
    return {static_cast<std::int16_t>(barAttr),       static_cast<std::int16_t>(barSelectAttr),
            static_cast<std::int16_t>(barHotAttr),    static_cast<std::int16_t>(barFrame),
            static_cast<std::int16_t>(dropAttr),      static_cast<std::int16_t>(dropSelectAttr),
            static_cast<std::int16_t>(dropHotAttr),   static_cast<std::int16_t>(dropFrame),
            static_cast<std::int16_t>(separatorAttr), static_cast<std::int16_t>(pointerAttr),
            static_cast<std::int16_t>(dropShadow)};
}

MenuColours MenuColours::fromWords(const std::array<std::int16_t, 11>& w) {
    MenuColours c;
    c.barAttr = w[0];
    c.barSelectAttr = w[1];
    c.barHotAttr = w[2];
    c.barFrame = w[3];
    c.dropAttr = w[4];
    c.dropSelectAttr = w[5];
    c.dropHotAttr = w[6];
    c.dropFrame = w[7];
    c.separatorAttr = w[8];
    c.pointerAttr = w[9];
    c.dropShadow = w[10];
    return c;
}

std::array<std::int16_t, 8> PickColours::words() const {
    return {static_cast<std::int16_t>(pickAttr),  static_cast<std::int16_t>(pickSelectAttr),
            static_cast<std::int16_t>(reserved3), static_cast<std::int16_t>(pickFrame),
            static_cast<std::int16_t>(reserved5), static_cast<std::int16_t>(pickPointerAttr),
            static_cast<std::int16_t>(pickShadow), static_cast<std::int16_t>(pickExplode)};
}

PickColours PickColours::fromWords(const std::array<std::int16_t, 8>& w) {
    PickColours c;
    c.pickAttr = w[0];
    c.pickSelectAttr = w[1];
    c.reserved3 = w[2];
    c.pickFrame = w[3];
    c.reserved5 = w[4];
    c.pickPointerAttr = w[5];
    c.pickShadow = w[6];
    c.pickExplode = w[7];
    return c;
}

void clearMenus(MenuTables& tables, bool clearTexts) {
    const int last = std::min(tables.lastMenu, kMaxMenu);
    for (int m = 0; m <= last; ++m) {
        Menu& menu = tables.menus[m];
        for (MenuEntry& e : menu.entries) {
            e.state = menuState::cleared;
            e.hotKey = ' ';
            e.helpTopic = 0;
            if (clearTexts) e.text.clear();
        }
        menu.lastItem = 0;
        menu.width = 0;
    }
    tables.lastMenu = 0;
    tables.barMenus = 0;
}

namespace {

constexpr std::size_t kSignatureLength = 53;
constexpr std::size_t kPickOffset = 54;
constexpr std::size_t kColoursOffset = 70;
constexpr std::size_t kCountOffset = 92;
constexpr std::size_t kMenusOffset = 94;

// Reads little-endian values at an offset, as far as the file reaches.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    bool has(std::size_t at, std::size_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
    std::int16_t word(std::size_t at) const {
        return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
};

template <std::size_t N>
void readWords(const Reader& r, std::size_t at, std::array<std::int16_t, N>& words) {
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
    t.lastMenu = std::min(n - 1, kMaxMenu);
    t.barMenus = std::min<int>(bytes[kCountOffset + 1], kMaxMenu);

    // The menus' entry counts as stored; entries past the table are read
    // over so the next menu's records are found, but not kept.
    std::vector<int> storedLast(static_cast<std::size_t>(n), 0);
    for (int v = 0; v < n; ++v) {
        const std::size_t at = kMenusOffset + 3 * static_cast<std::size_t>(v);
        if (!r.has(at, 2)) return;
        storedLast[v] = bytes[at + 1];
        if (v <= kMaxMenu) {
            t.menus[v].width = bytes[at];
            t.menus[v].lastItem = std::min(storedLast[v], kMaxEntry);
        }
    }
    std::size_t at = kMenusOffset + 3 * static_cast<std::size_t>(n);
    for (int j = 0; j <= t.lastMenu; ++j) {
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
            const std::size_t got = std::min(len, bytes.size() - at);
            if (e) e->text.assign(reinterpret_cast<const char*>(bytes.data() + at), got);
            at += got;
            if (got < len) return;
        }
    }
}

bool menuFileIsSound(const std::vector<std::uint8_t>& bytes) {
    const Reader r{bytes};
    if (!r.has(kCountOffset, 2)) return false;
    const int n = bytes[kCountOffset], bar = bytes[kCountOffset + 1];
    constexpr int kMaxBarMenus = 10;
    constexpr int kMaxDropWidth = 76;  // the drop-down and its frame within 80 columns
    if (n > kMaxMenu + 1 || bar > kMaxBarMenus || bar > n - 1) return false;
    std::size_t at = kMenusOffset + 3 * static_cast<std::size_t>(n);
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
            if (onBar && k > 0 && static_cast<int>(len) > width) return false;
            at += 5 + len;
        }
    }
    return at == bytes.size();
}

std::vector<std::uint8_t> serializeMenuFile(const MenuFile& file) {
    static const char kSignature[] = "KEGLOMAT menu definition file, version 1.0";
    const MenuTables& t = file.tables;
    const int n = std::clamp(t.lastMenu + 1, 0, kMaxMenu + 1);
    std::vector<std::uint8_t> out(kMenusOffset + 3 * static_cast<std::size_t>(n), 0);
    std::fill(out.begin(), out.begin() + kSignatureLength, ' ');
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

void setMenuItem(MenuTables& t, int menu, int item, int op, const std::string& text) {
    if (menu < 0 || menu > kMaxMenu || item < 0 || item > kMaxEntry) return;
    Menu& m = t.menus[menu];
    MenuEntry& e = m.entries[item];
    if (op == -4) {
        e.text.clear();
        e.state = menuState::cleared;
        e.hotKey = ' ';
        e.helpTopic = 0;
    } else if (op >= -3 && op <= 2) {
        e.state = static_cast<std::uint8_t>(128 + op);
        if (item > m.lastItem) m.lastItem = item;
        if (!text.empty()) {
            std::string trimmed = text.substr(0, std::min(text.size(), kMaxMenuText));
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            e.text = trimmed;
        }
        if (menu <= 10 && menu > t.barMenus && m.lastItem > 0) t.barMenus = menu;
        if (menu < 30 && menu > t.lastMenu) t.lastMenu = menu;
        if (item > 0 && static_cast<int>(text.size()) > m.width) m.width = static_cast<int>(text.size());
    } else if (op == 5) {
        if (!text.empty()) e.hotKey = static_cast<std::uint8_t>(text[0]);
    }
}

namespace {
// A menu file is under a few kilobytes; reading stops long after that.
constexpr std::size_t kMaxMenuFile = 1u << 20;
}  // namespace

MenuFileRead readMenuFile(Toolkit& tk, const std::string& fileName,
                          const std::function<bool(const MenuTables&)>& usable) {
    std::vector<std::uint8_t> bytes;
    if (const int opened = readWholeFile(tk.sys, fileName, kMaxMenuFile, bytes); opened < 0) {
        tk.lastKey = opened;
        return MenuFileRead::CannotOpen;
    }
    // A damaged file would give a blank bar and commands run blind.
    if (!menuFileIsSound(bytes)) return MenuFileRead::Damaged;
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
        default: return dos::GeneralFailure;
    }
}

}  // namespace

void writeMenuFile(Toolkit& tk, const std::string& fileName) {
    const auto bytes = serializeMenuFile(MenuFile{tk.menus, tk.menuColours, tk.pickColours});
    try {
        platform::TextFileWriter out(fileName);
        out.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        out.commit();
    } catch (const platform::DosError& e) {
        tk.lastKey = -dosCodeOf(e.code());
    }
}

}  // namespace kegl::tui
