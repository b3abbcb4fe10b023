/*
 * Turns help topic records into pictures and back. Decoding finds a record through the index of
 * offsets, checks its sizes and window before unpacking, then joins an attribute plane and a
 * character plane into cells. Encoding splits the cells into the same planes behind the same
 * 14-byte head, so a change to one side's layout needs the same change on the other.
 */
#include "tui/helpfile.h"

#include "tui/rle.h"

namespace kegl::tui {

namespace {

// Low byte first and no bounds check: the caller must already know that the bytes are there.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Whether the topic is one of the three kinds and its window, footer
// included, lies on the 80 x 25 screen.
bool fitsTheScreen(const HelpTopic& t) {
    // The record keeps the kind in two bits, so a 3 can arrive and is refused here.
    if (t.kind > helpKind::plainPage || t.lines < 1 || t.width < 1 || t.total < 1) return false;
    const int frame = t.kind == helpKind::plainPage ? 0 : 1;
    const int top = t.row - frame, left = t.col - frame;
    // A framed topic with a footer at row 2 with 21 lines starts at row 1 and is 21 + 2 + 2 = 25
    // high, which just fits.
    const int height = t.lines + 2 * frame + (t.footer ? 2 : 0), width = t.width + 2 * frame;
    return top >= 1 && left >= 1 && top + height - 1 <= platform::kScreenRows &&
           left + width - 1 <= platform::kScreenCols;
}

}  // namespace

std::optional<HelpTopic> decodeHelpTopic(const std::vector<std::uint8_t>& file, int topic, bool singleTopicFile) {
    std::size_t at = 0;
    if (!singleTopicFile) {
        if (file.size() < 2) return std::nullopt;
        // The first word is the highest topic number, not the count; a number outside 0..last
        // shows topic 0 instead.
        const int last = static_cast<int>(u16(file, 0));
        if (topic > last || topic < 0) topic = 0;
        // Topic 3 has its four offset bytes at 2 + 4 * 3 = 14.
        const std::size_t slot = 2 + 4 * static_cast<std::size_t>(topic);
        if (slot + 4 > file.size()) return std::nullopt;
        at = u32(file, slot);
    }
    // The offset is compared first because the unsigned subtraction would wrap for one past the
    // end.
    if (at > file.size() || file.size() - at < kHelpHeadBytes) return std::nullopt;
    HelpTopic t;
    // For example 0x1412 gives frame style 2, shadow 1, explode 0, kind 1 and a footer.
    const std::uint32_t layout = u16(file, at);
    t.frameStyle = layout & 0xF;
    t.shadow = (layout >> 4) & 3;
    t.explode = (layout >> 6) & 0xF;
    t.kind = (layout >> 10) & 3;
    t.footer = ((layout >> 12) & 3) != 0;
    t.attr = file[at + 2];
    t.row = file[at + 5];
    t.col = file[at + 6];
    t.lines = file[at + 7];
    t.width = file[at + 8];
    t.total = file[at + 9];
    const std::size_t a = u16(file, at + 10), b = u16(file, at + 12);
    const std::size_t cells = static_cast<std::size_t>(t.total) * t.width;
    // Checked before anything is unpacked: two byte-sized factors could ask for up to 255 * 255
    // cells.
    if (cells > kHelpMaxCells || a + b > kHelpMaxEncoded) return std::nullopt;
    const std::size_t body = at + kHelpHeadBytes;
    if (file.size() - body < a + b) return std::nullopt;
    if (!fitsTheScreen(t)) return std::nullopt;
    const auto attrs = decodePlane(file.data() + body, a, kAttrMarker, cells);
    const auto chars = decodePlane(file.data() + body + a, b, kCharMarker, cells);
    // A picture whose code gives out before its cells do is damaged.
    if (attrs.size() < cells || chars.size() < cells) return std::nullopt;
    t.picture.assign(cells, platform::Cell{' ', static_cast<std::uint8_t>(t.attr)});
    for (std::size_t i = 0; i < cells; ++i) {
        t.picture[i].ch = chars[i];
        t.picture[i].attr = attrs[i];
    }
    return t;
}

std::vector<std::uint8_t> encodeHelpTopic(const HelpTopic& t) {
    std::vector<std::uint8_t> attrs, chars, planeA, planeC;
    for (const platform::Cell& c : t.picture) {
        planeA.push_back(c.attr);
        planeC.push_back(c.ch);
    }
    encodePlane(planeA, kAttrMarker, attrs);
    encodePlane(planeC, kCharMarker, chars);
    std::vector<std::uint8_t> out;
    put16(out, static_cast<std::uint32_t>((t.frameStyle & 0xF) | ((t.shadow & 3) << 4) | ((t.explode & 0xF) << 6) |
                                          ((t.kind & 3) << 10) | ((t.footer ? 1 : 0) << 12)));
    out.push_back(static_cast<std::uint8_t>(t.attr));
    // Fills bytes 3 and 4, which the decoder passes over, so that the row lands at byte 5.
    put16(out, 0);
    out.push_back(static_cast<std::uint8_t>(t.row));
    out.push_back(static_cast<std::uint8_t>(t.col));
    out.push_back(static_cast<std::uint8_t>(t.lines));
    out.push_back(static_cast<std::uint8_t>(t.width));
    out.push_back(static_cast<std::uint8_t>(t.total));
    put16(out, static_cast<std::uint32_t>(attrs.size()));
    put16(out, static_cast<std::uint32_t>(chars.size()));
    out.insert(out.end(), attrs.begin(), attrs.end());
    out.insert(out.end(), chars.begin(), chars.end());
    return out;
}

std::vector<std::uint8_t> encodeHelpFile(const std::vector<HelpTopic>& topics) {
    std::vector<std::uint8_t> out;
    if (topics.empty()) return out;
    put16(out, static_cast<std::uint32_t>(topics.size() - 1));
    // Makes room for the whole index before the first record: with three topics the records start
    // at 2 + 12 = 14.
    out.resize(2 + 4 * topics.size());
    for (std::size_t k = 0; k < topics.size(); ++k) {
        // Taken before the record is appended, so it is where the record will start.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        for (int i = 0; i < 4; ++i) out[2 + 4 * k + i] = static_cast<std::uint8_t>((offset >> (8 * i)) & 0xFF);
        const auto rec = encodeHelpTopic(topics[k]);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

}  // namespace kegl::tui
