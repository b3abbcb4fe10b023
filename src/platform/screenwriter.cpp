/*
 * Diffs the wanted screen against shown_, the record of what the terminal displays, and returns
 * the bytes that close the gap. update walks the cells row by row, has move find the way to a
 * changed one and put add the pen change and glyph. move and penChange only compute strings; their
 * callers must then record the new position or pen. Since that record runs ahead of the terminal,
 * the returned bytes have to be written completely and in order, or later updates start from a
 * false state.
 */
#include "platform/screenwriter.h"

namespace kegl::platform {

namespace {

bool isBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// The parameters of an SGR sequence starting at s[i], and where it ends;
// false when s[i] does not start one.
bool sgrAt(const std::string& s, std::size_t i, std::string& params, std::size_t& end) {
    if (s.compare(i, 2, "\033[") != 0) return false;
    std::size_t j = i + 2;
    while (j < s.size() && (s[j] == ';' || (s[j] >= '0' && s[j] <= '9'))) ++j;
    // Other escape sequences, such as a cursor move ending in H, fail here and are left alone.
    if (j >= s.size() || s[j] != 'm') return false;
    params = s.substr(i + 2, j - i - 2);
    end = j + 1;
    return true;
}

// An empty candidate is a missing capability, not a free move. On equal length the earlier choice
// stays.
void keepShorter(std::string& best, std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

// Only sequences that touch are joined: ESC[0m ESC[1m ESC[34m becomes ESC[0;1;34m, while any other
// byte between two keeps them apart.
std::string joinSgr(const std::string& s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::string params, next;
        std::size_t end = 0;
        if (!sgrAt(s, i, params, end)) {
            out += s[i++];
            continue;
        }
        // No parameters means 0, which must be spelled out once others follow; a lone 0 is
        // shortened again on output.
        if (params.empty()) params = "0";
        while (sgrAt(s, end, next, end)) params += ";" + (next.empty() ? std::string("0") : next);
        out += "\033[" + (params == "0" ? std::string() : params) + "m";
        i = end;
    }
    return out;
}

// With blinkBit set, a space of attribute 0x87 takes the pen of 0x07.
Pen ScreenWriter::penOf(const Cell& c) const {
    // Blinking shows nothing on a cell without a glyph (shadows are blinking
    // blanks): leaving it off spares the terminal an escape sequence per run.
    Pen p = look_->pen[look_->blinkBit && isBlank(c.ch) ? static_cast<std::uint8_t>(c.attr & 0x7F) : c.attr];
    p.alternate = look_->alternate[c.ch];
    return p;
}

std::string ScreenWriter::penChange(const Pen& to) const {
    if (penKnown_ && pen_ == to) return {};
    Pen cur = pen_;
    std::string s;
    // Attributes can only be switched off all together, and so can a colour
    // go back to the default.
    const bool reset = !penKnown_ || (cur.bold && !to.bold) || (cur.blink && !to.blink) ||
                       (cur.reverse && !to.reverse) || (cur.fg >= 0 && to.fg < 0) || (cur.bg >= 0 && to.bg < 0);
    if (reset) {
        s += codes_.reset;
        // sgr0 leaves the line-drawing set on some terminals.
        if ((!penKnown_ || cur.alternate) && codes_.reset.find(codes_.alternateOff) == std::string::npos)
            s += codes_.alternateOff;
        // Everything is off now, so the tests below switch on again whatever must survive. Going
        // from bold colour 4 to plain colour 4 gives reset, then foreground(4).
        cur = Pen{};
    }
    if (to.bold && !cur.bold) s += codes_.bold;
    if (to.blink && !cur.blink) s += codes_.blink;
    if (to.reverse && !cur.reverse) s += codes_.reverse;
    if (to.fg >= 0 && to.fg != cur.fg && codes_.foreground) s += codes_.foreground(to.fg);
    if (to.bg >= 0 && to.bg != cur.bg && codes_.background) s += codes_.background(to.bg);
    if (to.alternate != cur.alternate) s += to.alternate ? codes_.alternateOn : codes_.alternateOff;
    return joinSgr(s);
}

std::string ScreenWriter::move(int row, int col) const {
    if (cursorKnown_ && row == row_ && col == col_) return {};
    std::string best = codes_.moveTo(row, col);
    // The shorter moves below count from the current position or keep its row or column, so an
    // unknown cursor allows only the absolute one.
    if (!cursorKnown_) return best;
    if (row == row_) {
        const int d = col - col_;
        if (codes_.columnTo) keepShorter(best, codes_.columnTo(col));
        if (d == 1) keepShorter(best, codes_.right1);
        if (d > 1 && codes_.right) keepShorter(best, codes_.right(d));
        if (d == -1) keepShorter(best, codes_.left1);
        if (col == 0) keepShorter(best, codes_.carriageReturn);
    } else if (col == col_ && codes_.rowTo) {
        keepShorter(best, codes_.rowTo(row));
    }
    return best;
}

void ScreenWriter::put(std::string& out, const Cell& c, const Placement& at) {
    const Pen p = penOf(c);
    out += penChange(p);
    pen_ = p;
    penKnown_ = true;
    out += look_->glyph[c.ch];
    if (++col_ >= at.cols) cursorKnown_ = false;  // at the margin: where it is depends on the terminal
}

std::string ScreenWriter::update(const ScreenImage& wanted, const Placement& at, bool cursorShown) {
    std::string out;
    const bool all = !valid_;
    if (all) {
        // The pen goes first because many terminals clear with the current background colour.
        out += resetPen();
        out += codes_.clear;
        row_ = col_ = 0;
        cursorKnown_ = true;
    }
    for (int r = 0; r < kScreenRows; ++r) {
        const int row = at.top + r;
        for (int c = 0; c < kScreenCols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * kScreenCols + c);
            const Cell& want = wanted.cells[i];
            if (!all && want == shown_.cells[i]) continue;
            const int col = at.left + c;
            if (codes_.wrapsAtBottomRight && row == at.rows - 1 && col == at.cols - 1) continue;
            if (!(cursorKnown_ && row == row_ && col == col_)) {
                std::string mv = move(row, col);
                // A few unchanged cells in the current colours are cheaper
                // written again than stepped over.
                if (cursorKnown_ && row == row_ && col > col_ && col_ >= at.left && penKnown_) {
                    std::string again;
                    // With the cursor at column 10 and the next change at 12, ESC[2C costs four
                    // bytes but two one-byte glyphs only two, so the glyphs win. The loop gives up
                    // once they are as long as the move.
                    for (int g = col_ - at.left; g < c && again.size() < mv.size(); ++g) {
                        const Cell& gap = wanted.cells[static_cast<std::size_t>(r * kScreenCols + g)];
                        if (!(penOf(gap) == pen_)) {
                            // A gap cell in another pen would need a colour change, so the move is
                            // kept.
                            again.clear();
                            break;
                        }
                        again += look_->glyph[gap.ch];
                    }
                    if (!again.empty() && again.size() < mv.size()) mv = again;
                }
                out += mv;
                row_ = row;
                col_ = col;
                cursorKnown_ = true;
            }
            put(out, want, at);
            shown_.cells[i] = want;
        }
    }
    valid_ = true;
    if (cursorShown) {
        // The wanted cursor counts from 1 and is clamped to the screen: row 0 becomes 1, row 30
        // becomes 25.
        const int r = wanted.cursor.row < 1 ? 1 : wanted.cursor.row > kScreenRows ? kScreenRows : wanted.cursor.row;
        const int c = wanted.cursor.col < 1 ? 1 : wanted.cursor.col > kScreenCols ? kScreenCols : wanted.cursor.col;
        out += move(at.top + r - 1, at.left + c - 1);
        row_ = at.top + r - 1;
        col_ = at.left + c - 1;
        cursorKnown_ = true;
    }
    return out;
}

// Returns nothing if the pen is already known to be the default; an unknown pen always gets the
// full reset.
std::string ScreenWriter::resetPen() {
    const std::string s = penChange(Pen{});
    pen_ = Pen{};
    penKnown_ = true;
    return s;
}

std::string ScreenWriter::notice(const std::string& text, int cols) {
    std::string out = resetPen() + codes_.clear + text.substr(0, static_cast<std::size_t>(cols > 0 ? cols : 0));
    // The notice has overwritten the screen, so the next update must clear and redraw everything.
    valid_ = false;
    cursorKnown_ = false;
    return out;
}

}  // namespace kegl::platform
