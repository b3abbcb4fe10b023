/*
 * Offers DOS file services on a POSIX file system: files by handle, wildcard search, directories,
 * and whole files or text lines. Names pass through resolvePath, which turns DOS spelling into a
 * path that finds existing entries whatever their case. Failures are reported in three ways: the
 * handle methods leave a DOS code in status_, the search and directory functions return one, and
 * the delete, rename and text functions throw DosError. A search is read completely by findFirst
 * and then handed out by findNext.
 */
#include "platform/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/doserror.h"
#include "platform/posixfile.h"

namespace kegl::platform {

namespace {

std::string_view cutAtNul(std::string_view s) {
    auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Only a letter within the first kDriveCount counts as a drive; with another one the colon stays
// part of the name.
bool hasDrive(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return false;
    char d = upper(name[0]);
    return d >= 'A' && d < 'A' + kDriveCount;
}

// An empty dir means the current directory, so the part stands alone instead of becoming a path
// from the root.
std::string join(const std::string& dir, std::string_view part) {
    if (dir.empty()) return std::string(part);
    if (dir.back() == '/') return dir + std::string(part);
    return dir + "/" + std::string(part);
}

// The entry of dir whose name equals part ignoring case; of several, the
// first in byte order, so the choice does not depend on directory order.
std::optional<std::string> findIgnoringCase(const std::string& dir, std::string_view part) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (sameIgnoringCase(n, part) && (!best || n < *best)) best = std::string(n);
    }
    ::closedir(d);
    return best;
}

// An existing file opened with flags; the descriptor, or -errno. DOS opens
// no directories as files, and no read-only file for writing.
int openExisting(const std::string& path, int flags) {
    // Without O_NONBLOCK a pipe nobody writes to would hold the open forever;
    // once open, the descriptor works as usual.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -errno;
    if (const int fl = ::fcntl(fd, F_GETFL); fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    struct stat st;
    // Checked on the open descriptor, not on the path, so that the answer concerns the very file
    // that was opened. A directory opens without error for reading and has to be refused here.
    if (::fstat(fd, &st) == 0) {
        int refused = 0;
        if (S_ISDIR(st.st_mode)) refused = EISDIR;
        else if ((flags & O_ACCMODE) != O_RDONLY && posix::readOnlyFile(st)) refused = EACCES;
        if (refused) {
            ::close(fd);
            return -refused;
        }
    }
    return fd;
}

}  // namespace

// Works from left to right, since each part is looked up in the directory chosen before it. An
// exact name wins over one that differs in case; a part without a match stays as typed, except
// that a last part to be created becomes upper case. With only a directory liga present,
// "\LIGA\\a.dat" gives "/liga/A.DAT" for creating and "/liga/a.dat" otherwise.
std::string resolvePath(std::string_view dosName, bool forCreate) {
    std::string_view name = cutAtNul(dosName);
    bool drive = hasDrive(name);
    if (drive) name.remove_prefix(2);
    bool absolute = !name.empty() && isSeparator(name.front());

    std::vector<std::string_view> parts;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t j = i;
        while (j < name.size() && !isSeparator(name[j])) ++j;
        if (j > i) parts.push_back(name.substr(i, j - i));
        i = j + 1;
    }
    // Separators alone mean the root, a bare drive the current directory; an empty name stays
    // empty, which callers can test for.
    if (parts.empty()) return absolute ? "/" : (drive ? "." : "");

    std::string path = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        std::string chosen(part);
        if (part != "." && part != "..") {
            struct stat st;
            // lstat does not follow links, so a link whose target is missing still counts as an
            // existing name.
            if (::lstat(join(path, part).c_str(), &st) != 0) {
                if (auto match = findIgnoringCase(path, part))
                    chosen = *match;
                else if (forCreate && i + 1 == parts.size())
                    chosen = upperCase(part);
            }
        }
        path = join(path, chosen);
    }
    return path;
}

// ---- files by handle ----

HandleFiles::~HandleFiles() { closeAll(); }

