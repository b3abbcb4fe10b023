#include "platform/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/doserror.h"
#include "platform/posixfile.h"
#include "platform/tempfiles.h"

namespace kegl::platform {

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr int kMaxTemporaryNames = 100;

// Keeps the slash so that a name can be appended directly: "out/a.txt" gives "out/", "/a" gives
// "/", and a bare "a.txt" gives an empty string.
std::string directoryPrefix(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path stands for once the symbolic links of its last part are
// followed (those on the way are the system's business); a link to nothing
// gives the name it leads to, where a file can be made.
std::string followLinks(std::string path) {
    // The limit ends a ring of links, which would otherwise be followed for ever.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> to(PATH_MAX);
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) throwErrno(errno, "cannot follow " + path);
        // readlink writes no terminating zero, so the length has to come from its result.
        const std::string next(to.data(), static_cast<std::size_t>(n));
        // A relative link counts from the directory that holds it: "/a/link" leading to "b/x"
        // becomes "/a/b/x".
        path = !next.empty() && next.front() == '/' ? next : directoryPrefix(path) + next;
    }
    throwErrno(ELOOP, "cannot follow " + path);
}

// The link into place of an unnamed file goes through its /proc name, which
// needs no privilege (linkat's AT_EMPTY_PATH does).
bool unnamedFilesCanBeLinked() { return ::access("/proc/self/fd", X_OK) == 0; }

// A temporary name in dir that nothing has yet.
std::string freeTemporaryName(const std::string& dir) {
    for (int n = 0;; ++n) {
        const std::string name = temporaryFileName(dir, static_cast<long>(::getpid()), n);
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || n + 1 >= kMaxTemporaryNames) return name;
    }
}

// Errors are dropped here because the rename has already happened; by then the caller can no
// longer be told that the target is unchanged.
void syncDirectory(const std::string& dir) {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

OutputFile::OutputFile(const std::string& path, Devices devices, Aside aside) {
    if (path.empty()) throwErrno(ENOENT, "no file name");
    target_ = followLinks(path);
    dir_ = directoryPrefix(target_);
    mode_t mode = 0666 & ~posix::currentUmask();
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throwErrno(EISDIR, "cannot write " + target_);
        if (!S_ISREG(st.st_mode)) {
            if (devices == Devices::Refuse) throwNotAFile(target_);
            openDevice();
            return;
        }
        if (posix::readOnlyFile(st)) throwErrno(EACCES, "cannot write " + target_);
        mode = st.st_mode & 07777;
    }
    // A run killed while its file was named for the rename left it here:
    // every writer clears those of ended runs, the command line's too.
    removeTemporaryFilesOfEndedProcesses(dir_);
    const std::string where = dir_.empty() ? "." : dir_;
    if (aside == Aside::Unnamed && unnamedFilesCanBeLinked()) {
        fd_ = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        // A file system (or kernel) without unnamed files says so in one
        // of these ways; the named way serves it.
        if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throwPathErrno(errno, target_, "cannot create a file next to " + target_);
        unnamed_ = fd_ >= 0;
    }
    for (int n = 0; fd_ < 0; ++n) {
        temp_ = temporaryFileName(dir_, static_cast<long>(::getpid()), n);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && (errno != EEXIST || n + 1 >= kMaxTemporaryNames)) {
            const int e = errno;
            temp_.clear();
            throwPathErrno(e, target_, "cannot create a file next to " + target_);
        }
    }
    if (::fchmod(fd_, mode) != 0) fail(errno, "cannot set the mode of the new " + target_);
}

// A pipe without a reader fails at once (ENXIO) rather than waiting for one;
// once open, the descriptor blocks as usual.
void OutputFile::openDevice() {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throwErrno(errno, "cannot open " + target_);
    // O_NONBLOCK was wanted only for the open; left on, a full pipe would make write fail with
    // EAGAIN, which flushBuffer() treats as an error.
    if (const int fl = ::fcntl(fd_, F_GETFL); fl >= 0) ::fcntl(fd_, F_SETFL, fl & ~O_NONBLOCK);
    device_ = true;
}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

// Can be called again after a failure: the descriptor is then -1 and the name empty, so nothing is
// closed or unlinked twice. An unnamed file vanishes with the close.
void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    buffer_.clear();
}

void OutputFile::fail(int errnum, const std::string& what) {
    discard();
    throwErrno(errnum, what);
}

void OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) throw DosError(err::BadFileNameOrNumber, "file not open: " + target_);
    buffer_.append(bytes);
    // The whole buffer goes out, not just one block: 65000 bytes held plus 1000 new ones are
    // written as 66000. Anything smaller waits for commit().
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

