// KEGLOMAT: the league secretary's program.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/install.h"
#include "platform/terminal_console.h"
#include "shell/cmdline.h"
#include "shell/program.h"
#include "shell/sheetcommand.h"
#include "tui/toolkit.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const kegl::shell::Command command = kegl::shell::parseCommand(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
        case kegl::shell::CommandAction::Help:
            std::fputs(kegl::shell::usageText().c_str(), stdout);
            return 0;
        case kegl::shell::CommandAction::Version:
            std::fputs(kegl::shell::versionText().c_str(), stdout);
            return 0;
        case kegl::shell::CommandAction::Misuse:
            std::fprintf(stderr, "%s\n%s", command.error.c_str(), kegl::shell::usageText().c_str());
            return 2;
        case kegl::shell::CommandAction::Sheet:
            return kegl::shell::runSheetCommand(command.sheetArgs, stdout, stderr, kegl::platform::installationDataDir());
        case kegl::shell::CommandAction::Run:
            break;
    }
    kegl::shell::StartOptions options;
    options.commandLine = command.commandLine;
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
