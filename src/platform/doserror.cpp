#include "platform/doserror.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/posixfile.h"

namespace kegl::platform {

namespace {

namespace dos = doscode;

struct ErrnoCodes {
    int errnum;
    int trapCode;
    int dosCode;
};

// One row per POSIX error: what the error trap says about it, and what a DOS
// function call would have returned for the same trouble.
constexpr ErrnoCodes kCodes[] = {
    {ENOENT, err::FileNotFound, dos::FileNotFound},
    {ENOTDIR, err::PathNotFound, dos::PathNotFound},
    {ELOOP, err::PathNotFound, dos::PathNotFound},
    {ENOSPC, err::DiskFull, dos::DiskFull},
    {EDQUOT, err::DiskFull, dos::DiskFull},
    // A file grown past the process's size limit is, to the user, a full disk.
    {EFBIG, err::DiskFull, dos::DiskFull},
    {EACCES, err::PermissionDenied, dos::AccessDenied},
    {EPERM, err::PermissionDenied, dos::AccessDenied},
    {EROFS, err::PermissionDenied, dos::WriteProtected},
    {ETXTBSY, err::PermissionDenied, dos::SharingViolation},
    {EISDIR, err::PathFileAccessError, dos::AccessDenied},
    {ENOTEMPTY, err::PathFileAccessError, dos::AccessDenied},
    {EBUSY, err::PathFileAccessError, dos::SharingViolation},
    {EEXIST, err::FileAlreadyExists, dos::FileExists},
    {EIO, err::DeviceIOError, dos::GeneralFailure},
    {EPIPE, err::DeviceIOError, dos::WriteFault},
    {ENXIO, err::DeviceUnavailable, dos::NotReady},
    {ENODEV, err::DeviceUnavailable, dos::InvalidDrive},
    {ETIMEDOUT, err::DeviceTimeout, dos::NotReady},
    {ENAMETOOLONG, err::BadFileName, dos::PathNotFound},
    {EINVAL, err::BadFileNameOrNumber, dos::InvalidParameter},
    {EBADF, err::BadFileNameOrNumber, dos::InvalidHandle},
    {EMFILE, err::TooManyFiles, dos::TooManyOpenFiles},
    {ENFILE, err::TooManyFiles, dos::TooManyOpenFiles},
    {ENOMEM, err::OutOfMemory, dos::OutOfMemory},
    {EXDEV, 74, dos::NotSameDevice},  // "Rename across disks"
    {ENOSYS, err::IllegalFunctionCall, dos::InvalidFunction},
};

// Anything unlisted: a code the trap has no words for, so the user sees
// "An error--75 Trying to recover".
constexpr ErrnoCodes kOther = {0, err::PathFileAccessError, dos::GeneralFailure};

const ErrnoCodes& lookup(int errnum) {
    for (const auto& row : kCodes)
        if (row.errnum == errnum) return row;
    return kOther;
}

}  // namespace

int trapCodeFromErrno(int errnum) { return lookup(errnum).trapCode; }

int dosCodeFromErrno(int errnum) { return lookup(errnum).dosCode; }

void throwErrno(int errnum, const std::string& what) {
    throw DosError(trapCodeFromErrno(errnum), what + ": " + std::strerror(errnum), errnum);
}

int errnoForPath(int errnum, const std::string& path) {
    if (errnum != ENOENT) return errnum;
    struct stat st;
    if (::stat(posix::parentOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOTDIR;
    return ENOENT;
}

void throwPathErrno(int errnum, const std::string& path, const std::string& what) {
    throw DosError(trapCodeFromErrno(errnoForPath(errnum, path)), what + ": " + std::strerror(errnum), errnum);
}

void throwNotAFile(const std::string& path) {
    throw DosError(err::DeviceUnavailable, path + " is a device, pipe or socket, not a file");
}

std::string systemCause(int errnum) {
    std::string cause = std::strerror(errnum);
    if (!cause.empty() && cause[0] >= 'A' && cause[0] <= 'Z') cause[0] = static_cast<char>(cause[0] - 'A' + 'a');
    return cause;
}

}  // namespace kegl::platform
