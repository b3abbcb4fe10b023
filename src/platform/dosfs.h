// Files and directories under the names and error codes of DOS, mapped onto
// a POSIX file system.
//
// Drives: the whole POSIX tree is drive C:. The letters A: to J: are all
// accepted as drives; selecting one changes nothing and never fails, and a
// leading "A:" .. "J:" on a name is dropped. Any other letter followed by a
// colon is not a drive, so "K:" is just a name that does not exist.
//
// Names: "\" and "/" both separate directories; "C:\" and "\" are the root
// "/"; a name without a leading separator is relative to the process's
// current directory, and "C:" alone is that directory. A NUL ends a name
// (callers of the DOS services append one). Case does not matter: each part
// of a name that does not exist exactly as written is looked up in its
// directory ignoring case (several candidates: the first in sorted order).
// A file the program creates gets an upper-case name unless a file of that
// name, in any case, already exists; then that file is used.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outputfile.h"

namespace kegl::platform {

constexpr int kDriveCount = 10;  // A: .. J:
constexpr int kDriveC = 2;       // 0 = A:

// The POSIX path a DOS name stands for. forCreate: the name of a file about
// to be created, whose final part is upper-cased when it does not exist yet.
std::string resolvePath(std::string_view dosName, bool forCreate = false);

// The DOS attribute bits of a FileEntry and of a search's attribute mask.
namespace attr {
constexpr int ReadOnly = 0x01;
constexpr int Hidden = 0x02;
constexpr int System = 0x04;
constexpr int Volume = 0x08;
constexpr int Directory = 0x10;
constexpr int Archive = 0x20;
}  // namespace attr

// Files by handle, with the status word of the last operation: 0 when it
// went well, 99 when a read or write moved fewer bytes than asked, else the
// DOS error code. Failures come back as negated DOS codes, never as
// exceptions. Open handles are closed when the object goes.
class HandleFiles {
public:
    HandleFiles() = default;
    HandleFiles(const HandleFiles&) = delete;
    HandleFiles& operator=(const HandleFiles&) = delete;
    ~HandleFiles();

    // mode: 0 read only, 1 write only, 2 read and write.
    int fileOpen(std::string_view name, int mode);
    // A new or truncated file, open for reading and writing. attr: 0 normal,
    // attr::ReadOnly makes the file read-only once it is closed.
    int fileCreate(std::string_view name, int attr);
    // method: 0 from the start, 1 from the current position, 2 from the end.
    std::int32_t fileSeek(int handle, std::int32_t offset, int method);
    int fileRead(int handle, int count, char* dest);
    int fileWrite(int handle, int count, const char* src);
    // 0, or the negated DOS code. A file whose writes failed reports that
    // failure here as well, so a caller that checks only the close still
    // learns that the file is incomplete.
    int fileClose(int handle);

    int status() const { return status_; }
    // Every handle still open, closed without a word (the error trap).
    void closeAll();

private:
    struct Open {
        bool written = false;  // something to bring to the disk on close
        int writeErrno = 0;    // first failed write, reported again by fileClose
    };
    bool known(int handle);

