// Where the installation keeps the program's own files.
#pragma once

#include <string>

namespace kegl::platform {

// The data folder beside the running program (the build directory's
// data/), or the share/keglomat folder of an installed one; empty when
// neither holds the menu file.
std::string installationDataDir();

}  // namespace kegl::platform
