#pragma once
// Clock texts and calendar dates: hh:mm to decimal hours and back, day numbers
// (a multiple of 7 is a Friday) and dd-Mon-yy dates.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace core {

std::string ClockToDecimal(const std::string& clock);    // "08:30" -> "08.50"
std::string DecimalToClock(const std::string& decimal);  // "8.5" -> "08:30"

inline constexpr int kMinutesPerDay = 24 * 60;

// The longest amount a 6-character clock text holds, either way.
inline constexpr int kMostMinutes = 999 * 60 + 59;
inline constexpr int kLeastMinutes = -99 * 60;

// Whole minutes of a card text, blanks around it ignored: h:mm or hh:mm is
// h x 60 + m (so "-3:30" is -150); any other text its value in decimal hours,
// rounded to the nearest minute. Kept between kLeastMinutes and kMostMinutes,
// so any text gives some amount.
int TextToMinutes(std::string_view text);

// hh:mm of whole minutes (hhh:mm from 100 hours); a negative amount keeps
// its sign in front and counts its hours down, as "-3:30" for -150 minutes.
std::string MinutesToClock(int minutes);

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

}  // namespace core
