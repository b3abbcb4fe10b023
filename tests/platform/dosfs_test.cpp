/*
 * Runs DOS-style file calls against real files in a temporary directory and checks both what they
 * return and what is left on disk. Errors arrive in different forms: handle calls, fileExists and
 * the directory calls give negated DOS codes, DirectorySearch gives positive ones, and the text
 * file classes and deleteFile throw a DosError, which trapCodeOf turns into a number. The usual
 * course is to put a file, reach it under a name in another case, then look at the result through
 * get and names, which do not use the code under test. The relative names rely on the fixture
 * having made its fresh directory the current one.
 */
#include "platform/dosfs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/doserror.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using namespace kegl::platform;

namespace {

// Each test runs in a fresh directory of its own, which is also the current
// directory; the old current directory comes back afterwards.
class DosFs : public ::testing::Test {
protected:
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file is closed before the next line of a test runs.
    static void put(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty contents
    // also proves that the file is there.
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in directory d, sorted.
    static std::vector<std::string> names(const fs::path& d = ".") {
        // The iterator's order is unspecified, hence the sort. Names with a leading dot are listed
        // too, so a forgotten temporary file shows up in a comparison.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool makeImmutable(const fs::path& d) { return tmp_.makeImmutable(d); }
    // struct tm counts years from 1900 and months from 0, so March 2002 becomes 102 and 2. The -1
    // in tm_isdst lets mktime work out whether summer time applies.
    static std::time_t localTime(int y, int mo, int d, int h, int mi, int s) {
        std::tm t{};
        t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d;
        t.tm_hour = h, t.tm_min = mi, t.tm_sec = s, t.tm_isdst = -1;
        return std::mktime(&t);
    }

    // Must stay ahead of dir_, which is bound to its path: members are initialised in the order
    // they are declared.
    kegl::testing::TempDir tmp_;
    const fs::path& dir_ = tmp_.path();
};

// Gives the code of the DosError that f throws, or 0 if f returns normally. Other exceptions pass
// through and fail the test.
int trapCodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DosError& e) {
        return e.code();
    }
    return 0;
}

// ---- names ----

TEST_F(DosFs, ResolvesDosNamesIgnoringCase) {
    fs::create_directory("Data");
    put("Data/KEGL.MNU", "m");
    put("notes.txt", "n");
    const std::string abs = dir_.string();
    std::string absDos = abs;
    std::replace(absDos.begin(), absDos.end(), '/', '\\');

    struct Case {
        std::string dosName;
        // Decides the case of a last name that does not exist yet: upper case when it is to be
        // created, as typed otherwise.
        bool forCreate;
        std::string expected;
    };
    // In "data\\new.kgl" the directory is matched to the existing Data, while the new last part
    // becomes NEW.KGL. A NUL ends the name, so of the 17 bytes in the notes.txt case only the
    // first 9 count.
    const Case cases[] = {
        {"data\\kegl.mnu", false, "Data/KEGL.MNU"},
        {"C:DATA/Kegl.Mnu", false, "Data/KEGL.MNU"},
        {"a:data\\kegl.mnu", false, "Data/KEGL.MNU"},
        {"NOTES.TXT", false, "notes.txt"},
        {"NOTES.TXT", true, "notes.txt"},  // an existing file is used, whatever its case
        {"data\\new.kgl", true, "Data/NEW.KGL"},
        {"00Start.KGL", true, "00START.KGL"},
        {"missing.kgl", false, "missing.kgl"},
        {"C:\\", false, "/"},
        {"\\", false, "/"},
        {"C:", false, "."},
        {"K:", false, "K:"},  // not a drive letter, just a name
        {"C:" + absDos + "\\DATA\\", false, abs + "/Data"},
        {std::string("notes.txt\0garbage", 17), false, "notes.txt"},
        {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvePath(c.dosName, c.forCreate), c.expected)
            << "\"" << c.dosName << "\" forCreate " << c.forCreate;
}

TEST_F(DosFs, AmongSeveralCaseVariantsTheExactNameWinsElseTheFirstSorted) {
    put("abc", "lower");
    put("ABC", "upper");
    put("Abc", "mixed");
    EXPECT_EQ(resolvePath("abc"), "abc");
    // With no exact match the byte order decides: upper case sorts before lower, giving ABC, Abc,
    // abc.
    EXPECT_EQ(resolvePath("aBC"), "ABC");
}

// ---- files by handle ----

TEST_F(DosFs, HandleReadsAndSeeksWithTheStatusWord) {
    put("KEGL.MNU", "0123456789");
    HandleFiles f;
    int h = f.fileOpen("kegl.mnu", 0);
    ASSERT_GE(h, 0);
    char buf[16] = {};

    // The last argument is the origin: 0 for the start, 1 for the current position, 2 for the end.
    // The result is the new position from the start.
    EXPECT_EQ(f.fileSeek(h, 4, 0), 4);
    EXPECT_EQ(f.fileRead(h, 3, buf), 3);
    EXPECT_EQ(std::string(buf, 3), "456");
    EXPECT_EQ(f.status(), 0);

    // The read of 3 bytes from 4 left the position at 7, so one more makes 8. Only 2 of the 10
    // bytes remain for the next read of 5, and the short count sets status 99.
    EXPECT_EQ(f.fileSeek(h, 1, 1), 8);
    EXPECT_EQ(f.fileRead(h, 5, buf), 2);
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(f.status(), 99);
    EXPECT_EQ(f.fileRead(h, 1, buf), 0);
    EXPECT_EQ(f.status(), 99);

    EXPECT_EQ(f.fileSeek(h, 0, 2), 10);
    // An unknown origin and a position before the start are both refused with -1.
    EXPECT_EQ(f.fileSeek(h, 0, 7), -1);
    EXPECT_EQ(f.fileSeek(h, -20, 0), -1);
    EXPECT_EQ(f.fileClose(h), 0);
    EXPECT_EQ(f.status(), 0);

    // The handle is gone now.
    EXPECT_EQ(f.fileClose(h), -6);
    EXPECT_EQ(f.fileRead(h, 1, buf), 0);
    // fileRead returns a count, so an invalid handle shows only as 0 bytes and the code 6 in the
    // status; fileClose returns the same code negated.
    EXPECT_EQ(f.status(), 6);
}

TEST_F(DosFs, HandleOpenFailuresGiveNegatedDosCodes) {
    fs::create_directory("SUB");
    put("RO.DAT", "x");
    // Without the owner's write permission the file counts as read-only in DOS terms.
    fs::permissions("RO.DAT", fs::perms::owner_read | fs::perms::group_read);
    struct Case {
        const char* name;
        int mode;
        int expected;
    } const cases[] = {
        {"missing.mnu", 0, -2},
        {"nodir\\kegl.mnu", 0, -3},
        {"sub", 0, -5},      // a directory is no file
        {"ro.dat", 1, -5},   // the read-only attribute holds even for root
        {"ro.dat", 7, -12},  // no such access mode
    };
    HandleFiles f;
    for (const auto& c : cases) {
        EXPECT_EQ(f.fileOpen(c.name, c.mode), c.expected) << c.name << " mode " << c.mode;
        // The status holds the same code as the result, but positive.
        EXPECT_EQ(f.status(), -c.expected) << c.name;
    }
    // Read-only refuses writing alone. The open also shows that the failures before it left the
    // object usable.
    int h = f.fileOpen("ro.dat", 0);
    EXPECT_GE(h, 0);
    EXPECT_EQ(f.fileClose(h), 0);
}

TEST_F(DosFs, CreatedFilesAreUpperCaseAndAnExistingNameIsReused) {
    put("old.mnu", "old contents");
    HandleFiles f;
    int h = f.fileCreate("new.mnu", 0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f.fileWrite(h, 5, "hello"), 5);
    EXPECT_EQ(f.status(), 0);
    EXPECT_EQ(f.fileClose(h), 0);

    h = f.fileCreate("OLD.MNU", 0);  // truncates the existing old.mnu
    ASSERT_GE(h, 0);
    EXPECT_EQ(f.fileWrite(h, 3, "new"), 3);
    EXPECT_EQ(f.fileClose(h), 0);

    // The second create added no OLD.MNU beside old.mnu: the name on disk keeps its case and only
    // the contents change.
    EXPECT_EQ(names(), (std::vector<std::string>{"NEW.MNU", "old.mnu"}));
    EXPECT_EQ(get("NEW.MNU"), "hello");
    EXPECT_EQ(get("old.mnu"), "new");
}

TEST_F(DosFs, CreateWithReadOnlyAttributeProtectsTheFileAfterwards) {
    HandleFiles f;
    int h = f.fileCreate("locked.dat", attr::ReadOnly);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f.fileWrite(h, 2, "ok"), 2);  // the creating handle may still write
    EXPECT_EQ(f.fileClose(h), 0);
    EXPECT_EQ(get("LOCKED.DAT"), "ok");
    // Creating would empty the file, so the refusal has to come before anything is truncated; the
    // contents are compared again afterwards.
    EXPECT_EQ(f.fileCreate("locked.dat", 0), -5);
    EXPECT_EQ(get("LOCKED.DAT"), "ok");
}

TEST_F(DosFs, HandleWriteToAFullDiskIsShortAndTheCloseReportsIt) {
    // Writes to /dev/full fail with ENOSPC, which gives a full disk without filling one.
    fs::create_symlink("/dev/full", "FULL.DAT");
    HandleFiles f;
    int h = f.fileCreate("full.dat", 0);
    ASSERT_GE(h, 0);
    EXPECT_LT(f.fileWrite(h, 100, std::string(100, 'x').data()), 100);
    EXPECT_EQ(f.status(), 99);
    // The close repeats the failure as 39, the DOS code for ENOSPC, so a caller that ignored the
    // short count still learns that data was lost.
    EXPECT_EQ(f.fileClose(h), -39);
    EXPECT_EQ(f.status(), 39);
}

TEST_F(DosFs, NothingCanBeCreatedInAnImmutableDirectory) {
    fs::create_directory("LOCKED");
    put("LOCKED/07MAR02.KGL", "last good week\r\n");
    // The file has to be put there before this, since afterwards nothing can be added. Unlike
    // permission bits, the immutable flag also stops root.
    if (!makeImmutable("LOCKED")) GTEST_SKIP() << "chattr +i is not supported here";

    HandleFiles f;
    EXPECT_EQ(f.fileCreate("locked\\kegl.mnu", 0), -5);
    // Constructing the writer is enough to fail, so the caller learns of the trouble before giving
    // it a single line.
    EXPECT_EQ(trapCodeOf([] { TextFileWriter w("locked\\07mar02.kgl"); }), 70);
    EXPECT_EQ(trapCodeOf([] { deleteFile("locked\\07mar02.kgl"); }), 70);
    EXPECT_EQ(get("LOCKED/07MAR02.KGL"), "last good week\r\n");
    EXPECT_EQ(names("LOCKED"), std::vector<std::string>{"07MAR02.KGL"});
}

// ---- existence ----

TEST_F(DosFs, FileExistsTellsWhetherTheFileCanBeRead) {
    put("12MAR16.KGL", "x");
    put("READONLY.KGL", "x");
    fs::permissions("READONLY.KGL", fs::perms::owner_read);
    fs::create_directory("SUB");
    // The result is a code, not a truth value: 0 means the file is there. An empty name also gives
    // 0, as does one that starts with a NUL, because the name ends at the first NUL.
    struct Case {
        std::string name;
        int expected;
    } const cases[] = {
        {"", 0},
        {std::string("\0", 1), 0},
        {"12mar16.kgl", 0},
        {std::string("12MAR16.KGL\0", 12), 0},
        {"readonly.kgl", 0},
        {"missing.kgl", -2},
        {"nodir\\12MAR16.KGL", -3},
        {"sub", -5},
    };
    for (const auto& c : cases) EXPECT_EQ(fileExists(c.name), c.expected) << "\"" << c.name << "\"";
}

TEST_F(DosFs, FileExistsOnAFileWithoutReadPermission) {
    put("SECRET.KGL", "x");
    fs::permissions("SECRET.KGL", fs::perms::none);
    // Root reads it regardless; anyone else is refused with "access denied".
    EXPECT_EQ(fileExists("secret.kgl"), ::geteuid() == 0 ? 0 : -5);
}

// ---- directory search ----

TEST_F(DosFs, WildcardSearchListsMatchingEightDotThreeNamesInOrder) {
    // The last three do not fit eight-dot-three: a base of ten letters, two dots, and nothing
    // before the first dot. No search below may list them.
    for (const char* n : {"10mar30.kgl", "03FEB16.KGL", "00START.KGL", "NOTES.TXT", "README",
                          "LONGERNAME.KGL", "a.b.kgl", ".hidden.kgl"})
        put(n, "x");
    fs::create_directory("OLD.KGL");

    // Collects a whole search: findFirst gives the first entry, then findNext goes on until a code
    // other than 0 ends the loop.
    auto all = [](const std::string& pattern, int mask) {
        DirectorySearch s;
        FileEntry e;
        std::vector<std::string> out;
        for (int rc = s.findFirst(pattern, mask, e); rc == 0; rc = s.findNext(e)) out.push_back(e.name);
        return out;
    };
    using V = std::vector<std::string>;
    // Names come padded with blanks to 12 places, which is 8 + 1 + 3: "00START.KGL" has 11
    // characters and gets one blank.
    EXPECT_EQ(all("*.KGL", 0), (V{"00START.KGL ", "03FEB16.KGL ", "10mar30.kgl "}));
    // The directory attribute adds directories to the plain files; it does not select them alone.
    EXPECT_EQ(all("*.kgl", attr::Directory),
              (V{"00START.KGL ", "03FEB16.KGL ", "10mar30.kgl ", "OLD.KGL     "}));
    EXPECT_EQ(all("*", 0), (V{"README      "}));  // no dot: names without extension
    // Three .KGL files, NOTES.TXT and README: "*.*" also takes a name without a dot, while OLD.KGL
    // stays out because the mask is 0.
    EXPECT_EQ(all("*.*", 0).size(), 5u);
    EXPECT_EQ(all("0?feb16.*", 0), (V{"03FEB16.KGL "}));
    EXPECT_EQ(all("NOTE?.TXT", 0), (V{"NOTES.TXT   "}));
    EXPECT_EQ(all("NOTES?.TXT", 0), (V{"NOTES.TXT   "}));  // "?" matches nothing at the end

    DirectorySearch s;
    FileEntry e;
    EXPECT_EQ(s.findFirst("03*.KGL", 0, e), 0);
    // 18 means no more files and is given again on each further call. A search that finds nothing
    // from the start gives 2 instead, and a missing directory 3.
    EXPECT_EQ(s.findNext(e), 18);
    EXPECT_EQ(s.findNext(e), 18);
    EXPECT_EQ(s.findFirst("??.KGL", 0, e), 2);
    EXPECT_EQ(s.findNext(e), 18);
    EXPECT_EQ(s.findFirst("nodir\\*.*", 0, e), 3);
}

TEST_F(DosFs, SearchGivesDateTimeSizeAndAttributes) {
    fs::create_directory("Week");
    put("Week/07MAR02.KGL", std::string(1234, 'x'));
    // The odd second is deliberate: DOS times count in steps of two seconds, so 31 is stored as
    // 15.
    std::time_t when = localTime(2002, 3, 7, 21, 45, 31);
    struct timespec times[2] = {{when, 0}, {when, 0}};
    // Set after the contents are written, because writing would renew the time. The change of
    // permissions that follows leaves it alone.
    ASSERT_EQ(::utimensat(AT_FDCWD, "Week/07MAR02.KGL", times, 0), 0);
    fs::permissions("Week/07MAR02.KGL", fs::perms::owner_read | fs::perms::group_read);

    std::string dosDir = dir_.string();
    std::replace(dosDir.begin(), dosDir.end(), '/', '\\');
    DirectorySearch s;
    FileEntry e;
    ASSERT_EQ(s.findFirst("C:" + dosDir + "\\WEEK\\*.KGL", 0, e), 0);
    EXPECT_EQ(e.name, "07MAR02.KGL ");
    EXPECT_EQ(e.size, 1234u);
    // The year since 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 22 * 512 + 3 *
    // 32 + 7 = 11367.
    EXPECT_EQ(e.date, ((2002 - 1980) << 9) | (3 << 5) | 7);
    // Hours start at bit 11 and minutes at bit 5: 21 * 2048 + 45 * 32 + 15 = 44463. That needs all
    // 16 bits, so a signed 16-bit field would turn it negative.
    EXPECT_EQ(e.time, (21 << 11) | (45 << 5) | 15);
    EXPECT_EQ(e.attributes, attr::Archive | attr::ReadOnly);
}

// ---- directories ----

TEST_F(DosFs, ChangeAndReadTheCurrentDirectory) {
    fs::create_directories("League/Old");
    put("FILE.TXT", "x");
    // The leading slash goes because getDirectory gives the path without a drive or a first
    // separator.
    std::string expected = dir_.string().substr(1);
    std::replace(expected.begin(), expected.end(), '/', '\\');

    EXPECT_EQ(changeDirectory(std::string("league\\OLD\0", 11)), 0);
    std::string d;
    EXPECT_EQ(getDirectory(0, d), 0);
    // The case comes from the disk, not from the name typed as league\OLD.
    EXPECT_EQ(d, expected + "\\League\\Old");
    EXPECT_EQ(getDirectory(3, d), 0);  // every drive shows the one tree
    EXPECT_EQ(d, expected + "\\League\\Old");

    EXPECT_EQ(changeDirectory(".."), 0);
    EXPECT_EQ(changeDirectory("C:"), 0);  // the drive's current directory: no move
    EXPECT_EQ(getDirectory(0, d), 0);
    EXPECT_EQ(d, expected + "\\League");

    EXPECT_EQ(changeDirectory("nodir"), -3);
    EXPECT_EQ(changeDirectory("K:"), -3);
    EXPECT_EQ(changeDirectory("..\\file.txt"), -3);
    // An empty name is an error here, although fileExists accepts one.
    EXPECT_EQ(changeDirectory(""), -3);
    // Drives count from 1 for A, so 3 is C and 11 is K, which does not exist; 15 is the DOS code
    // for an invalid drive.
    EXPECT_EQ(getDirectory(11, d), -15);

    EXPECT_EQ(changeDirectory("C:\\"), 0);
    EXPECT_EQ(getDirectory(0, d), 0);
    // The root is an empty string, since there is no leading separator to show.
    EXPECT_EQ(d, "");
}

TEST_F(DosFs, DeleteFindsTheFileIgnoringCaseAndReportsTrapCodes) {
    put("07Mar02.kgl", "x");
    put("LOCKED.KGL", "x");
    // POSIX lets a file be unlinked without write permission on the file itself, so the refusal
    // with 70 below depends on the read-only attribute being checked.
    fs::permissions("LOCKED.KGL", fs::perms::owner_read);
    deleteFile("07MAR02.KGL");
    EXPECT_EQ(names(), std::vector<std::string>{"LOCKED.KGL"});
    // The same name as before, now gone: 53 stands for a missing file, 76 for a missing directory
    // on the way to it.
    EXPECT_EQ(trapCodeOf([] { deleteFile("07MAR02.KGL"); }), 53);
    EXPECT_EQ(trapCodeOf([] { deleteFile("nodir\\07MAR02.KGL"); }), 76);
    EXPECT_EQ(trapCodeOf([] { deleteFile("locked.kgl"); }), 70);
}

// ---- text files ----

TEST_F(DosFs, ReaderGivesLinesWithoutLineEndsThenInputPastEnd) {
    // Byte 0x1A ends the text: "last" still counts as a line though it has no line end, and the
    // junk behind it is not read.
    put("WEEK.KGL", std::string("first\r\n\r\n 12  0 \r\nlf only\nlast") + "\x1a" + "junk after EOF");
    TextFileReader r("week.kgl");
    std::vector<std::string> lines;
    while (!r.atEnd()) lines.push_back(r.readLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "", " 12  0 ", "lf only", "last"}));
    EXPECT_EQ(r.lineNumber(), 5);
    EXPECT_EQ(trapCodeOf([&] { r.readLine(); }), 62);

    put("EMPTY.KGL", "");
    TextFileReader empty("EMPTY.KGL");
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(trapCodeOf([&] { empty.readLine(); }), 62);

    // All lines at once are the same lines.
    TextFileReader again("week.kgl");
    // Views own no text, so the reader is a named object that outlives them, and they are copied
    // into strings for the comparison.
    const std::vector<std::string_view> views = again.lines();
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), lines);
}

