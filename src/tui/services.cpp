/*
 * Passes DOS-style file, directory, date and printer calls on to SystemServices and the platform
 * layer, and adds work on blocks of fixed-length records. recordGet, recordPut and sortRecords
 * count records from 1 and share recordOffset, which refuses a record outside the block. The
 * printer's reason text is kept in SystemServices beside the status returned. readWholeFile and
 * currentDirectoryText are built on the simpler calls here.
 */
#include "tui/services.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kegl::tui {

int fileOpen(SystemServices& s, std::string_view name, int mode) { return s.files.fileOpen(name, mode); }

int fileCreate(SystemServices& s, std::string_view name, int attribute) {
    return s.files.fileCreate(name, attribute);
}

std::int32_t fileSeek(SystemServices& s, int handle, std::int32_t offset, int method) {
    return s.files.fileSeek(handle, offset, method);
}

int fileRead(SystemServices& s, int handle, int count, std::string& dest) {
    dest.assign(static_cast<std::size_t>(std::max(count, 0)), '\0');
    int got = s.files.fileRead(handle, count, dest.data());
    dest.resize(static_cast<std::size_t>(got));
    return got;
}

int fileWrite(SystemServices& s, int handle, std::string_view src) {
    return s.files.fileWrite(handle, static_cast<int>(src.size()), src.data());
}

int fileClose(SystemServices& s, int handle) { return s.files.fileClose(handle); }

int fileStatus(const SystemServices& s) { return s.files.status(); }

void closeAllFiles(SystemServices& s) { s.files.closeAll(); }

int fileExists(std::string_view name) { return platform::fileExists(name); }

int findFirst(SystemServices& s, std::string_view pattern, int attrMask, FileEntry& entry) {
    return s.search.findFirst(pattern, attrMask, entry);
}

int findNext(SystemServices& s, FileEntry& entry) { return s.search.findNext(entry); }

int changeDirectory(std::string_view path) { return platform::changeDirectory(path); }

int getDirectory(int drive, std::string& buffer) {
    constexpr std::size_t kDirectoryBuffer = 64;
    // A buffer under 64 bytes is left untouched, with the same 0 as a success, so the caller must
    // size it first.
    if (buffer.size() < kDirectoryBuffer) return 0;
    std::string dir;
    int rc = platform::getDirectory(drive, dir);
    if (rc != 0) return rc;
    // Unlike DOS, a POSIX directory can be longer than the buffer; it is
    // given whole rather than cut into a name that does not exist.
    if (dir.size() + 1 > buffer.size()) buffer.resize(dir.size() + 1);
    std::copy(dir.begin(), dir.end(), buffer.begin());
    // The buffer is not shortened to the name, so the zero byte marks where the name ends.
    buffer[dir.size()] = '\0';
    return 0;
}

int selectDrive(int drive) { return platform::selectDrive(drive); }

int getDrive() { return platform::getDrive(); }

void getDate(platform::Console& console, int& day, int& month, int& year, int& weekday) {
    platform::Date d = console.today();
    day = d.day;
    month = d.month;
    year = d.year;
    weekday = d.weekday;
}

int printerStatus(SystemServices& s, int port, const platform::PrinterWatch& watch) {
    // Port 0 is the only printer; the reason is set on both paths, so an old one never stays
    // beside a new status.
    if (port != 0) {
        s.printerReason = "No such printer";
        return platform::kPrinterNotReady;
    }
    const platform::PrinterState state = platform::checkPrinter(s.printer, watch);
    s.printerReason = state.reason;
    return state.status;
}

platform::PrinterWatch printerWatch(platform::Console& console, bool escCancels) {
    // The box the wait stands under ("Printing") is seen however fast the
    // keys came before it.
    console.showNow();
    // This function gives false once Esc has been typed. Both functions hold a reference to the
    // console, which must outlive the watch.
    if (escCancels) return {console.wakeDescriptors(), [&console] { return !console.escapeTyped(); }};
    return {console.wakeDescriptors(), [&console] {
                console.keyWaiting();  // takes the keys in, and acts on a signal
                return true;
            }};
}

void readKeyboardFlags(const platform::Console& console, int& scrollLock, int& numLock,
                       int& capsLock, int& insert) {
    platform::KeyboardToggles t = console.toggles();
    scrollLock = t.scrollLock ? 1 : 0;
    numLock = t.numLock ? 1 : 0;
    capsLock = t.capsLock ? 1 : 0;
    insert = t.insert ? 1 : 0;
}

