#pragma once
// Clock texts and calendar dates: hh:mm to decimal hours and back, day numbers
// (a multiple of 7 is a Friday) and dd-Mon-yy dates.

#include <cstdint>
#include <string>

#include "core/number_text.h"

namespace core {

std::string ClockToDecimal(const std::string& clock);    // "08:30" -> "08.50"
std::string DecimalToClock(const std::string& decimal);  // "8.5" -> "08:30"

// Years are four digits; exact from 1 March 1900 to 31 December 2099.
std::int32_t DayNumber(int month, int day, int year);
int YearOfDayNumber(std::int32_t dayNumber);
int DayOfYear(std::int32_t dayNumber);
int MonthOfDayOfYear(int dayOfYear, int year);
int DayOfMonth(int year, int month, int dayOfYear);
std::string WeekdayName(std::int32_t dayNumber);       // 9 characters, blank-padded
std::string FormatDate(int month, int day, int year);  // dd-Mon-yy
// FormatDate of a day number through the year, day-of-year, month and day chain.
std::string FormatDayNumber(std::int32_t dayNumber);

// A field's text tidied to hh:mm, or five blanks when it is zero.
std::string NormalizedTime(const std::string& fieldText);

}  // namespace core
