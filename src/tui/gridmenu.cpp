#include "tui/gridmenu.h"

#include <algorithm>

#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::tui {

namespace {

struct Grid {
    Toolkit& tk;
    std::span<const std::string> list;
    int count;
    int columns;
    int colWidth;
    int attr;
    int v = 0;     // visible lines
    int last = 0;  // the last grid line
    int g = 1;     // grid line of the highlight
    int h = 1;     // screen line of the highlight, 1..v
    int c = 1;     // grid column of the highlight

    const WindowRecord& win() const { return tk.windows.top(); }
    int topLine() const { return g - h + 1; }
    int current() const { return (g - 1) * columns + c; }

    void writeEntry(int i, int a) {
        if (i < 1 || i > count) return;
        const int line = (i + columns - 1) / columns;
        const int gc = (i - 1) % columns + 1;
        windowPrint(tk, line - topLine() + 1, (gc - 1) * colWidth + 2, a, list[static_cast<std::size_t>(i)]);
    }
    void writeLine(int line) {
        for (int gc = 1; gc <= columns; ++gc) writeEntry((line - 1) * columns + gc, attr);
    }
    void fullDraw() {
        // An empty place of the last line is never highlighted.
        if (current() > count && g > 1) {
            --g;
            if (h > 1) --h;
        }
        const WindowRecord& w = win();
        fillRect(tk, {w.row + 1, w.col + 1, v, w.width - 2}, attr, ' ');
        for (int line = topLine(); line < topLine() + v && line <= last; ++line) writeLine(line);
    }
    void scroll(int direction) {
        const WindowRecord& w = win();
        scrollRect(tk, {w.row + 1, w.col + 1, v, w.width - 2}, attr, 1, direction);
    }
    // The highlight went one line up or down; keep it inside the window.
    void lineUp() {
        --g;
        if (--h < 1) {
            h = 1;
            scroll(1);
            writeLine(g);
        }
    }
    void lineDown() {
        ++g;
        if (++h > v) {
            h = v;
            scroll(0);
            writeLine(g);
        }
    }
};

}  // namespace

void gridMenu(Toolkit& tk, const GridMenuOptions& o, int& choice, std::span<const std::string> list,
              const PickColours& colours) {
    namespace k = platform::key;
    const int count = std::min(o.count, static_cast<int>(list.size()) - 1);
    const int columns = std::max(o.columns, 1), colWidth = o.colWidth, height = o.height;
    openWindow(tk, {.row = o.row, .col = o.col, .height = height, .width = columns * colWidth + 4,
                    .attr = colours.pickAttr,
                    .frameStyle = colours.pickFrame, .shadow = colours.pickShadow, .explode = colours.pickExplode});
    windowTitle(tk, 2, list.empty() ? std::string() : list[0]);
    choice = std::max(choice, 1);

    Grid gr{tk, list, count, columns, colWidth, colours.pickAttr};
    gr.v = height - 2;
    gr.last = (count + columns - 1) / columns;
    int& g = gr.g;
    int& h = gr.h;
    int& c = gr.c;
    const int v = gr.v;
    gr.fullDraw();

    for (;;) {
        choice = gr.current();
        gr.writeEntry(choice, colours.pickSelectAttr);
        const Key key = readKey(tk);
        gr.writeEntry(choice, colours.pickAttr);
        // As in the pick list, only the last character of a key counts.
        const int code = key.empty() ? 0 : static_cast<unsigned char>(key.back());
        switch (code) {
            case k::Left:
                if (c > 1) {
                    --c;
                } else if (g > 1) {
                    c = columns;
                    gr.lineUp();
                }
                break;
            case k::Right:
                if (choice == count) break;
                if (++c > columns) {
                    c = 1;
                    gr.lineDown();
                }
                break;
            case k::Up:
                if (g > 1) gr.lineUp();
                break;
            case k::Down:
                if (g * columns + c <= count) gr.lineDown();
                break;
            case k::Home:
                g = h = c = 1;
                gr.fullDraw();
                break;
            case k::End:
                g = gr.last;
                h = std::min(gr.last, v);
                c = 1;
                gr.fullDraw();
                break;
            case k::PgUp:
                if (g > v) {
                    g -= v;
                } else {
                    g = 1;
                    h = 1;
                }
                if (g <= v) h = g;
                gr.fullDraw();
                break;
            case k::PgDn:
                if (g < gr.last) {
                    const int old = g;
                    g += v;
                    if (g > gr.last) {
                        h = gr.last - old + 1;
                        g = gr.last;
                    }
                }
                gr.fullDraw();
                break;
            case k::Enter:
                choice = gr.current();
                tk.lastKey = 0;
                closeWindow(tk);
                return;
            case k::Esc:
                tk.lastKey = k::Esc;
                closeWindow(tk);
                return;
            case k::F1:
                showHelp(tk, tk.currentHelpTopic);
                break;
            default:
                break;
        }
    }
}

void gridMenu(Toolkit& tk, const GridMenuOptions& options, int& choice) {
    gridMenu(tk, options, choice, tk.itemList, tk.pickColours);
}

}  // namespace kegl::tui
