/*
 * Exercises the services under the screens: files by handle, directory search, current directory,
 * clock and keyboard flags, printer status and fixed-length records. The Services tests run inside
 * a temporary directory that is the current one, and share one SystemServices object that
 * remembers the last file status, the open handles and the search position, so the order of calls
 * within a test matters. The record functions need no such object: they work in place on one
 * string holding records of equal length, numbered from 1.
 */
#include "tui/services.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "support/piped_terminal.h"
#include "support/tempdir.h"
#include "tui/calendar.h"

namespace fs = std::filesystem;
using namespace kegl;
using namespace kegl::tui;

namespace {

class Services : public ::testing::Test {
protected:
    kegl::testing::TempDir tmp_;
    // Refers into tmp_, which therefore has to be declared before it.
    const fs::path& dir_ = tmp_.path();
    // The printer is a shell command that swallows its input, so the tests need no device.
    SystemServices services{platform::PrinterSettings{"cat > /dev/null"}};
};

TEST_F(Services, HandleFilesKeepTheStatusWord) {
    int h = fileCreate(services, "kegl.hlp", 0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(fileWrite(services, h, "ABCDEFGH"), 8);
    EXPECT_EQ(fileClose(services, h), 0);

    // The name is passed with its closing zero byte, hence the explicit length 9, and in capitals
    // although the file was created in small letters. The service must stop at the zero and ignore
    // case.
    h = fileOpen(services, std::string("KEGL.HLP\0", 9), 0);
    ASSERT_GE(h, 0);
    std::string got;
    EXPECT_EQ(fileSeek(services, h, 2, 0), 2);
    EXPECT_EQ(fileRead(services, h, 4, got), 4);
    EXPECT_EQ(got, "CDEF");
    EXPECT_EQ(fileStatus(services), 0);
    // The seek to 2 and the read of 4 leave the position at 6, with 2 of the 8 bytes to come. A
    // short read returns what it got and sets the status to 99; it is not a negative error.
    EXPECT_EQ(fileRead(services, h, 10, got), 2);
    EXPECT_EQ(got, "GH");
    EXPECT_EQ(fileStatus(services), 99);

    // A failed open returns the status with its sign turned: -2 here, 2 in fileStatus.
    EXPECT_EQ(fileOpen(services, "missing.hlp", 0), -2);
    EXPECT_EQ(fileStatus(services), 2);

    // The error trap closes whatever was left open.
    closeAllFiles(services);
    // h still holds the handle of the second open, as the failed open was not assigned to it. Once
    // everything is closed, that handle is refused with -6.
    EXPECT_EQ(fileClose(services, h), -6);
}

TEST_F(Services, SearchStateBelongsToTheServices) {
    // Created out of order, so the sorted result below comes from the search itself.
    for (const char* n : {"03FEB16.KGL", "00START.KGL", "10MAR30.KGL"}) fclose(fopen(n, "w"));
    FileEntry e;
    std::vector<std::string> found;
    // findNext gets no pattern: the pattern and the position reached are kept in services. 0 means
    // an entry was found, and 18 ends the list and comes again on a further call. Names arrive
    // filled up with a blank to 12 characters.
    for (int rc = findFirst(services, std::string("*.KGL\0", 6), 0, e); rc == 0; rc = findNext(services, e))
        found.push_back(e.name);
    EXPECT_EQ(found, (std::vector<std::string>{"00START.KGL ", "03FEB16.KGL ", "10MAR30.KGL "}));
    EXPECT_EQ(findNext(services, e), 18);
    EXPECT_EQ(fileExists("00start.kgl"), 0);
    EXPECT_EQ(fileExists("01start.kgl"), -2);
}

TEST_F(Services, GetDirectoryFillsABufferOfAtLeast64Characters) {
    fs::create_directory("LEAGUE");
    ASSERT_EQ(changeDirectory("league"), 0);
    // The service reports the path without its leading separator and with backslashes, so the
    // expected text is rebuilt that way.
    std::string expected = (dir_ / "LEAGUE").string().substr(1);
    std::replace(expected.begin(), expected.end(), '/', '\\');

    std::string buffer(65, ' ');
    EXPECT_EQ(getDirectory(0, buffer), 0);
    EXPECT_EQ(buffer.substr(0, buffer.find('\0')), expected);
    // The buffer keeps its 65 characters unless the path and its closing zero need more: a path of
    // 80 would make it 81.
    EXPECT_EQ(buffer.size(), std::max<std::size_t>(65, expected.size() + 1));

    // One character below the minimum: the buffer stays untouched, yet the call still returns 0.
    std::string shortBuffer(63, 'x');
    EXPECT_EQ(getDirectory(0, shortBuffer), 0);
    EXPECT_EQ(shortBuffer, std::string(63, 'x'));

    ASSERT_EQ(changeDirectory("\\"), 0);
    std::string root(64, 'x');
    EXPECT_EQ(getDirectory(0, root), 0);
    // At the root nothing is left after dropping the separator, so the closing zero comes first.
    EXPECT_EQ(root[0], '\0');
}

TEST(ServicesMachine, TheTerminalsDateIsTodaysAndItsInsertFollowsTheInsKey) {
    kegl::testing::PipedTerminal terminal;
    platform::TerminalConsole& console = *terminal.console;

    // Today by the machine's clock (read on either side, for a run at
    // midnight), with the weekday the calendar page gives the day.
    const auto clockDate = [] {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // tm counts months from 0 and years from 1900, while getDate gives both in full.
        return std::vector<int>{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
    };
    const std::vector<int> before = clockDate();
    int day = 0, month = 0, year = 0, weekday = -1;
    getDate(console, day, month, year, weekday);
    const std::vector<int> got{day, month, year};
    EXPECT_TRUE(got == before || got == clockDate()) << day << "." << month << "." << year;
    // firstWeekday is the weekday of the 1st, so day 1 adds nothing. With a 1st on weekday 3, the
    // 10th is (3 + 9) % 7 = 5.
    EXPECT_EQ(weekday, (firstWeekday(month, year) + day - 1) % 7);

    // Ins as the terminal sends it flips the keyboard's Insert state.
    const auto insertOn = [&] {
        int scroll = -1, num = -1, caps = -1, insert = -1;
        readKeyboardFlags(console, scroll, num, caps, insert);
        return insert;
    };
    // The starting state may be 0 or 1, so the presses are judged against it: the first gives 1 -
    // first, the second brings first back.
    const int first = insertOn();
    for (int press = 1; press <= 2; ++press) {
        terminal.type("\x1b[2~");
        // The four bytes must come out as one key, and reading it is what flips the state, so this
        // goes before the next insertOn().
        EXPECT_EQ(console.readKey(), platform::key::ext(platform::key::Ins));
        EXPECT_EQ(insertOn(), press == 1 ? 1 - first : first);
    }
}

TEST(ServicesMachine, OnlyTheFirstPrinterPortCanBeReady) {
    SystemServices ready{platform::PrinterSettings{"cat > /dev/null"}};
    SystemServices missing{platform::PrinterSettings{"no-such-printer-program"}};
    // 144 is the answer for ready. Port 1 never gives it here, even with a working command, and
    // port 0 does not when the program cannot be found.
    EXPECT_EQ(printerStatus(ready, 0), 144);
    EXPECT_NE(printerStatus(ready, 1), 144);
    EXPECT_NE(printerStatus(missing, 0), 144);
}

// ---- records ----

TEST(Records, GetAndPutAddressRecordsByIndexAndLength) {
    std::string block = "AAAABBBBCCCC";
    std::string rec(4, ' ');
    // The record length is the size of rec, so record 2 of length 4 is bytes 4 to 7. recordPut
    // likewise takes it from the text it is given.
    recordGet(block, 2, rec);
    EXPECT_EQ(rec, "BBBB");
    recordPut(block, 3, "zz");  // records of length 2: the third is "BB"
    EXPECT_EQ(block, "AAAAzzBBCCCC");
    // Record 4 would start at byte 12, just past the end. Numbers below 1 are refused too, and the
    // block is unchanged afterwards.
    EXPECT_THROW(recordGet(block, 4, rec), std::out_of_range);
    EXPECT_THROW(recordPut(block, 0, "xxxx"), std::out_of_range);
    EXPECT_EQ(block, "AAAAzzBBCCCC");
}

// Cuts a block into its records for comparison. length must not be 0, or the loop would not
// advance.
std::vector<std::string> records(const std::string& block, std::size_t length) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < block.size(); at += length) out.push_back(block.substr(at, length));
    return out;
}

TEST(Records, SortByKeyColumns) {
    struct Case {
        const char* what;
        std::vector<std::string> in;
        int keyStart, keyEnd, count;
        std::vector<std::string> expected;
    } const cases[] = {
        {"one record", {"b1"}, 1, 1, 1, {"b1"}},
        {"right-aligned numbers",
         {"Ann  187", "Bob   95", "Cy  1200", "Di     7", "Ed   186", "Flo  100"},
         5, 8, 6,
         {"Di     7", "Bob   95", "Flo  100", "Ed   186", "Ann  187", "Cy  1200"}},
        {"bytes 128..255 before 0..127",
         {"A", "\x01", "\xFF", "\x80", " ", "\x7F"}, 1, 1, 6,
         {"\x80", "\xFF", "\x01", " ", "A", "\x7F"}},
        {"key in the middle, the rest travels along",
         {"9c1", "1a9", "5b5"}, 2, 2, 3,
         {"1a9", "5b5", "9c1"}},
        {"only the first count records",
         {"d", "c", "b", "a"}, 1, 1, 3,
         {"b", "c", "d", "a"}},
        {"two records", {"z", "y"}, 1, 1, 2, {"y", "z"}},
    };
    for (const auto& c : cases) {
        std::string block;
        for (const auto& r : c.in) block += r;
        const int length = static_cast<int>(c.in[0].size());
        sortRecords(block, length, c.keyStart, c.keyEnd, c.count);
        EXPECT_EQ(records(block, c.in[0].size()), c.expected) << c.what;
    }
}

TEST(Records, ManyRecordsWithRepeatedKeysEndUpOrderedAndComplete) {
    // The fixed seed gives the same records on every run.
    std::mt19937 random(7);
    for (int count : {3, 10, 257, 2000}) {
        const std::size_t length = 6;  // 3 key bytes, then the record's number
        std::string block;
        for (int i = 0; i < count; ++i) {
            // The five values 0, 60, 120, 180 and 240 allow only 125 different keys, so 257 and
            // 2000 records must repeat some. The last two are negative as signed bytes.
            for (int k = 0; k < 3; ++k) block += static_cast<char>(random() % 5 * 60);  // few values
            char number[4];
            std::snprintf(number, sizeof number, "%03d", i % 1000);
            block += number;
        }
        std::vector<std::string> before = records(block, length);
        sortRecords(block, static_cast<int>(length), 1, 3, count);
        std::vector<std::string> after = records(block, length);

        // Checks that no record was lost, doubled or torn apart. The order among equal keys is
        // left open.
        EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin())) << count;
        // Comparing the strings themselves would rank bytes above 127 last, so the key is turned
        // into signed bytes first.
        auto signedKey = [](const std::string& r) {
            return std::vector<signed char>(r.begin(), r.begin() + 3);
        };
        EXPECT_TRUE(std::is_sorted(after.begin(), after.end(), [&](const auto& a, const auto& b) {
            return signedKey(a) < signedKey(b);
        })) << count;
    }
}

TEST(Records, KeyColumnsOutsideTheRecordAreRefused) {
    std::string block = "abcdef";
    // Column 4 lies outside a record of 3. In the next call the columns fit, but 3 records need 9
    // bytes and the block has 6. Both are found before anything is moved.
    EXPECT_THROW(sortRecords(block, 3, 2, 4, 2), std::invalid_argument);
    EXPECT_THROW(sortRecords(block, 3, 1, 1, 3), std::out_of_range);
    EXPECT_EQ(block, "abcdef");
}

}  // namespace