// A handle is the system descriptor itself, so this lookup keeps callers from reaching descriptors
// that this object did not open. status_ is set only on refusal.
bool HandleFiles::known(int handle) {
    if (open_.count(handle)) return true;
    status_ = doscode::InvalidHandle;
    return false;
}

int HandleFiles::fileOpen(std::string_view name, int mode) {
    int flags;
    // Only the low three bits choose the access; the others are ignored, so 66 (64 + 2) opens for
    // reading and writing. Values 3 to 7 are refused.
    switch (mode & 7) {
        case 0: flags = O_RDONLY; break;
        case 1: flags = O_WRONLY; break;
        case 2: flags = O_RDWR; break;
        default: status_ = doscode::InvalidAccessCode; return -status_;
    }
    const std::string path = resolvePath(name);
    int fd = openExisting(path, flags);
    if (fd < 0) {
        status_ = dosCodeFromErrno(errnoForPath(-fd, path));
        return -status_;
    }
    open_[fd] = Open{};
    status_ = 0;
    return fd;
}

int HandleFiles::fileCreate(std::string_view name, int attributes) {
    std::string path = resolvePath(name, true);
    int e = 0;
    struct stat st;
    // Refusals have to come before the open, because O_TRUNC empties an existing file as it opens
    // it.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) e = EISDIR;
        else if (posix::readOnlyFile(st)) e = EACCES;
    }
    int fd = -1;
    if (!e) {
        mode_t mode = (attributes & attr::ReadOnly) ? 0444 : 0666;
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0) e = errnoForPath(errno, path);
    }
    if (e) {
        status_ = dosCodeFromErrno(e);
        return -status_;
    }
    // The mode given to open counts only for a new file, so an existing one loses its write bits
    // here: 0644 becomes 0444. The descriptor already open can still be written.
    if ((attributes & attr::ReadOnly) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07555);
    Open o;
    o.written = true;  // truncation is a change that must reach the disk
    open_[fd] = o;
    status_ = 0;
    return fd;
}

// Failures return a plain -1, not the negated code; the reason is in status_.
std::int32_t HandleFiles::fileSeek(int handle, std::int32_t offset, int method) {
    if (!known(handle)) return -1;
    int whence;
    switch (method) {
        case 0: whence = SEEK_SET; break;
        case 1: whence = SEEK_CUR; break;
        case 2: whence = SEEK_END; break;
        default: status_ = doscode::InvalidFunction; return -1;
    }
    off_t pos = ::lseek(handle, offset, whence);
    if (pos < 0) {
        status_ = dosCodeFromErrno(errno);
        return -1;
    }
    // A position above 2147483647 does not fit the return type.
    if (pos > INT32_MAX) {
        status_ = doscode::InvalidParameter;
        return -1;
    }
    status_ = 0;
    return static_cast<std::int32_t>(pos);
}

