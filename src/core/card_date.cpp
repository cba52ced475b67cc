/*
 * Turns card and ISO date texts into calendar dates and does the calendar's work through day
 * numbers. Card text is split by ReadTwoDigitYear, given a century by FullYear or by the period's
 * Friday, then checked by DateThatExists, which converts to a day number and back. Weekdays, the
 * Friday test and day steps rest on the same numbering.
 */
#include "core/card_date.h"

#include <cstdio>

#include "core/time_arithmetic.h"
#include "host/text.h"

namespace core {

namespace {

constexpr int kLastCenturyFrom = 70;
constexpr int kCentury = 100;
constexpr int kDaysPerWeek = 7;  // a day number divisible by it is a Friday

// Failure is -1, not 0, because 00 is a valid year.
int TwoDigits(std::string_view text) {
  if (text.size() != 2 || !host::IsDigit(text[0]) || !host::IsDigit(text[1])) return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// The month whose name FormatDate writes; 0 for none.
int MonthOfName(std::string_view name) {
  // Comparing with FormatDate's own output keeps reading and writing to one spelling; the match is
  // case-sensitive.
  for (int month = 1; month <= 12; ++month) {
    if (FormatDate(month, 1, 2000).substr(3, 3) == name) return month;
  }
  return 0;
}

CalendarDate DateOfDayNumber(std::int32_t dayNumber) {
  const int year = YearOfDayNumber(dayNumber);
  const int dayOfYear = DayOfYear(dayNumber);
  const int month = MonthOfDayOfYear(dayOfYear, year);
  return {year, month, DayOfMonth(year, month, dayOfYear)};
}

// The day, month and two-digit year of a card's date text.
std::optional<CalendarDate> ReadTwoDigitYear(std::string_view text) {
  text = host::TrimBlanks(text);
  if (text.size() != 9 || text[2] != '-' || text[6] != '-') return std::nullopt;
  const int day = TwoDigits(text.substr(0, 2));
  const int month = MonthOfName(text.substr(3, 3));
  const int twoDigitYear = TwoDigits(text.substr(7, 2));
  if (day < 1 || month == 0 || twoDigitYear < 0) return std::nullopt;
  // The year is still 0 to 99 here, so a caller must add the century before any calendar
  // arithmetic.
  return CalendarDate{twoDigitYear, month, day};
}

// 31-Apr-26 would count on into May: a day the month lacks is no date.
std::optional<CalendarDate> DateThatExists(const CalendarDate& date) {
  const CalendarDate counted = DateOfDayNumber(DayNumber(date.month, date.day, date.year));
  // The year needs no comparison: a two-digit day overruns its month by less than a year, so month
  // and day cannot both match again.
  if (counted.month != date.month || counted.day != date.day) return std::nullopt;
  return date;
}

}  // namespace

int FullYear(int twoDigitYear) {
  return (twoDigitYear >= kLastCenturyFrom ? 1900 : 2000) + twoDigitYear;
}

std::optional<CalendarDate> ReadCardDate(std::string_view text) {
  const std::optional<CalendarDate> read = ReadTwoDigitYear(text);
  if (!read) return std::nullopt;
  // The century is settled before the check because whether 29-Feb exists depends on the full
  // year.
  return DateThatExists({FullYear(read->year), read->month, read->day});
}

std::optional<CalendarDate> ReadCardDate(std::string_view text,
                                         const std::optional<CalendarDate>& friday) {
  if (!friday) return ReadCardDate(text);
  const std::optional<CalendarDate> read = ReadTwoDigitYear(text);
  if (!read) return std::nullopt;
  const int near = friday->year;
  // Starts in the Friday's own century and moves by 100 when more than 50 years away. For Friday
  // 2000-01-07, 31-Dec-99 first reads as 2099, beyond 2050, and becomes 1999.
  int year = near - near % kCentury + read->year;
  if (year > near + kCentury / 2) year -= kCentury;
  if (year < near - kCentury / 2) year += kCentury;
  return DateThatExists({year, read->month, read->day});
}

std::optional<CalendarDate> ReadIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int century = TwoDigits(text.substr(0, 2));
  const int yearInCentury = TwoDigits(text.substr(2, 2));
  const int month = TwoDigits(text.substr(5, 2));
  const int day = TwoDigits(text.substr(8, 2));
  // A day that is too large passes here and is left to DateThatExists.
  if (century < 0 || yearInCentury < 0 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const CalendarDate date{century * 100 + yearInCentury, month, day};
  // The card holds two digits of the year: a year it would read back as
  // another is none of its dates.
  if (FullYear(yearInCentury) != date.year) return std::nullopt;
  return DateThatExists(date);
}

std::string WeekdayOf(const CalendarDate& date) {
  return std::string(host::TrimBlanks(WeekdayName(DayNumber(date.month, date.day, date.year))));
}

bool IsFriday(const CalendarDate& date) {
  // Comparing the remainder with zero also holds for negative day numbers.
  return DayNumber(date.month, date.day, date.year) % kDaysPerWeek == 0;
}

std::string IsoDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

CalendarDate AddDays(const CalendarDate& date, std::int32_t days) {
  // Going through the day number carries over month and year ends: 2000-01-07 less 12 days is
  // 1999-12-26.
  return DateOfDayNumber(DayNumber(date.month, date.day, date.year) + days);
}

}  // namespace core
