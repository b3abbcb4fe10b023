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

// month 1..12, year from 1899 on, day 0 (none marked) or 1..31. An 11 x 38
// window at (row, col); an attr of 128 or more loses its blink bit.
void showCalendar(Toolkit& tk, int row, int col, int month, int day, int year, int attr, int frameStyle, int shadow,
                  int explode);

}  // namespace kegl::tui
