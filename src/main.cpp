// KEGLOMAT: the league secretary's program.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/install.h"
#include "platform/terminal_console.h"
#include "shell/cmdline.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const kegl::shell::Command command = kegl::shell::parseCommand(std::vector<std::string>(argv + 1, argv + argc));
    if (command.action != kegl::shell::CommandAction::Run) {
        kegl::shell::CommandIo io;
        io.installDataDir = kegl::platform::installationDataDir();
        return kegl::shell::runCommand(command, io);
    }
    kegl::shell::StartOptions options;
    options.commandLine = command.commandLine;
    options.installDataDir = kegl::platform::installationDataDir();

    try {
        kegl::platform::TerminalConsole console;
        const kegl::shell::SessionResult result = kegl::shell::runSession(console, options);
        // The message goes to the terminal as the shell has it again.
        console.restore();
        if (!result.message.empty()) std::fprintf(stderr, "%s\n", result.message.c_str());
        return result.status;
    } catch (const std::exception& e) {
        // Only a terminal that cannot be used gets here.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
