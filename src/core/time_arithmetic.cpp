#include "core/time_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "host/text.h"

namespace core {

namespace {

// The card's own spelling of a time, h:mm to hhh:mm in digits, read without
// the general number reader: a calculation reads some 130 of them.
std::optional<int> PlainClockMinutes(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == 0 || colon > 3 || colon == std::string_view::npos || text.size() != colon + 3) {
    return std::nullopt;
  }
  int hours = 0;
  for (char c : text.substr(0, colon)) {
    if (!host::IsDigit(c)) return std::nullopt;
    hours = hours * 10 + (c - '0');
  }
  const char tens = text[colon + 1];
  const char ones = text[colon + 2];
  if (!host::IsDigit(tens) || !host::IsDigit(ones)) return std::nullopt;
  return hours * 60 + (tens - '0') * 10 + (ones - '0');
}

// Two digits per month, January first: the days before month m of a common
// year are 28 * (m - 1) plus these.
constexpr std::string_view kMonthOffsets = "000303060811131619212426";
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kWeekdayNames =
    "Friday   Saturday Sunday   Monday   Tuesday  WednesdayThursday ";

// Divisible by 4 is a leap year; right from 1901 to 2099, and 1900 counts as
// one, so day numbers run true from 1 March 1900.
bool IsLeapYear(int year) { return (year & 3) == 0; }

int MonthOffset(int month) {
  std::string_view digits = kMonthOffsets.substr(2 * (month - 1), 2);
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

std::int32_t DaysBeforeYear(int year) {
  return 365 * year + static_cast<std::int32_t>(std::floor((year - 1) / 4.0));
}

int LeapDay(int month, int year) { return month > 2 && IsLeapYear(year) ? 1 : 0; }

// The last `count` characters of `text` (all of it when shorter).
std::string LastChars(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

}  // namespace

std::string ClockToDecimal(const std::string& clock) {
  const std::string_view text = clock;
  const std::size_t length = text.size();
  const std::size_t colon = text.find(':');
  const std::size_t p = colon == std::string_view::npos ? length : colon + 1;  // counted from 1
  const std::size_t hourPlaces = p == 0 ? 0 : p - 1;
  const double hours = TextToNumber(text.substr(0, hourPlaces));
  const double minutes = p < length ? std::floor(TextToNumber(text.substr(p)) * 100 / 60) : 0.0;

  // The hours fill the places before the point from the right, zeros in
  // front, their leading digits cut off when there are too few places.
  std::string result(hourPlaces + 3, '0');
  result[hourPlaces] = '.';
  const NumberChars hourDigits = NumberToChars(ToSingle(hours));
  const std::size_t shown = std::min(hourDigits.size, hourPlaces);
  std::copy(hourDigits.text + hourDigits.size - shown, hourDigits.text + hourDigits.size,
            result.begin() + static_cast<std::ptrdiff_t>(hourPlaces - shown));

  // The last two digits of the minutes go to characters L-1 and L: right for
  // texts whose minutes are their last two characters. Positions outside the
  // result are skipped, so it never grows.
  const NumberChars minuteDigits = NumberToChars(ToSingle(minutes));
  const char lastTwo[2] = {minuteDigits.size >= 2 ? minuteDigits.text[minuteDigits.size - 2] : '0',
                           minuteDigits.text[minuteDigits.size - 1]};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::size_t position = length + i;  // characters L-1 and L, counted from 2
    if (position >= 2 && position - 1 <= result.size()) result[position - 2] = lastTwo[i];
  }
  return result;
}

std::string DecimalToClock(const std::string& decimal) {
  const double value = TextToNumber(decimal);
  const double hours = std::floor(value);
  // 0.005 as the nearest 32-bit float, so that halves of a minute round up.
  const double fraction = (value - hours) * 60 / 100 + static_cast<double>(0.005f);
  const NumberChars minuteDigits = NumberToChars(ToSingle(fraction));  // ".xxx"
  auto minuteAt = [&](std::size_t i) { return i < minuteDigits.size ? minuteDigits.text[i] : '0'; };

  // The last W characters of "0" followed by the hour digits.
  const std::size_t width = hours > 99 ? 3 : 2;
  const NumberChars hourDigits = NumberToChars(ToSingle(hours));
  char clock[6];
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t k = hourDigits.size + 1 - width + i;  // index into "0" + digits
    clock[i] = k == 0 ? '0' : hourDigits.text[k - 1];
  }
  clock[width] = ':';
  clock[width + 1] = minuteAt(1);
  clock[width + 2] = minuteAt(2);
  return std::string(clock, width + 3);
}

int TextToMinutes(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (const std::optional<int> clock = PlainClockMinutes(text)) {
    return std::min(*clock, kMostMinutes);
  }
  const std::size_t colon = text.find(':');
  double minutes = 0;
  if (colon != std::string_view::npos) {
    // A negative amount counts its hours down and its minutes up again.
    minutes = TextToNumber(text.substr(0, colon)) * 60 + TextToNumber(text.substr(colon + 1));
  } else {
    minutes = TextToNumber(text) * 60;
  }
  return static_cast<int>(std::lround(std::clamp<double>(minutes, kLeastMinutes, kMostMinutes)));
}

std::string MinutesToClock(int minutes) {
  minutes = std::clamp(minutes, kLeastMinutes, kMostMinutes);
  const int hours = minutes >= 0 ? minutes / 60 : -((-minutes + 59) / 60);
  const int rest = minutes - hours * 60;
  std::string text = hours >= 0 && hours < 10 ? "0" : "";
  text += std::to_string(hours);
  text += ':';
  text += static_cast<char>('0' + rest / 10);
  text += static_cast<char>('0' + rest % 10);
  return text;
}

std::int32_t DayNumber(int month, int day, int year) {
  return DaysBeforeYear(year) + 28 * (month - 1) + MonthOffset(month) + LeapDay(month, year) + day;
}

int YearOfDayNumber(std::int32_t dayNumber) {
  double n = dayNumber;
  return static_cast<int>(std::floor((n - n / 1461) / 365));
}

int DayOfYear(std::int32_t dayNumber) {
  return dayNumber - DaysBeforeYear(YearOfDayNumber(dayNumber));
}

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

std::string FormatDayNumber(std::int32_t dayNumber) {
  int year = YearOfDayNumber(dayNumber);
  int dayOfYear = DayOfYear(dayNumber);
  int month = MonthOfDayOfYear(dayOfYear, year);
  return FormatDate(month, DayOfMonth(year, month, dayOfYear), year);
}

}  // namespace core