// One read may deliver less than asked, so it repeats until count is reached. End of file and a
// read error both end as ShortTransfer, with the bytes got so far returned.
int HandleFiles::fileRead(int handle, int count, char* dest) {
    if (!known(handle)) return 0;
    int got = 0;
    while (got < count) {
        ssize_t n = ::read(handle, dest + got, static_cast<std::size_t>(count - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<int>(n);
    }
    status_ = got < count ? doscode::ShortTransfer : 0;
    return got;
}

int HandleFiles::fileWrite(int handle, int count, const char* src) {
    if (!known(handle)) return 0;
    Open& o = open_[handle];
    int put = 0;
    while (put < count) {
        ssize_t n = ::write(handle, src + put, static_cast<std::size_t>(count - put));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // This call reports only ShortTransfer; the first real cause is kept for fileClose to
            // return.
            if (!o.writeErrno) o.writeErrno = errno;
            break;
        }
        if (n == 0) break;
        put += static_cast<int>(n);
    }
    if (put > 0) o.written = true;
    status_ = put < count ? doscode::ShortTransfer : 0;
    return put;
}

// The entry is removed first, so the handle is gone even when closing fails. The earliest trouble
// wins: a failed write, then the sync, then the close. Files that were not changed are not synced.
int HandleFiles::fileClose(int handle) {
    if (!known(handle)) return -status_;
    Open o = open_[handle];
    open_.erase(handle);
    int e = o.writeErrno;
    if (o.written && posix::fsyncFailed(handle) && !e) e = errno;
    if (::close(handle) != 0 && !e) e = errno;
    status_ = e ? dosCodeFromErrno(e) : 0;
    return -status_;
}

// Unlike fileClose, this neither syncs nor reports errors, and status_ stays as it was.
void HandleFiles::closeAll() {
    for (const auto& [fd, o] : open_) ::close(fd);
    open_.clear();
}

// Returns 0 for a file that can be opened for reading, otherwise a negated DOS code; a directory
// gives -5. An empty name gives 0 without a look at the disk.
int fileExists(std::string_view name) {
    name = cutAtNul(name);
    if (name.empty()) return 0;
    const std::string path = resolvePath(name);
    int fd = openExisting(path, O_RDONLY);
    if (fd < 0) return -dosCodeFromErrno(errnoForPath(-fd, path));
    ::close(fd);
    return 0;
}

// ---- directory search ----

std::uint16_t packDosDate(int year, int month, int day) {
    if (year < 1980) return (1 << 5) | 1;  // the earliest DOS date, 1 January 1980
    // The year has seven bits, so 1980 + 127 = 2107 is the last one; later dates become its last
    // day.
    if (year > 2107) year = 2107, month = 12, day = 31;
    // Seven bits of year, four of month, five of day: 15 March 1990 is 5120 + 96 + 15 = 5231.
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Seconds are halved to fit five bits, so odd ones are lost: 13:45:31 is 26624 + 1440 + 15 = 28079
// and reads back as 13:45:30.
std::uint16_t packDosTime(int hours, int minutes, int seconds) {
    return static_cast<std::uint16_t>((hours << 11) | (minutes << 5) | (seconds / 2));
}

namespace {

// A name as the 11 characters of a DOS directory entry: 8 of name and 3 of
// extension, blank-padded. In a pattern "*" fills the rest of its part with
// "?"; characters past 8 or 3 are dropped, as DOS drops them.
std::string fcbForm(std::string_view name) {
    std::string out(11, ' ');
    auto dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    auto fill = [&out](std::string_view src, std::size_t at, std::size_t width) {
        for (std::size_t i = 0; i < width && i < src.size(); ++i) {
            if (src[i] == '*') {
                std::fill(out.begin() + at + i, out.begin() + at + width, '?');
                return;
            }
            out[at + i] = upper(src[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

// Only names DOS could have written fit a FileEntry. Longer names, names
// with a second dot and dot files are skipped: they cannot be the program's
// files, and a league file the program writes always fits.
bool fitsEightDotThree(std::string_view name) {
    auto dot = name.find('.');
    // Twelve is 8 + 1 + 3. The test for a leading dot also drops the entries "." and "..".
    if (dot == 0 || name.size() > 12) return false;
    if (dot == std::string_view::npos) return name.size() <= 8;
    return dot <= 8 && name.size() - dot - 1 <= 3 && name.find('.', dot + 1) == std::string_view::npos;
}

// "?" matches the padding blanks too, so "A?.DAT" also finds A.DAT.
bool fcbMatches(const std::string& pattern, const std::string& name) {
    for (std::size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

FileEntry entryFor(const std::string& name, const struct stat& st, bool directory) {
    FileEntry e;
    e.name = name;
    e.name.resize(12, ' ');
    struct tm t{};
    ::localtime_r(&st.st_mtime, &t);
    e.date = packDosDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    // A date before 1980 has been raised to the earliest one, so its time of day is dropped as
    // well.
    e.time = t.tm_year + 1900 < 1980 ? 0 : packDosTime(t.tm_hour, t.tm_min, t.tm_sec);
    // Sizes beyond 32 bits are capped at the largest value instead of wrapping to a small one.
    e.size = directory ? 0 : static_cast<std::uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
    e.attributes = directory ? attr::Directory : attr::Archive;
    if (posix::readOnlyFile(st)) e.attributes |= attr::ReadOnly;
    return e;
}

}  // namespace

// Collects all matches at once, so files created or deleted during the search do not disturb
// findNext. A new call discards the earlier list. The codes returned here are positive, unlike
// those of the directory functions below.
int DirectorySearch::findFirst(std::string_view pattern, int attrMask, FileEntry& entry) {
    found_.clear();
    next_ = 0;
    pattern = cutAtNul(pattern);
    std::string_view dirName, filePattern = pattern;
    auto sep = pattern.find_last_of("\\/");
    if (sep != std::string_view::npos) {
        // The separator stays with the directory, so that "\*.DAT" searches the root and not the
        // current directory.
        dirName = pattern.substr(0, sep + 1);
        filePattern = pattern.substr(sep + 1);
    } else if (hasDrive(pattern)) {
        dirName = pattern.substr(0, 2);
        filePattern = pattern.substr(2);
    }
    std::string dir = dirName.empty() ? "." : resolvePath(dirName);

    DIR* d = ::opendir(dir.c_str());
    if (!d) return errno == ENOENT ? doscode::PathNotFound : dosCodeFromErrno(errno);
    if (filePattern.empty()) {
        ::closedir(d);
        return doscode::FileNotFound;
    }
    const std::string wanted = fcbForm(filePattern);
    while (dirent* de = ::readdir(d)) {
        std::string name = de->d_name;
        if (!fitsEightDotThree(name) || !fcbMatches(wanted, fcbForm(name))) continue;
        struct stat st;
        // Entries that vanished since they were read, or links that lead nowhere, are passed over.
        if (::stat(join(dir, name).c_str(), &st) != 0) continue;
        bool directory = S_ISDIR(st.st_mode);
        // Directories appear only when the mask asks for them, regular files whatever the mask,
        // and devices, pipes and sockets not at all.
        if (directory ? !(attrMask & attr::Directory) : !S_ISREG(st.st_mode)) continue;
        found_.push_back(entryFor(name, st, directory));
    }
    ::closedir(d);
    // Directory order on disk is arbitrary; sorted by name it is the same on
    // every run.
    std::sort(found_.begin(), found_.end(), [](const FileEntry& a, const FileEntry& b) {
        // Names differing only in case are ordered by their bytes, which leaves no ties to chance.
        std::string ua = upperCase(a.name), ub = upperCase(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    });
    // An empty result is FileNotFound here; NoMoreFiles is kept for the end of a list that had
    // entries.
    if (found_.empty()) return doscode::FileNotFound;
    return findNext(entry);
}

int DirectorySearch::findNext(FileEntry& entry) {
    if (next_ >= found_.size()) return doscode::NoMoreFiles;
    entry = found_[next_++];
    return 0;
}

// ---- directories and drives ----

int changeDirectory(std::string_view path) {
    // The change applies to the whole process: relative names resolved afterwards start from the
    // new directory.
    std::string posix = resolvePath(path);
    if (posix.empty()) return -doscode::PathNotFound;
    if (::chdir(posix.c_str()) == 0) return 0;
    return -(errno == ENOENT ? doscode::PathNotFound : dosCodeFromErrno(errno));
}

// The drive is only checked for range; every valid number gives the same working directory. The
// result has no leading separator, so /home/liga comes out as "home\liga" and the root as an empty
// string.
int getDirectory(int drive, std::string& out) {
    if (drive < 0 || drive > kDriveCount) return -doscode::InvalidDrive;
    std::vector<char> buf(PATH_MAX);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return -dosCodeFromErrno(errno);
        // ERANGE means the path did not fit, so the buffer doubles and the call is repeated.
        buf.resize(buf.size() * 2);
    }
    std::string_view cwd = buf.data();
    while (!cwd.empty() && cwd.front() == '/') cwd.remove_prefix(1);
    out.assign(cwd);
    std::replace(out.begin(), out.end(), '/', '\\');
    return 0;
}

// The argument is ignored: nothing is switched, and the number of drives is returned.
int selectDrive(int) { return kDriveCount; }

int getDrive() { return kDriveC; }

void deleteFile(std::string_view name) {
    std::string path = resolvePath(name);
    struct stat st;
    // unlink asks for write permission on the directory, not on the file, so a read-only file has
    // to be refused here.
    if (::lstat(path.c_str(), &st) == 0 && posix::readOnlyFile(st))
        throwErrno(EACCES, "cannot delete " + path);
    if (::unlink(path.c_str()) != 0) throwPathErrno(errno, path, "cannot delete " + path);
}

// Resolving the target as for creation gives a new name upper case, and picks an existing entry
// that differs only in case. An existing target file is replaced.
void renameFile(std::string_view from, std::string_view to) {
    const std::string source = resolvePath(from);
    const std::string target = resolvePath(to, true);
    if (::rename(source.c_str(), target.c_str()) != 0)
        throwPathErrno(errno, source, "cannot rename " + source + " to " + target);
}

// ---- text files ----

std::vector<std::string_view> textLines(std::string_view text) {
    // Byte 1A is the DOS end-of-file mark; what follows it is ignored. The lines are views into
    // the caller's text, which must outlive them. "A\r\n\nB" gives "A", "" and "B", and a final
    // line end adds no empty line.
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    return out;
}

// A name that cannot be found passes. Nothing is opened, so a pipe cannot hold up the check.
void requireFileOrNothing(std::string_view name) {
    const std::string path = resolvePath(name);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) throwErrno(EISDIR, path + " is a directory");
    if (!S_ISREG(st.st_mode)) throwNotAFile(path);
}

namespace {

// Up to limit + 1 bytes of fd, read to its end; the descriptor is closed
// when closeAfter.
std::string readUpTo(int fd, std::size_t limit, const std::string& path, bool closeAfter) {
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit) {
        // The one byte beyond the limit lets a caller tell a file that just fits from one that is
        // too long.
        const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            int e = errno;
            if (closeAfter) ::close(fd);
            throwErrno(e, "cannot read " + path);
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    if (closeAfter) ::close(fd);
    return bytes;
}

}  // namespace

std::string readFileBytes(std::string_view name, std::size_t limit) {
    std::string path = resolvePath(name);
    int fd = openExisting(path, O_RDONLY);
    if (fd < 0) throwPathErrno(-fd, path, "cannot open " + path);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throwNotAFile(path);
    }
    return readUpTo(fd, limit, path, true);
}

std::string readStreamBytes(int fd, std::size_t limit, const std::string& what) {
    return readUpTo(fd, limit, what, false);
}

// The limit is one below npos because readUpTo adds 1 to it: npos itself would wrap to 0 and
// nothing would be read.
TextFileReader::TextFileReader(std::string_view name) : text_(readFileBytes(name, std::string::npos - 1)) {
    auto eof = text_.find('\x1a');
    if (eof != std::string::npos) text_.resize(eof);
}

// A last line without a line end is returned like the others. One carriage return before the line
// end is removed, further ones stay.
std::string TextFileReader::readLine() {
    if (atEnd()) throw DosError(err::InputPastEnd, "input past end of file");
    auto nl = text_.find('\n', pos_);
    std::size_t end = nl == std::string::npos ? text_.size() : nl;
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = nl == std::string::npos ? text_.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lines_;
    return line;
}

namespace {

// Runs while the writer is being constructed, so an empty name is refused before there is an
// output file.
std::string resolvedForWriting(std::string_view name) {
    std::string path = resolvePath(name, true);
    if (path.empty()) throwErrno(ENOENT, "no file name");
    return path;
}

}  // namespace

TextFileWriter::TextFileWriter(std::string_view name, Target target)
    : out_(resolvedForWriting(name),
           target == Target::FileOnly ? OutputFile::Devices::Refuse : OutputFile::Devices::WriteThrough) {}

// The two-byte DOS line end, which textLines and TextFileReader::readLine remove again.
void TextFileWriter::writeLine(std::string_view line) {
    out_.write(line);
    out_.write("\r\n");
}

}  // namespace kegl::platform
