// The calendar page of one month, with one day blinking: an aid while the
// user types a date. It only draws, and leaves its window open for the
// caller to close.
#pragma once

#include <string>

#include "tui/toolkit.h"

namespace kegl::tui {

bool isLeapYear(int year);
int daysInMonth(int month, int year);
// 0 = Sunday; counted from 1 January 1899, a Sunday.
int firstWeekday(int month, int year);
// Six week lines of 35 characters, day 1 under its weekday.
std::string calendarPage(int month, int year);

// The page of a month and where it is shown: an 11 x 38 window at (row,
// col). month 1..12, year from 1899 on, day 0 (none marked) or 1..31; an
// attr of 128 or more loses its blink bit.
struct CalendarOptions {
    int row = 7;
    int col = 22;
    int month = 1;
    int day = 0;
    int year = 1990;
    int attr = 7;
    int frameStyle = 2;
    int shadow = 1;
    int explode = 1;
};
void showCalendar(Toolkit& tk, const CalendarOptions& options);

}  // namespace kegl::tui
