// Failures of file, directory and printer operations, in the error codes the
// program's error trap knows, and the mapping of POSIX errors onto them.
#pragma once

#include <stdexcept>
#include <string>

namespace kegl::platform {

// Error codes as the error trap numbers them.
namespace err {
constexpr int IllegalFunctionCall = 5;
constexpr int Overflow = 6;             // a number too large for its setting
constexpr int SubscriptOutOfRange = 9;  // a count beyond what the league can hold
constexpr int OutOfMemory = 7;
constexpr int TypeMismatch = 13;        // text where a file holds a number
constexpr int OutOfStringSpace = 14;
constexpr int DeviceTimeout = 24;
constexpr int PrinterError = 27;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIOError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int DiskMediaError = 72;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
// A fault of the program itself (an index or a size out of its range): the
// trap names it by number, as it names every code without a message.
constexpr int InternalError = 51;
}  // namespace err

// DOS function error codes, which the handle-level file services and the
// directory services return negated.
namespace doscode {
constexpr int InvalidFunction = 1;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int InvalidHandle = 6;
constexpr int OutOfMemory = 8;
constexpr int InvalidAccessCode = 12;
constexpr int InvalidDrive = 15;
constexpr int NotSameDevice = 17;
constexpr int NoMoreFiles = 18;
constexpr int WriteProtected = 19;
constexpr int NotReady = 21;
constexpr int WriteFault = 29;
constexpr int ReadFault = 30;
constexpr int GeneralFailure = 31;
constexpr int SharingViolation = 32;
constexpr int DiskFull = 39;
constexpr int FileExists = 80;
constexpr int InvalidParameter = 87;
// Not a DOS code: the status word's mark for a read or write that moved
// fewer bytes than asked.
constexpr int ShortTransfer = 99;
}  // namespace doscode

// The one exception type of failed file, directory and printer operations.
class DosError : public std::runtime_error {
public:
    DosError(int code, const std::string& what, int errnum = 0)
        : std::runtime_error(what), code_(code), errnum_(errnum) {}
    int code() const { return code_; }
    // The system's error number behind the failure; 0 when the program
    // refused something itself or found a file damaged.
    int errnum() const { return errnum_; }

private:
    int code_;
    int errnum_;
};

// errno -> error-trap code (err:: above).
int trapCodeFromErrno(int errnum);
// errno -> the DOS function error code that the handle-level file services
// return negated (2 file not found, 3 path not found, 5 access denied ...).
int dosCodeFromErrno(int errnum);

// A DosError for errnum: its trap code, what happened and the system's words.
[[noreturn]] void throwErrno(int errnum, const std::string& what);

// POSIX says ENOENT both for a missing file and for a missing directory on
// the way to it; DOS tells them apart (file not found, path not found). The
// error number as DOS would see it: ENOTDIR for the second.
int errnoForPath(int errnum, const std::string& path);

// throwErrno with the trap code that DOS would give for path; the error
// number kept is the system's own.
[[noreturn]] void throwPathErrno(int errnum, const std::string& path, const std::string& what);

// The refusal of a device, pipe or socket where a file belongs (68): one
// would block a read or a write, or be replaced by a file.
[[noreturn]] void throwNotAFile(const std::string& path);

// The system's words for errnum as a message goes on with them: "no such
// file or directory", "permission denied".
std::string systemCause(int errnum);

}  // namespace kegl::platform
