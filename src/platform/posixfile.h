// Small file-system facts the platform's file modules share.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kegl::platform::posix {

// The directory a path is in: "." for a bare name, "/" for one in the root.
inline std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The DOS read-only attribute: a regular file nobody may write. Checked by
// mode bits rather than by access(), which lets root write anything.
inline bool readOnlyFile(const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Character devices such as /dev/full take no fsync; that is no failure.
inline bool fsyncFailed(int fd) {
    if (::fsync(fd) == 0) return false;
    return errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

inline mode_t currentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

}  // namespace kegl::platform::posix
