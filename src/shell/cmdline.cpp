#include "shell/cmdline.h"

namespace kegl::shell {

Command parseCommand(const std::vector<std::string>& args) {
    Command c;
    if (!args.empty() && args[0] == "sheet") {
        c.action = CommandAction::Sheet;
        c.sheetArgs.assign(args.begin() + 1, args.end());
        return c;
    }
    bool options = true;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
            continue;
        }
        if (options && a.size() > 1 && a[0] == '-') {
            if (a == "--help" || a == "-h") {
                c.action = CommandAction::Help;
                return c;
            }
            if (a == "--version") {
                c.action = CommandAction::Version;
                return c;
            }
            c.action = CommandAction::Misuse;
            c.error = "keglomat: unknown option " + a;
            return c;
        }
        if (!c.commandLine.empty()) c.commandLine += ' ';
        c.commandLine += a;
    }
    return c;
}

std::string usageText() {
    return "usage: keglomat [DIRECTORY] [COLOUR]\n"
           "       keglomat sheet standings|averages|sorted WEEKFILE [options]\n"
           "       keglomat --help | --version\n"
           "\n"
           "Keeps the books of a ten-pin bowling league in an 80 x 25 terminal.\n"
           "\n"
           "  DIRECTORY  the folder of the league's week files, entered at start-up\n"
           "  COLOUR     the last two characters of the command line: the desktop\n"
           "             colour 00..07; 99 gives blue and keeps last week's scores\n"
           "             at the next league night\n"
           "  sheet      write a sheet of a week file without the screen, as text,\n"
           "             HTML (--html) or PDF (--pdf FILE); keglomat sheet --help\n"
           "             tells the options\n"
           "  --help     print this text and exit\n"
           "  --version  print the version and exit\n"
           "\n"
           "Environment: KEGLOMAT_PRINTER (the printer command, default lp),\n"
           "KEGLOMAT_PRINTER_RAW=1 (send code page 437 bytes unchanged).\n"
           "See keglomat(1).\n";
}

std::string versionText() { return std::string("keglomat ") + KEGL_VERSION + "\n"; }

}  // namespace kegl::shell
