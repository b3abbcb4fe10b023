/*
 * Builds a month as one string and shows it in a window. calendarPage sets the days in cells of
 * five characters and shifts them by firstWeekday's result. showCalendar cuts that string into
 * weeks and then searches it for the day to mark, so both depend on the same cell layout. Months
 * outside 1..12 are clamped to the nearer end.
 */
#include "tui/calendar.h"

#include <string_view>

#include "tui/windows.h"

namespace kegl::tui {

namespace {

const char kMonthDays[] = "312831303130313130313031";
const char kMonthNames[] =
    "January  February March    April    May      June     July     August   SeptemberOctober  November December";
const char kWeekdays[] = "Sun  Mon  Tue  Wed  Thu  Fri  Sat ";
constexpr int kWeekLength = 35;
constexpr int kPageLength = 6 * kWeekLength;
constexpr int kBlink = 128;

int tableDays(int month) { return (kMonthDays[2 * (month - 1)] - '0') * 10 + (kMonthDays[2 * (month - 1) + 1] - '0'); }

std::string monthName(int month) {
    // The last name has no padding after it: take what is left of the text.
    const std::string_view names(kMonthNames);
    // Names start nine characters apart: March, month 3, is cut from 18 and loses its padding
    // below.
    std::string name(names.substr(static_cast<std::size_t>(9 * (month - 1)), 9));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

int clampMonth(int month) { return month < 1 ? 1 : (month > 12 ? 12 : month); }

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    month = clampMonth(month);
    return tableDays(month) + (month == 2 && isLeapYear(year) ? 1 : 0);
}

int firstWeekday(int month, int year) {
    month = clampMonth(month);
    long s = 0;
    // 365 days are 52 weeks and a day, so a common year moves the weekday by 1 and a leap year by
    // 2. March 1900: 1 for 1899, plus 31 + 28, is 60, and 60 % 7 = 4, a Thursday.
    for (int y = 1899; y < year; ++y) s += isLeapYear(y) ? 2 : 1;
    for (int m = 1; m < month; ++m) s += tableDays(m);
    if (isLeapYear(year) && month > 2) s += 1;
    return static_cast<int>(s % 7);
}

std::string calendarPage(int month, int year) {
    std::string page(kPageLength, ' ');
    const int days = daysInMonth(month, year);
    for (int d = 1; d <= days; ++d) {
        const std::string num = std::to_string(d);
        // The last digit lands at 5 * (d - 1) + 2, below the third letter of a weekday: day 1 at
        // 2, day 10 at 46 and 47.
        page.replace(static_cast<std::size_t>(5 * d - 4 + 2 - static_cast<int>(num.size())), num.size(), num);
    }
    return std::string(static_cast<std::size_t>(5 * firstWeekday(month, year)), ' ') + page;
}

void showCalendar(Toolkit& tk, const CalendarOptions& o) {
    const int attr = o.attr >= kBlink ? o.attr - kBlink : o.attr;
    const int month = clampMonth(o.month), day = o.day, year = o.year;
    const std::string page = calendarPage(month, year);
    openWindow(tk, {.row = o.row, .col = o.col, .height = 11, .width = 38, .attr = attr, .frameStyle = o.frameStyle,
                    .shadow = o.shadow, .explode = o.explode});
    windowTitle(tk, 2, "[ " + monthName(month) + " " + std::to_string(year) + " ]");
    windowWrite(tk, 2, 2, kWeekdays);
    for (int k = 0; k < 6; ++k) windowWrite(tk, 4 + k, 2, page.substr(static_cast<std::size_t>(kWeekLength * k), 34));
    if (day == 0) return;
    const std::string mark = " " + std::to_string(day);
    // The leading blank keeps 2 from matching inside 12, and day 2 is met before 20 because days
    // ascend. A day the month does not have is not found, and nothing blinks.
    const std::size_t found = page.find(mark);
    if (found == std::string::npos) return;
    // Day 10 in a month starting on weekday 3 is found at 60, so p is 61 and the mark goes to row
    // 5, column 27.
    const int p = static_cast<int>(found) + 1;  // counted from 1
    windowPrint(tk, 4 + p / kWeekLength, 1 + p % kWeekLength, attr + kBlink, mark);
}

}  // namespace kegl::tui
