#include "tui/poplist.h"

#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

constexpr int kPointer = 16;

struct PickList {
    Toolkit& tk;
    std::span<const std::string> list;
    int count;
    int centred;
    const PickColours& colours;
    int v = 0;  // visible lines
    int t = 1;  // entry on the first visible line
    int r = 1;  // highlighted line

    const WindowRecord& win() const { return tk.windows.top(); }
    std::string entry(int i) const { return i >= 1 && i <= count ? list[static_cast<std::size_t>(i)] : std::string(); }

    void drawLine(int w, int attr) {
        const WindowRecord& wr = win();
        fillRect(tk, {wr.row + w, wr.col + 1, 1, wr.width - 2}, attr, ' ');
        if (centred != 0)
            windowPrintCentred(tk, w, attr, entry(t + w - 1));
        else
            windowPrint(tk, w, 2, attr, entry(t + w - 1));
    }
    void drawAll() {
        for (int w = 1; w <= v; ++w) drawLine(w, colours.pickAttr);
    }
    void highlight() {
        drawLine(r, colours.pickSelectAttr);
        if (colours.pickFrame == 0) windowPrint(tk, r, 1, colours.pickPointerAttr, std::string(1, char(kPointer)));
    }
    // direction 1 moves the lines down (a new entry appears on top), 0 up.
    void scroll(int direction) {
        const WindowRecord& wr = win();
        scrollRect(tk, {wr.row + 1, wr.col + 1, v, wr.width - 2}, colours.pickAttr, 1, direction);
    }
};

}  // namespace

void popList(Toolkit& tk, const PickListOptions& o, int& choice, std::span<const std::string> list,
             const PickColours& colours) {
    const int count = std::min(o.count, static_cast<int>(list.size()) - 1);
    openWindow(tk, {.row = o.row, .col = o.col, .height = o.height, .width = o.width + 4, .attr = colours.pickAttr,
                    .frameStyle = colours.pickFrame, .shadow = colours.pickShadow, .explode = colours.pickExplode});
    windowTitle(tk, 2, list.empty() ? std::string() : list[0]);

    PickList p{tk, list, count, o.centred ? 1 : 0, colours};
    p.v = o.height - 2;
    const int v = p.v;
    int& t = p.t;
    int& r = p.r;
    if (choice != 0 && v > 0) {
        r = (choice - 1) % v + 1;
        t = choice - r + 1;
        if (count < choice + v - r + 1) {  // the page would run past the end
            r = v + choice - count;
            t = count - v + 1;
        }
    }
    p.drawAll();

    for (;;) {
        p.highlight();
        const Key key = readKey(tk);
        p.drawLine(r, colours.pickAttr);
        // Only the last character counts, so a typed capital H moves up like the Up arrow.
        const int c = key.empty() ? 0 : static_cast<unsigned char>(key.back());
        switch (c) {
            case platform::key::Up:
            case platform::key::Left:
            case '-':
                if (r > 1) {
                    --r;
                } else if (t == 1) {
                    beep(tk);
                } else {
                    --t;
                    p.scroll(1);
                }
                break;
            case platform::key::Down:
            case platform::key::Right:
            case '+':
            case ' ':
                if (r < v) {
                    ++r;
                } else if (count < t + v) {
                    beep(tk);
                } else {
                    ++t;
                    p.scroll(0);
                }
                break;
            case platform::key::Home:
                t = 1;
                r = 1;
                p.drawAll();
                break;
            case platform::key::End:
                r = v;
                t = count - v + 1;
                p.drawAll();
                break;
            case platform::key::PgUp:
                t = t - v < 1 ? 1 : t - v;
                p.drawAll();
                break;
            case platform::key::PgDn:
                t = t + 2 * v >= count ? count - v + 1 : t + v;
                p.drawAll();
                break;
            case platform::key::Enter:
                closeWindow(tk);
                choice = t + r - 1;
                tk.lastKey = 0;
                return;
            case platform::key::Esc:
                choice = 0;
                closeWindow(tk);
                return;
            case platform::key::F1:
                showHelp(tk, tk.currentHelpTopic);
                break;
            default:
                break;
        }
    }
}

void popList(Toolkit& tk, const PickListOptions& options, int& choice) {
    popList(tk, options, choice, tk.itemList, tk.pickColours);
}

}  // namespace kegl::tui
