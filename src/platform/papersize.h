// The paper the system is set up for, as Debian's libpaper tells it: the
// PAPERSIZE variable, else the file PAPERCONF names, else /etc/papersize,
// else libpaper's default.
#pragma once

#include <string>

namespace kegl::platform {

// Its name in lower case ("a4", "letter"); empty when libpaper names none.
std::string systemPaperName();

}  // namespace kegl::platform
