// KEGLOMAT: the league secretary's program.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/install.h"
#include "platform/terminal_console.h"
#include "shell/program.h"
#include "tui/toolkit.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    kegl::shell::StartOptions options;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.commandLine += ' ';
        options.commandLine += argv[i];
    }
    options.installDataDir = kegl::platform::installationDataDir();

    kegl::platform::TerminalConsole console;
    int status = 0;
    try {
        for (;;) {
            // A new run for every start from the very beginning.
            auto program = std::make_unique<kegl::shell::Program>(console, options);
            const kegl::shell::RunEnd end = kegl::shell::runProgram(*program);
            if (end == kegl::shell::RunEnd::Restart) continue;
            status = end == kegl::shell::RunEnd::MenuFileMissing ? 1 : 0;
            break;
        }
    } catch (const kegl::tui::FatalError& e) {
        console.restore();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    console.restore();
    return status;
}