TEST_F(DosFs, TextLinesSplitAsTheReaderDoes) {
    using V = std::vector<std::string_view>;
    // A line end closes a line and does not begin another: "\r\n" is one empty line, and
    // "a\r\nb\r\n" gives the same two as "a\r\nb". A NUL is an ordinary character.
    const struct { std::string text; V lines; } cases[] = {
        {"", V{}},
        {"\r\n", V{""}},
        {"a\r\nb\r\n", V{"a", "b"}},
        {"a\r\nb", V{"a", "b"}},
        {"a\n\nb\n", V{"a", "", "b"}},
        {"cr\rinside\r\r\n", V{"cr\rinside\r"}},  // only the CR of the line end goes
        {"a\r\n\x1a b\r\n", V{"a"}},
        {"\x1a", V{}},
        {std::string("nul\0byte\n", 9), V{std::string_view("nul\0byte", 8)}},
    };
    for (const auto& c : cases) EXPECT_EQ(textLines(c.text), c.lines) << c.text;
}

namespace {

// A pipe left open blocks for ever where a file would not; should that come
// back, the alarm ends the test program instead of leaving it hanging.
struct HangGuard {
    HangGuard() { ::alarm(30); }
    // Cancels the pending alarm on every way out of the test, a failed ASSERT included; otherwise
    // it would go off in the middle of a later test.
    ~HangGuard() { ::alarm(0); }
};

}  // namespace

