/*
 * Builds temporary file names and sweeps a folder for entries whose names parse back to a process
 * id. Both public removers share one scan and differ only in whether the caller's own id counts as
 * removable. The scan gathers paths and closes the folder before deleting, so readdir never runs
 * over a folder being changed by it.
 */
#include "platform/tempfiles.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kegl::platform {

namespace {

constexpr std::string_view kPrefix = ".kegl-";
constexpr std::string_view kSuffix = ".tmp";

// The process id of a temporary file's name, or -1 for any other name.
long ownerOf(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return -1;
    // ".kegl-41-7.tmp" leaves "41-7": the dash is at 2 and the result is 41. A second dash fails
    // the digit check.
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return -1;
    long pid = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return -1;
        if (i < dash) {
            // Checked before multiplying, this caps the result at 1000000009, which fits a 32-bit
            // pid_t.
            if (pid > 100000000) return -1;  // no process id is that long
            pid = pid * 10 + (c - '0');
        }
    }
    return pid;
}

bool processGone(long pid) {
    // kill takes 0 and negative ids as process groups, so a name with id 0 never counts as ended.
    if (pid <= 0) return false;
    // Signal 0 only probes; EPERM means the process exists, so its files stay.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string temporaryFileName(const std::string& dir, long pid, int n) {
    return dir + std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(n) + std::string(kSuffix);
}

namespace {

int removeLeftovers(const std::string& dir, bool ownToo) {
    const std::string where = dir.empty() ? "." : dir;
    DIR* d = ::opendir(where.c_str());
    if (d == nullptr) return 0;
    const long self = static_cast<long>(::getpid());
    std::vector<std::string> gone;
    while (const dirent* e = ::readdir(d)) {
        const long pid = ownerOf(e->d_name);
        if (pid < 0 || (pid == self ? !ownToo : !processGone(pid))) continue;
        gone.push_back(where + "/" + e->d_name);
    }
    ::closedir(d);
    int removed = 0;
    for (const std::string& path : gone) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        // A folder counts once, whatever it held. On failure remove_all returns the largest count,
        // hence the test of ec too.
        std::error_code ec;
        // A folder's links are removed, never followed.
        if (S_ISDIR(st.st_mode) ? std::filesystem::remove_all(path, ec) > 0 && !ec : ::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

}  // namespace

int removeLeftoverTemporaryFiles(const std::string& dir) { return removeLeftovers(dir, true); }

int removeTemporaryFilesOfEndedProcesses(const std::string& dir) { return removeLeftovers(dir, false); }

}  // namespace kegl::platform
