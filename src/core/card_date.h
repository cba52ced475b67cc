#pragma once
// The card's dates, dd-Mon-yy, as calendar dates that sort and compare: every
// outlet that names a date for other programs reads the card's dates here.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct CalendarDate {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  // In the calendar's order.
  auto operator<=>(const CalendarDate&) const = default;
};

// The one reading of a two-digit year: 70 to 99 are 1970 to 1999, 00 to 69 are
// 2000 to 2069.
int FullYear(int twoDigitYear);

// A date as the card holds it ("25-Dec-26", blanks around it ignored); nothing
// for any other text, a day the month does not have included.
std::optional<CalendarDate> ReadCardDate(std::string_view text);

// A date of the card whose period's Friday is `friday`, in the century that
// puts it nearest that Friday: one card never spans two readings of the
// two-digit year (the days of Friday 02-Jan-70 begin on 1969-12-21). A card
// without a Friday reads it as the one-argument form does.
std::optional<CalendarDate> ReadCardDate(std::string_view text,
                                         const std::optional<CalendarDate>& friday);

// An ISO 8601 date ("2026-12-25") of a year the card's two digits give back
// (1970 to 2069); nothing for any other text.
std::optional<CalendarDate> ReadIsoDate(std::string_view text);

// The weekday of the date in the calendar: "Sunday" ... "Saturday".
std::string WeekdayOf(const CalendarDate& date);

// The DOS version took the years from 2000 on for the same years of the
// 1900s, so the Fridays of its later cards are other weekdays.
bool IsFriday(const CalendarDate& date);

// ISO 8601: "2026-12-25".
std::string IsoDate(const CalendarDate& date);

// A period's first and last day from its Friday, its thirteenth day: the
// Sunday twelve days before, and the Saturday after.
inline constexpr std::int32_t kPeriodFirstDayFromFriday = -12;
inline constexpr std::int32_t kPeriodLastDayFromFriday = 1;

// The date `days` days later (earlier when negative).
CalendarDate AddDays(const CalendarDate& date, std::int32_t days);

}  // namespace core
