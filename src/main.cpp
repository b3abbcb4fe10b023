// Until the menu loop exists the program shows its banner window and waits.
#include <clocale>
#include <cstdio>

#include "platform/terminal_console.h"
#include "tui/keyboard.h"
#include "tui/windows.h"

int main() {
    std::setlocale(LC_ALL, "");
    kegl::platform::TerminalConsole console;
    kegl::tui::Toolkit tk(console);
    try {
        kegl::tui::openWindow(tk, 1, 1, 25, 80, 0x1F, 0, 0, 1);
        kegl::tui::openWindow(tk, 7, 31, 11, 20, 14, 2, 1, 3);
        kegl::tui::windowWriteCentred(tk, 2, "KEGLOMAT Ver 1.0");
        kegl::tui::windowWriteCentred(tk, 4, "by");
        kegl::tui::readKey(tk);
    } catch (const kegl::tui::FatalError& e) {
        console.restore();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