    std::map<int, Open> open_;
    int status_ = 0;
};

// 0 when the file can be opened for reading (it is opened and closed again),
// else the negated DOS code; an empty name gives 0.
int fileExists(std::string_view name);

// One file found by a directory search.
struct FileEntry {
    std::string name;  // name and extension, blank-padded to 12 characters
    std::uint16_t date = 0;  // bits 0-4 day, 5-8 month, 9-15 year - 1980
    std::uint16_t time = 0;  // bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours
    std::uint32_t size = 0;
    std::uint16_t attributes = 0;
};

std::uint16_t packDosDate(int year, int month, int day);
std::uint16_t packDosTime(int hours, int minutes, int seconds);

// A directory search with DOS wildcards: "*" fills the rest of the name or
// the extension, "?" matches one character or none at the end of either.
// Results: 0 found, 2 nothing matches, 3 the directory does not exist,
// 18 no more files.
class DirectorySearch {
public:
    // Directories are listed only when attrMask has attr::Directory, as DOS
    // does; hidden and system files are never listed.
    int findFirst(std::string_view pattern, int attrMask, FileEntry& entry);
    int findNext(FileEntry& entry);

private:
    std::vector<FileEntry> found_;
    std::size_t next_ = 0;
};

// 0, or the negated DOS code (3 when there is no such directory).
int changeDirectory(std::string_view path);
// drive: 0 current, 1 A: .. 10 J:. 0 and the current directory without drive
// letter and leading "\" and with "\" between its parts ("" for the root),
// or the negated DOS code (15 for an unknown drive).
int getDirectory(int drive, std::string& out);
// drive: 0 = A:. The number of drive letters.
int selectDrive(int drive);
// The current drive, 0 = A:.
int getDrive();

// Removes the file; throws DosError with the error trap's code.
void deleteFile(std::string_view name);

// Gives the file a new name in the same way (an existing file of the new
// name is replaced); throws DosError with the error trap's code.
void renameFile(std::string_view from, std::string_view to);

// The lines of a DOS text, without their line ends (CR LF, a lone LF is
// accepted too); a Ctrl-Z ends the text. A last line without a line end
// counts; an empty text has no lines.
std::vector<std::string_view> textLines(std::string_view text);

// Throws DosError 68 (device unavailable) when the name stands for
// something other than a file, such as a pipe or a device, which would
// block a read or a write of a file; 75 for a directory; nothing when there
// is no such file yet.
void requireFileOrNothing(std::string_view name);

// The bytes of a file read whole, as TextFileReader reads it (a regular
// file only, never a pipe or a device), but no more than limit + 1 of them:
// a longer file than limit is told by the length, and never held whole.
// Throws DosError as TextFileReader does.
std::string readFileBytes(std::string_view name, std::size_t limit);
// The same from a descriptor already open, such as standard input, to its
// end; `what` names it in a failure.
std::string readStreamBytes(int fd, std::size_t limit, const std::string& what);

// A text file read whole and handed out line by line, without the line ends
// (CR LF, a lone LF is accepted too). A Ctrl-Z ends the text, as on DOS.
// Only a regular file is read: a pipe or a device is refused (68), never
// waited for.
class TextFileReader {
public:
    // Throws DosError (53 no such file, 76 no such directory ...).
    explicit TextFileReader(std::string_view name);

    // Every line at once, as textLines gives them; the views hold while
    // the reader lives.
    std::vector<std::string_view> lines() const { return textLines(text_); }

    bool atEnd() const { return pos_ >= text_.size(); }
    // Throws DosError 62 (input past end of file) when there is no line left.
    std::string readLine();
    // Lines handed out so far.
    int lineNumber() const { return lines_; }

private:
    std::string text_;
    std::size_t pos_ = 0;
    int lines_ = 0;
};

// A text file written whole, under a DOS name: an OutputFile
// (platform/outputfile) at the file the name stands for. The old file stays
// as it was until commit(), once every byte is on the disk; any failure
// throws DosError with the error trap's code and leaves nothing behind. A
// target that is a device rather than a file is written directly, unless
// the writer is for files only; a pipe nobody reads is "device unavailable"
// (68) either way, never waited for.
class TextFileWriter {
public:
    enum class Target { FileOrDevice, FileOnly };
    explicit TextFileWriter(std::string_view name, Target target = Target::FileOrDevice);

    // The text and CR LF.
    void writeLine(std::string_view line);
    void write(std::string_view text) { out_.write(text); }
    void commit() { out_.commit(); }

    // Where the text goes, as resolved from the name given.
    const std::string& target() const { return out_.target(); }

private:
    OutputFile out_;
};

}  // namespace kegl::platform
