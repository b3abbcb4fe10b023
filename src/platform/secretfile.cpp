#include "platform/secretfile.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/doserror.h"

namespace kegl::platform {

namespace {

// No password is longer; a larger file is something else.
constexpr std::size_t kMaxSecret = 1024;

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw DosError(err::PermissionDenied, path + ": " + why);
}

}  // namespace

Secret::Secret(const std::string& path) {
    // Whatever happens next, no core dump of this process holds the secret.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // Reserved once, so that the text is never moved and a copy left behind.
    text_.reserve(kMaxSecret + 1);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throwPathErrno(errno, path, path);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        throwErrno(e, path);
    }
    auto refused = [&](const std::string& why) {
        ::close(fd);
        refuse(path, why);
    };
    if (!S_ISREG(st.st_mode)) refused("not a file");
    if (st.st_uid != ::geteuid()) refused("not your own file: the password file must be yours alone");
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        refused(std::string("others may read or change it (mode ") + mode + "): chmod 600 it");
    }
    if (st.st_size > static_cast<off_t>(kMaxSecret)) refused("larger than any password");
    char buffer[kMaxSecret + 1];
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            explicit_bzero(buffer, sizeof buffer);
            throwErrno(e, path);
        }
        if (n == 0 || (got += static_cast<std::size_t>(n)) == sizeof buffer) break;
    }
    ::close(fd);
    if (got > kMaxSecret) {
        explicit_bzero(buffer, sizeof buffer);
        refuse(path, "larger than any password");
    }
    std::size_t end = 0;
    while (end < got && buffer[end] != '\n' && buffer[end] != '\r') ++end;
    // A throw from here on would destroy the text unwiped.
    if (end == 0) refuse(path, "empty: the password goes on its first line");
    text_.assign(buffer, end);
    explicit_bzero(buffer, sizeof buffer);
}

Secret::~Secret() { explicit_bzero(text_.data(), text_.capacity()); }

}  // namespace kegl::platform
