/*
 * Passes the lookup of a program file on with the run's session.
 */
#include "shell/program.h"

namespace kegl::shell {

std::string programFile(const Program& p, const std::string& name) {
    return league::programFile(p.session, name);
}

}  // namespace kegl::shell
