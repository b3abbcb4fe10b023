// The operating-system services the toolkit and the program call: files by
// handle with a status word, file existence, directory search, drives and
// directories, the date, the printer's status, the keyboard's toggles, and a
// sort of fixed-length records in a block of memory. Each is one call with a
// plain result and shows nothing. Names may end with a NUL, as the callers
// of the directory services append one; it ends the name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/dosfs.h"
#include "platform/printer.h"

namespace kegl::tui {

using platform::FileEntry;

// What the services keep between calls: the open handles with their status
// word, the directory search in progress and the printer, with why it was
// not ready at its last check.
struct SystemServices {
    SystemServices() = default;
    explicit SystemServices(platform::PrinterSettings p) : printer(std::move(p)) {}

    platform::HandleFiles files;
    platform::DirectorySearch search;
    platform::PrinterSettings printer = platform::PrinterSettings::fromEnvironment();
    std::string printerReason;
};

// ---- files by handle: results below 0 are negated DOS error codes ----

// mode 0 = read only, 1 = write only, 2 = read and write.
int fileOpen(SystemServices& s, std::string_view name, int mode);
// A new or truncated file; attribute 0 = normal.
int fileCreate(SystemServices& s, std::string_view name, int attribute);
// method 0 = from the start, 1 = from the current position, 2 = from the
// end. The new position, or -1.
std::int32_t fileSeek(SystemServices& s, int handle, std::int32_t offset, int method);
// dest receives the bytes read: fewer than count at the end of the file,
// with the status word 99.
int fileRead(SystemServices& s, int handle, int count, std::string& dest);
// All of src; fewer bytes written when the disk is full, status 99.
int fileWrite(SystemServices& s, int handle, std::string_view src);
int fileClose(SystemServices& s, int handle);
// A whole file of at most `limit` bytes (the rest is not read) into `out`:
// 0, or the negated DOS code of a failed open.
int readWholeFile(SystemServices& s, std::string_view name, std::size_t limit, std::vector<std::uint8_t>& out);
// The status word: 0, 99 (fewer bytes moved than asked) or a DOS code.
int fileStatus(const SystemServices& s);
// Every open handle closed (the error trap's first step).
void closeAllFiles(SystemServices& s);

// ---- names, directories, drives ----

// 0 when the file can be opened for reading, else the negated DOS code;
// an empty name gives 0.
int fileExists(std::string_view name);
// 0 and the first match, or 2 (no such file), 3 (no such directory).
int findFirst(SystemServices& s, std::string_view pattern, int attrMask, FileEntry& entry);
// 0 and the next match of the last findFirst, or 18 (no more files).
int findNext(SystemServices& s, FileEntry& entry);
int changeDirectory(std::string_view path);
// drive 0 = current, 1 = A: ... The buffer, at least 64 characters long,
// receives the current directory without drive letter and leading "\"
// followed by a NUL (a longer directory lengthens the buffer); a shorter
// buffer is left alone. 0, or a negated DOS code.
int getDirectory(int drive, std::string& buffer);
// drive 0 = A:. The number of drive letters.
int selectDrive(int drive);
// The current drive and directory as DOS shows them: "C:\LEAGUE", with a
// backslash at the end when asked for ("C:\" for the root either way).
std::string currentDirectoryText(bool trailingBackslash);
// The current drive, 0 = A:.
int getDrive();

// ---- clock, printer, keyboard ----

// weekday 0 = Sunday.
void getDate(platform::Console& console, int& day, int& month, int& year, int& weekday);
// port 0 = LPT1:, the only printer; 144 = ready. Why it is not, in a few
// words, is left in s.printerReason. The check's waits watch `watch`.
int printerStatus(SystemServices& s, int port, const platform::PrinterWatch& watch = {});
// What the printer's waits watch on this console: a signal that ends the
// run ends the wait at once; with `escCancels` an Esc cancels the job (the
// readiness check leaves the keys for what follows it).
platform::PrinterWatch printerWatch(platform::Console& console, bool escCancels);
// Each is 1 when that toggle is on, else 0.
void readKeyboardFlags(const platform::Console& console, int& scrollLock, int& numLock,
                       int& capsLock, int& insert);

// ---- fixed-length records in a block ----

// Record index (from 1) of length text.size(), copied into text. A record
// outside the block throws std::out_of_range.
void recordGet(const std::string& block, int index, std::string& text);
// text copied into record index (from 1) of length text.size().
void recordPut(std::string& block, int index, std::string_view text);
// Records 1..count of recordLength bytes sorted in place, ascending by the
// bytes of columns keyStart..keyEnd (from 1) taken as signed 8-bit values,
// so characters 128..255 come before 0..127. Equal keys keep no order.
void sortRecords(std::string& block, int recordLength, int keyStart, int keyEnd, int count);

}  // namespace kegl::tui