void OutputFile::flushBuffer() {
    std::size_t done = 0;
    // write may take only part: of 70000 bytes, if 65536 are taken, the next round offers the
    // remaining 4464.
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno, "cannot write " + target_);
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void OutputFile::commit() {
    if (fd_ < 0) throw DosError(err::BadFileNameOrNumber, "file not open: " + target_);
    flushBuffer();
    // Must come before the rename, or a crash could leave the target's name on a file whose bytes
    // never reached the disk.
    if (posix::fsyncFailed(fd_)) fail(errno, "cannot write " + target_);
    if (unnamed_) {
        // Linked under a temporary name first: linkat cannot replace a
        // file, rename can, in one step.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int n = 0; temp_.empty(); ++n) {
            const std::string name = temporaryFileName(dir_, static_cast<long>(::getpid()), n);
            // temp_ is set only once the link exists, which ends the loop and lets discard()
            // remove the name if a later step fails.
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) temp_ = name;
            else if (errno != EEXIST || n + 1 >= kMaxTemporaryNames) fail(errno, "cannot write " + target_);
        }
    }
    // The descriptor is given up before close, so that fail() does not close the same number
    // again. From here on write() and a second commit() are refused.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno, "cannot write " + target_);
    if (!device_ && ::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno, "cannot replace " + target_);
    temp_.clear();
    committed_ = true;
    // The rename itself reaches the disk with the directory.
    if (!device_) syncDirectory(posix::parentOf(target_));
}

// ---- folders ----

OutputFolder::OutputFolder(const std::string& path) {
    // Trailing slashes must go, since directoryPrefix("out/") would be "out/" itself and the
    // staging folder would land inside its own target. A lone "/" is kept.
    std::string given = path;
    while (given.size() > 1 && given.back() == '/') given.pop_back();
    if (given.empty()) throwErrno(ENOENT, "no folder name");
    target_ = followLinks(given);
    mode_ = 0777 & ~posix::currentUmask();
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) throwErrno(ENOTDIR, "cannot write the folder " + target_);
        mode_ = st.st_mode & 07777;
        replacing_ = true;
    } else if (errno != ENOENT) {
        throwErrno(errno, "cannot write the folder " + target_);
    }
    const std::string dir = directoryPrefix(target_);
    removeTemporaryFilesOfEndedProcesses(dir);
    for (int n = 0; staging_.empty(); ++n) {
        const std::string name = temporaryFileName(dir, static_cast<long>(::getpid()), n);
        // mkdir fails on an existing name, so success alone proves the folder is ours. It stays
        // closed to others until commit() sets the final mode.
        if (::mkdir(name.c_str(), 0700) == 0) staging_ = name;
        else if (errno != EEXIST || n + 1 >= kMaxTemporaryNames)
            throwPathErrno(errno, target_, "cannot make a folder next to " + target_);
    }
}

OutputFolder::~OutputFolder() {
    std::error_code ec;
    // The error code form is used because remove_all would otherwise throw, and an exception
    // leaving a destructor ends the program.
    if (!committed_) std::filesystem::remove_all(staging_, ec);
}

void OutputFolder::writeFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path relative(name);
    for (const auto& part : relative)
        if (part == ".." || part == ".") throw DosError(err::BadFileName, "not a name inside the folder: " + name);
    // Joining an absolute path with "/" would discard the staging folder and keep only the
    // absolute path.
    if (name.empty() || relative.is_absolute()) throw DosError(err::BadFileName, "not a name inside the folder: " + name);
    const std::filesystem::path file = std::filesystem::path(staging_) / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throwErrno(ec.value(), "cannot make the folder of " + name);
    // O_EXCL makes writing the same name twice an error instead of overwriting the first file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throwErrno(errno, "cannot create " + name);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            throwErrno(e, "cannot write " + name);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) throwErrno(errno, "cannot write " + name);
}

void OutputFolder::commit() {
    if (committed_) throw DosError(err::BadFileNameOrNumber, "folder already written: " + target_);
    if (::chmod(staging_.c_str(), mode_) != 0) throwErrno(errno, "cannot set the mode of " + staging_);
    // Every file of the folder on the disk before it takes the old one's
    // place: one sync of the file system rather than one per file.
    if (const int dfd = ::open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        const int synced = ::syncfs(dfd);
        const int e = errno;
        ::close(dfd);
        if (synced != 0) throwErrno(e, "cannot write " + target_);
    }
    std::string old;
    if (replacing_) {
        if (::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
            // After the exchange the staging name holds the old folder, so that is what gets
            // removed at the end.
            old = staging_;
        } else if (errno == EINVAL || errno == ENOSYS) {
            // No exchange on this file system: the old folder steps aside
            // for the moment the new one takes its name.
            old = freeTemporaryName(directoryPrefix(target_));
            if (::rename(target_.c_str(), old.c_str()) != 0) throwErrno(errno, "cannot replace " + target_);
            // If this second rename fails, the old folder is moved back to its name; staging_
            // still holds the new one, which the destructor removes.
            if (::rename(staging_.c_str(), target_.c_str()) != 0) {
                const int e = errno;
                ::rename(old.c_str(), target_.c_str());
                throwErrno(e, "cannot replace " + target_);
            }
        } else {
            throwErrno(errno, "cannot replace " + target_);
        }
    } else if (::rename(staging_.c_str(), target_.c_str()) != 0) {
        throwErrno(errno, "cannot write the folder " + target_);
    }
    // Set before the old folder is removed: the new one is in place, so a failed removal is
    // ignored and does not count as a failed commit.
    committed_ = true;
    syncDirectory(posix::parentOf(target_));
    std::error_code ec;
    if (!old.empty()) std::filesystem::remove_all(old, ec);
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    // Inode numbers are unique only within one file system, so the device must match too. Two hard
    // links to one file also compare equal.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace kegl::platform
