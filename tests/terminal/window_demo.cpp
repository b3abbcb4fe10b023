// Opens nested framed windows on a busy desktop, waits for a key, closes the
// inner ones, waits again and ends. With --keys it instead lists every key it
// reads (as <scan> or #code) and the Insert state, until a plain q. With
// --subshell it shows the outer window, and after a key gives the terminal to
// a shell command until that reads a line, then shows the window again. With
// --palette it shows every attribute byte once until a key. With --cursor it
// shows a block cursor (overwrite), after a key a thin one (insert), after
// another a hidden one, and ends after a third.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo_script.h"
#include "platform/terminal_console.h"
#include "tui/keyboard.h"

namespace {

using namespace kegl;

void windows(tui::Toolkit& tk) {
    demo::drawBackground(tk);
    demo::openOuter(tk);
    demo::openMiddleAndInner(tk);
    tui::readKey(tk);
    tui::closeWindow(tk);
    tui::closeWindow(tk);
    tui::readKey(tk);
    tui::closeWindow(tk);
}

void keys(tui::Toolkit& tk) {
    tui::openWindow(tk, {.row = 1, .col = 1, .height = 25, .width = 80, .attr = 0x1F, .frameStyle = 0, .shadow = 0,
                         .explode = 0});
    std::string log;
    for (;;) {
        const bool insert = tk.console.toggles().insert;
        tui::windowWrite(tk, 0, 0, std::string("Insert: ") + (insert ? "on " : "off"));
        tui::windowWrite(tk, 1, 0, "Keys:" + log);
        const platform::Key k = tui::readKey(tk);
        if (k == "q") break;
        log += platform::key::isExtended(k) ? " <" + std::to_string(platform::key::scanCode(k)) + ">"
                                            : " #" + std::to_string(platform::key::charCode(k));
    }
    tui::closeWindow(tk);
}

void subshell(tui::Toolkit& tk) {
    demo::drawBackground(tk);
    demo::openOuter(tk);
    tui::readKey(tk);
    tk.console.suspend();
    const int status = std::system("echo 'in the subshell'; read line");
    tk.console.resume();
    if (status != 0) throw tui::FatalError("the subshell failed");
    tui::readKey(tk);
    tui::closeWindow(tk);
}

void cursor(tui::Toolkit& tk) {
    demo::drawBackground(tk);
    demo::openOuter(tk);
    tui::setCursor(tk, demo::kCursorRow, demo::kCursorCol);
    for (const auto shape : {platform::CursorShape::Block, platform::CursorShape::Thin}) {
        tui::setCursorShape(tk, shape);
        tui::showCursor(tk, true);
        tui::windowWrite(tk, 1, 2, shape == platform::CursorShape::Block ? "Cursor: block" : "Cursor: thin ");
        tui::readKey(tk);
    }
    tui::showCursor(tk, false);
    tui::windowWrite(tk, 1, 2, "Cursor: none ");
    tui::readKey(tk);
    tui::closeWindow(tk);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    platform::TerminalConsole console;
    tui::Toolkit tk(console);
    tk.soundMode = 3;
    try {
        if (argc > 1 && std::strcmp(argv[1], "--keys") == 0)
            keys(tk);
        else if (argc > 1 && std::strcmp(argv[1], "--subshell") == 0)
            subshell(tk);
        else if (argc > 1 && std::strcmp(argv[1], "--cursor") == 0)
            cursor(tk);
        else if (argc > 1 && std::strcmp(argv[1], "--palette") == 0) {
            demo::drawPalette(tk);
            tui::readKey(tk);
        }
        else
            windows(tk);
    } catch (const tui::FatalError& e) {
        console.restore();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const platform::SessionEnd& e) {
        // A signal ends the run as the shell sees it end by that signal.
        console.restore();
        return e.signal() != 0 ? 128 + e.signal() : 1;
    }
    return 0;
}
