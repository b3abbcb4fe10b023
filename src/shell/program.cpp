#include "shell/program.h"

#include "shell/menuloop.h"
#include "shell/startup.h"
#include "tui/services.h"

namespace kegl::shell {

std::string programFile(const Program& p, const std::string& name) {
    const std::string inStart = p.shell.dataPath + name;
    if (tui::fileExists(inStart) == 0 || p.options.installDataDir.empty()) return inStart;
    const std::string installed = p.options.installDataDir + "/" + name;
    return tui::fileExists(installed) == 0 ? installed : inStart;
}

RunEnd runProgram(Program& p) {
    startUp(p);
    return menuLoop(p);
}

}  // namespace kegl::shell
