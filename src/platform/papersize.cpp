/*
 * Copies the name libpaper gives, then lower-cases the copy.
 */
#include "platform/papersize.h"

#include <paper.h>

#include <cctype>
#include <cstdlib>

namespace kegl::platform {

std::string systemPaperName() {
    paperinit();
    std::string name;
    if (char* p = systempapername()) {
        name = p;
        std::free(p);
    }
    paperdone();
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace kegl::platform