namespace {

std::size_t recordOffset(const std::string& block, int index, std::size_t length) {
    // The whole record must fit: record 3 of length 10 needs 30 bytes and starts at offset 20.
    if (index < 1 || static_cast<std::size_t>(index) * length > block.size())
        throw std::out_of_range("record " + std::to_string(index) + " is outside the block");
    return static_cast<std::size_t>(index - 1) * length;
}

// Bytes of 128 and above count as negative and sort before the ASCII ones: 200 is -56 and comes
// before "A", 65.
int compareSigned(const char* a, const char* b, int length) {
    for (int k = 0; k < length; ++k) {
        auto x = static_cast<signed char>(a[k]);
        auto y = static_cast<signed char>(b[k]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace

// The size of text is the record length, so the caller sizes it before the call.
void recordGet(const std::string& block, int index, std::string& text) {
    if (text.empty()) return;
    std::size_t at = recordOffset(block, index, text.size());
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(at), text.size(), text.begin());
}

// The length of text sets the record length: a shorter text would change the offset too.
void recordPut(std::string& block, int index, std::string_view text) {
    if (text.empty()) return;
    std::size_t at = recordOffset(block, index, text.size());
    std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
}

// A quicksort in place with its own stack of ranges. Key columns are 1-based and inclusive;
// records with equal keys may change their order.
void sortRecords(std::string& block, int recordLength, int keyStart, int keyEnd, int count) {
    if (count < 2) return;
    if (recordLength < 1 || keyStart < 1 || keyEnd < keyStart || keyEnd > recordLength)
        throw std::invalid_argument("sortRecords: key columns outside the record");
    // Called for its check alone: the last record must lie inside the block.
    recordOffset(block, count, static_cast<std::size_t>(recordLength));

    const std::size_t len = static_cast<std::size_t>(recordLength);
    const int keyLength = keyEnd - keyStart + 1;
    auto record = [&](int i) { return block.data() + static_cast<std::size_t>(i - 1) * len; };
    auto key = [&](int i) { return record(i) + (keyStart - 1); };
    auto swapRecords = [&](int i, int j) { std::swap_ranges(record(i), record(i) + len, record(j)); };

    // Holds a copy of the key, since the swaps may move the record it came from.
    std::string pivot(static_cast<std::size_t>(keyLength), '\0');
    std::vector<std::pair<int, int>> ranges{{1, count}};
    while (!ranges.empty()) {
        auto [first, last] = ranges.back();
        ranges.pop_back();
        if (last - first < 1) continue;

        // Putting the three in order leaves a key not above the pivot at first and one not below
        // it at last, which stops the two scans from leaving the range.
        int middle = first + (last - first) / 2;
        if (compareSigned(key(middle), key(first), keyLength) < 0) swapRecords(middle, first);
        if (compareSigned(key(last), key(first), keyLength) < 0) swapRecords(last, first);
        if (compareSigned(key(last), key(middle), keyLength) < 0) swapRecords(last, middle);
        pivot.assign(key(middle), static_cast<std::size_t>(keyLength));

        int i = first, j = last;
        // Both scans stop on keys equal to the pivot. When i and j have crossed, first..j holds no
        // key above it and i..last none below.
        while (i <= j) {
            while (compareSigned(key(i), pivot.data(), keyLength) < 0) ++i;
            while (compareSigned(key(j), pivot.data(), keyLength) > 0) --j;
            if (i <= j) {
                if (i < j) swapRecords(i, j);
                ++i;
                --j;
            }
        }
        // The smaller part goes on top so it is taken next: the stack then
        // never holds more than about log2(count) ranges.
        if (j - first < last - i) {
            ranges.emplace_back(i, last);
            ranges.emplace_back(first, j);
        } else {
            ranges.emplace_back(first, j);
            ranges.emplace_back(i, last);
        }
    }
}

std::string currentDirectoryText(bool trailingBackslash) {
    std::string dir(64, '\0');
    getDirectory(0, dir);
    dir.resize(dir.find('\0') == std::string::npos ? dir.size() : dir.find('\0'));
    // Drive 2 with directory GAMES gives C:\GAMES; the root already ends in a backslash and gets
    // no second one.
    std::string text = std::string(1, static_cast<char>('A' + getDrive())) + ":\\" + dir;
    if (trailingBackslash && text.back() != '\\') text += '\\';
    return text;
}

// Appends to out. The limit is tested between chunks of 8192 bytes, so it can be passed: with
// limit 10000 and an empty out, a long file can give 16384.
int readWholeFile(SystemServices& s, std::string_view name, std::size_t limit, std::vector<std::uint8_t>& out) {
    const int h = fileOpen(s, name, 0);
    if (h < 0) return h;
    std::string chunk;
    while (out.size() < limit && fileRead(s, h, 8192, chunk) > 0) out.insert(out.end(), chunk.begin(), chunk.end());
    fileClose(s, h);
    return 0;
}

}  // namespace kegl::tui