TEST_F(DosFs, PipesAndDevicesNamedLikeFilesAreRefusedWithoutWaiting) {
    HangGuard guard;
    ASSERT_EQ(::mkfifo("00MAR02.KGL", 0644), 0);
    // /dev/zero never comes to an end, so reading it whole would never finish. Both names look
    // like ordinary league files.
    fs::create_symlink("/dev/zero", "ZERO.KGL");
    for (const char* name : {"00mar02.kgl", "zero.kgl"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(trapCodeOf([&] { TextFileReader r(name); }), 68);
        EXPECT_EQ(trapCodeOf([&] { requireFileOrNothing(name); }), 68);
        EXPECT_EQ(trapCodeOf([&] { TextFileWriter w(name, TextFileWriter::Target::FileOnly); }), 68);
        EXPECT_EQ(fileExists(name), 0);  // it is there: asking does not wait either
    }
    // Written as a device, a pipe nobody reads is unavailable at once.
    EXPECT_EQ(trapCodeOf([] { TextFileWriter w("00MAR02.KGL"); }), 68);
    // A name that is missing passes as well as a regular file does; a directory is refused with
    // 75.
    EXPECT_EQ(trapCodeOf([] { requireFileOrNothing("missing.kgl"); }), 0);
    put("WEEK.KGL", "x");
    EXPECT_EQ(trapCodeOf([] { requireFileOrNothing("week.kgl"); }), 0);
    fs::create_directory("SUB.KGL");
    EXPECT_EQ(trapCodeOf([] { requireFileOrNothing("sub.kgl"); }), 75);
    // The refused writers neither replaced the pipe nor, as the list of names shows, left a
    // temporary file behind.
    EXPECT_TRUE(fs::is_fifo("00MAR02.KGL"));
    EXPECT_EQ(names(), (std::vector<std::string>{"00MAR02.KGL", "SUB.KGL", "WEEK.KGL", "ZERO.KGL"}));

    // Opened by handle, a pipe is not waited for either.
    HandleFiles f;
    // A plain blocking open of a pipe for reading waits until some writer opens it; here the
    // handle must come back at once.
    const int h = f.fileOpen("00mar02.kgl", 0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f.fileClose(h), 0);
}

TEST_F(DosFs, ReaderOpenFailuresGiveTrapCodes) {
    fs::create_directory("SUB.KGL");
    // The constructor opens the file, so these failures come before any line is asked for.
    EXPECT_EQ(trapCodeOf([] { TextFileReader r("missing.kgl"); }), 53);
    EXPECT_EQ(trapCodeOf([] { TextFileReader r("nodir\\missing.kgl"); }), 76);
    EXPECT_EQ(trapCodeOf([] { TextFileReader r("sub.kgl"); }), 75);
}

TEST_F(DosFs, WriterReplacesTheFileOnlyOnCommit) {
    put("07mar02.kgl", "old week\r\n");
    // An unusual set of permissions, so that the check after the commit can tell that the new
    // contents took over those of the old file.
    fs::permissions("07mar02.kgl", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        TextFileWriter w("07MAR02.KGL");
        w.writeLine("League");
        // write adds no line end. The two writes and the empty writeLine together make one line, "
        // 7 " with CR LF.
        w.write(" 7 ");
        w.write("");
        w.writeLine("");
        EXPECT_EQ(get("07mar02.kgl"), "old week\r\n");  // nothing replaced before commit
        w.commit();
    }
    EXPECT_EQ(get("07mar02.kgl"), "League\r\n 7 \r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"07mar02.kgl"});
    EXPECT_EQ(fs::status("07mar02.kgl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    {
        // A new file gets its name in upper case, whereas 07mar02.kgl above kept the case it
        // already had.
        TextFileWriter w("00Start.KGL");
        w.writeLine("new league");
        w.commit();
    }
    EXPECT_EQ(get("00START.KGL"), "new league\r\n");
    EXPECT_EQ(trapCodeOf([] {
                  TextFileWriter w("x.kgl");
                  w.commit();
                  // The commit finishes the writer: a later line is refused with 52 and not
                  // silently lost.
                  w.writeLine("after commit");
              }),
              52);
}

TEST_F(DosFs, AWriterNotCommittedLeavesTheOldFileAndNoTemporaryFile) {
    put("07MAR02.KGL", "old week\r\n");
    {
        // The block ends without a commit, so the destructor has to discard what was written.
        TextFileWriter w("07mar02.kgl");
        w.writeLine(std::string(100000, 'x'));  // enough to reach the disk before the end
    }
    EXPECT_EQ(get("07MAR02.KGL"), "old week\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"07MAR02.KGL"});
}

TEST_F(DosFs, ADiskFullDuringSaveKeepsThePreviousFileByteForByte) {
    // Ends in byte 0x1A with no line end after it, so a copy made line by line would not match.
    const std::string previous = "last good week\r\n 1  2  3 \r\n\x1a";
    put("07MAR02.KGL", previous);

    // A file size limit makes the disk full for this process alone.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it leaves the write to fail with an error that
    // the writer can report.
    auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; an ordinary process may raise it again up to the unchanged
    // hard limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = trapCodeOf([] {
        TextFileWriter w("07MAR02.KGL");
        // Each line takes 22 characters and CR LF, so 1000 lines make 24000 bytes, far past the
        // limit of 4096. Whether a line or the commit meets the limit does not matter, as both are
        // inside the lambda.
        for (int i = 0; i < 1000; ++i) w.writeLine("a line of the new week");
        w.commit();
    });
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);

    // Checked only after the limit and the signal are back, so that a failure report is not held
    // to them.
    EXPECT_EQ(code, 61);
    EXPECT_EQ(get("07MAR02.KGL"), previous);
    EXPECT_EQ(names(), std::vector<std::string>{"07MAR02.KGL"});
}

TEST_F(DosFs, WriterFailuresGiveTrapCodes) {
    fs::create_symlink("/dev/full", "FULL.TXT");
    put("RO.KGL", "keep");
    fs::permissions("RO.KGL", fs::perms::owner_read);
    fs::create_directory("SUB.KGL");

    // Written straight to the device: the write is buffered, so only the
    // flush at commit can find the disk full.
    EXPECT_EQ(trapCodeOf([] {
                  TextFileWriter w("full.txt");
                  w.writeLine("report");
                  w.commit();
              }),
              61);
    EXPECT_EQ(trapCodeOf([] { TextFileWriter w("nodir\\WEEK.KGL"); }), 76);
    EXPECT_EQ(trapCodeOf([] { TextFileWriter w("ro.kgl"); }), 70);
    EXPECT_EQ(trapCodeOf([] { TextFileWriter w("sub.kgl"); }), 75);
    EXPECT_EQ(get("RO.KGL"), "keep");
    // The device was written through the link, which has not been replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink("FULL.TXT"));
    EXPECT_EQ(names(), (std::vector<std::string>{"FULL.TXT", "RO.KGL", "SUB.KGL"}));
}

TEST_F(DosFs, WritingThroughASymbolicLinkKeepsTheLink) {
    fs::create_directory("real");
    put("real/WEEK.KGL", "old");
    fs::create_symlink("real/WEEK.KGL", "LINK.KGL");
    TextFileWriter w("link.kgl");
    w.writeLine("new");
    // Renaming a new file over LINK.KGL would replace the link itself, so the new contents have to
    // go to the file it points to.
    w.commit();
    EXPECT_TRUE(fs::is_symlink("LINK.KGL"));
    EXPECT_EQ(get("real/WEEK.KGL"), "new\r\n");
    // No temporary file remains beside the target either.
    EXPECT_EQ(names("real"), std::vector<std::string>{"WEEK.KGL"});
}

// ---- error codes ----

TEST(DosErrorCodes, PosixErrorsMapOntoTrapAndDosCodes) {
    // The two scales are independent: EACCES and EROFS share trap 70, but have the DOS codes 5 and
    // 19.
    struct Case {
        int errnum, trap, dos;
    } const cases[] = {
        {ENOENT, 53, 2}, {ENOTDIR, 76, 3}, {ENOSPC, 61, 39}, {EDQUOT, 61, 39}, {EACCES, 70, 5},
        {EPERM, 70, 5},  {EROFS, 70, 19},  {EIO, 57, 31},    {EMFILE, 67, 4},  {ENOMEM, 7, 8},
        {ETIMEDOUT, 24, 21}, {ENXIO, 68, 21},
        // No words in the trap's table: "An error--75 Trying to recover".
        {ECONNREFUSED, 75, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trapCodeFromErrno(c.errnum), c.trap) << std::strerror(c.errnum);
        EXPECT_EQ(dosCodeFromErrno(c.errnum), c.dos) << std::strerror(c.errnum);
    }
    // The exception carries the trap code, 61 for ENOSPC, and not the DOS code 39.
    EXPECT_EQ(trapCodeOf([] { throwErrno(ENOSPC, "saving"); }), 61);
}

}  // namespace
