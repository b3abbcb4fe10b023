/*
 * Checks the month arithmetic and the calendar window drawn from it. The arithmetic is compared
 * with fixed cases and with std::chrono; the window is drawn on a headless console and read back
 * as text and attributes. Showing a month leaves its window open, so tests that show several close
 * each one before the next.
 */
#include "tui/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/headless_console.h"
#include "support/headless.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::HeadlessConsole;

namespace {

struct CalendarTest : ::testing::Test {
    // The console is declared before the toolkit because members are built in this order and the
    // toolkit is constructed from it.
    HeadlessConsole console;
    Toolkit tk{console};

    // The calendar of these tests: window at (5, 20); week lines on rows
    // 9..14 from column 22.
    void show(int month, int day, int year, int attr = 0x1E) {
        showCalendar(tk, {.row = 5, .col = 20, .month = month, .day = day, .year = year, .attr = attr, .shadow = 0,
                          .explode = 0});
    }
    // Line k counts from 0. Each weekday takes five columns, starting with a blank and two places
    // for the number, so weekday w (Sunday is 0) has its number in columns 23 + 5w and 24 + 5w.
    std::string week(int k) const { return rowText(tk.screen, 9 + k, 22, 34); }
    int blinkingCells() const {
        int n = 0;
        // Counts bit 0x80 over the whole screen, so a stray blinking cell outside the expected day
        // is noticed too.
        for (const auto& c : tk.screen.cells) n += (c.attr & 0x80) != 0;
        return n;
    }
};

}  // namespace

