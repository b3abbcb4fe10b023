#include "shell/program.h"

#include "shell/menuloop.h"
#include "shell/startup.h"

namespace kegl::shell {

std::string programFile(const Program& p, const std::string& name) {
    return league::programFile(p.league, name);
}

RunEnd runProgram(Program& p) {
    startUp(p);
    return menuLoop(p);
}

}  // namespace kegl::shell
