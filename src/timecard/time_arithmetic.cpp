/*
 * Converts between clock text, decimal hours and numbers, and between calendar dates and running
 * day numbers. Typed text passes through TextToNumber and comes back through NumberToText, so a
 * text that makes no sense ends as some number, not as an error. The date functions share one
 * rule, a leap year every fourth year, which lets FormatDayNumber undo DayNumber. Nothing is kept
 * between calls.
 */
#include "timecard/time_arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace timecard {

namespace {

// Two digits per month, January first: the days before month m of a common
// year are 28 * (m - 1) plus these.
constexpr std::string_view kMonthOffsets = "000303060811131619212426";
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
// Nine characters each, padded with blanks, in the order of a day number's remainder by 7: 0 is
// Friday.
constexpr std::string_view kWeekdayNames =
    "Friday   Saturday Sunday   Monday   Tuesday  WednesdayThursday ";

// Divisible by 4 is a leap year; right from 1901 to 2099, and 1900 counts as
// one, so day numbers run true from 1 March 1900.
bool IsLeapYear(int year) { return (year & 3) == 0; }

int MonthOffset(int month) {
  std::string_view digits = kMonthOffsets.substr(2 * (month - 1), 2);
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// Each leap year before `year` adds a day: 2024 gives 738760 + 505 = 739265.
std::int32_t DaysBeforeYear(int year) {
  return 365 * year + static_cast<std::int32_t>(std::floor((year - 1) / 4.0));
}

// MonthOffset counts a common year, so dates from March on in a leap year need one day more.
int LeapDay(int month, int year) { return month > 2 && IsLeapYear(year) ? 1 : 0; }

// The last `count` characters of `text` (all of it when shorter).
std::string LastChars(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

// A double held as a 32-bit float; values beyond its range saturate instead
// of overflowing, so any typed text still gives some number.
float ToSingle(double value) {
  if (std::isnan(value)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

std::string Digits(double value) { return NumberToText(ToSingle(value)); }

}  // namespace

std::string NumberToText(float value) {
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  if (value == 0.0f) return "0";

  // Seven significant digits in scientific form, then laid out plainly.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::scientific, 6);
  std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  bool negative = scientific.front() == '-';
  if (negative) scientific.remove_prefix(1);
  std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::string_view exponentText = scientific.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text;
  // The exponent places the point: 1200 is digits 12 with exponent 3, so two zeros are added;
  // 0.011 is 11 with exponent -2, so one zero follows the point.
  if (exponent >= 0) {
    auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
      text = digits + std::string(wholeDigits - digits.size(), '0');
    } else {
      text = digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
    }
  } else {
    text = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return negative ? "-" + text : text;
}

// Reads the leading number and ignores the rest, with blanks dropped even between digits: "1 2"
// gives 12 and "7:30" gives 7.
double TextToNumber(const std::string& text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  std::string number;
  std::size_t i = 0;
  if (!compact.empty() && (compact[0] == '-' || compact[0] == '+')) {
    if (compact[0] == '-') number += '-';
    i = 1;
  }
  bool pointSeen = false;
  for (; i < compact.size(); ++i) {
    char c = compact[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
      number += c;
    } else {
      break;
    }
  }
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Too many digits for a double: huge when a non-zero digit comes before
    // the point, else too small to matter.
    std::string_view whole = std::string_view(number).substr(0, number.find('.'));
    bool huge = whole.find_first_of("123456789") != std::string_view::npos;
    double magnitude = huge ? std::numeric_limits<double>::max() : 0.0;
    value = number.front() == '-' ? -magnitude : magnitude;
  } else if (error != std::errc()) {
    // Empty text, a lone sign or a lone point counts as 0.
    value = 0.0;
  }
  return value;
}

// The hours keep their typed width: 07:30 has its colon at p = 3, so two hour characters, and its
// 30 minutes become 50 hundredths, giving 07.50.
std::string ClockToDecimal(const std::string& clock) {
  const auto length = static_cast<long>(clock.size());
  std::size_t colon = clock.find(':');
  const long p = colon == std::string::npos ? length : static_cast<long>(colon) + 1;
  // For empty text p is 0; without the lower bound the width would be -1 and wrap to a huge size.
  const long hourWidth = std::max(p - 1, 0L);
  const auto hourChars = static_cast<std::size_t>(hourWidth);

  double hours = TextToNumber(clock.substr(0, hourChars));
  double minutes = 0.0;
  if (p < length) {
    // Rounded down to hundredths: 20 minutes become 33, and the half minute that DecimalToClock
    // adds brings them back to 20.
    minutes = std::floor(TextToNumber(clock.substr(static_cast<std::size_t>(p))) * 100 / 60);
  }

  std::string result = std::string(hourChars, '0') + ".00";
  result.replace(0, hourChars, LastChars(std::string(hourChars, '0') + Digits(hours), hourChars));
  // The minutes go to characters L-1 and L: right for texts whose minutes are
  // their last two characters. Positions outside the result are skipped.
  std::string minuteDigits = LastChars("0" + Digits(minutes), 2);
  for (long i = 0; i < 2; ++i) {
    long position = length - 1 + i;  // counted from 1
    if (position >= 1 && position <= static_cast<long>(result.size())) {
      result[static_cast<std::size_t>(position - 1)] = minuteDigits[static_cast<std::size_t>(i)];
    }
  }
  return result;
}

// 7.50 leaves a fraction of 0.5, which becomes 0.30 and then 0.305; the two characters after the
// point give 07:30.
std::string DecimalToClock(const std::string& decimal) {
  double value = TextToNumber(decimal);
  double hours = std::floor(value);
  // 0.005 as the nearest 32-bit float, so that halves of a minute round up.
  double fraction = (value - hours) * 60 / 100 + static_cast<double>(0.005f);
  std::string minuteDigits = NumberToText(ToSingle(fraction)) + "00";
  std::size_t width = hours > 99 ? 3 : 2;
  return LastChars("0" + Digits(hours), width) + ":" + minuteDigits.substr(1, 2);
}

std::int32_t DayNumber(int month, int day, int year) {
  return DaysBeforeYear(year) + 28 * (month - 1) + MonthOffset(month) + LeapDay(month, year) + day;
}

// Four years hold 1461 days, so subtracting n / 1461 takes out the leap days. For 31 December
// 2024, day 739631, the quotient is about 2024.999, which still rounds down to 2024.
int YearOfDayNumber(std::int32_t dayNumber) {
  double n = dayNumber;
  return static_cast<int>(std::floor((n - n / 1461) / 365));
}

int DayOfYear(std::int32_t dayNumber) {
  return dayNumber - DaysBeforeYear(YearOfDayNumber(dayNumber));
}

// Each threshold is the last day of a month, January to November; the month is one more than the
// number already passed.
int MonthOfDayOfYear(int dayOfYear, int year) {
  static constexpr int kCommon[] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  static constexpr int kLeap[] = {31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  const int* thresholds = IsLeapYear(year) ? kLeap : kCommon;
  return 1 + static_cast<int>(std::count_if(thresholds, thresholds + 11,
                                            [&](int threshold) { return dayOfYear > threshold; }));
}

int DayOfMonth(int year, int month, int dayOfYear) {
  return dayOfYear - (28 * (month - 1) + MonthOffset(month)) - LeapDay(month, year);
}

// Taking the floor keeps the remainder within 0 to 6 for negative numbers too.
std::string WeekdayName(std::int32_t dayNumber) {
  std::int32_t weekday = dayNumber - static_cast<std::int32_t>(std::floor(dayNumber / 7.0)) * 7;
  return std::string(kWeekdayNames.substr(static_cast<std::size_t>(9 * weekday), 9));
}

std::string FormatDate(int month, int day, int year) {
  std::string dayText = LastChars("0" + std::to_string(day), 2);
  std::string yearText = LastChars("0" + std::to_string(year % 100), 2);
  return dayText + "-" +
         std::string(kMonthNames.substr(static_cast<std::size_t>(3 * (month - 1)), 3)) + "-" +
         yearText;
}

// Takes the number apart step by step: 739326 gives year 2024, its day 61, month 3 since 61 is
// above 60, and day 61 - 59 - 1 = 1, so 01-Mar-24.
std::string FormatDayNumber(std::int32_t dayNumber) {
  int year = YearOfDayNumber(dayNumber);
  int dayOfYear = DayOfYear(dayNumber);
  int month = MonthOfDayOfYear(dayOfYear, year);
  return FormatDate(month, DayOfMonth(year, month, dayOfYear), year);
}

// Returns the tidied text and leaves the field as it is. A time of zero, and so an empty field,
// comes back as five blanks, the width of a clock time.
std::string NormalizeTimeField(host::Host& host, host::HostHandle window, int field) {
  std::string clock = DecimalToClock(ClockToDecimal(host.ReadField(window, field)));
  return clock == "00:00" ? "     " : clock;
}

}  // namespace timecard
