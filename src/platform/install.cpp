/*
 * Finds the data folder from the path of the running executable, taking the first candidate that
 * holds KEGL.MNU.
 */
#include "platform/install.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace kegl::platform {

std::string installationDataDir() {
    char buf[PATH_MAX];
    // readlink writes no terminating NUL, so the string below is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    const std::filesystem::path exeDir = std::filesystem::path(std::string(buf, static_cast<std::size_t>(n))).parent_path();
    for (const auto& dir : {exeDir / "data", exeDir.parent_path() / "share" / "keglomat"}) {
        std::error_code ec;
        if (std::filesystem::exists(dir / "KEGL.MNU", ec)) return dir.string();
    }
    return {};
}

}  // namespace kegl::platform