TEST(Calendar, MonthsAndWeekdays) {
    const struct {
        int month, year, days, weekday;
    } cases[] = {
        {2, 1992, 29, 6},  // leap year, starts on a Saturday
        {2, 1900, 28, 4},  // 1900 is no leap year
        {2, 2000, 29, 2},  // 2000 is one
        {1, 1990, 31, 1}, {8, 1992, 31, 6}, {3, 1990, 31, 4},  {1, 1899, 31, 0},
        {3, 1900, 31, 4}, {3, 2000, 31, 3}, {12, 1899, 31, 5}, {4, 2024, 30, 1},
    };
    for (const auto& c : cases) {
        // Weekdays run from 0 for Sunday to 6 for Saturday, the same numbering as c_encoding() in
        // the next test.
        EXPECT_EQ(daysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
        EXPECT_EQ(firstWeekday(c.month, c.year), c.weekday) << c.month << "/" << c.year;
    }
}

TEST(Calendar, AgreesWithTheCivilCalendarFrom1899To2100) {
    using namespace std::chrono;
    // The range takes in 1900 and 2100, which are not leap years, and 2000, which is.
    for (int y = 1899; y <= 2100; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day first{year{y}, month{m}, day{1}};
            ASSERT_EQ(firstWeekday(static_cast<int>(m), y), static_cast<int>(weekday{sys_days{first}}.c_encoding()))
                << m << "/" << y;
            const year_month_day_last last{year{y}, month_day_last{month{m}}};
            ASSERT_EQ(daysInMonth(static_cast<int>(m), y), static_cast<int>(static_cast<unsigned>(last.day())))
                << m << "/" << y;
        }
}

TEST_F(CalendarTest, January1990StartsUnderMonday) {
    // Day 0 marks no day, which is why no cell may blink below.
    show(1, 0, 1990);
    EXPECT_EQ(kegl::testing::drawing(tk.screen, {5, 20, 11, 38}),
              "╔══════════[ January 1990 ]══════════╗\n"
              "║                                    ║\n"
              "║ Sun  Mon  Tue  Wed  Thu  Fri  Sat  ║\n"
              "║                                    ║\n"
              "║        1    2    3    4    5    6  ║\n"
              "║   7    8    9   10   11   12   13  ║\n"
              "║  14   15   16   17   18   19   20  ║\n"
              "║  21   22   23   24   25   26   27  ║\n"
              "║  28   29   30   31                 ║\n"
              "║                                    ║\n"
              "╚════════════════════════════════════╝\n");
    EXPECT_EQ(blinkingCells(), 0);
    // The window stays open for the caller.
    EXPECT_EQ(tk.windows.count, 1);
    EXPECT_EQ(tk.windows.top().height, 11);
    EXPECT_EQ(tk.windows.top().width, 38);
}

TEST_F(CalendarTest, February1992HasTwentyNineDaysFromSaturday) {
    show(2, 0, 1992);
    EXPECT_EQ(rowText(tk.screen, 5, 30, 17), "[ February 1992 ]");  // 30.5 goes to 30
    EXPECT_EQ(week(0), std::string(32, ' ') + "1 ");
    EXPECT_EQ(week(1), "  2    3    4    5    6    7    8 ");
    EXPECT_EQ(week(4), " 23   24   25   26   27   28   29 ");
    // With Saturday as weekday 6, the 29th falls at (28 + 6) / 7 = 4, the fifth line, so the sixth
    // stays blank.
    EXPECT_EQ(week(5), std::string(34, ' '));
}

TEST_F(CalendarTest, February1900HasTwentyEightDays) {
    show(2, 0, 1900);
    EXPECT_EQ(week(0), std::string(22, ' ') + "1    2    3 ");
    EXPECT_EQ(week(4), " 25   26   27   28                ");
}

TEST_F(CalendarTest, August1992UsesAllSixWeekLines) {
    show(8, 0, 1992);
    EXPECT_EQ(rowText(tk.screen, 5, 32, 15), "[ August 1992 ]");
    EXPECT_EQ(week(0), std::string(32, ' ') + "1 ");
    // The 31st falls at (30 + 6) / 7 = 5, remainder 1: the sixth line, under Monday.
    EXPECT_EQ(week(5), " 30   31                          ");
}

TEST_F(CalendarTest, TheDayBlinksWithTheBlankBeforeIt) {
    const struct {
        int day;
        int row, col, width;
    } cases[] = {
        {15, 11, 42, 3},  // March 1990: the 15th is a Thursday on the third week line
        {5, 10, 28, 2},   // a Monday: " 5" under Mon on the second line
        {31, 13, 52, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        show(3, c.day, 1990);
        // March 1990 starts on weekday 4, so the 15th is at (14 + 4) / 7 = 2, remainder 4: row 9 +
        // 2 = 11, column 22 + 4 * 5 = 42. A one-digit day blinks over two cells only, so the 5th
        // starts at column 28, not 27.
        for (int col = c.col; col < c.col + c.width; ++col) EXPECT_EQ(tk.screen.at(c.row, col).attr, 0x1E + 128) << col;
        EXPECT_EQ(rowText(tk.screen, c.row, c.col, c.width), " " + std::to_string(c.day));
        EXPECT_EQ(blinkingCells(), c.width);
        closeWindow(tk);
    }
    show(4, 31, 1990);  // no 31st in April
    EXPECT_EQ(blinkingCells(), 0);
}

TEST_F(CalendarTest, EveryMonthIsTitledByItsNameAlone) {
    const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        show(m, 0, 2026);
        const std::string title = "[ " + std::string(names[m - 1]) + " 2026 ]";
        const int len = static_cast<int>(title.size());
        // The centre is passed doubled, and halves go to the even column: August's 15 characters
        // give 78 - 15 = 63, so 31.5 becomes 32, while February's 17 give 30.5 and 30.
        const int col = halfToEven(2 * 20 + 38 - len);
        EXPECT_EQ(rowText(tk.screen, 5, col, len), title);
        // The frame goes on right after the title: nothing of the name's
        // table past its end reaches the screen.
        EXPECT_EQ(tk.screen.at(5, col - 1).ch, 0xCD);
        EXPECT_EQ(tk.screen.at(5, col + len).ch, 0xCD);
        closeWindow(tk);
    }
}

TEST_F(CalendarTest, ABlinkingWindowColourIsReduced) {
    show(3, 15, 1990, 128 + 30);
    // 158 loses its blink bit and becomes 30 for the window, frame and blank cells; only the
    // chosen day gets 128 added back, so blinking still singles it out.
    EXPECT_EQ(tk.windows.top().attr, 30);
    EXPECT_EQ(tk.screen.at(5, 20).attr, 30);
    EXPECT_EQ(tk.screen.at(9, 22).attr, 30);
    EXPECT_EQ(tk.screen.at(11, 43).attr, 158);
}
